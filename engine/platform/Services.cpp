/*
 * Keeps one process-wide registry of platform services and the configuration their defaults are
 * built from. An accessor goes through Get, which locks the registry, returns what the slot holds,
 * or builds a default into it first. Setters, Configure and Restore replace slots under the same
 * lock. Defaults can depend on each other: preferences and device both ask for the folders while
 * they are being made, which fills the folders slot too.
 */
#include "engine/platform/Services.h"

#include "engine/platform/AppFolders.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FilePreferences.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Random.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"

#include <filesystem>
#include <mutex>

namespace engine
{

namespace
{

struct Registry
{
    // Recursive: making one default (preferences) asks for another (folders).
    std::recursive_mutex mutex;
    PlatformConfig config;
    Services::Installed installed;
};

// Built on the first call, so services can be asked for during static initialisation whatever the
// order of the source files.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Uses the error_code overload so that a failure gives the path back unchanged instead of
// throwing. Normalising is purely textual and follows no symbolic links: "data/../x" in "/work"
// becomes "/work/x".
std::string Absolute(const std::string& path)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The member pointer picks the slot, so one template serves them all. The lock stays held while
// `make` runs: a second thread asking for the same service waits and then finds it, so two
// defaults are not made.
template <typename T, typename Make>
std::shared_ptr<T> Get(std::shared_ptr<T> Services::Installed::*slot, Make make)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // A reference to the slot itself, so the assignment below stores the new default for later
    // callers.
    auto& service = registry.installed.*slot;
    if (!service)
        service = make(registry.config);
    return service;
}

// Installing null empties the slot, and the next accessor call makes a default again.
template <typename T> void Set(std::shared_ptr<T> Services::Installed::*slot, std::shared_ptr<T> service)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.installed.*slot = std::move(service);
}

} // namespace

// Configuration and slots change under one lock, so no other thread can make a default from the
// old configuration in between.
void Services::Configure(PlatformConfig config)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.config = std::move(config);
    registry.installed = {};
}

PlatformConfig Services::Config()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.config;
}

std::shared_ptr<AppFolders> Services::Folders()
{
    // Relative folders are fixed against the working folder at this first use; changing the
    // working folder later does not move them.
    return Get(&Installed::folders,
               [](const PlatformConfig& config)
               {
                   return std::make_shared<AppFolders>(
                       AppFolders::ForDesktopUser(config.applicationName, Absolute(config.dataFolder),
                                                  Absolute(config.streamingAssetsFolder)));
               });
}

std::shared_ptr<IPreferences> Services::Preferences()
{
    // The file path is settled when the store is made. Folders installed afterwards do not move an
    // existing store, so tests should set folders before preferences are first used.
    return Get(&Installed::preferences,
               [](const PlatformConfig& config) -> std::shared_ptr<IPreferences>
               {
                   return std::make_shared<FilePreferences>(Folders()->PersistentDataPath() + "/" +
                                                            config.preferencesFileName);
               });
}

std::shared_ptr<IDevice> Services::Device()
{
    // The persistent path is likewise read once, here.
    return Get(&Installed::device,
               [](const PlatformConfig& config) -> std::shared_ptr<IDevice> {
                   return std::make_shared<DesktopDevice>(config.appVersion, Folders()->PersistentDataPath());
               });
}

std::shared_ptr<IShell> Services::Shell()
{
    return Get(&Installed::shell,
               [](const PlatformConfig&) -> std::shared_ptr<IShell>
               { return std::make_shared<DesktopShell>(); });
}

std::shared_ptr<InputState> Services::Input()
{
    return Get(&Installed::input, [](const PlatformConfig&) { return std::make_shared<InputState>(); });
}

std::shared_ptr<IWallClock> Services::WallClock()
{
    return Get(&Installed::wallClock,
               [](const PlatformConfig&) -> std::shared_ptr<IWallClock>
               { return std::make_shared<SystemWallClock>(); });
}

std::shared_ptr<IRandom> Services::Random()
{
    // Seeded differently per run; install a SeededRandom with a known seed where a repeatable
    // sequence is needed.
    return Get(&Installed::random,
               [](const PlatformConfig&) -> std::shared_ptr<IRandom>
               { return std::make_shared<SeededRandom>(SeededRandom::FromEntropy()); });
}

void Services::SetFolders(std::shared_ptr<AppFolders> folders)
{
    Set(&Installed::folders, std::move(folders));
}
void Services::SetPreferences(std::shared_ptr<IPreferences> preferences)
{
    Set(&Installed::preferences, std::move(preferences));
}
void Services::SetDevice(std::shared_ptr<IDevice> device)
{
    Set(&Installed::device, std::move(device));
}
void Services::SetShell(std::shared_ptr<IShell> shell)
{
    Set(&Installed::shell, std::move(shell));
}
void Services::SetInput(std::shared_ptr<InputState> input)
{
    Set(&Installed::input, std::move(input));
}
void Services::SetWallClock(std::shared_ptr<IWallClock> clock)
{
    Set(&Installed::wallClock, std::move(clock));
}
void Services::SetRandom(std::shared_ptr<IRandom> random)
{
    Set(&Installed::random, std::move(random));
}

void Services::BeginInputFrame()
{
    // Makes the default input when none is installed, unlike FlushPreferences, which leaves an
    // empty slot empty.
    Input()->BeginFrame();
}

void Services::FlushPreferences()
{
    std::shared_ptr<IPreferences> preferences;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        // Only the handle is copied under the lock. The flush then runs without blocking other
        // accessors, and the copy keeps the store alive if it is replaced meanwhile.
        preferences = registry.installed.preferences;
    }
    // A failure is logged by the store and its changes stay pending for the next call.
    if (preferences)
        (void)preferences->Flush();
}

void Services::Reset()
{
    // The configuration is kept, so the next defaults are built from the same settings.
    Restore({});
}

Services::Installed Services::Current()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Empty slots are copied as empty and no default is made, so handing the result to Restore
    // brings back the exact earlier state.
    return registry.installed;
}

void Services::Restore(Installed installed)
{
    Registry& registry = TheRegistry();
    Installed old;
    {
        std::lock_guard lock(registry.mutex);
        old = std::exchange(registry.installed, std::move(installed));
    }
    // `old` is released here, outside the lock, in case a service's destructor asks for another.
}

} // namespace engine
