/*
 * Runs the countdown of one hack: a filling bar, the seconds left, a warning near the end and a
 * callback on completion. StartProgress stores the hack's values and sets _isEnable; Update
 * advances the time while that flag is set and ends the hack when the duration is passed.
 * CancelHacking ends it early without the callback. The flag is what decides whether a hack is
 * running, not whether the panel is visible.
 */
#include "match/hud/PanelHacking.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "match/session/Ingame_Socket.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr engine::Color color_Normal = engine::Color::FromRgba32({0, 194, 112, 255});
constexpr engine::Color color_Warning = engine::Color::FromRgba32({245, 0, 0, 255});

float CheckedSeconds(float seconds, const char* what)
{
    // NaN fails the comparison and infinity fails isfinite, so both become 0, as does -2. An
    // infinite hacking time would keep Update counting without end.
    if (seconds >= 0.0f && std::isfinite(seconds))
        return seconds;
    QeLogger::LogError("[PanelHacking.StartProgress] {0} {1} counts as 0", what, seconds);
    return 0.0f;
}

} // namespace

void PanelHacking::_Awake()
{
    // Each child may be absent; its reference then stays empty and the methods below skip it.
    if (engine::SceneObject* object = Owner())
    {
        if (engine::SceneObject* child = object->Find("ProgressBar"))
            progressBar = engine::Ref<engine::ui::UIProgressBar>(child->GetComponent<engine::ui::UIProgressBar>());
        if (engine::SceneObject* child = object->Find("Label_Count"))
            labelCount = engine::Ref<engine::ui::UILabel>(child->GetComponent<engine::ui::UILabel>());
        barWarningFrame = engine::Ref<engine::SceneObject>(object->Find("BarWarningFrame"));
    }
    SetWarning(false);
    // Hidden until the first hack opens it.
    if (engine::SceneObject* object = Owner())
        object->SetActive(false);
}

void PanelHacking::StartProgress(float castingTime, float warningTime_, bool isNight, std::string warningMsg,
                                 int32_t fieldType, std::function<void()> endCallback)
{
    (void)isNight;
    castingTime = CheckedSeconds(castingTime, "hacking time");
    warningTime_ = CheckedSeconds(warningTime_, "warning time");
    // An opening during the fade-out would be ignored and the hidden panel would never end.
    if (IsOpened() && _fadingOut)
        onfinishedFadeOut();
    // Everything after this overwrites the previous hack's values. Starting while a hack still
    // runs therefore replaces it, and the earlier callback is dropped without being called.
    open();
    SetWarning(false);
    warningTime = warningTime_;
    _duration = castingTime;
    _progressValue = 0.0f;
    SetFill(0.0f);
    warningMassage = std::move(warningMsg);
    currentFieldType = fieldType;
    _endCallback = std::move(endCallback);
    _isEnable = true;
    isSentWarningMessage = false;
    WriteCount(castingTime);
}

void PanelHacking::Update()
{
    if (!_isEnable)
        return;
    _progressValue += static_cast<float>(engine::Time::DeltaTime());
    // The warning comes once per start, in the first frame past the limit. With a duration of 10
    // and a warning time of 7, a frame at 7.5 turns the panel red, sends the message, fills the
    // bar to 0.75 and shows 3, as 2.5 rounds up.
    if (!isSentWarningMessage && _progressValue > warningTime)
    {
        // Set before sending, so later frames do not send the message again.
        isSentWarningMessage = true;
        SetWarning(true);
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->SendChatMessage(warningMassage, ChatType::Hacking, currentFieldType);
    }
    if (_progressValue <= _duration)
    {
        // A duration of 0 shows a full bar instead of dividing by zero; the hack then ends in the
        // first frame with any elapsed time.
        SetFill(_duration > 0.0f ? std::clamp(_progressValue / _duration, 0.0f, 1.0f) : 1.0f);
        WriteCount(_duration - _progressValue);
        return;
    }
    _progressValue = _duration;
    // Cleared before the callback runs, so that finding it set again afterwards can only mean that
    // the callback started another hack.
    _isEnable = false;
    SetFill(1.0f);
    WriteCount(0.0f);
    // The hack's callback runs before the panel closes; a callback that starts the next hack
    // keeps the panel open for it.
    std::function<void()> callback = std::move(_endCallback);
    // A moved-from std::function has no defined content, so it is emptied explicitly. This must
    // happen before the call, or it would wipe the callback of a hack started inside it.
    _endCallback = nullptr;
    if (callback)
        callback();
    if (!_isEnable)
        close();
}

void PanelHacking::SetFill(float fill)
{
    _progress = fill;
    if (progressBar)
        progressBar->SetValue(fill);
}

void PanelHacking::SetWarning(bool on)
{
    _isWarning = on;
    const engine::Color& color = on ? color_Warning : color_Normal;
    if (labelCount)
        labelCount->SetColor(color);
    if (progressBar)
    {
        if (engine::ui::UIWidget* foreground = progressBar->Foreground())
            foreground->SetColor(color);
    }
    engine::SceneObject* frame = barWarningFrame.Get();
    if (frame == nullptr)
        return;
    // The frame's alpha swings back and forth until the warning is switched off.
    if (on)
    {
        engine::TweenAlpha* blink = engine::TweenAlpha::Begin(*frame, kBlinkSeconds, 1.0f);
        blink->SetStyle(engine::TweenStyle::PingPong);
        return;
    }
    // The blink is stopped before its value is set to 0, so that it does not go on changing the
    // alpha of the hidden frame. The tween is added if the frame never blinked.
    engine::TweenAlpha* blink = engine::GetOrAddTween<engine::TweenAlpha>(*frame);
    blink->SetEnabled(false);
    blink->SetValue(0.0f);
}

void PanelHacking::WriteCount(float secondsLeft)
{
    // To the nearest whole second, halves away from zero.
    const std::string format = LocalizationDB::Dynamic("{0:N0}초");
    const auto seconds = static_cast<int64_t>(std::lround(secondsLeft));
    // A translated text that cannot be formatted is shown as it stands.
    _countLabel = engine::TryFormat(format, seconds).value_or(format);
    if (labelCount)
        labelCount->SetText(_countLabel);
}

void PanelHacking::CancelHacking(bool isShowActionLog)
{
    if (!_isEnable)
    {
        QeLogger::Log("[PanelHacking.CancelHacking] you're not hacking");
        return;
    }
    // From here a second cancel only logs. The callback is discarded uncalled, so whoever started
    // the hack is not told of a completion, and the warning look stays until the next
    // StartProgress resets it.
    _isEnable = false;
    _progressValue = 0.0f;
    SetFill(0.0f);
    _endCallback = nullptr;
    close();
    if (isShowActionLog)
        Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("해킹을 중단하였습니다."));
}
