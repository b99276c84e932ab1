/*
 * Walks a folder tree and indexes the resource files it finds by upper-cased name. A collection
 * empties the map, takes the folder's own files and then goes down into the child folders, adding
 * to the same map. Since the first file of a name stays, the walking order decides which duplicate
 * is found later. Look-ups convert the name in the same way, so they ignore ASCII case.
 */
#include "devtools/story/QeFilePath.h"

#include "core/QeLogger.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace
{

// The object-template extension first, as the markers have always been listed; ".ASSET" twice.
constexpr std::array<std::string_view, 15> kObjectType = {".PREFAB", ".MAT",   ".PNG",   ".EXR",   ".SHADER",
                                                          ".TXT",    ".BYTES", ".XML",   ".ASSET", ".MP3",
                                                          ".TGA",    ".ANIM",  ".ASSET", ".QUIL",  ".JSON"};

std::string Upper(std::string_view text)
{
    // Works byte by byte; the unsigned char parameter keeps std::toupper defined for bytes above
    // 127.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

} // namespace

bool QeFilePath::TypeCheck(std::string_view fileName)
{
    const std::string name = Upper(fileName);
    // "hero.png.bak" passes because ".PNG" occurs inside it, while "notes.md" holds no marker and
    // fails.
    return std::any_of(kObjectType.begin(), kObjectType.end(),
                       [&name](std::string_view marker) { return name.find(marker) != std::string::npos; });
}

void QeFilePath::CollectFilePath(const std::string& folder)
{
    _dicFileContains.clear();
    AddFiles(folder);
    AddFolders(folder);
}

void QeFilePath::AddFiles(const std::string& folder)
{
    // Every file, hidden names included: only hidden folders are left out.
    engine::FileListOptions options;
    options.includeHidden = true;
    engine::Result<std::vector<std::string>> files = engine::Files::List(folder, "*.*", options);
    if (!files.HasValue())
        return;
    // One folder source serves every file of the folder.
    std::shared_ptr<engine::AssetSource> source;
    for (const std::string& file : files.Value())
    {
        std::string path = Upper(folder + "/" + file);
        std::replace(path.begin(), path.end(), '\\', '/');
        // The dots of the whole path are counted, folders included. "/DATA/A.META" has one and is
        // skipped here; "/DATA/A.PNG.META" has two, goes on and passes the type check through
        // ".PNG".
        if (path.find(".META") != std::string::npos && std::count(path.begin(), path.end(), '.') == 1)
            continue;
        // The key is the bare name without its folder, so equal names in different folders
        // collide.
        const std::string name = Upper(file);
        if (!TypeCheck(name))
            continue;
        if (_dicFileContains.contains(name))
        {
            QeLogger::Debug(" Error !!!!!! ( Overlap file " + path + " )");
            continue;
        }
        // Made at the first file that is taken, so a folder with nothing to take creates no
        // source.
        if (!source)
            source = std::make_shared<engine::DirectoryAssetSource>(folder);
        QeAssetInfo info(file, path, source);
        info.strFilePath = path;
        _dicFileContains.emplace(name, std::move(info));
    }
}

void QeFilePath::AddFolders(const std::string& folder)
{
    engine::FileListOptions options;
    options.kind = engine::FileEntryKind::Directories;
    engine::Result<std::vector<std::string>> folders = engine::Files::List(folder, "*", options);
    if (!folders.HasValue())
        return;
    for (const std::string& child : folders.Value())
    {
        // Keeps the real spelling, because this path is used to list the child again.
        const std::string path = folder + "/" + child;
        AddFiles(path);
        AddFolders(path);
    }
}

const QeAssetInfo* QeFilePath::GetFileInfo(std::string_view fileName) const
{
    const auto found = _dicFileContains.find(Upper(fileName));
    return found != _dicFileContains.end() ? &found->second : nullptr;
}
