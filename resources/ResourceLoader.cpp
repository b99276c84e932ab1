/*
 * Opens asset bundles by name and finds assets inside them, ignoring case. LoadAsset goes through
 * LoadBundle, which answers from the list of opened bundles before it touches the disk. An opener
 * or folder set later therefore affects only bundles not yet opened, until UnloadAll empties the
 * list.
 */
#include "resources/ResourceLoader.h"

#include "core/QeLogger.h"
#include "core/TessFileHandler.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <cctype>

namespace
{

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string LastPart(std::string_view path)
{
    // "ui/icons/Pin.png" gives "Pin.png", a path without a slash is returned whole, and "ui/"
    // gives an empty string.
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace

const std::vector<std::string>& ResourceLoader::CommonBundles()
{
    static const std::vector<std::string> bundles = {"common_atlas", "common_font", "common_popup"};
    return bundles;
}

const std::vector<std::string>& ResourceLoader::LobbyBundles()
{
    static const std::vector<std::string> bundles = {"lobby_atlas", "lobby_background", "lobby_screens"};
    return bundles;
}

const std::vector<std::string>& ResourceLoader::MatchBundles()
{
    static const std::vector<std::string> bundles = {"match_atlas", "match_map", "match_effect", "match_hud"};
    return bundles;
}

const std::vector<std::string>& ResourceLoader::CharacterAnimationBundles()
{
    static const std::vector<std::string> bundles = {"character_animation"};
    return bundles;
}

ResourceLoader* ResourceLoader::Instance()
{
    if (!_instance)
        _instance = engine::SceneObject::Create(std::string(kObjectName))->AddComponent<ResourceLoader>();
    return _instance.Get();
}

std::string ResourceLoader::InstalledFolder(bool android)
{
    if (android)
        return TessFileHandler::GetWritablePath() + "/assets/";
    return engine::Services::Folders()->DataPath() + "/";
}

std::shared_ptr<engine::AssetSource> ResourceLoader::LoadBundle(const std::string& bundleName)
{
    const std::string key = Lower(bundleName);
    for (const Bundle& bundle : _bundles)
    {
        if (Lower(bundle.name) == key)
            return bundle.source;
    }
    // The name is about to be joined to the folder, so separators and dot names are refused before
    // any file is looked at.
    if (!IsPlainName(bundleName))
    {
        QeLogger::LogError("[ResourceLoader.LoadBundle] not a bundle name: \"{0}\"", bundleName);
        return nullptr;
    }
    // Joined without a separator, so a folder given to SetInstalledFolder must end in "/": "data"
    // and "match_map" would give "datamatch_map".
    const std::string path = (_folder.empty() ? InstalledFolder(false) : _folder) + bundleName;
    if (!engine::Files::Exists(path))
        return nullptr;
    std::shared_ptr<engine::AssetSource> source;
    // An installed opener replaces the folder default entirely; when it returns null, the path is
    // not tried as a directory.
    if (_opener)
        source = _opener(path);
    else if (engine::Files::IsDirectory(path))
        source = std::make_shared<engine::DirectoryAssetSource>(path);
    if (!source)
    {
        QeLogger::LogError("[ResourceLoader.LoadBundle] cannot open the bundle {0}", bundleName);
        return nullptr;
    }
    _bundles.push_back({bundleName, source});
    return source;
}

std::shared_ptr<engine::Asset> ResourceLoader::LoadAsset(const std::string& bundleName,
                                                         const std::string& assetPath, bool fallbackToBuiltIn)
{
    const std::string wanted = Lower(LastPart(assetPath));
    if (std::shared_ptr<engine::AssetSource> bundle = LoadBundle(bundleName))
    {
        for (const std::string& entry : bundle->Entries())
        {
            // Folders are ignored, so of "a/Pin.png" and "b/pin.png" the one listed first by
            // Entries is taken.
            if (Lower(LastPart(entry)) != wanted)
                continue;
            engine::AssetResult asset = bundle->Load(entry, _loaders);
            if (!asset.IsError())
                return asset.Value();
            QeLogger::LogError("[ResourceLoader.LoadAsset] {0}: {1}", entry, asset.ErrorMessage());
            // A match that fails to load ends the search; later entries of the same name are not
            // tried, but the built-in fallback still is.
            break;
        }
    }
    if (fallbackToBuiltIn)
        return QeResourceManager::Instance().LoadBuiltIn(assetPath);
    return nullptr;
}

void ResourceLoader::OnDestroy()
{
    UnloadAll();
    // Another loader on some other object can be destroyed without clearing the shared instance.
    if (_instance.Get() == this)
        _instance = nullptr;
}
