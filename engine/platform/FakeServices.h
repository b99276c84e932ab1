#pragma once

#include "engine/platform/AppFolders.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/FakePreferences.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"

#include <memory>
#include <string>

namespace engine
{

// Installs a fake of every platform service for its lifetime and puts back what was installed
// before when it ends. The folders live in a fresh temporary folder, created here and removed
// with everything in it at the end. The random source is seeded with `seed`.
class ScopedFakeServices
{
public:
    explicit ScopedFakeServices(uint64_t seed = 1);
    ~ScopedFakeServices();
    ScopedFakeServices(const ScopedFakeServices&) = delete;
    ScopedFakeServices& operator=(const ScopedFakeServices&) = delete;

    // The temporary folder holding every root.
    const std::string& Root() const { return _root; }
    const AppFolders& Folders() const { return *_folders; }
    FakePreferences& Preferences() const { return *_preferences; }
    FakeDevice& Device() const { return *_device; }
    FakeShell& Shell() const { return *_shell; }
    InputState& Input() const { return *_input; }
    FakeWallClock& WallClock() const { return *_wallClock; }
    SeededRandom& Random() const { return *_random; }

private:
    Services::Installed _previous;
    std::string _root;
    std::shared_ptr<AppFolders> _folders;
    std::shared_ptr<FakePreferences> _preferences;
    std::shared_ptr<FakeDevice> _device;
    std::shared_ptr<FakeShell> _shell;
    std::shared_ptr<InputState> _input;
    std::shared_ptr<FakeWallClock> _wallClock;
    std::shared_ptr<SeededRandom> _random;
};

} // namespace engine
