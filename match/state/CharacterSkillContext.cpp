/*
 * Keeps one skill's timers, charges and shown state in step with the statuses it is given. Init,
 * Update, Activate and Deactivate write the numbers, and Progress counts the running timers down.
 * A timer that reaches zero sends a finish request, whose answer comes back through
 * ApplyFinishReply and may start a cool-down. These paths end in UpdateStatus, which picks one
 * state from the flags and raises it on the event manager, so flags must be set before it is
 * called.
 */
#include "match/state/CharacterSkillContext.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
#include "match/state/SkillFinishRequest.h"
#include "model/records/FieldType.h"

using Varnholt::Model::SkillStatus;
using Varnholt::Model::VarietyLocation;

// Members are initialised in declaration order, so skillData takes its pointer while row still
// holds the object. Declaring _row above skillData would move row away first and leave skillData
// null.
CharacterSkillContext::CharacterSkillContext(PlayerContext& owner,
                                             std::shared_ptr<IngameEventManager> eventManager,
                                             std::shared_ptr<const SkillData> row)
    : skillData(row.get()), _owner(owner), _eventManager(std::move(eventManager)), _row(std::move(row))
{
}

// This cannot be part of the constructor: weak_from_this yields an empty pointer until a
// shared_ptr owns the object, and every handler would then do nothing.
void CharacterSkillContext::Subscribe()
{
    // The handlers hold the context weakly: the tick may end a timer whose answer drops the match
    // root, and the lock keeps the context alive to the end of its step.
    std::weak_ptr<CharacterSkillContext> weak = weak_from_this();
    _tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
            if (auto self = weak.lock())
                self->Progress(tick);
        });
    _battleStarted = _eventManager->OnStartBattle.Subscribe(
        [weak](BattleMode mode, const BattleUserInfo* enemy)
        {
            if (auto self = weak.lock())
                self->OnStartBattle(mode, enemy);
        });
    _battleUpdated = _eventManager->OnUpdateBattle.Subscribe(
        [weak]
        {
            if (auto self = weak.lock())
                self->UpdateStatus();
        });
    _battleEnded = _eventManager->OnEndBattle.Subscribe(
        [weak](BattleMode mode, const BattleUserInfo* enemy)
        {
            if (auto self = weak.lock())
                self->OnEndBattle(mode, enemy);
        });
}

void CharacterSkillContext::Init(const SkillStatus* status)
{
    if (status == nullptr)
    {
        QeLogger::SimpleTrace("skillStatus is Null");
        return;
    }
    isActivate = status->isActivated;
    // This also fills the duration field, which the choice of timer below reads.
    UpdateStack(*status);
    lastTarget = status->lastTarget;
    cooltime = status->remainCoolTime();
    // Both totals have to be in place before a timer starts, because StartDuration and
    // StartCoolTime pass them on in their events.
    initialDuration = status->initialDuration;
    initialCooltime = status->initialCoolTime;
    // A skill sent with both timers left runs its duration first; its cool-down comes with the
    // answer the end of the duration asks for.
    if (duration > 0.0f)
        StartDuration(stack, duration);
    else if (cooltime > 0.0f)
        StartCoolTime(cooltime);
    // When neither timer started, this is the call that computes the first state.
    UpdateStatus();
}

void CharacterSkillContext::Update(const SkillStatus& status)
{
    if (QeLogger::Enabled())
        QeLogger::SimpleTrace(engine::Format("update: {0} || count: {1} || target: {2}", GetSkillName(),
                                             status.stackCount, status.lastTarget));
    UpdateStack(status);
    lastTarget = status.lastTarget;
    UpdateStatus();
}

void CharacterSkillContext::Activate(const SkillStatus& status)
{
    const float remain = status.remainDuration();
    if (QeLogger::Enabled())
        QeLogger::SimpleTrace(engine::Format("{0} || duration: {1}", GetSkillName(), remain));
    isActivate = true;
    // The stack count goes only into the start event; the stack field keeps its value.
    if (remain > 0.0f)
        StartDuration(status.stackCount, remain);
    else
        Deactivate(status);
}

void CharacterSkillContext::Deactivate(const SkillStatus& status)
{
    const float remainCool = status.remainCoolTime();
    if (QeLogger::Enabled())
        QeLogger::SimpleTrace(engine::Format("{0} || collTime: {1}", GetSkillName(), remainCool));
    isActivate = false;
    // The duration has to be cleared before the cool-down starts, since UpdateStatus ranks a
    // running duration above a cool-down and would go on showing Activate.
    if (isDurationRunning)
    {
        isDurationRunning = false;
        duration = 0.0f;
    }
    // StartCoolTime refreshes the shown state itself, hence the early return. With nothing left,
    // the code below also cancels a cool-down still running here, without sending a finish
    // request.
    if (remainCool > 0.0f)
    {
        StartCoolTime(remainCool);
        return;
    }
    isCoolTimeRunning = false;
    cooltime = 0.0f;
    UpdateStatus();
}

void CharacterSkillContext::RetryCoolTime(float coolTime)
{
    if (coolTime > 0.0f && !isCoolTimeRunning)
        StartCoolTime(coolTime);
}

void CharacterSkillContext::UpdateStatus()
{
    QeE_SkillStatus candidate;
    // The order is the priority: running duration, partial charges, cool-down, then readiness. A
    // charge skill with 1 of 3 charges shows RemainStack even while its cool-down runs; with 0 of
    // 3 it shows Cooldown.
    if (isDurationRunning)
        candidate = QeE_SkillStatus::Activate;
    else if (isAvailableStack)
    {
        // Raised without comparing to the old state, because going from 2 charges to 1 leaves the
        // state at RemainStack although the count has changed.
        skillStatus = QeE_SkillStatus::RemainStack;
        _eventManager->UpdateSkillStatus(this);
        return;
    }
    else if (isCoolTimeRunning)
        candidate = QeE_SkillStatus::Cooldown;
    else
        candidate = CheckEnable(currentEnemy ? &*currentEnemy : nullptr) ? QeE_SkillStatus::Enable
                                                                         : QeE_SkillStatus::Disable;
    if (candidate == skillStatus)
        return;
    skillStatus = candidate;
    _eventManager->UpdateSkillStatus(this);
}

void CharacterSkillContext::SetStack(int32_t newStack, int32_t newMaxStack)
{
    stack = newStack;
    maxStack = newMaxStack;
    // For a CHARGE skill with a maximum of 3, 1 or 2 charges give true, while 0 and 3 give false.
    // A full stack is therefore judged by the timers and CheckEnable like a skill without charges.
    isAvailableStack = newMaxStack > 0 && newStack > 0 && newStack < newMaxStack &&
                       skillData->stackType == StackType::CHARGE;
    // Only the stack event is raised here; the caller has to follow with UpdateStatus for the new
    // flag to affect the shown state.
    _eventManager->UpdateSkillStack(skillData, stack, maxStack);
}

void CharacterSkillContext::UpdateStack(const SkillStatus& status)
{
    SetStack(status.stackCount, status.maxStack);
    duration = status.remainDuration();
}

void CharacterSkillContext::StartDuration(int32_t stackCount, float seconds)
{
    duration = seconds;
    isDurationRunning = true;
    _eventManager->StartSkillDuration(skillData, stackCount, duration, initialDuration);
    UpdateStatus();
}

void CharacterSkillContext::StartCoolTime(float coolTime)
{
    if (QeLogger::Enabled())
        QeLogger::SimpleTrace(engine::Format("{0} || coolTime: {1}", GetSkillName(), coolTime));
    // The fields are set first because the event below sends cooltime and UpdateStatus reads the
    // flag.
    cooltime = coolTime;
    isCoolTimeRunning = true;
    _eventManager->StartSkillCoolTime(skillData, cooltime, initialCooltime, stack, maxStack);
    UpdateStatus();
}

void CharacterSkillContext::Progress(float tick)
{
    // Both the flag and a positive value are required, so the end is handled once. With 0.05
    // seconds left and a tick of 0.1, the value drops to -0.05, is set to 0 and the finish handler
    // runs; the next tick skips the block.
    if (isCoolTimeRunning && cooltime > 0.0f)
    {
        cooltime -= tick;
        if (cooltime <= 0.0f)
        {
            cooltime = 0.0f;
            OnFinishCoolTime();
        }
    }
    if (isDurationRunning && duration > 0.0f)
    {
        duration -= tick;
        if (duration <= 0.0f)
        {
            duration = 0.0f;
            OnFinishDuration();
        }
    }
}

void CharacterSkillContext::OnFinishDuration()
{
    QeLogger::SimpleTrace("OnFinishDuration");
    isActivate = false;
    isDurationRunning = false;
    duration = 0.0f;
    // The shown state is not recomputed here but when the answer arrives. Refreshing now could
    // show the skill as Enable for a moment before the answer starts its cool-down.
    RequestFinish(true);
}

void CharacterSkillContext::OnFinishCoolTime()
{
    isCoolTimeRunning = false;
    QeLogger::SimpleTrace("OnFinishCoolTime");
    cooltime = 0.0f;
    RequestFinish(true);
}

void CharacterSkillContext::RequestFinish(bool applyCoolTime)
{
    // The answer may come after the match root (and this context with it) is gone.
    std::weak_ptr<CharacterSkillContext> weak = weak_from_this();
    (void)RequestSkillFinish(GetSkillId(),
                             [weak, applyCoolTime](const std::optional<SkillStatus>& status)
                             {
                                 // An empty answer is passed on as null. The pointer refers to the
                                 // callback's argument, so it must not be kept after the call.
                                 if (auto self = weak.lock())
                                     self->ApplyFinishReply(status ? &*status : nullptr, applyCoolTime);
                             });
}

void CharacterSkillContext::ApplyFinishReply(const SkillStatus* status, bool applyCoolTime)
{
    if (status != nullptr)
    {
        // The remaining duration is stored but not started: isDurationRunning is untouched, so
        // Progress does not count it down because of this answer.
        UpdateStack(*status);
        const float remainCool = status->remainCoolTime();
        if (applyCoolTime && remainCool > 0.0f)
            StartCoolTime(remainCool);
    }
    // Runs for a null status too, so a timer that ended without a usable answer still leaves its
    // old state on the button.
    UpdateStatus();
}

void CharacterSkillContext::OnStartBattle(BattleMode, const BattleUserInfo* enemy)
{
    // A null opponent clears the previous one, otherwise readiness would still be judged against
    // the last fight's target.
    if (enemy != nullptr)
        currentEnemy = *enemy;
    else
        currentEnemy.reset();
    UpdateStatus();
}

void CharacterSkillContext::OnEndBattle(BattleMode, const BattleUserInfo*)
{
    // Cleared before the refresh, so that readiness falls back to area and timers alone.
    currentEnemy.reset();
    UpdateStatus();
}

void CharacterSkillContext::ChangeSkillButton(const std::string& name, const std::string& icon)
{
    // The new name and icon are only announced, not stored: GetSkillName and GetSkillIcon still
    // return the row's values.
    _eventManager->ChangeSkillButton(skillData, name, icon);
}

int32_t CharacterSkillContext::GetSkillId() const
{
    return skillData->skillId;
}

int32_t CharacterSkillContext::GetActivatedSkillId() const
{
    return skillData->skillId;
}

SkillActivateType CharacterSkillContext::GetActivateType() const
{
    return skillData->skillActivateType();
}

std::string CharacterSkillContext::GetSkillName() const
{
    return skillData->GetName();
}

std::string CharacterSkillContext::GetSkillIcon() const
{
    return skillData->GetIconSprite();
}

std::string CharacterSkillContext::GetEffectSkillName() const
{
    return skillData->GetCaseByCaseName();
}

bool CharacterSkillContext::IsPerkSkill() const
{
    return GameDB::TableOf(GameDB::perk).isPerkSkill(skillData->skillId);
}

const GameContext* CharacterSkillContext::Game()
{
    return Ingame::inst != nullptr ? &Ingame::inst->game() : nullptr;
}

bool CharacterSkillContext::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // The default adds nothing to the shared rules, which stay in a separate method so an override
    // can combine them with its own conditions.
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext::BaseCheckEnable(const BattleUserInfo* attackTarget) const
{
    if (_owner.currentFieldType == static_cast<int32_t>(FieldType::POWCAMP))
        return false;
    if (attackTarget != nullptr)
    {
        // An animal is tested only against the skill's target kind; the class comparison below is
        // for players.
        if (attackTarget->isMonster)
        {
            if (skillData->PlayerTarget())
                return false;
        }
        else if (!skillData->allowSameCharacterClass)
        {
            // The opponent's class is derived from the skin. A skin the table does not know gives
            // null, and the skill is then not refused on class grounds.
            const CharacterClassData* target =
                GameDB::TableOf(GameDB::character).FindClassDataBySkinType(attackTarget->skinType, false);
            // Without a field character the own class counts as 0.
            const int32_t ownClass = _owner.fieldCharacter ? _owner.fieldCharacter->characterClass : 0;
            if (target != nullptr && target->characterNum == ownClass)
                return false;
        }
    }
    return !isDurationRunning && !isCoolTimeRunning;
}

VarietyLocation CharacterSkillContext::GetVarietyLocation() const
{
    return VarietyLocation::None;
}

bool CharacterSkillContext::IsCastEffectType() const
{
    // The default follows the table row, so a skill marked Cast_Effect there needs no override.
    return skillData->skillLogNotiType == SkillLogNotiType::Cast_Effect;
}
