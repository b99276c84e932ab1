#pragma once

#include "resources/QeResourceRecords.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class AssetSource;
}

// Collects the resource files under a folder, recursively, into a map from the upper-cased file
// name to its asset entry, which the story-script browser registers with the resource manager.
// A file is taken when its upper-cased name holds one of the type markers anywhere (not only at
// its end); the first file of a name keeps it. A companion ".META" file is skipped only when its
// whole path has a single dot. Hidden folders (the platform's hidden names) are not entered.
//
// Each entry is addressed as our sources address assets: its real file name in a folder source
// of its own folder (names on this platform are case-sensitive, so the folders are listed by their
// real names); its path (strFilePath, also the bundle label of the overlap report) is the
// upper-cased path with "/" separators. Main thread only.
class QeFilePath
{
public:
    // Clears the map, then collects the folder's files and those of its folders, depth first, in
    // the order the listing gives them. A folder that cannot be listed adds nothing.
    void CollectFilePath(const std::string& folder);
    // The entry of that name (upper-cased first), or null. Valid until the next collection.
    const QeAssetInfo* GetFileInfo(std::string_view fileName) const;
    // Whether the name (upper-cased first) holds one of the type markers.
    static bool TypeCheck(std::string_view fileName);

    const std::map<std::string, QeAssetInfo, std::less<>>& p_dicFileContains() const
    {
        return _dicFileContains;
    }

private:
    void AddFiles(const std::string& folder);
    void AddFolders(const std::string& folder);

    std::map<std::string, QeAssetInfo, std::less<>> _dicFileContains;
};
