/*
 * Recognises left and right swipes by looking at the current touches once per frame. Both
 * CheckHorizontalSwipes overloads return the same Watch routine, which calls CheckTouches until
 * the object is gone. A touch's beginning records the start point and time, resting too long
 * disqualifies it, and its end is tested by isASwipe before Swipe picks the direction. This state
 * belongs to the object and not to a finger, so with several fingers the one that began last sets
 * the start point.
 */
#include "core/TouchGesture.h"

#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UICamera.h"

#include <cmath>

namespace
{
// A resting finger that stays put longer than this many frames no longer swipes.
constexpr int kMaxStationaryFrames = 6;

engine::Vector2 ToVector(engine::Point2 point)
{
    return {point.x, point.y};
}
} // namespace

void TouchGesture::Awake()
{
    // Puts the defaults back, so settings changed before Awake are lost.
    settings = GestureSettings{};
    touchEnabeld = true;
}

engine::Routine TouchGesture::CheckHorizontalSwipes(Action onLeftSwipe, Action onRightSwipe)
{
    return Watch(engine::Ref<TouchGesture>(this), false, {}, std::move(onLeftSwipe), std::move(onRightSwipe));
}

engine::Routine TouchGesture::CheckHorizontalSwipes(std::string objectName, Action onLeftSwipe,
                                                    Action onRightSwipe, bool isCheckingAll)
{
    (void)isCheckingAll;
    // The flag, not the name, switches the object test on, so an empty name is still looked up and
    // does not mean "anywhere".
    return Watch(engine::Ref<TouchGesture>(this), true, std::move(objectName), std::move(onLeftSwipe),
                 std::move(onRightSwipe));
}

engine::Routine TouchGesture::Watch(engine::Ref<TouchGesture> self, bool named, std::string objectName,
                                    Action onLeft, Action onRight)
{
    co_await engine::NextFrame{};
    // The reference is resolved anew after each wait, because the object may be destroyed between
    // frames; the routine then simply ends.
    while (TouchGesture* gesture = self.Get())
    {
        // The pointer refers to the routine's own copy of the name, which lives as long as the
        // routine does.
        gesture->CheckTouches(named ? &objectName : nullptr, onLeft, onRight);
        co_await engine::NextFrame{};
    }
}

void TouchGesture::CheckTouches(const std::string* objectName, const Action& onLeftSwipe,
                                const Action& onRightSwipe)
{
    auto input = engine::Services::Input();
    if (!input)
        return;
    // A copy: an action may change the input state.
    const std::vector<engine::Touch> touches = input->Touches();
    for (const engine::Touch& touch : touches)
    {
        switch (touch.phase)
        {
        case engine::TouchPhase::Began:
            couldBeSwipe = true;
            startPos = ToVector(touch.position);
            swipeStartTime = static_cast<float>(engine::Time::GameTime());
            stationaryForFrames = 0;
            break;
        case engine::TouchPhase::Stationary:
            // The first resting report after another phase sets the count to 1 and each following
            // one adds 1. With a limit of 6, the seventh in a row rules the swipe out, and moving
            // on does not restore it: only a new Began does.
            if (lastPhase == engine::TouchPhase::Stationary)
            {
                ++stationaryForFrames;
                if (stationaryForFrames > kMaxStationaryFrames)
                    couldBeSwipe = false;
            }
            else
                stationaryForFrames = 1;
            break;
        case engine::TouchPhase::Ended:
            // The place where the finger lifts decides, not where it went down, so a swipe
            // released off the named object is ignored.
            if (objectName == nullptr ||
                engine::ui::RayHitsObjectNamed(ToVector(touch.position), *objectName))
            {
                if (isASwipe(touch))
                {
                    // Cleared before the action runs, so the same start point cannot produce a
                    // second swipe without a new Began.
                    couldBeSwipe = false;
                    Swipe(startPos, ToVector(touch.position), onLeftSwipe, onRightSwipe);
                }
            }
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Canceled:
            break;
        }
        // Updated after the switch, because the Stationary case needs the phase that came before
        // this touch.
        lastPhase = touch.phase;
    }
}

// Only the horizontal distance counts here, and both limits are exclusive: a swipe lasting exactly
// maxSwipeTime or covering exactly minSwipeDist is refused.
bool TouchGesture::isASwipe(const engine::Touch& touch) const
{
    const float elapsed = static_cast<float>(engine::Time::GameTime()) - swipeStartTime;
    const float distance = std::fabs(touch.position.x - startPos.x);
    return couldBeSwipe && elapsed < settings.maxSwipeTime && distance > settings.minSwipeDist;
}

void TouchGesture::Swipe(engine::Vector2 fromPos, engine::Vector2 toPos, const Action& onLeftSwipe,
                         const Action& onRightSwipe) const
{
    // Tested only once the swipe is complete, so a swipe finished while locked is dropped and not
    // delivered later.
    if (gestureLock || !touchEnabeld)
        return;
    const float dx = toPos.x - fromPos.x;
    const float dy = toPos.y - fromPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Guards the division below against equal start and end points.
    if (length <= 0.0f)
        return;
    // The horizontal share of the direction, from -1 to 1; beyond 0.5 the swipe lies within 60
    // degrees of the horizontal. A move of (30, 40) has length 50 and gives 0.6, a right swipe;
    // (30, 60) gives about 0.45 and calls nothing.
    const float x = dx / length;
    if (x > 0.5f)
    {
        if (onRightSwipe)
            onRightSwipe();
    }
    else if (x < -0.5f)
    {
        if (onLeftSwipe)
            onLeftSwipe();
    }
}

// Not a plain query: each call advances or resets the counter that CheckTouches also uses, judging
// by the last phase seen there. From a count of 1 and with frames at 3, the third resting call
// reaches 4 and returns true.
bool TouchGesture::isContinouslyStationary(int frames)
{
    if (lastPhase == engine::TouchPhase::Stationary)
        ++stationaryForFrames;
    else
        stationaryForFrames = 1;
    return stationaryForFrames > frames;
}
