#include "match/state/CharacterSkillContext.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
#include "match/state/SkillFinishRequest.h"
#include "model/records/FieldType.h"

#include <array>

using Varnholt::Model::SkillStatus;
using Varnholt::Model::VarietyLocation;

CharacterSkillContext::CharacterSkillContext(PlayerContext& owner,
                                             std::shared_ptr<IngameEventManager> eventManager,
                                             std::shared_ptr<const SkillData> row)
    : skillData(row.get()), _owner(owner), _eventManager(std::move(eventManager)), _row(std::move(row))
{
}

void CharacterSkillContext::Init(const SkillStatus* status)
{
    if (status == nullptr)
    {
        QeLogger::SimpleTrace("skillStatus is Null");
        return;
    }
    isActivate = status->isActivated;
    UpdateStack(*status);
    lastTarget = status->lastTarget;
    cooltime = status->remainCoolTime();
    initialDuration = status->initialDuration;
    initialCooltime = status->initialCoolTime;
    // A skill sent with both timers left runs its duration first; its cool-down comes with the
    // answer the end of the duration asks for.
    if (duration > 0.0f)
        StartDuration(stack, duration);
    else if (cooltime > 0.0f)
        StartCoolTime(cooltime);
    UpdateStatus();
}

void CharacterSkillContext::Update(const SkillStatus& status)
{
    QeLogger::SimpleTrace(engine::Format("update: {0} || count: {1} || target: {2}", GetSkillName(),
                                         status.stackCount, status.lastTarget));
    UpdateStack(status);
    lastTarget = status.lastTarget;
    UpdateStatus();
}

void CharacterSkillContext::Activate(const SkillStatus& status)
{
    const float remain = status.remainDuration();
    QeLogger::SimpleTrace(engine::Format("{0} || duration: {1}", GetSkillName(), remain));
    isActivate = true;
    if (remain > 0.0f)
        StartDuration(status.stackCount, remain);
    else
        Deactivate(status);
}

void CharacterSkillContext::Deactivate(const SkillStatus& status)
{
    const float remainCool = status.remainCoolTime();
    QeLogger::SimpleTrace(engine::Format("{0} || collTime: {1}", GetSkillName(), remainCool));
    isActivate = false;
    if (isDurationRunning)
    {
        isDurationRunning = false;
        duration = 0.0f;
    }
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
    if (isDurationRunning)
        candidate = QeE_SkillStatus::Activate;
    else if (isAvailableStack)
    {
        skillStatus = QeE_SkillStatus::RemainStack;
        _eventManager->OnUpdateSkillStatus.Invoke(this);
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
    _eventManager->OnUpdateSkillStatus.Invoke(this);
}

void CharacterSkillContext::SetStack(int32_t newStack, int32_t newMaxStack)
{
    stack = newStack;
    maxStack = newMaxStack;
    isAvailableStack = newMaxStack > 0 && newStack > 0 && newStack < newMaxStack &&
                       skillData->stackType == StackType::CHARGE;
    _eventManager->OnUpdateSkillStack.Invoke(skillData, stack, maxStack);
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
    _eventManager->OnStartSkillDuration.Invoke(skillData, stackCount, duration, initialDuration);
    UpdateStatus();
}

void CharacterSkillContext::StartCoolTime(float coolTime)
{
    QeLogger::SimpleTrace(engine::Format("{0} || coolTime: {1}", GetSkillName(), coolTime));
    cooltime = coolTime;
    isCoolTimeRunning = true;
    _eventManager->OnStartSkillCooltime.Invoke(skillData, cooltime, initialCooltime, stack, maxStack);
    UpdateStatus();
}

void CharacterSkillContext::Progress(float tick)
{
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
                                 if (auto self = weak.lock())
                                     self->ApplyFinishReply(status ? &*status : nullptr, applyCoolTime);
                             });
}

void CharacterSkillContext::ApplyFinishReply(const SkillStatus* status, bool applyCoolTime)
{
    if (status != nullptr)
    {
        UpdateStack(*status);
        const float remainCool = status->remainCoolTime();
        if (applyCoolTime && remainCool > 0.0f)
            StartCoolTime(remainCool);
    }
    UpdateStatus();
}

void CharacterSkillContext::OnStartBattle(const SkillTarget& enemy)
{
    currentEnemy = enemy;
    UpdateStatus();
}

void CharacterSkillContext::OnEndBattle()
{
    currentEnemy.reset();
    UpdateStatus();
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

bool CharacterSkillContext::CheckEnable(const SkillTarget* attackTarget) const
{
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext::BaseCheckEnable(const SkillTarget* attackTarget) const
{
    if (_owner.currentFieldType == static_cast<int32_t>(FieldType::POWCAMP))
        return false;
    if (attackTarget != nullptr)
    {
        if (attackTarget->isMonster)
        {
            if (skillData->PlayerTarget())
                return false;
        }
        else if (!skillData->allowSameCharacterClass && GameDB::character != nullptr)
        {
            const CharacterClassData* target =
                GameDB::character->FindClassDataBySkinType(attackTarget->skinType, false);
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
    return skillData->skillLogNotiType == SkillLogNotiType::Cast_Effect;
}

// ---- The item-using family ----

ItemType CharacterSkillContext_UseItem::RequireItemType() const
{
    return ItemType::NONE;
}

QeE_WEAPON_TYPE CharacterSkillContext_UseItem::RequireWeaponType() const
{
    return QeE_WEAPON_TYPE::NONE;
}

std::string CharacterSkillContext_UseItem::GetPanelTitle() const
{
    return LocalizationDB::StringFormat("Skill_PanelTitle/{0}", GetSkillId());
}

std::string CharacterSkillContext_UseItem::GetPanelButton() const
{
    return LocalizationDB::Dynamic(engine::Format("Skill_PanelButton/{0}", GetSkillId()));
}

std::string CharacterSkillContext_UseItem::GetPanelTooltip() const
{
    return LocalizationDB::LoadText(engine::Format("Skill_PanelTooltip/{0}", GetSkillId()));
}

std::string CharacterSkillContext_UseItem::GetSubHeading(int32_t num) const
{
    return LocalizationDB::Dynamic(engine::Format("Skill_PanelSubheading/{0}_{1}", GetSkillId(), num));
}

std::string CharacterSkillContext_UseItem::GetCastingEndLog(std::span<const engine::FormatArg> args) const
{
    return LocalizationDB::StringFormatList(engine::Format("Skill_CastActive/{0}", GetSkillId()), args);
}

std::string CharacterSkillContext_UseItem::GetCastingEndLog(const std::string& arg0) const
{
    const std::array<engine::FormatArg, 1> args{engine::FormatArg(arg0)};
    return GetCastingEndLog(args);
}

std::string CharacterSkillContext_UseItem::GetCastingCancelLog() const
{
    return LocalizationDB::Dynamic(engine::Format("Skill_CastCancel/{0}", GetSkillId()));
}

// ---- Variants whose only difference is the positions they reveal ----

namespace
{

class MapRevealSkillContext : public CharacterSkillContext
{
public:
    MapRevealSkillContext(PlayerContext& owner, std::shared_ptr<IngameEventManager> eventManager,
                          std::shared_ptr<const SkillData> row, VarietyLocation location)
        : CharacterSkillContext(owner, std::move(eventManager), std::move(row)), _location(location)
    {
    }
    [[nodiscard]] VarietyLocation GetVarietyLocation() const override { return _location; }

private:
    VarietyLocation _location;
};

class UseItemSkillContext : public CharacterSkillContext_UseItem
{
public:
    UseItemSkillContext(PlayerContext& owner, std::shared_ptr<IngameEventManager> eventManager,
                        std::shared_ptr<const SkillData> row)
        : CharacterSkillContext_UseItem(owner, std::move(eventManager), std::move(row))
    {
    }
};

// What the skill reveals on the mini-map, by skill id; None for the rest.
VarietyLocation RevealedLocation(int32_t skillId)
{
    switch (skillId)
    {
    case 1028: // solitude artist
    case 1528:
        return VarietyLocation::ArtisticMaterial;
    case 2001: // peacemaker
    case 2501:
    case 2002: // no excavation
    case 2018: // arson
        return VarietyLocation::PublicMark;
    case 2003: // eye of Azrael
        return VarietyLocation::Corpse;
    case 2004: // clairvoyance
    case 2504:
        return VarietyLocation::Monster;
    case 2006: // hide and seek
        return VarietyLocation::Seeker;
    case 2019: // time trail
    case 2519:
        return VarietyLocation::TimeTrail;
    case 2032: // marionette
        return VarietyLocation::Install_Doll;
    default:
        return VarietyLocation::None;
    }
}

bool UsesMap(int32_t skillId)
{
    switch (skillId)
    {
    case 2003:
    case 2004:
    case 2504:
    case 2006:
    case 2026:
    case 2032:
    case 2503:
    case 3033:
        return true;
    default:
        return false;
    }
}

bool UsesItem(int32_t skillId)
{
    return skillId == 2013 || skillId == 2513 || skillId == 2030 || skillId == 2033;
}

} // namespace

std::shared_ptr<CharacterSkillContext>
CharacterSkillContextFactory::Create(PlayerContext& owner, std::shared_ptr<IngameEventManager> eventManager,
                                     const SkillData& data)
{
    auto row = std::make_shared<const SkillData>(data);
    std::shared_ptr<CharacterSkillContext> context;
    const VarietyLocation location = RevealedLocation(data.skillId);
    if (UsesItem(data.skillId))
        context = std::make_shared<UseItemSkillContext>(owner, std::move(eventManager), std::move(row));
    else if (location != VarietyLocation::None)
        context =
            std::make_shared<MapRevealSkillContext>(owner, std::move(eventManager), std::move(row), location);
    else
        context = std::shared_ptr<CharacterSkillContext>(
            new CharacterSkillContext(owner, std::move(eventManager), std::move(row)));
    std::weak_ptr<CharacterSkillContext> weak = context;
    // The tick may end the context's own timer and with it the match root; the lock keeps the
    // context alive to the end of its step.
    context->_tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
            if (auto self = weak.lock())
                self->Progress(tick);
        });
    context->isUsingMap = UsesMap(data.skillId);
    context->UpdateStatus();
    return context;
}
