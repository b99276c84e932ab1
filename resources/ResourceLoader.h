#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetSource.h"
#include "engine/runtime/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An early loader of asset bundles from the installed folder (the app's data folder; on Android
// the writable folder followed by "/assets/"). Nothing in the client calls it: the resource
// manager's back ends serve every asset.
//
// Made on first use on an object named "_ResourceLoader". It opens a bundle by name from the
// bundle of that name in the installed folder when there is one, keeps the opened bundles in a
// list matched by name without regard to case, finds an asset of a bundle by the last
// "/"-separated part of its path (optionally falling back to the resource manager's built-in
// resources), and forgets every bundle when destroyed. Main thread only.
class ResourceLoader : public engine::Component
{
public:
    static constexpr std::string_view kObjectName = "_ResourceLoader";

    // Opens the bundle at a path; null when it cannot. The default opens a bundle unpacked as a
    // folder.
    using BundleOpener = std::function<std::shared_ptr<engine::AssetSource>(const std::string& path)>;

    // The bundle lists it knows, by kind of screen.
    static const std::vector<std::string>& CommonBundles();
    static const std::vector<std::string>& LobbyBundles();
    static const std::vector<std::string>& MatchBundles();
    static const std::vector<std::string>& CharacterAnimationBundles();
    // The quality suffix of the bundles that come in two qualities: "HD" or "SD".
    [[nodiscard]] static std::string QualitySuffix(bool highDefinition)
    {
        return highDefinition ? "HD" : "SD";
    }

    static ResourceLoader* Instance();

    // The installed folder, ending in "/".
    [[nodiscard]] static std::string InstalledFolder(bool android);

    void SetOpener(BundleOpener opener) { _opener = std::move(opener); }
    void SetInstalledFolder(std::string folder) { _folder = std::move(folder); }

    // The opened bundle of that name (any case), else the bundle of that name in the installed
    // folder, opened and kept; null when there is none. A name that is not a plain file name
    // opens nothing.
    std::shared_ptr<engine::AssetSource> LoadBundle(const std::string& bundleName);
    // The asset of the bundle whose entry's last part equals that of `assetPath` (any case);
    // else, with `fallbackToBuiltIn`, the built-in resource of that path; null otherwise.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& bundleName, const std::string& assetPath,
                                             bool fallbackToBuiltIn);
    [[nodiscard]] size_t LoadedBundleCount() const { return _bundles.size(); }
    void UnloadAll() { _bundles.clear(); }

protected:
    void OnDestroy() override;

private:
    struct Bundle
    {
        std::string name;
        std::shared_ptr<engine::AssetSource> source;
    };

    static inline engine::Ref<ResourceLoader> _instance;
    std::vector<Bundle> _bundles;
    BundleOpener _opener;
    std::string _folder;
    engine::AssetLoaderRegistry _loaders;
};
