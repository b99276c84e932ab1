/*
 * Serves the files below one root folder as asset entries. Listing walks the tree and returns
 * paths relative to the root with "/" between folders; loading takes such a path, reads that file
 * whole and passes its name and bytes to the loader registry. Nothing is kept between the two, so
 * each load reads the disk again and can fail for an entry that was listed earlier.
 */
#include "engine/assets/DirectoryAssetSource.h"

#include "engine/assets/AssetKey.h"
#include "engine/log/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <filesystem>

namespace engine
{

namespace fs = std::filesystem;

DirectoryAssetSource::DirectoryAssetSource(std::string root) : _root(std::move(root)) {}

std::vector<std::string> DirectoryAssetSource::Entries() const
{
    std::vector<std::string> entries;
    std::error_code error;
    fs::recursive_directory_iterator it(_root, fs::directory_options::none, error);
    if (error)
    {
        Logger::Write(LogLevel::Error,
                      "[DirectoryAssetSource] cannot list '" + _root + "': " + error.message());
        return entries;
    }
    for (fs::recursive_directory_iterator end; it != end; it.increment(error))
    {
        if (error)
        {
            Logger::Write(LogLevel::Error,
                          "[DirectoryAssetSource] listing '" + _root + "' stopped: " + error.message());
            break;
        }
        std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.')
        {
            // Skipping a hidden folder's own entry is not enough: the walk would still descend and
            // list its files.
            if (it->is_directory(error))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error))
            entries.push_back(it->path().lexically_relative(_root).generic_string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

AssetResult DirectoryAssetSource::Load(const std::string& entry, const AssetLoaderRegistry& loaders)
{
    // Entries come from our own listing, but a caller may register any entry: never leave the root.
    fs::path relative = fs::path(entry).lexically_normal();
    // The check runs on the normalised path: "a/../b" has become "b" and passes, while "a/../../b"
    // has become "../b" and is refused.
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        return Error("entry '" + entry + "' lies outside " + _root);
    auto bytes = Files::ReadBytes(fs::path(_root) / relative);
    if (!bytes)
        return bytes.GetError();
    return loaders.Load(std::string(AssetKey::FileName(entry)), std::move(bytes).Value());
}

} // namespace engine
