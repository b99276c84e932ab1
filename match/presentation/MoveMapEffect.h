#pragma once

#include "engine/anim/Tween.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class TweenAlpha;
}
namespace engine::ui
{
class UISprite;
}

// The full-screen transition of a move between areas, and the opening reveal at the start of play.
// A move darkens the screen over fAlphaTime (the search area and the move button go off), puts the
// new area in place while it is dark, waits kDarkHoldSeconds, clears the connection's moving flag
// and gives the move button back, opens the curtains over kOpenSeconds and only then gives the
// search area back: about kTransitionSeconds in all. A move started while the screen opens starts
// again from the dark. The layout's sprites are optional: without them the timings still hold.
// Main thread only.
class MoveMapEffect : public Ingame_Panel<MoveMapEffect>
{
protected:
    void _Awake() override;

public:
    static constexpr float fAlphaTime = 0.5f;
    static constexpr float kDarkHoldSeconds = 0.3f;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kDarkLayerOpenSeconds = 0.25f;
    static constexpr float kTransitionSeconds = fAlphaTime + kDarkHoldSeconds + kOpenSeconds;
    // The side curtains' width when closed.
    static constexpr int32_t kCurtainWidth = 1200;

    // The move into area `mapType` (0: none; the screen darkens and opens without changing the
    // area's name, monologue or background). `callback` runs once the screen is dark.
    void OnStartMoveEffect(int32_t mapType, std::function<void()> callback);
    // The opening reveal when play starts: the curtains start closed and open.
    void SetupDarkScreen();

    // The dark layer exists and is not fully clear.
    [[nodiscard]] bool isMovingMap() const;
    void OnFadeIn(float duration, bool isAllCover);
    void OnFadeOut(float duration, bool isAllCover);
    // The dark layer's fade runs.
    [[nodiscard]] bool IsEffectFading() const;
    // Jumps a running fade of the dark layer to its end (with what follows it).
    void SkipFade();
    void SetMapFadeAlpha(float alpha);
    // Plays the second shade forward (`flag`) or back over `value` seconds; with `obj` and a
    // method name, also starts that routine of this object with `obj` as its argument.
    void OnFade(float value, bool flag, const engine::CallArg& obj, const std::string& method);

    // A transition runs (m_flagMoveAction).
    [[nodiscard]] bool p_isPlaying() const { return m_flagMoveAction; }
    // The area being entered (MoveFieldTarget).
    [[nodiscard]] int32_t p_mapType() const { return MoveFieldTarget; }
    [[nodiscard]] int32_t p_depth() const { return _depth; }
    [[nodiscard]] bool p_blockerShown() const;

private:
    void CallbackMoveEnd();
    void ComplateDarkScreen();
    void FinishAtOnce();
    engine::Routine ClosingPart();
    // Curtains closed (width 1200, that alpha) and the dark layer at alpha 0.1, taps blocked.
    void CloseCurtains(float curtainAlpha);
    // The curtains shrink and fade and the dark layer clears; `onClear` runs when it is clear.
    void OpenCurtains(std::function<void()> onClear);
    void FadeDarkLayer(float from, float to, float duration, std::function<void()> onEnd);
    void ShowBlocker(bool shown);
    void SetDepthFor(bool isAllCover);

    engine::Ref<engine::ui::UISprite> sprMoveEffectLeft;
    engine::Ref<engine::ui::UISprite> sprMoveEffectRight;
    engine::Ref<engine::ui::UISprite> sprMoveEffectMain;
    engine::Ref<engine::TweenAlpha> twMainShade;
    engine::Ref<engine::SceneObject> MoveEffectCollider;
    bool m_flagMoveAction = false;
    int32_t MoveFieldTarget = 0;
    engine::Routine _closing;
    std::function<void()> onFinishedCallback;
    engine::Tween _fade;
    int32_t _depth = 0;
};
