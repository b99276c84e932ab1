#pragma once

#include <memory>
#include <string>

namespace engine
{

class AppFolders;
class IDevice;
class InputState;
class IPreferences;
class IRandom;
class IShell;
class IWallClock;

// What the default services need to know about the application.
struct PlatformConfig
{
    // Names the per-user folders ("~/.local/share/<name>").
    std::string applicationName = "app";
    std::string appVersion = "0.0.0";
    // The app's data folder and shipped files; relative paths are taken from the working folder.
    std::string dataFolder = ".";
    std::string streamingAssetsFolder = "StreamingAssets";
    // The preference file, in the persistent data folder.
    std::string preferencesFileName = "preferences.dat";
};

// The one place the platform services are found. Each accessor answers the installed service,
// making the default on first use (desktop device and shell, file preferences in the
// persistent data folder, the system clock in the machine's zone, a randomly seeded random,
// empty input). Tests install fakes (see ScopedFakeServices) and everything that asks finds
// them. Accessors may be called from any thread; the answer is a shared handle, so a service
// replaced meanwhile stays alive for whoever still holds it. Install and reset on the main
// thread, between frames.
class Services
{
public:
    // Every installed service, as it stands; a slot is empty until used or installed.
    struct Installed
    {
        std::shared_ptr<AppFolders> folders;
        std::shared_ptr<IPreferences> preferences;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IShell> shell;
        std::shared_ptr<InputState> input;
        std::shared_ptr<IWallClock> wallClock;
        std::shared_ptr<IRandom> random;
    };

    // Sets what later defaults are made from and drops every installed service. Call once at
    // start-up, before anything asks for a service.
    static void Configure(PlatformConfig config);
    static PlatformConfig Config();

    static std::shared_ptr<AppFolders> Folders();
    static std::shared_ptr<IPreferences> Preferences();
    static std::shared_ptr<IDevice> Device();
    static std::shared_ptr<IShell> Shell();
    static std::shared_ptr<InputState> Input();
    static std::shared_ptr<IWallClock> WallClock();
    static std::shared_ptr<IRandom> Random();

    static void SetFolders(std::shared_ptr<AppFolders> folders);
    static void SetPreferences(std::shared_ptr<IPreferences> preferences);
    static void SetDevice(std::shared_ptr<IDevice> device);
    static void SetShell(std::shared_ptr<IShell> shell);
    static void SetInput(std::shared_ptr<InputState> input);
    static void SetWallClock(std::shared_ptr<IWallClock> clock);
    static void SetRandom(std::shared_ptr<IRandom> random);

    // The input step of the frame: the runtime's input phase calls this once per frame, first.
    static void BeginInputFrame();

    // The write-back step: writes what the installed preference store has pending (see
    // IPreferences::Flush). Makes no store: with none installed there is nothing to write. The app
    // runs it as the runtime's persist hook, last in every frame and at pause, focus loss and quit.
    static void FlushPreferences();

    // Forgets every installed service (defaults are made again on next use).
    static void Reset();
    static Installed Current();
    static void Restore(Installed installed);
};

} // namespace engine
