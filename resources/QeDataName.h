#pragma once

#include <string_view>

// Fixed names of the bundle step and the content server.
struct QeDataName
{
    // The file extension bundle names carry on the content server; appended to a bundle name that
    // lacks it. The content server's upload tool and the bundle step agree on it.
    static constexpr std::string_view BUNDLE_TYPE = ".bundle";
    static constexpr std::string_view BUNDLE_LIST_NAME = "BUNDLELIST.ASSETBUNDLE";
    static constexpr std::string_view ASSET_LIST_NAME = "OBJECTLIST.ASSETBUNDLE";
    static constexpr std::string_view ASSETBUNDLE_FOLDER_NAME = "UploadFiles";
    static constexpr std::string_view ASSETBUNDLE_CDN_NAME = "UploadFiles";
    // The list of assets per bundle, fetched from the content server.
    static constexpr std::string_view ASSETBUNDLE_LIST_NAME = "BundleList.txt";
    static constexpr std::string_view EXPORT_FOLDER_NAME = "Export";
    static constexpr std::string_view INTERNAL_ASSET_LIST_NAME = "InternalAssetList";
};
