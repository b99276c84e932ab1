#pragma once

#include "engine/math/Vector2.h"
#include "engine/platform/InputState.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <string>

// Turns horizontal swipes on the touch screen into a left and a right action. A screen starts
// one of the watch routines on one of its own components with its two actions and stops it when
// done; the routine ends by itself when this component goes. All touch state is shared by the
// touches of a frame, so with several fingers the last one looked at wins. Main thread only.
class TouchGesture : public engine::Component
{
public:
    static constexpr float DEFAULT_MIN_SWIPE_DIST = 100.0f;
    // Used as the longest duration of a swipe, in seconds of game time.
    static constexpr float DEFAULT_MIN_SWIPE_TIME = 10.0f;
    static constexpr int CHECK_SWIPE_DIST = 10;
    // While set, no instance calls a swipe action (swipes are still recognised).
    static inline bool gestureLock = false;

    struct GestureSettings
    {
        float minSwipeDist = DEFAULT_MIN_SWIPE_DIST;
        float maxSwipeTime = DEFAULT_MIN_SWIPE_TIME;
    };

    using Action = std::function<void()>;

    // The watch routine over all touches; the caller starts it (it waits one frame first).
    [[nodiscard]] engine::Routine CheckHorizontalSwipes(Action onLeftSwipe, Action onRightSwipe);
    // The same, but a swipe counts only when it ends over the 2D collider of the object named
    // objectName (a ray from the main camera). isCheckingAll has no effect.
    [[nodiscard]] engine::Routine CheckHorizontalSwipes(std::string objectName, Action onLeftSwipe,
                                                        Action onRightSwipe, bool isCheckingAll);

    void SetEnabled(bool enabled) { touchEnabeld = enabled; }
    // A touch that could still be a swipe, within the time, moved more than the distance sideways.
    bool isASwipe(const engine::Touch& touch) const;
    // Calls the action of the swipe's direction: right for an x part of the unit vector above 0.5,
    // left below -0.5, neither for steeper swipes; nothing while locked or switched off.
    void Swipe(engine::Vector2 fromPos, engine::Vector2 toPos, const Action& onLeftSwipe,
               const Action& onRightSwipe) const;
    // Counts one more stationary frame when the last phase was stationary (else starts at 1) and
    // answers whether the count exceeds `frames`.
    bool isContinouslyStationary(int frames);

    // One frame of the watch: every current touch in order. Null objectName: any place counts.
    void CheckTouches(const std::string* objectName, const Action& onLeftSwipe, const Action& onRightSwipe);

    GestureSettings settings;
    bool touchEnabeld = false;
    bool couldBeSwipe = false;
    engine::Vector2 startPos;
    float swipeStartTime = 0.0f;
    int stationaryForFrames = 0;
    engine::TouchPhase lastPhase = engine::TouchPhase::Began;

protected:
    void Awake() override;

private:
    static engine::Routine Watch(engine::Ref<TouchGesture> self, bool named, std::string objectName,
                                 Action onLeft, Action onRight);
};
