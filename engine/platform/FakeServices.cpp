#include "engine/platform/FakeServices.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace engine
{

namespace
{

std::string MakeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vh-services-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder for fake services");
    return pattern;
}

} // namespace

ScopedFakeServices::ScopedFakeServices(uint64_t seed)
    : _previous(Services::Current()), _root(MakeTemporaryFolder()),
      _folders(std::make_shared<AppFolders>(AppFolders::UnderRoot(_root))),
      _preferences(std::make_shared<FakePreferences>()), _device(std::make_shared<FakeDevice>()),
      _shell(std::make_shared<FakeShell>()), _input(std::make_shared<InputState>()),
      _wallClock(std::make_shared<FakeWallClock>()), _random(std::make_shared<SeededRandom>(seed))
{
    for (const std::string* folder : {&_folders->DataPath(), &_folders->PersistentDataPath(),
                                      &_folders->StreamingAssetsPath(), &_folders->TemporaryCachePath()})
        std::filesystem::create_directories(*folder);
    Services::Restore({_folders, _preferences, _device, _shell, _input, _wallClock, _random});
}

ScopedFakeServices::~ScopedFakeServices()
{
    Services::Restore(std::move(_previous));
    std::error_code error;
    std::filesystem::remove_all(_root, error);
    if (error)
        Logger::Write(LogLevel::Warning,
                      "[ScopedFakeServices] cannot remove " + _root + ": " + error.message());
}

} // namespace engine
