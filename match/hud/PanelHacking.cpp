#include "match/hud/PanelHacking.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Time.h"
#include "match/session/Ingame_Socket.h"

#include <algorithm>
#include <cmath>

void PanelHacking::StartProgress(float castingTime, float warningTime_, bool isNight, std::string warningMsg,
                                 int32_t fieldType, std::function<void()> endCallback)
{
    (void)isNight;
    openPopup();
    SetWarning(false);
    warningTime = warningTime_;
    _duration = castingTime;
    _progressValue = 0.0f;
    _progress = 0.0f;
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
    if (!isSentWarningMessage && _progressValue > warningTime)
    {
        isSentWarningMessage = true;
        SetWarning(true);
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->SendChatMessage(warningMassage, ChatType::Hacking, currentFieldType);
    }
    if (_progressValue <= _duration)
    {
        _progress = _duration > 0.0f ? std::clamp(_progressValue / _duration, 0.0f, 1.0f) : 1.0f;
        WriteCount(_duration - _progressValue);
        return;
    }
    _progressValue = _duration;
    _isEnable = false;
    _progress = 1.0f;
    WriteCount(0.0f);
    // The hack's callback runs before the panel closes.
    std::function<void()> callback = std::move(_endCallback);
    _endCallback = nullptr;
    if (callback)
        callback();
    if (!_isEnable)
        close();
}

void PanelHacking::WriteCount(float secondsLeft)
{
    // To the nearest whole second, halves away from zero.
    _countLabel = LocalizationDB::StringFormat("{0:N0}초", static_cast<int64_t>(std::lround(secondsLeft)));
}

void PanelHacking::CancelHacking(bool isShowActionLog)
{
    if (!_isEnable)
    {
        QeLogger::Log("[PanelHacking.CancelHacking] you're not hacking");
        return;
    }
    _isEnable = false;
    _progressValue = 0.0f;
    _progress = 0.0f;
    _endCallback = nullptr;
    close();
    if (isShowActionLog)
        Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("해킹을 중단하였습니다."));
}
