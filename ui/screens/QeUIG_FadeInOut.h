#pragma once

#include "engine/platform/WallClock.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIGlobal.h"

#include <functional>

namespace engine
{
class SceneObject;
class TweenAlpha;
} // namespace engine

// The fade overlay: a black cover ("FadeBG", faded by its alpha tween) laid over the screen while
// a scene's data loads. A two-stage time-out guards the covered screen: 3 s after SetTimeOut the
// loading overlay comes up, 7 s later the player is told the request failed and the client
// restarts at the start scene. Any FadeIn or FadeOut disarms it. The time-out runs on the wall
// clock and is checked only in frames in which the screen is at least partly covered.
class QeUIG_FadeInOut : public QeUIGlobal
{
public:
    using Callback = std::function<void()>;

    // The cover's alpha is above 0.
    bool isPlayFading() const;

    // Covers the screen: after `delayTime` the cover's alpha runs to 1 over `playTime` seconds,
    // starting in the next frame; then `nextEvent` runs.
    void FadeIn(float delayTime = 0.0f, float playTime = 0.5f, Callback nextEvent = nullptr);
    // Uncovers it: the alpha runs back to 0, then the cover is hidden and `nextEvent` runs.
    void FadeOut(float delayTime = 0.0f, float playTime = 0.5f, Callback nextEvent = nullptr);

    // Arms (or re-arms, from the first stage) the two-stage time-out.
    void SetTimeOut();

    static constexpr float kFirstStageSeconds = 3.0f;
    static constexpr float kSecondStageSeconds = 7.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void Fade(bool covering, float delayTime, float playTime, Callback nextEvent);
    engine::Routine PlayNextFrame(bool covering);
    void Arm(float seconds, void (QeUIG_FadeInOut::*stage)());
    void DisarmTimeOut() { _isTimer = false; }
    void FirstStageTimeOut();
    void SecondStageTimeOut();
    void HideCover();

    engine::Ref<engine::TweenAlpha> _tw;
    bool _isTimer = false;
    engine::UtcTime _time{};
    float _count = 0.0f;
    void (QeUIG_FadeInOut::*_callTimeOut)() = nullptr;
    engine::Ref<engine::SceneObject> _goFadeBG;
    engine::Routine _play;
};
