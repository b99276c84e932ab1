/*
 * Feeds queued banners to five reusable slots. Both AddNewEventEffect overloads append to the
 * queue and start the poll routine if it is not running; each round of the poll sends the oldest
 * listed slot out and gives the next banner to an idle one. The slot then runs its own sequence,
 * and the panel learns of its end only by asking IsStepFinished and IsShown. curEffectList holds
 * slot indices, oldest first, and finished ones stay in it until the next round removes them.
 */
#include "match/presentation/EventEffect.h"

#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"

#include <algorithm>

namespace
{
bool IsTeamMatch()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

std::chrono::system_clock::time_point WallNow()
{
    return engine::Services::WallClock()->UtcNow();
}
} // namespace

void EventEffect::_Awake()
{
    SetOption(PanelOptions::Static);
    // The minimum date marks that no banner has been taken yet; IsPlayingEvent tests for it.
    lastDequeTime = std::chrono::system_clock::time_point::min();
    queEventEffect.clear();
    BuildSlots();
}

void EventEffect::BuildSlots()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr || _slotsBuilt)
        return;
    bool madeBare = false;
    for (size_t i = 0; i < kSlotCount; ++i)
    {
        const std::string path = engine::Format("Anchor/EventStat_{0}", i);
        engine::SceneObject* root = owner->Find(path);
        // Remembered so that Bind warns about missing parts only for slots that come from a
        // layout; a bare slot lacks them all.
        const bool fromLayout = root != nullptr;
        if (root == nullptr)
        {
            // Without its layout the banner still runs its sequence, on a bare slot.
            engine::SceneObject* anchor = owner->Find("Anchor");
            // The first bare slot creates the anchor, and the later ones find it.
            if (anchor == nullptr)
                anchor = engine::SceneObject::Create("Anchor", owner);
            root = engine::SceneObject::Create(engine::Format("EventStat_{0}", i), anchor);
            madeBare = true;
        }
        // GetIdelEventUI takes only hidden slots, so a slot left active here would not be chosen.
        root->SetActive(false);
        arrEventEffectForm[i].Bind(root, this, fromLayout);
    }
    if (madeBare)
        QeLogger::LogWarning("[EventEffect] {0} has no banner slots 'Anchor/EventStat_0' to '_4'; bare slots "
                             "show the banners without their pictures",
                             owner->Name());
    _slotsBuilt = true;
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
    // This test must come before the subtraction below, because a present time minus the minimum
    // date overflows the clock's duration.
    if (lastDequeTime == std::chrono::system_clock::time_point::min())
        return false;
    const auto now = WallNow();
    return now >= lastDequeTime && now - lastDequeTime < kPlayingAfterDeque;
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
    // A panel that took the type over from an earlier one never woke: its slots are built now.
    if (!_slotsBuilt)
        BuildSlots();
    if (!_poll.IsRunning())
        _poll = StartRoutine(Poll());
}

engine::Routine EventEffect::Poll()
{
    // The panel can be destroyed during the wait, so the loop tests this ref before it touches a
    // member again.
    engine::Ref<EventEffect> self(this);
    while (self.Get() != nullptr && !self->queEventEffect.empty())
    {
        self->CheckRemainQueueEventEffectAndExcute();
        // The wait also follows the last banner. One added within these 0.3 s is picked up by the
        // running loop; a later one makes StartPoll begin a new loop.
        co_await engine::WaitForSeconds{INTERVAL_EVENT_WAIT_TIME};
    }
}

void EventEffect::CheckRemainQueueEventEffectAndExcute()
{
    if (queEventEffect.empty())
        return;
    // Finished slots go first, so that the exit below is spent on a banner whose steps are still
    // running.
    std::erase_if(curEffectList, [this](size_t index) { return arrEventEffectForm[index].IsStepFinished(); });
    if (!curEffectList.empty())
    {
        arrEventEffectForm[curEffectList.front()].MoveExit();
        // Dropped from the list at once although it is still sliding, so UpdateRowPosition no
        // longer moves it.
        curEffectList.erase(curEffectList.begin());
    }
    ExcuteNextEventEffect();
}

EventEffectUI* EventEffect::GetIdelEventUI()
{
    for (EventEffectUI& slot : arrEventEffectForm)
    {
        // Both tests are needed: a slot may have no steps left and still be visible on its way in
        // or out.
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
        // Rows are counted from the list position: with a start of -140, index 0 goes to -140 and
        // index 1 to -30.
        EventEffectUI& slot = arrEventEffectForm[curEffectList[listIndex]];
        if (!slot.IsStepFinished())
            slot.MoveRowY(static_cast<float>(listIndex) * PosY_Space + startPosY, kRowMoveSeconds);
    }
}

void EventEffect::ExcuteNextEventEffect()
{
    // Looked up before the queue is touched, so a banner that finds no slot stays at the front.
    EventEffectUI* slot = GetIdelEventUI();
    if (slot == nullptr)
        return; // all five busy: the banner waits for the next poll
    const EventEffectData data = queEventEffect.front();
    queEventEffect.pop_front();

    const bool team = IsTeamMatch();
    const float anchorX = team ? 300.0f : -200.0f;
    const float firstRowY = team ? -140.0f : -40.0f;
    const int32_t working = GetWorkingEventUICount();
    // One working slot counts as none, so the new banner takes the first row. With two the offset
    // is 2 * 110 = 220, which in a team match gives -140 + 220 = 80.
    const float rowOffset = working == MaxEventCount ? 0.0f : static_cast<float>(working) * PosY_Space;
    UpdateRowPosition(firstRowY);

    // The slot's offset in the array is its index. It is added after UpdateRowPosition, because
    // the new banner gets its row through the anchor below.
    curEffectList.push_back(static_cast<size_t>(slot - arrEventEffectForm.data()));
    QeLogger::Debug("[EventEffect] show {0}", engine::Enum<EventEffectType>::Name(data.GetEventType()));
    // Activated before the effect starts, since MoveExit ignores a slot that is not active.
    slot->SetActive(true);
    _shownHistory.push_back(data.GetEventType());
    slot->SetEventEffectTypeAndShowEffect(data, engine::Vector2(anchorX, firstRowY + rowOffset));
    lastDequeTime = WallNow();
}
