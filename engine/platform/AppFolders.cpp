/*
 * Builds the set of root folders an app reads and writes, as plain path texts. Both factories fill
 * a Roots value and hand it to the one constructor, which takes trailing slashes off. No folder is
 * created until EnsureWritableRootsExist runs, so call it before the first write.
 */
#include "engine/platform/AppFolders.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <filesystem>

namespace engine
{

namespace
{

// The size check keeps a lone "/" whole: "/srv/app//" becomes "/srv/app", but "/" stays "/" and an
// empty text stays empty.
std::string Trimmed(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A value that does not start with "/" counts as unset. With HOME at /home/user and XDG_CACHE_HOME
// unset or "cache", the result is /home/user/.cache; without HOME the system's temporary folder is
// the base.
std::string EnvironmentFolder(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    std::string base =
        home != nullptr && home[0] != '\0' ? home : std::filesystem::temp_directory_path().string();
    return base + "/" + fallbackUnderHome;
}

} // namespace

AppFolders::AppFolders(Roots roots) : _roots(std::move(roots))
{
    _roots.data = Trimmed(_roots.data);
    _roots.persistentData = Trimmed(_roots.persistentData);
    _roots.streamingAssets = Trimmed(_roots.streamingAssets);
    _roots.temporaryCache = Trimmed(_roots.temporaryCache);
    // An absent folder stays absent, so callers can still tell that they need their fallback.
    if (_roots.platformFiles)
        _roots.platformFiles = Trimmed(*_roots.platformFiles);
}

AppFolders AppFolders::ForDesktopUser(const std::string& applicationName, const std::string& dataFolder,
                                      const std::string& streamingAssetsFolder)
{
    Roots roots;
    roots.data = dataFolder;
    roots.streamingAssets = streamingAssetsFolder;
    roots.persistentData = EnvironmentFolder("XDG_DATA_HOME", ".local/share") + "/" + applicationName;
    roots.temporaryCache = EnvironmentFolder("XDG_CACHE_HOME", ".cache") + "/" + applicationName;
    return AppFolders(std::move(roots));
}

AppFolders AppFolders::UnderRoot(const std::string& root)
{
    std::string base = Trimmed(root);
    Roots roots;
    roots.data = base + "/Data";
    roots.persistentData = base + "/PersistentData";
    roots.streamingAssets = base + "/StreamingAssets";
    roots.temporaryCache = base + "/Cache";
    return AppFolders(std::move(roots));
}

bool AppFolders::EnsureWritableRootsExist() const
{
    // Both folders are tried even when the first fails, so each failure gets its own log line.
    bool ok = true;
    for (const std::string* folder : {&_roots.persistentData, &_roots.temporaryCache})
    {
        auto made = Files::CreateDirectories(*folder);
        if (!made)
        {
            Logger::Write(LogLevel::Error, "[AppFolders] " + made.ErrorMessage());
            ok = false;
        }
    }
    return ok;
}

} // namespace engine
