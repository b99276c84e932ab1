#pragma once

#include "engine/platform/SystemLanguage.h"

#include <mutex>
#include <string>

namespace engine
{

// Facts about the device and the few device settings the game changes. Readable from any
// thread (request headers are built on workers); the settings are set on the main thread.
class IDevice
{
public:
    // Sleep time-out values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;
    // Frame rate value meaning "the platform's default".
    static constexpr int kDefaultFrameRate = -1;

    virtual ~IDevice() = default;

    virtual std::string AppVersion() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string DeviceModel() const = 0;
    // The same text on every run on this device for this app; not the raw hardware id.
    virtual std::string DeviceUniqueId() const = 0;
    virtual SystemLanguage Language() const = 0;
    virtual bool IsDevelopmentBuild() const = 0;
    virtual bool IsMobilePlatform() const = 0;
    // Current screen size in pixels; it may change between frames (a window resize, rotation).
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // True while the app fills the screen; false in a desktop window.
    virtual bool IsFullScreen() const = 0;
    // Asks for a screen (or window) size and mode. Main thread. The size is what ScreenWidth and
    // ScreenHeight report from then on.
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    // True while the mouse cursor is held inside the window.
    virtual bool IsCursorLocked() const = 0;
    virtual void SetCursorLocked(bool locked) = 0;

    virtual int TargetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int SleepTimeout() const = 0;
    virtual void SetSleepTimeout(int timeout) = 0;
    virtual bool RunInBackground() const = 0;
    virtual void SetRunInBackground(bool run) = 0;

    // Vibrates the device once, briefly. Main thread. A device without a vibrator does nothing.
    virtual void Vibrate() = 0;
};

// What a device reports; the defaults describe a headless desktop.
struct DeviceFacts
{
    std::string appVersion = "0.0.0";
    std::string operatingSystem = "Linux";
    std::string deviceModel = "PC";
    std::string deviceUniqueId;
    SystemLanguage language = SystemLanguage::English;
    bool developmentBuild = false;
    bool mobilePlatform = false;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool fullScreen = false;
};

// A device whose facts are fixed values and whose settings are only remembered (nothing on a
// headless machine reacts to them). The desktop device and the test fake build on it.
class BasicDevice : public IDevice
{
public:
    explicit BasicDevice(DeviceFacts facts) : _facts(std::move(facts)) {}

    std::string AppVersion() const override;
    std::string OperatingSystem() const override;
    std::string DeviceModel() const override;
    std::string DeviceUniqueId() const override;
    SystemLanguage Language() const override;
    bool IsDevelopmentBuild() const override;
    bool IsMobilePlatform() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    bool IsFullScreen() const override;
    // Nothing on a headless machine has a screen to change: the size and mode are remembered and
    // reported, and the resolution changes are counted.
    void SetResolution(int width, int height, bool fullScreen) override;
    int ResolutionChangeCount() const;
    bool IsCursorLocked() const override;
    void SetCursorLocked(bool locked) override;

    int TargetFrameRate() const override;
    void SetTargetFrameRate(int framesPerSecond) override;
    int SleepTimeout() const override;
    void SetSleepTimeout(int timeout) override;
    bool RunInBackground() const override;
    void SetRunInBackground(bool run) override;
    // A headless machine has nothing to vibrate.
    void Vibrate() override {}

protected:
    template <typename T> T Get(T DeviceFacts::*field) const
    {
        std::lock_guard lock(_mutex);
        return _facts.*field;
    }
    template <typename T, typename V> void Set(T DeviceFacts::*field, V value)
    {
        std::lock_guard lock(_mutex);
        _facts.*field = std::move(value);
    }

    mutable std::mutex _mutex;
    DeviceFacts _facts;
    int _targetFrameRate = kDefaultFrameRate;
    int _sleepTimeout = kSystemSleepSetting;
    bool _runInBackground = false;
    bool _cursorLocked = false;
    int _resolutionChanges = 0;
};

} // namespace engine
