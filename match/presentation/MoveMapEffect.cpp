/*
 * Covers the screen while the player moves between areas, and reveals it at the opening, with two
 * curtain sprites and a dark layer. A move shuts off the HUD's commands and darkens the screen;
 * when the fade ends the area and background are swapped, the caller's callback runs, and a
 * routine opens the curtains and returns control. If the effect is hidden by then, the same end
 * state is set at once. One fade handle serves the moves, the reveal and the plain fades, so
 * starting any of them replaces the fade in progress. The blocker and m_flagMoveAction are set
 * together when the curtains close and must be cleared together at the end.
 */
#include "match/presentation/MoveMapEffect.h"

#include "core/QeLogger.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_Monologue.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "model/records/PlayMode.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

namespace
{

// The depths the effect draws at: over everything, or over the HUD only.
constexpr int32_t kAllCoverDepth = 1900;
// Lower than the all-cover depth, so panels at depths between 1000 and 1900 stay visible above a
// fade that covers the HUD only.
constexpr int32_t kHudCoverDepth = 1000;
// The dark layer starts barely visible so the screen never flashes clear between two moves.
constexpr float kDarkLayerStartAlpha = 0.1f;

// A missing sprite is skipped, so a layout with one curtain or none still works. Enabling is
// needed because ComplateDarkScreen switches the curtains off.
void SetCurtain(engine::ui::UISprite* curtain, int32_t width, float alpha)
{
    if (curtain == nullptr)
        return;
    curtain->SetEnabled(true);
    curtain->SetWidth(width);
    curtain->SetAlpha(alpha);
}

// The monologue would talk over the first tutorial steps' own script.
bool MoveMonologueSuppressed()
{
    // Without a running match, or outside the tutorial, nothing is suppressed. Within it only the
    // two listed steps are silent, and later steps get the monologue again.
    if (Ingame::inst == nullptr || Ingame::inst->game().p_PlayMode() != PlayMode::TUTORIAL)
        return false;
    const QeE_TUTORIAL_CODE code = GuidedMatch::code;
    return code == QeE_TUTORIAL_CODE::AT_First || code == QeE_TUTORIAL_CODE::AT_Second;
}

} // namespace

// Finds the layout's pieces by name. Those that are missing leave empty Refs, which the methods
// below test, so an incomplete layout loses visuals but keeps its flow.
void MoveMapEffect::_Awake()
{
    SetOption(PanelOptions::Static);
    engine::SceneObject* root = Owner();
    sprMoveEffectLeft = engine::ComponentAt<engine::ui::UISprite>(root, "SpriteLeft");
    sprMoveEffectRight = engine::ComponentAt<engine::ui::UISprite>(root, "SpriteRight");
    sprMoveEffectMain = engine::ComponentAt<engine::ui::UISprite>(root, "SpriteMain");
    twMainShade = engine::ComponentAt<engine::TweenAlpha>(root, "SpriteFade");
    if (twMainShade.Get() != nullptr)
    {
        // Replaces whatever delay and duration the layout gave the tween; OnFade later sets its
        // own duration on each call.
        twMainShade->SetDelay(0.0);
        twMainShade->SetDuration(0.3);
    }
    if (engine::SceneObject* blocker = root->Find("BlankCollider"))
        MoveEffectCollider = engine::Ref<engine::SceneObject>(blocker);
}

bool MoveMapEffect::p_blockerShown() const
{
    const engine::SceneObject* blocker = MoveEffectCollider.Get();
    return blocker != nullptr && blocker->ActiveSelf();
}

void MoveMapEffect::ShowBlocker(bool shown)
{
    if (engine::SceneObject* blocker = MoveEffectCollider.Get())
        blocker->SetActive(shown);
}

// ---- The area move ----

void MoveMapEffect::OnStartMoveEffect(int32_t mapType, std::function<void()> callback)
{
    // Stored before anything starts, since CallbackMoveEnd reads it when the fade ends. A new move
    // replaces the callback of the one before.
    onFinishedCallback = std::move(callback);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
    {
        basic->ActiveSearchCollider(false);
        basic->ActiveMoveButtons(false);
    }
    // A closing routine left from an earlier move must be stopped here, or its remaining steps
    // would lift the blocker and turn the commands back on in the middle of this move.
    if (_closing.IsValid())
        StopRoutine(_closing);
    _closing = {};

    // The curtains are set to full width but transparent, so during darkening only the dark layer
    // is seen. They become visible when OpenCurtains starts them at alpha 1.
    CloseCurtains(0.0f);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::COMMAND_MOVE);
    MoveFieldTarget = mapType;
    FadeDarkLayer(0.0f, 1.0f, fAlphaTime, [this] { CallbackMoveEnd(); });
}

// Runs with the screen fully dark, which hides the change of background. A target of 0 skips the
// area change, but the callback and the closing still run.
void MoveMapEffect::CallbackMoveEnd()
{
    // The headless asset store keeps nothing it could release here.
    if (MoveFieldTarget != 0)
    {
        const int32_t area = MoveFieldTarget;
        if (Ingame_Basic* basic = Ingame_Basic::Instance())
            basic->SetCurMapPlace(area);
        EffectManager* effects = EffectManager::Instance();
        if (effects != nullptr && !MoveMonologueSuppressed())
        {
            if (Ingame_Monologue* mono = effects->mono())
                mono->ShowMonologue_MoveMap(area, 1.0f);
        }
        if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
            background->ChangeBackGround(area, false);
    }
    // The callback stays set: a caller may look at the effect again after it ran.
    if (onFinishedCallback)
    {
        // Calls a local copy, so a callback that starts another move and replaces the member does
        // not destroy the function while it is running.
        std::function<void()> callback = onFinishedCallback;
        callback();
    }
    // Tested after the callback because the callback itself may hide the effect.
    if (!IsActiveAndEnabled())
    {
        // A hidden effect cannot run its opening; it must not leave the HUD's commands off.
        QeLogger::LogWarning("[MoveMapEffect.CallbackMoveEnd] the effect is hidden: the move ends at once");
        FinishAtOnce();
        return;
    }
    _closing = StartRoutine(ClosingPart());
}

// Sets the state ClosingPart would reach, without its waits. Everything switched off at the start
// of the move has to be restored here too, so a new lock needs its release in both places.
void MoveMapEffect::FinishAtOnce()
{
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->SetMovingMap(false);
    ComplateDarkScreen();
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
    {
        basic->ActiveMoveButtons(true);
        basic->ActiveSearchCollider(true);
    }
}

engine::Routine MoveMapEffect::ClosingPart()
{
    // The object can be destroyed during a wait, so the Ref is tested after each one before any
    // member is touched.
    engine::Ref<MoveMapEffect> self(this);
    co_await engine::WaitForSeconds{kDarkHoldSeconds};
    if (self.Get() == nullptr)
        co_return;
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->SetMovingMap(false);
    // Move buttons return as soon as the dark hold is over, but the search collider and the
    // blocker wait until the curtains have had their opening time.
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->ActiveMoveButtons(true);
    // No end callback is passed, because this routine does its own clean-up after the wait.
    // SetupDarkScreen, which has no routine, passes one instead.
    OpenCurtains(nullptr);
    co_await engine::WaitForSeconds{kOpenSeconds};
    if (self.Get() == nullptr)
        co_return;
    m_flagMoveAction = false;
    ShowBlocker(false);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->ActiveSearchCollider(true);
}

// ---- The opening reveal ----

void MoveMapEffect::SetupDarkScreen()
{
    // Stops a closing still in progress, so its delayed steps do not run into the reveal.
    if (_closing.IsValid())
        StopRoutine(_closing);
    _closing = {};
    CloseCurtains(1.0f);
    OpenCurtains([this] { ComplateDarkScreen(); });
}

// Final state of a reveal: dark layer transparent, curtains disabled, input free. Setting alpha to
// 0 also makes isMovingMap return false.
void MoveMapEffect::ComplateDarkScreen()
{
    if (engine::ui::UISprite* dark = sprMoveEffectMain.Get())
        dark->SetAlpha(0.0f);
    for (engine::ui::UISprite* curtain : {sprMoveEffectLeft.Get(), sprMoveEffectRight.Get()})
    {
        if (curtain != nullptr)
            curtain->SetEnabled(false);
    }
    m_flagMoveAction = false;
    ShowBlocker(false);
}

// ---- Curtains and the dark layer ----

void MoveMapEffect::CloseCurtains(float curtainAlpha)
{
    SetCurtain(sprMoveEffectLeft.Get(), kCurtainWidth, curtainAlpha);
    SetCurtain(sprMoveEffectRight.Get(), kCurtainWidth, curtainAlpha);
    if (engine::ui::UISprite* dark = sprMoveEffectMain.Get())
    {
        dark->SetEnabled(true);
        dark->SetAlpha(kDarkLayerStartAlpha);
    }
    m_flagMoveAction = true;
    ShowBlocker(true);
}

void MoveMapEffect::OpenCurtains(std::function<void()> onClear)
{
    for (engine::ui::UISprite* curtain : {sprMoveEffectLeft.Get(), sprMoveEffectRight.Get()})
    {
        if (curtain == nullptr)
            continue;
        // The tween callbacks hold a Ref and not the raw pointer, because the sprite may be
        // destroyed before the tween ends.
        engine::Ref<engine::ui::UISprite> held(curtain);
        // Width and alpha run side by side for the same time, so each curtain narrows to 0 as it
        // turns transparent. The float width is cut to a whole number at each step.
        engine::Tweens::Value(static_cast<float>(kCurtainWidth), 0.0f, kOpenSeconds,
                              [held](float width)
                              {
                                  if (engine::ui::UISprite* sprite = held.Get())
                                      sprite->SetWidth(static_cast<int>(width));
                              })
            .SetTarget(curtain->Owner());
        engine::Tweens::Value(1.0f, 0.0f, kOpenSeconds,
                              [held](float alpha)
                              {
                                  if (engine::ui::UISprite* sprite = held.Get())
                                      sprite->SetAlpha(alpha);
                              })
            .SetTarget(curtain->Owner());
    }
    FadeDarkLayer(1.0f, 0.0f, kDarkLayerOpenSeconds, std::move(onClear));
}

// Without a dark layer in the layout the fade is only a wait of the same length, so the
// transition keeps its timing.
void MoveMapEffect::FadeDarkLayer(float from, float to, float duration, std::function<void()> onEnd)
{
    // Two fades must not write the same alpha, so the running one is ended first. This is the
    // plain Kill, not the completing form that SkipFade uses.
    if (_fade.IsActive())
        _fade.Kill();
    engine::ui::UISprite* dark = sprMoveEffectMain.Get();
    engine::Ref<MoveMapEffect> self(this);
    // The end actions capture a bare this, so they may run only while the effect exists; the Ref
    // check ensures that. An empty onEnd is allowed and does nothing.
    auto finish = [self, onEnd = std::move(onEnd)]
    {
        if (self.Get() != nullptr && onEnd)
            onEnd();
    };
    if (dark == nullptr)
    {
        _fade = engine::Tweens::DelayedCall(duration, finish).SetTarget(Owner());
        return;
    }
    dark->SetEnabled(true);
    dark->SetAlpha(from);
    _fade = engine::Tweens::Fade(dark, to, duration).OnComplete(finish);
}

// Judged by the dark layer's alpha and not by m_flagMoveAction, so a plain OnFadeOut or a value
// set through SetMapFadeAlpha counts as well. Without a dark layer the answer is false.
bool MoveMapEffect::isMovingMap() const
{
    const engine::ui::UISprite* dark = sprMoveEffectMain.Get();
    return dark != nullptr && dark->Alpha() > 0.0f;
}

// The handle may also hold the plain wait used when the dark layer is missing. Requiring the
// sprite keeps that wait from being reported as a fade, and so from being skipped.
bool MoveMapEffect::IsEffectFading() const
{
    return sprMoveEffectMain.Get() != nullptr && _fade.IsActive();
}

void MoveMapEffect::SkipFade()
{
    // Passing true completes the fade instead of dropping it, so its end action still runs and a
    // skipped move goes on to CallbackMoveEnd.
    if (IsEffectFading())
        _fade.Kill(true);
}

void MoveMapEffect::SetDepthFor(bool isAllCover)
{
    _depth = isAllCover ? kAllCoverDepth : kHudCoverDepth;
    if (engine::ui::UIPanel* panel = GetComponent<engine::ui::UIPanel>())
        panel->SetDepth(_depth);
}

// The names describe the picture, not the layer: fading in takes the dark layer from 1 to 0, and
// OnFadeOut takes it from 0 to 1.
void MoveMapEffect::OnFadeIn(float duration, bool isAllCover)
{
    SetDepthFor(isAllCover);
    FadeDarkLayer(1.0f, 0.0f, duration, nullptr);
}

void MoveMapEffect::OnFadeOut(float duration, bool isAllCover)
{
    SetDepthFor(isAllCover);
    FadeDarkLayer(0.0f, 1.0f, duration, nullptr);
}

void MoveMapEffect::SetMapFadeAlpha(float alpha)
{
    if (engine::ui::UISprite* dark = sprMoveEffectMain.Get())
        dark->SetAlpha(alpha);
}

// Uses the layout's own tween and not the shared fade handle, so IsEffectFading and SkipFade do
// not see it. The flag picks the direction, and value is the duration.
void MoveMapEffect::OnFade(float value, bool flag, const engine::CallArg& obj, const std::string& method)
{
    if (engine::ui::UISprite* dark = sprMoveEffectMain.Get())
        dark->SetEnabled(true);
    if (engine::TweenAlpha* shade = twMainShade.Get())
    {
        shade->SetDuration(value);
        if (flag)
            shade->PlayForward();
        else
            shade->PlayReverse();
    }
    // Both an argument and a name are required; with either missing no routine is started. The
    // routine begins right away and does not wait for the shade to finish.
    if (!std::holds_alternative<std::monostate>(obj) && !method.empty())
    {
        if (!StartRoutineNamed(method, obj).IsValid())
            QeLogger::LogWarning("[MoveMapEffect.OnFade] no routine named {0}", method);
    }
}
