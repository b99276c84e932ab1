#pragma once

#include "engine/platform/Device.h"

namespace engine
{

// A device for tests: every fact can be set, and the settings the game changes and the vibrations
// asked are readable.
class FakeDevice final : public BasicDevice
{
public:
    FakeDevice() : BasicDevice(DeviceFacts{.deviceUniqueId = "fake-device-id"}) {}

    void SetAppVersion(std::string version) { Set(&DeviceFacts::appVersion, std::move(version)); }
    void SetOperatingSystem(std::string text) { Set(&DeviceFacts::operatingSystem, std::move(text)); }
    void SetDeviceModel(std::string model) { Set(&DeviceFacts::deviceModel, std::move(model)); }
    void SetDeviceUniqueId(std::string id) { Set(&DeviceFacts::deviceUniqueId, std::move(id)); }
    void SetLanguage(SystemLanguage language) { Set(&DeviceFacts::language, language); }
    void SetDevelopmentBuild(bool development) { Set(&DeviceFacts::developmentBuild, development); }
    void SetMobilePlatform(bool mobile) { Set(&DeviceFacts::mobilePlatform, mobile); }
    void SetScreenSize(int width, int height)
    {
        std::lock_guard lock(_mutex);
        _facts.screenWidth = width;
        _facts.screenHeight = height;
    }
    // The screen as the player left it: unlike SetResolution, not counted as a change.
    void SetFullScreen(bool fullScreen) { Set(&DeviceFacts::fullScreen, fullScreen); }

    void Vibrate() override
    {
        std::lock_guard lock(_mutex);
        ++_vibrations;
    }
    int VibrationCount() const
    {
        std::lock_guard lock(_mutex);
        return _vibrations;
    }

private:
    int _vibrations = 0;
};

} // namespace engine
