/*
 * Keeps a device's facts and settings in memory behind one mutex. The fact getters pass a member
 * pointer to Get, which locks and returns a copy, while the other methods lock for themselves. The
 * setters only store values; nothing here acts on a real screen, cursor or power setting. The
 * mutex is not recursive, so code that holds it must not call Get, Set or another accessor.
 */
#include "engine/platform/Device.h"

namespace engine
{

std::string BasicDevice::AppVersion() const
{
    return Get(&DeviceFacts::appVersion);
}

std::string BasicDevice::OperatingSystem() const
{
    return Get(&DeviceFacts::operatingSystem);
}

std::string BasicDevice::DeviceModel() const
{
    return Get(&DeviceFacts::deviceModel);
}

std::string BasicDevice::DeviceUniqueId() const
{
    return Get(&DeviceFacts::deviceUniqueId);
}

SystemLanguage BasicDevice::Language() const
{
    return Get(&DeviceFacts::language);
}

bool BasicDevice::IsDevelopmentBuild() const
{
    return Get(&DeviceFacts::developmentBuild);
}

bool BasicDevice::IsMobilePlatform() const
{
    return Get(&DeviceFacts::mobilePlatform);
}

int BasicDevice::ScreenWidth() const
{
    return Get(&DeviceFacts::screenWidth);
}

int BasicDevice::ScreenHeight() const
{
    return Get(&DeviceFacts::screenHeight);
}

bool BasicDevice::IsFullScreen() const
{
    return Get(&DeviceFacts::fullScreen);
}

void BasicDevice::SetResolution(int width, int height, bool fullScreen)
{
    std::lock_guard lock(_mutex);
    _facts.screenWidth = width;
    _facts.screenHeight = height;
    _facts.fullScreen = fullScreen;
    // Counts calls, not differences: asking for 1280 by 720 twice adds 2.
    ++_resolutionChanges;
}

int BasicDevice::ResolutionChangeCount() const
{
    std::lock_guard lock(_mutex);
    return _resolutionChanges;
}

bool BasicDevice::IsCursorLocked() const
{
    std::lock_guard lock(_mutex);
    return _cursorLocked;
}

void BasicDevice::SetCursorLocked(bool locked)
{
    std::lock_guard lock(_mutex);
    _cursorLocked = locked;
}

int BasicDevice::TargetFrameRate() const
{
    std::lock_guard lock(_mutex);
    return _targetFrameRate;
}

void BasicDevice::SetTargetFrameRate(int framesPerSecond)
{
    std::lock_guard lock(_mutex);
    // Stored without a range check, so kDefaultFrameRate (-1) comes back as -1 and the reader must
    // handle it.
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
    // The negative values kNeverSleep and kSystemSleepSetting share this field with a number of
    // seconds.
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
