#pragma once

#include "engine/runtime/Subscription.h"
#include "model/records/FieldCharacter.h"
#include "resources/QeResourceEnums.h"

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
    // Stores both; raises nothing.
    void SetStack(int32_t stack, int32_t maxStack);
    // UpdateStatus, then OnItemSkillActivated.
    void Activate(const Varnholt::Model::SkillStatus& status);
    // UpdateStatus, then OnItemSkillUpdated.
    void Update(const Varnholt::Model::SkillStatus& status);
    // Leaves the tick, then OnItemSkillDeactivated.
    void Deactivate();
    // One tick of the match clock: the duration first, then the cool-down; each that reaches 0
    // asks the server ("finishSkillDuration") and takes its answer. A request that fails or is not
    // sent leaves the timer at 0 until the server updates the skill.
    void Progress(float tick);

protected:
    // `row` must not be null.
    ItemSkillContext(std::shared_ptr<IngameEventManager> eventManager, std::shared_ptr<const SkillData> row);
    friend class ItemSkillContextFactory;

    std::shared_ptr<IngameEventManager> _eventManager;
    std::shared_ptr<const SkillData> _row;
    engine::Subscription _tick;
};

// The integrated GPS: used up when its duration ends.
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
    static constexpr int32_t kIntegratedGps = 5029;

    // Skill 5029 gets the disposable variant, every other skill the base. Subscribed to the match
    // tick.
    [[nodiscard]] static std::shared_ptr<ItemSkillContext>
    Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData& data);
};

// A status effect on the own character (buffs and debuffs alike; their rows are skill rows). An
// update renews it: the remaining time restarts from the server's value and the stack is the
// server's count. Its time counts on the match tick until it is deactivated or removed. Owned by
// the player context. Main thread only.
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
    // The status icons call it when they start the effect's gauge.
    virtual void ReActivate() { OnActivated(); }
    // Leaves the tick and raises OnStatusEffectDeactivated with the id.
    virtual void Deactivate();
    // The character is shown transformed by this effect.
    [[nodiscard]] virtual bool IsActiveTransform() const { return false; }
    // The last step before the player context drops the context: leaves the tick; raises nothing.
    virtual void Remove();
    // One tick of the match clock: counts the duration down while it is above 0 and ends the
    // effect the variant's way when it reaches 0.
    virtual void Progress(float tick);
    [[nodiscard]] virtual int32_t GetRenewType() const { return 0; }
    [[nodiscard]] virtual bool isShowStatusIcon() const { return true; }
    [[nodiscard]] virtual bool isShowPlusMinus() const { return false; }

    // The row's skill id; the id the context was made for without a row.
    [[nodiscard]] int32_t GetSkillId() const;
    void UpdateStatus(const Varnholt::Model::StatusEffect& effect);
    // Stores both; raises nothing.
    void SetStack(int32_t stack, int32_t maxStack);
    // UpdateStatus, then OnStatusEffectUpdated.
    void Update(const Varnholt::Model::StatusEffect& effect);
    // Empty without a row.
    [[nodiscard]] std::string GetSkillName() const;
    [[nodiscard]] std::string GetSkillIcon() const;
    // The atlas of the row's icon; None without a row.
    [[nodiscard]] QeE_ATLAS_TYPE GetAtlasType() const;
    // "SkillId: {0} || Dura: {1}/{2} || Stack: {3}/{4}": the id, the remaining and the row's
    // duration, the stack and the row's maximum stack (0 without a row).
    [[nodiscard]] std::string GetInfo() const;

protected:
    // `row` may be null.
    StatusEffectContext(std::shared_ptr<IngameEventManager> eventManager,
                        std::shared_ptr<const SkillData> row, int32_t skillId);
    friend class StatusEffectContextFactory;

    // The effect's end when its own time runs out; the base deactivates it.
    virtual void OnDurationEnd() { Deactivate(); }
    void LeaveTick() { _tick.Cancel(); }

    std::shared_ptr<IngameEventManager> _eventManager;
    std::shared_ptr<const SkillData> _row;
    engine::Subscription _tick;
    // The id it was made for (kept for effects without a row).
    int32_t _skillId = 0;
};

// Ends on the server's word: the end of its time asks the server, and any answer (a failure too)
// deactivates it. Without a match socket nobody answers, so it ends at once.
class StatusEffectContext_RequestData : public StatusEffectContext
{
protected:
    using StatusEffectContext::StatusEffectContext;
    friend class StatusEffectContextFactory;

    void OnDurationEnd() override;
};

// Plays the effect's sound when it is activated.
class StatusEffectContext_PlaySound : public StatusEffectContext
{
public:
    void Activate(const Varnholt::Model::StatusEffect& effect) override;

protected:
    using StatusEffectContext::StatusEffectContext;
    friend class StatusEffectContextFactory;
};

// Plays its sound while it lasts: the sound fades out when it is deactivated or removed (a removal
// deactivates it).
class StatusEffectContext_PlaySound_Loop : public StatusEffectContext_PlaySound
{
public:
    void Deactivate() override;
    void Remove() override { Deactivate(); }

protected:
    using StatusEffectContext_PlaySound::StatusEffectContext_PlaySound;
    friend class StatusEffectContextFactory;
};

// Transforms the character while active. The transformation is announced on activation, and on
// ReActivate for an effect that was filled at the start of the match without being announced.
// The end of its time asks the server and ignores the answer: the effect ends when the server
// deactivates it, or at once without a match socket.
class StatusEffectContext_Transform : public StatusEffectContext_RequestData
{
public:
    void Activate(const Varnholt::Model::StatusEffect& effect) override;
    void OnActivated() override;
    void ReActivate() override;
    void Deactivate() override;
    [[nodiscard]] bool IsActiveTransform() const override { return isActivating; }

protected:
    using StatusEffectContext_RequestData::StatusEffectContext_RequestData;
    friend class StatusEffectContextFactory;

    void OnDurationEnd() override;
};

// Counts like any effect but shows no status icon.
class StatusEffectContext_InvisibleStatusIcon : public StatusEffectContext
{
public:
    [[nodiscard]] bool isShowStatusIcon() const override { return false; }

protected:
    using StatusEffectContext::StatusEffectContext;
    friend class StatusEffectContextFactory;
};

class StatusEffectContextFactory
{
public:
    // The variant by effect id; subscribed to the match tick. `data` may be null.
    [[nodiscard]] static std::shared_ptr<StatusEffectContext>
    Create(std::shared_ptr<IngameEventManager> eventManager, const SkillData* data, int32_t skillId);
};
