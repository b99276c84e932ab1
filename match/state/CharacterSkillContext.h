#pragma once

#include "data/tables/SkillDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Subscription.h"
#include "match/state/BattleUserInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MapRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GameContext;
class IngameEventManager;
class PlayerContext;

// What the skill buttons and status icons show of a skill.
VH_ENUM(QeE_SkillStatus, int32_t, Disable = 0, Enable = 1, Activate = 2, Cooldown = 3, RemainStack = 4)

// The client's copy of one skill of the own character (a character, potential or perk skill). It
// takes its numbers from the server's SkillStatus, counts its duration and cool-down down on the
// match tick, asks the server for the skill's new state when one of them runs out, follows the
// opponent of the running fight on the bus, and reports every change on the bus. Made only by
// CharacterSkillContextFactory (the variants are in CharacterSkillContextVariants.h) and owned by
// the player context, which outlives it; its tick and bus subscriptions last as long as it does.
// Main thread only.
class CharacterSkillContext : public std::enable_shared_from_this<CharacterSkillContext>
{
public:
    virtual ~CharacterSkillContext() = default;
    CharacterSkillContext(const CharacterSkillContext&) = delete;
    CharacterSkillContext& operator=(const CharacterSkillContext&) = delete;

    // The skill's row (the context's own copy, so a table reload cannot pull it away); never
    // null, never changes.
    const SkillData* const skillData;

    bool isActivate = false;
    // Seconds.
    float duration = 0.0f;
    float cooltime = 0.0f;
    float initialDuration = 0.0f;
    float initialCooltime = 0.0f;
    int32_t stack = 0;
    int32_t maxStack = 0;
    std::string lastTarget;
    // The skill works on the map: the HUD refuses it while the area-move cool-down runs.
    bool isUsingMap = false;
    // The opponent of the fight sequence in progress (a copy of what the fight view announced).
    std::optional<BattleUserInfo> currentEnemy;
    QeE_SkillStatus skillStatus = QeE_SkillStatus::Disable;
    bool isCoolTimeRunning = false;
    bool isDurationRunning = false;
    // Charges are available but not full (charge skills only).
    bool isAvailableStack = false;

    // The first state, from the start-of-match data; a null status is traced and changes nothing.
    void Init(const Varnholt::Model::SkillStatus* status);
    // Applies a status from a reply or notification: stack count, remaining duration (without
    // starting it) and last target, then the shown state.
    void Update(const Varnholt::Model::SkillStatus& status);
    // The server says the skill started: its duration runs when remainDuration is above 0;
    // otherwise this is Deactivate.
    void Activate(const Varnholt::Model::SkillStatus& status);
    // The server says the skill stopped: a running duration ends and the cool-down starts when
    // remainCoolTime is above 0.
    void Deactivate(const Varnholt::Model::SkillStatus& status);
    // Restarts a cool-down after the match state was sent again; nothing while one runs or for 0.
    void RetryCoolTime(float coolTime);
    // Recomputes the shown state; raises OnUpdateSkillStatus when it changed (always while
    // charges remain).
    void UpdateStatus();
    void SetStack(int32_t stack, int32_t maxStack);
    void UpdateStack(const Varnholt::Model::SkillStatus& status);
    void StartDuration(int32_t stack, float duration);
    void StartCoolTime(float coolTime);
    // One tick of the match clock, in seconds.
    void Progress(float tick);
    // The fight view announced a fight (its opponent, or null) or its end; both refresh the shown
    // state. The opponent is copied: the pointer is valid only during the raise.
    void OnStartBattle(BattleMode mode, const BattleUserInfo* enemy);
    void OnEndBattle(BattleMode mode, const BattleUserInfo* enemy);
    void SetLastTarget(const std::string& target) { lastTarget = target; }
    // Raises OnChangeSkillButton with the skill's row.
    void ChangeSkillButton(const std::string& name, const std::string& icon);
    [[nodiscard]] bool IsFullStack() const { return stack == maxStack; }

    [[nodiscard]] int32_t GetSkillId() const;
    // The id a use of the skill sends.
    [[nodiscard]] int32_t GetActivatedSkillId() const;
    [[nodiscard]] SkillActivateType GetActivateType() const;
    [[nodiscard]] std::string GetSkillName() const;
    [[nodiscard]] std::string GetSkillIcon() const;
    // The case-by-case name the skill effects show.
    [[nodiscard]] std::string GetEffectSkillName() const;
    // The perk table lists the skill.
    [[nodiscard]] bool IsPerkSkill() const;

    // The context as the variant T, or null.
    template <class T> [[nodiscard]] T* Casting() { return dynamic_cast<T*>(this); }
    template <class T> [[nodiscard]] const T* Casting() const { return dynamic_cast<const T*>(this); }

    // ---- Per-skill hooks; variants override them ----

    virtual void OnFinishCoolTime();
    // Readiness: false in the POW camp (area 23), while the duration or cool-down runs, or against
    // an unsuitable target (a monster for a skill that targets characters; a player of the own
    // class unless the skill allows it). Without a target only the area and timers count.
    [[nodiscard]] virtual bool CheckEnable(const BattleUserInfo* attackTarget) const;
    [[nodiscard]] bool CheckEnable() const { return CheckEnable(nullptr); }
    // The HUD passes it with every status update to the skill button as its enable flag.
    [[nodiscard]] virtual bool CheckStatusStackType() const { return true; }
    // The kind of positions the skill reveals on the mini-map.
    [[nodiscard]] virtual Varnholt::Model::VarietyLocation GetVarietyLocation() const;
    // Whether the voice after a successful field skill is the second field-skill voice.
    [[nodiscard]] virtual bool IsSpecialSound() const { return false; }
    // Whether using the skill opens the field skill panel instead of sending it.
    [[nodiscard]] virtual bool IsUsePanel() const { return false; }
    [[nodiscard]] virtual bool IsCastEffectType() const;
    // After a successful use of a field skill has been applied.
    virtual void OnActivate() {}

protected:
    // `owner` holds the context and outlives it; `row` must not be null.
    CharacterSkillContext(PlayerContext& owner, std::shared_ptr<IngameEventManager> eventManager,
                          std::shared_ptr<const SkillData> row);
    friend class CharacterSkillContextFactory;

    // The base readiness: area, target, timers.
    [[nodiscard]] bool BaseCheckEnable(const BattleUserInfo* attackTarget) const;
    void OnFinishDuration();
    // Asks the server for the skill's state after a timer ran out; `applyCoolTime` false applies
    // only the stack and duration of the answer.
    void RequestFinish(bool applyCoolTime);
    void ApplyFinishReply(const Varnholt::Model::SkillStatus* status, bool applyCoolTime);

    [[nodiscard]] const PlayerContext& Player() const { return _owner; }
    // The current match's game context, or null outside a match.
    [[nodiscard]] static const GameContext* Game();

    PlayerContext& _owner;
    std::shared_ptr<IngameEventManager> _eventManager;
    std::shared_ptr<const SkillData> _row;

private:
    // Called once by the factory on the finished context: the tick and the three fight events.
    void Subscribe();

    engine::Subscription _tick;
    engine::Subscription _battleStarted;
    engine::Subscription _battleUpdated;
    engine::Subscription _battleEnded;
};

// Chooses the variant of a skill by its id.
class CharacterSkillContextFactory
{
public:
    // Built, subscribed to the match tick and the fight events, with isUsingMap set for the map
    // skills and its first shown state computed.
    [[nodiscard]] static std::shared_ptr<CharacterSkillContext>
    Create(PlayerContext& owner, std::shared_ptr<IngameEventManager> eventManager, const SkillData& data);

private:
    template <class T>
    static std::shared_ptr<CharacterSkillContext>
    Make(PlayerContext& owner, std::shared_ptr<IngameEventManager> bus, std::shared_ptr<const SkillData> row);
};
