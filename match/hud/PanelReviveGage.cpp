/*
 * Drives one timed gauge from frame updates. StartProgress opens the popup and arms a run, then
 * Update adds frame time to a single elapsed value from which both the bar's fill and the
 * countdown text are derived. A run ends either in Update, which closes the popup and calls the
 * end callback, or in Hide, which drops the callback first. The enable flag is what makes Update
 * act, so both endings clear it before closing.
 */
#include "match/hud/PanelReviveGage.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"

#include <algorithm>
#include <cmath>

void PanelReviveGage::_Awake()
{
    SetOption(PanelOptions::Closable | PanelOptions::BlockBackEvent | PanelOptions::ForceOpen);
    if (engine::SceneObject* object = Owner())
    {
        if (engine::SceneObject* child = object->Find("ProgressBar"))
            progressBar = engine::Ref<engine::ui::UIProgressBar>(child->GetComponent<engine::ui::UIProgressBar>());
        if (engine::SceneObject* child = object->Find("Label"))
            label = engine::Ref<engine::ui::UILabel>(child->GetComponent<engine::ui::UILabel>());
        if (engine::SceneObject* child = object->Find("Icon"))
            icon = engine::Ref<engine::ui::UITexture>(child->GetComponent<engine::ui::UITexture>());
        // Hidden until the first revive opens it.
        object->SetActive(false);
    }
}

void PanelReviveGage::StartProgress(float duration, std::shared_ptr<engine::TextureAsset> texture,
                                    std::string text, std::function<void()> endCallback)
{
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is caught
    // too; the second test catches positive infinity.
    if (!(duration >= 0.0f) || !std::isfinite(duration))
    {
        QeLogger::LogError("[PanelReviveGage.StartProgress] revive time {0} counts as 0", duration);
        duration = 0.0f;
    }
    // An opening during the fade-out would be ignored and the hidden gauge would never end.
    if (IsOpened() && _fadingOut)
        onfinishedFadeOut();
    openPopup();
    SetLabel(text);
    // A written countdown is never below 1, so -1 forces the first write even when a restart
    // begins on the same second as the last run.
    curreuntRemainTime = -1;
    baseText = std::move(text);
    WriteCountdown(duration);
    if (texture != nullptr)
    {
        _texture = std::move(texture);
        ShowTexture();
    }
    _isEnable = true;
    _progressValue = 0.0f;
    SetFill(0.0f);
    _duration = duration;
    _endCallback = std::move(endCallback);
}

void PanelReviveGage::Hide()
{
    _isEnable = false;
    _endCallback = nullptr;
    SetFill(1.0f);
    _texture = nullptr;
    ShowTexture();
    close();
}

void PanelReviveGage::ShowTexture()
{
    if (!icon)
        return;
    icon->SetMainTexture(_texture);
    icon->Owner()->SetActive(_texture != nullptr);
}

void PanelReviveGage::SetFill(float fill)
{
    _progress = fill;
    if (progressBar)
        progressBar->SetValue(fill);
}

void PanelReviveGage::Update()
{
    if (!_isEnable)
        return;
    _progressValue += static_cast<float>(engine::Time::DeltaTime());
    // Reaching the duration exactly still counts as running: at 3.0 of 3 seconds the bar is full
    // and the text bare, and the next positive frame time ends the run.
    if (_progressValue <= _duration)
    {
        SetFill(_duration > 0.0f ? std::clamp(_progressValue / _duration, 0.0f, 1.0f) : 1.0f);
        WriteCountdown(_duration - _progressValue);
        return;
    }
    _progressValue = _duration;
    _isEnable = false;
    SetFill(1.0f);
    close();
    // Taken out of the member before the call, so a callback that starts the next gauge can store
    // its own callback without losing it.
    std::function<void()> callback = std::move(_endCallback);
    _endCallback = nullptr;
    if (callback)
        callback();
}

void PanelReviveGage::WriteCountdown(float remaining)
{
    if (remaining <= 0.0f)
    {
        SetLabel(baseText);
        return;
    }
    // Rounds up: 2.1 seconds left reads 3, and the last second reads 1 rather than 0.
    const auto seconds = static_cast<int32_t>(std::min(std::ceil(remaining), 2147483647.0f));
    if (seconds == curreuntRemainTime)
        return;
    curreuntRemainTime = seconds;
    SetLabel(baseText + "..." + std::to_string(seconds));
}

void PanelReviveGage::SetLabel(std::string text)
{
    _label = std::move(text);
    if (label)
        label->SetText(_label);
    ++_labelWrites;
}
