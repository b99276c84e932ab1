#include "match/presentation/EventEffect.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <cmath>

namespace
{
using Step = std::pair<float, int32_t>;

// The kind's steps: the delay of each after the previous one (the first after the slide-in), the
// last being the exit. Kinds without steps leave at once.
std::vector<Step> StepsOf(EventEffectType type)
{
    switch (type)
    {
    case EventEffectType::ATTACKED:
    case EventEffectType::ATTACKED_ITEMSKILL:
    case EventEffectType::ATTACKED_CRITICAL:
        return {{0.0f, 1}, {0.5f, 2}, {2.0f, 0}};
    case EventEffectType::INJURY:
        return {{0.0f, 1}, {0.4f, 2}, {0.4f, 3}, {2.0f, 0}};
    case EventEffectType::BROKEN_WEAPON:
        return {{0.0f, 1}, {0.3f, 2}, {2.5f, 0}};
    case EventEffectType::ANYONE_DIE:
        return {{0.0f, 1}, {0.6f, 2}, {2.5f, 0}};
    case EventEffectType::NOISY:
    case EventEffectType::GUN_SHOT_SOUND:
    case EventEffectType::BAN_MAP_SIREN:
        return {{0.0f, 1}, {2.5f, 0}};
    case EventEffectType::SCREAM:
        return {{0.0f, 1}, {0.2f, 2}, {0.15f, 3}, {0.5f, 0}};
    case EventEffectType::HALF_BROKEN_WEAPON:
        return {{0.0f, 1}, {0.3f, 2}, {2.0f, 3}, {0.5f, 0}};
    default:
        return {{0.0f, 0}};
    }
}

QeE_SOUND_FX_TYPE SoundOf(EventEffectType type)
{
    switch (type)
    {
    case EventEffectType::ATTACKED:
    case EventEffectType::ATTACKED_CRITICAL:
    case EventEffectType::ATTACKED_SKILL:
    case EventEffectType::ATTACKED_ITEMSKILL:
        return QeE_SOUND_FX_TYPE::EFFECT_MET;
    case EventEffectType::INJURY:
        return QeE_SOUND_FX_TYPE::EFFECT_WOUNDED;
    case EventEffectType::BROKEN_WEAPON:
        return QeE_SOUND_FX_TYPE::EFFECT_BROKEN;
    case EventEffectType::ANYONE_DIE:
        return QeE_SOUND_FX_TYPE::EFFECT_DEAD;
    case EventEffectType::NOISY:
    case EventEffectType::SCREAM:
        return QeE_SOUND_FX_TYPE::EFFECT_LOUD;
    case EventEffectType::GUN_SHOT_SOUND:
        return QeE_SOUND_FX_TYPE::EFFECT_GUN;
    case EventEffectType::BAN_MAP_SIREN:
        return QeE_SOUND_FX_TYPE::EFFECT_SIREN;
    case EventEffectType::HALF_BROKEN_WEAPON:
        return QeE_SOUND_FX_TYPE::EFFECT_HALFBROKEN;
    default:
        return QeE_SOUND_FX_TYPE::NONE;
    }
}

// A skill that shows its own effect when cast keeps the banner silent.
bool IsCastEffectSkill(int32_t skillCode)
{
    if (skillCode == 0 || GameDB::skill == nullptr)
        return false;
    const SkillData* row = GameDB::skill->Find(skillCode);
    return row != nullptr && row->skillLogNotiType == SkillLogNotiType::Cast_Effect;
}

bool IsTeamMatch()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}
} // namespace

void EventEffect::_Awake()
{
    SetOption(PanelOptions::Static);
    queEventEffect.clear();
    lastDequeTime = -1.0;
}

void EventEffect::AddNewEventEffect(EventEffectType effectType)
{
    if (effectType == EventEffectType::NONE)
        return;
    queEventEffect.emplace_back(effectType, 0);
    StartPoll();
}

void EventEffect::AddNewEventEffect(EventEffectType effectType, int32_t skinType, const std::string& nickname,
                                    int32_t damage, int32_t skill, bool hitSuccess)
{
    if (effectType == EventEffectType::NONE)
        return;
    queEventEffect.emplace_back(effectType, skinType, nickname, damage, skill, hitSuccess);
    StartPoll();
}

bool EventEffect::IsPlayingEvent() const
{
    if (!queEventEffect.empty())
        return true;
    return lastDequeTime >= 0.0 && engine::Time::GameTime() - lastDequeTime < kPlayingAfterDequeSeconds;
}

std::vector<const EventEffectUI*> EventEffect::p_curEffectList() const
{
    std::vector<const EventEffectUI*> list;
    for (size_t index : curEffectList)
        list.push_back(&arrEventEffectForm[index]);
    return list;
}

void EventEffect::StartPoll()
{
    if (!_poll.IsRunning())
        _poll = StartRoutine(Poll());
}

engine::Routine EventEffect::Poll()
{
    engine::Ref<EventEffect> self(this);
    while (self.Get() != nullptr && !self->queEventEffect.empty())
    {
        self->CheckRemainQueueEventEffectAndExcute();
        co_await engine::WaitForSeconds{INTERVAL_EVENT_WAIT_TIME};
    }
}

void EventEffect::CheckRemainQueueEventEffectAndExcute()
{
    if (queEventEffect.empty())
        return;
    std::erase_if(curEffectList, [this](size_t index) { return arrEventEffectForm[index].IsStepFinished(); });
    if (!curEffectList.empty())
    {
        MoveExit(arrEventEffectForm[curEffectList.front()]);
        curEffectList.erase(curEffectList.begin());
    }
    ExcuteNextEventEffect();
}

EventEffectUI* EventEffect::GetIdelEventUI()
{
    for (EventEffectUI& slot : arrEventEffectForm)
    {
        if (slot.IsStepFinished() && !slot.IsShown())
            return &slot;
    }
    return nullptr;
}

int32_t EventEffect::GetWorkingEventUICount() const
{
    return static_cast<int32_t>(std::count_if(arrEventEffectForm.begin(), arrEventEffectForm.end(),
                                              [](const EventEffectUI& slot) { return !slot.IsStepFinished(); }));
}

void EventEffect::UpdateRowPosition(float startPosY)
{
    for (size_t listIndex = 0; listIndex < curEffectList.size(); ++listIndex)
    {
        EventEffectUI& slot = arrEventEffectForm[curEffectList[listIndex]];
        if (slot.IsStepFinished())
            continue;
        slot._rowFromY = slot._position.y;
        slot._rowToY = static_cast<float>(listIndex) * PosY_Space + startPosY;
        slot._rowTime = 0.0f;
    }
}

void EventEffect::ExcuteNextEventEffect()
{
    EventEffectUI* slot = GetIdelEventUI();
    if (slot == nullptr)
        return; // all five busy: the banner waits for the next poll
    const EventEffectData data = queEventEffect.front();
    queEventEffect.pop_front();

    const bool team = IsTeamMatch();
    const float anchorX = team ? 300.0f : -200.0f;
    const float firstRowY = team ? -140.0f : -40.0f;
    const int32_t working = GetWorkingEventUICount();
    const float rowOffset = working == MaxEventCount ? 0.0f : static_cast<float>(working) * PosY_Space;
    UpdateRowPosition(firstRowY);

    curEffectList.push_back(static_cast<size_t>(slot - arrEventEffectForm.data()));
    QeLogger::Debug("[EventEffect] show {0}", engine::Enum<EventEffectType>::Name(data.GetEventType()));
    SetEventEffectTypeAndShowEffect(*slot, data, engine::Vector2(anchorX, firstRowY + rowOffset));
    lastDequeTime = engine::Time::GameTime();
}

void EventEffect::SetEventEffectTypeAndShowEffect(EventEffectUI& slot, const EventEffectData& data,
                                                  engine::Vector2 anchor)
{
    slot._eventEffectType = data.GetEventType();
    slot._eventCharImgNumb = data.GetCharNum();
    slot._nameText = data.GetNickName().value_or(std::string());
    slot._skillName = data.GetEventType() == EventEffectType::ATTACKED_ITEMSKILL ? data.GetItemSkillName()
                                                                                  : data.GetSkillName();
    slot._damageText = data.GetDamage();
    slot._hitSuccess = data.GetHitSuccess();

    slot._description.clear();
    slot._damageLabel.clear();
    slot._missShown = false;
    slot._guardShown = false;
    slot._pictureGrey = false;
    slot._steps.clear();
    slot._nextStep = 0;
    slot._rowTime = -1.0f;

    // Slide in from the right edge.
    slot._anchor = anchor;
    slot._position = engine::Vector2(kEnterX, anchor.y);
    slot._slideFromX = kEnterX;
    slot._slideToX = anchor.x;
    slot._phase = EventEffectUI::Phase::SlidingIn;
    slot._phaseTime = 0.0f;
    _shownHistory.push_back(slot._eventEffectType);
    if (!IsCastEffectSkill(data.SkillCode()))
        QeSoundManager::Instance().PlayFx(SoundOf(slot._eventEffectType));
}

void EventEffect::AddQueueEventEffectMethod(EventEffectUI& slot)
{
    slot._damageLabel.clear();
    slot._steps.clear();
    for (const auto& [delay, index] : StepsOf(slot._eventEffectType))
        slot._steps.push_back({delay, index});
    slot._nextStep = 0;
    slot._stepWait = slot._steps.front().delay;
    slot._stepFinished = false;
}

void EventEffect::MoveExit(EventEffectUI& slot)
{
    if (slot._phase == EventEffectUI::Phase::Idle || slot._phase == EventEffectUI::Phase::SlidingOut)
        return;
    slot._phase = EventEffectUI::Phase::SlidingOut;
    slot._phaseTime = 0.0f;
    slot._slideFromX = slot._position.x;
    slot._slideToX = kExitX;
}

void EventEffect::RunStep(EventEffectUI& slot, int32_t index)
{
    if (index == 0)
    {
        // The exit is the last step: the queue is finished while the slot slides out.
        slot._stepFinished = true;
        MoveExit(slot);
        return;
    }
    if (index == 1)
        slot._damageLabel.clear();

    const std::string& name = slot._nameText;
    const std::string& skill = slot._skillName;
    switch (slot._eventEffectType)
    {
    case EventEffectType::ATTACKED:
    case EventEffectType::ATTACKED_ITEMSKILL:
        if (index == 1)
        {
            slot._damageLabel = slot._damageText;
            slot._guardShown = !slot._hitSuccess;
            slot._missShown = slot._damageText.empty();
            slot._description = skill.empty() ? LocalizationDB::StringFormat("누구의공격", name)
                                              : LocalizationDB::StringFormat("스킬로공격", name, skill);
        }
        break;
    case EventEffectType::ATTACKED_CRITICAL:
        if (index == 1)
        {
            slot._damageLabel = slot._damageText;
            slot._guardShown = !slot._hitSuccess;
            slot._missShown = slot._damageText.empty();
            slot._description.clear();
        }
        else if (index == 2)
            slot._description = skill.empty() ? LocalizationDB::StringFormat("치명타입혔다", name)
                                              : LocalizationDB::StringFormat("스킬로공격", name, skill);
        break;
    case EventEffectType::INJURY:
        if (index == 3)
            slot._description = LocalizationDB::Dynamic("부상 당했다");
        break;
    case EventEffectType::BROKEN_WEAPON:
        if (index == 1)
            slot._description = LocalizationDB::Dynamic("무기가 파괴되었다.");
        else if (index == 2 && Ingame::inst != nullptr)
            Ingame::inst->eventManager().AnimationUpdate("E_surprise");
        break;
    case EventEffectType::ANYONE_DIE:
        if (index == 1)
            slot._description = LocalizationDB::StringFormat("누군가살해되었다", name);
        else if (index == 2)
            slot._pictureGrey = true;
        break;
    case EventEffectType::NOISY:
        slot._description = LocalizationDB::Dynamic("소란스럽다");
        break;
    case EventEffectType::SCREAM:
        if (index == 1)
            slot._description = LocalizationDB::Dynamic("비명소리가 난다");
        break;
    case EventEffectType::GUN_SHOT_SOUND:
        slot._description = LocalizationDB::Dynamic("총소리가 들렸다");
        break;
    case EventEffectType::BAN_MAP_SIREN:
        slot._description = LocalizationDB::Dynamic("금지구역 경보!");
        break;
    case EventEffectType::HALF_BROKEN_WEAPON:
        if (index == 1)
            slot._description = LocalizationDB::Dynamic("무기파괴 위험!");
        break;
    default:
        break;
    }
}

void EventEffect::Advance(EventEffectUI& slot, float deltaTime)
{
    if (slot._rowTime >= 0.0f)
    {
        slot._rowTime = std::min(slot._rowTime + deltaTime, kRowMoveSeconds);
        const float t = slot._rowTime / kRowMoveSeconds;
        slot._position.y = slot._rowFromY + (slot._rowToY - slot._rowFromY) * t;
        if (slot._rowTime >= kRowMoveSeconds)
            slot._rowTime = -1.0f;
    }

    switch (slot._phase)
    {
    case EventEffectUI::Phase::Idle:
        return;
    case EventEffectUI::Phase::SlidingIn:
    case EventEffectUI::Phase::SlidingOut:
    {
        slot._phaseTime = std::min(slot._phaseTime + deltaTime, kSlideSeconds);
        const float t = slot._phaseTime / kSlideSeconds;
        slot._position.x = std::round(slot._slideFromX + (slot._slideToX - slot._slideFromX) * t);
        if (slot._phaseTime < kSlideSeconds)
            return;
        if (slot._phase == EventEffectUI::Phase::SlidingOut)
        {
            // The slide out ends the banner: hidden, its queue finished and emptied.
            slot._phase = EventEffectUI::Phase::Idle;
            slot._stepFinished = true;
            slot._steps.clear();
            return;
        }
        slot._phase = EventEffectUI::Phase::Showing;
        AddQueueEventEffectMethod(slot);
        // The first step is due at once.
        deltaTime = 0.0f;
        [[fallthrough]];
    }
    case EventEffectUI::Phase::Showing:
        slot._stepWait -= deltaTime;
        while (slot._phase == EventEffectUI::Phase::Showing && slot._nextStep < slot._steps.size() &&
               slot._stepWait <= 1e-4f)
        {
            const int32_t index = slot._steps[slot._nextStep].index;
            ++slot._nextStep;
            if (slot._nextStep < slot._steps.size())
                slot._stepWait += slot._steps[slot._nextStep].delay;
            RunStep(slot, index);
        }
        return;
    }
}

void EventEffect::Update()
{
    const float deltaTime = static_cast<float>(engine::Time::DeltaTime());
    for (EventEffectUI& slot : arrEventEffectForm)
        Advance(slot, deltaTime);
}
