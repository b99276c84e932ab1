#pragma once

#include <optional>
#include <string>

namespace engine
{

// The application's folders. Paths are UTF-8 texts without a trailing "/", so callers can join
// a name with "/". The object is immutable once made and may be read from any thread.
class AppFolders
{
public:
    struct Roots
    {
        // The app's own installed data (read-mostly; developer tools list files here).
        std::string data;
        // Survives restarts and updates; preferences and caches of downloaded data live here.
        std::string persistentData;
        // Files shipped with the app, read at run time.
        std::string streamingAssets;
        // May be emptied by the system between runs.
        std::string temporaryCache;
        // The platform's own private files folder, where it has one (a phone's app files
        // folder). Desktop builds have none; callers fall back to persistentData.
        std::optional<std::string> platformFiles;
    };

    explicit AppFolders(Roots roots);

    // The desktop layout for a user: persistent data under $XDG_DATA_HOME (or ~/.local/share)
    // and the cache under $XDG_CACHE_HOME (or ~/.cache), each in a folder named after the
    // application; data and streaming assets next to the working folder unless given.
    static AppFolders ForDesktopUser(const std::string& applicationName, const std::string& dataFolder,
                                     const std::string& streamingAssetsFolder);

    // Every root in its own sub-folder of one folder (tests use a temporary folder).
    static AppFolders UnderRoot(const std::string& root);

    const std::string& DataPath() const { return _roots.data; }
    const std::string& PersistentDataPath() const { return _roots.persistentData; }
    const std::string& StreamingAssetsPath() const { return _roots.streamingAssets; }
    const std::string& TemporaryCachePath() const { return _roots.temporaryCache; }
    const std::optional<std::string>& PlatformFilesPath() const { return _roots.platformFiles; }

    // Creates the writable roots (persistent data and cache) when missing; returns false and
    // logs when one cannot be made.
    [[nodiscard]] bool EnsureWritableRootsExist() const;

private:
    Roots _roots;
};

} // namespace engine
