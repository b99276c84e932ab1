#pragma once

#include "engine/runtime/Subscription.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <memory>
#include <string>

class IngameEventManager;
class SkillData;

// A skill granted by an item. Its numbers come from the server's SkillStatus; its timers count
// whenever their value is above 0 and ask the server for the new state when they run out. Owned by
// the player context. Main thread only.
class ItemSkillContext : public std::enable_shared_from_this<ItemSkillContext>
{
public:
    virtual ~ItemSkillContext() = default;
    ItemSkillContext(const ItemSkillContext&) = delete;
    ItemSkillContext& operator=(const ItemSkillContext&) = delete;

    // The row (the context's own copy); never null.
    const SkillData* const data;
    float cooltime = 0.0f;
    float initialCooltime = 0.0f;
    float duration = 0.0f;
    float initialDuration = 0.0f;
    int32_t stackCount = 0;
    int32_t maxStackCount = 0;

    [[nodiscard]] virtual std::string GetSkillName() const;
    [[nodiscard]] virtual std::string GetSkillIcon() const;
    // Dropped by the status icons when the duration on its icon runs out.
    [[nodiscard]] virtual bool disposable() const { return false; }

    [[nodiscard]] int32_t GetSkillId() const;
    void UpdateStatus(const Varnholt::Model::SkillStatus& status);
    void SetStack(int32_t stack, int32_t maxStack);
    // UpdateStatus, then OnItemSkillActivated.
    void Activate(const Varnholt::Model::SkillStatus& status);
    // UpdateStatus, then OnItemSkillUpdated.
    void Update(const Varnholt::Model::SkillStatus& status);
    // Leaves the tick, then OnItemSkillDeactivated.
    void Deactivate();
    void Progress(float tick);

protected:
    // `row` must not be null.
    ItemSkillContext(std::shared_ptr<IngameEventManager> eventManager, std::shared_ptr<const SkillData> row);
    friend class ItemSkillContextFactory;

    std::shared_ptr<IngameEventManager> _eventManager;
    std::shared_ptr<const SkillData> _row;
    engine::Subscription _tick;
};

class ItemSkillContext_GPS : public ItemSkillContext
{
public:
    [[nodiscard]] bool disposable() const override { return true; }

protected:
    using ItemSkillContext::ItemSkillContext;
    friend class ItemSkillContextFactory;
};

class ItemSkillContextFactory
{
public:
    // Skill 5029 (the integrated GPS) gets the disposable variant. Subscribed to the match tick.
    [[nodiscard]] static std::shared_ptr<ItemSkillContext>
    Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData& data);
};

// A status effect on the own character (buffs and debuffs alike; their rows are skill rows). An
// update renews it: the remaining time restarts from the server's value and the stack is the
// server's count. Owned by the player context. Main thread only.
class StatusEffectContext : public std::enable_shared_from_this<StatusEffectContext>
{
public:
    virtual ~StatusEffectContext() = default;
    StatusEffectContext(const StatusEffectContext&) = delete;
    StatusEffectContext& operator=(const StatusEffectContext&) = delete;

    // The effect's row (the context's own copy); null for an id the table lacks (the context
    // still counts its time).
    const SkillData* const data;
    float duration = 0.0f;
    float initialDuration = 0.0f;
    int32_t stackCount = 0;
    int32_t maxStackCount = 0;
    // Announced with Activate and not deactivated since.
    bool isActivating = false;

    // isActivating, UpdateStatus, OnStatusEffectActivated, then OnActivated.
    virtual void Activate(const Varnholt::Model::StatusEffect& effect);
    virtual void OnActivated() {}
    virtual void ReActivate() { OnActivated(); }
    // Leaves the tick and raises OnStatusEffectDeactivated with the id.
    virtual void Deactivate();
    [[nodiscard]] virtual bool IsActiveTransform() const { return false; }
    // Leaves the tick; raises nothing.
    virtual void Remove();
    virtual void Progress(float tick);
    [[nodiscard]] virtual int32_t GetRenewType() const { return 0; }
    [[nodiscard]] virtual bool isShowStatusIcon() const { return true; }
    [[nodiscard]] virtual bool isShowPlusMinus() const { return false; }

    // The row's skill id; 0 without a row.
    [[nodiscard]] int32_t GetSkillId() const;
    void UpdateStatus(const Varnholt::Model::StatusEffect& effect);
    void SetStack(int32_t stack, int32_t maxStack);
    // UpdateStatus, then OnStatusEffectUpdated.
    void Update(const Varnholt::Model::StatusEffect& effect);
    // Empty without a row.
    [[nodiscard]] std::string GetSkillName() const;
    [[nodiscard]] std::string GetSkillIcon() const;
    // "SkillId: {0} || Dura: {1}/{2} || Stack: {3}/{4}".
    [[nodiscard]] std::string GetInfo() const;

protected:
    // `row` may be null.
    StatusEffectContext(std::shared_ptr<IngameEventManager> eventManager,
                        std::shared_ptr<const SkillData> row, int32_t skillId);
    friend class StatusEffectContextFactory;

    // The effect's own end when its time runs out; the base deactivates it.
    virtual void OnDurationEnd() { Deactivate(); }
    void LeaveTick() { _tick.Cancel(); }

    std::shared_ptr<IngameEventManager> _eventManager;
    std::shared_ptr<const SkillData> _row;
    engine::Subscription _tick;
    // The id it was made for (kept for effects without a row).
    int32_t _skillId = 0;
};

class StatusEffectContextFactory
{
public:
    // The variant by effect id; subscribed to the match tick. `data` may be null.
    [[nodiscard]] static std::shared_ptr<StatusEffectContext>
    Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData* data, int32_t skillId);
};
