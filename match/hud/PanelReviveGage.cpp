#include "match/hud/PanelReviveGage.h"

#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

void PanelReviveGage::StartProgress(float duration, std::shared_ptr<engine::TextureAsset> texture,
                                    std::string text, std::function<void()> endCallback)
{
    openPopup();
    SetLabel(text);
    curreuntRemainTime = -1;
    baseText = std::move(text);
    WriteCountdown(duration);
    if (texture != nullptr)
        _texture = std::move(texture);
    _isEnable = true;
    _progressValue = 0.0f;
    _progress = 0.0f;
    _duration = duration;
    _endCallback = std::move(endCallback);
}

void PanelReviveGage::Hide()
{
    _isEnable = false;
    _endCallback = nullptr;
    _progress = 1.0f;
    _texture = nullptr;
    close();
}

void PanelReviveGage::Update()
{
    if (!_isEnable)
        return;
    _progressValue += static_cast<float>(engine::Time::DeltaTime());
    if (_progressValue <= _duration)
    {
        _progress = _duration > 0.0f ? std::clamp(_progressValue / _duration, 0.0f, 1.0f) : 1.0f;
        WriteCountdown(_duration - _progressValue);
        return;
    }
    _progressValue = _duration;
    _isEnable = false;
    _progress = 1.0f;
    close();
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
    const auto seconds = static_cast<int32_t>(std::ceil(remaining));
    if (seconds == curreuntRemainTime)
        return;
    curreuntRemainTime = seconds;
    SetLabel(baseText + "..." + std::to_string(seconds));
}

void PanelReviveGage::SetLabel(std::string text)
{
    _label = std::move(text);
    ++_labelWrites;
}
