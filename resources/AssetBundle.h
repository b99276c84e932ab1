#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// One asset bundle as the version check's "/init" reply lists it ("latestAssetBundles"), and as
// the local bundle store keeps it. The store lives in the folder "assetbundles" of the writable
// folder, one file per bundle, with the stored version of each under a plain preference; no step
// of the running client writes to it (the bundle step hands bundles to the platform's versioned
// cache instead), but the record is read out of every "/init" reply. Main thread only.
class AssetBundle
{
public:
    // The announcer a bundle belongs to when the server names none: deployment configuration,
    // the folder of the default announcer pack.
    static inline std::string DefaultAnnounceName = "Herald";
    static constexpr std::string_view kStoreFolderName = "assetbundles";

    std::string name;
    int32_t version = 0;
    std::string language;
    std::string announceName = DefaultAnnounceName;
    bool ignoreIndexing = false;
    bool isLocalizedResource = false;
    bool isSound = false;
    bool isCommon = false;

    // Not serialised.
    float DownloadProgress = 0.0f;

    // name + "_" + (language + "_" when localised) + "Common" or "Android" + "_" + version + the
    // bundle file extension.
    [[nodiscard]] std::string FileName() const;
    // The store folder joined with FileName; logged with whether the file exists.
    [[nodiscard]] std::string FullPath() const;
    [[nodiscard]] bool IsFileExists() const;
    // The preference key of the bundle's stored version: the name, with "_" + language when
    // localised.
    [[nodiscard]] std::string GetSaveName() const;
    // "Common"/"Android" for a file name, "COMMON"/"ANDROID" otherwise.
    [[nodiscard]] std::string GetOSType(bool isFileName) const;
    // Removes the stored version and the file; answers whether a file was there.
    bool Delete() const;

    // The store folder: the writable folder's "assetbundles".
    [[nodiscard]] static std::string StoreFolder();
};
VH_JSON_RECORD(AssetBundle, (name, "abn"), (version, "vsn"), (language), (announceName), (ignoreIndexing),
               (isLocalizedResource), (isSound), (isCommon))
VH_JSON_RECORD_EXTERN(AssetBundle)

} // namespace Varnholt::Model
