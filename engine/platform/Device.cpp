#include "engine/platform/Device.h"

namespace engine
{

std::string BasicDevice::AppVersion() const
{
    std::lock_guard lock(_mutex);
    return _facts.appVersion;
}

std::string BasicDevice::OperatingSystem() const
{
    std::lock_guard lock(_mutex);
    return _facts.operatingSystem;
}

std::string BasicDevice::DeviceModel() const
{
    std::lock_guard lock(_mutex);
    return _facts.deviceModel;
}

std::string BasicDevice::DeviceUniqueId() const
{
    std::lock_guard lock(_mutex);
    return _facts.deviceUniqueId;
}

SystemLanguage BasicDevice::Language() const
{
    std::lock_guard lock(_mutex);
    return _facts.language;
}

bool BasicDevice::IsDevelopmentBuild() const
{
    std::lock_guard lock(_mutex);
    return _facts.developmentBuild;
}

bool BasicDevice::IsMobilePlatform() const
{
    std::lock_guard lock(_mutex);
    return _facts.mobilePlatform;
}

int BasicDevice::ScreenWidth() const
{
    std::lock_guard lock(_mutex);
    return _facts.screenWidth;
}

int BasicDevice::ScreenHeight() const
{
    std::lock_guard lock(_mutex);
    return _facts.screenHeight;
}

int BasicDevice::TargetFrameRate() const
{
    std::lock_guard lock(_mutex);
    return _targetFrameRate;
}

void BasicDevice::SetTargetFrameRate(int framesPerSecond)
{
    std::lock_guard lock(_mutex);
    _targetFrameRate = framesPerSecond;
}

int BasicDevice::SleepTimeout() const
{
    std::lock_guard lock(_mutex);
    return _sleepTimeout;
}

void BasicDevice::SetSleepTimeout(int timeout)
{
    std::lock_guard lock(_mutex);
    _sleepTimeout = timeout;
}

bool BasicDevice::RunInBackground() const
{
    std::lock_guard lock(_mutex);
    return _runInBackground;
}

void BasicDevice::SetRunInBackground(bool run)
{
    std::lock_guard lock(_mutex);
    _runInBackground = run;
}

} // namespace engine
