#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetSource.h"
#include "resources/QeResourceEnums.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

// Hands a batch-preloaded asset to the resource manager: its upper-cased name, the cache it goes to
// and the asset (null when the back end has no such asset).
using PreloadCallback = std::function<void(const std::string& strUpperName, QeE_PRELOAD_TYPE eLoadType,
                                           std::shared_ptr<engine::Asset> obj)>;
// Completes one asynchronous request: the upper-cased name, the asset (or null) and the parameter
// given with the callback.
using LoadAsyncCallback = std::function<void(const std::string& strUpperName,
                                             std::shared_ptr<engine::Asset> obj, const std::any& param)>;

// One cached asset of the resource manager.
struct QePreloadInfo
{
    QeE_PRELOAD_TYPE preloadType = QeE_PRELOAD_TYPE::None;
    // The upper-cased key.
    std::string strFileName;
    // The asset's dynamic type.
    std::type_index resType = typeid(void);
    std::shared_ptr<engine::Asset> obj;
};

// One registered asset: where a back end finds it.
struct QeAssetInfo
{
    // The asset's entry in its source ("UI/Frame.prefab"): our sources address entries by their
    // exact relative path, so the entry is kept as the source lists it rather than upper-cased.
    std::string strFileName;
    // The source's (bundle's) file name, for the overlap report.
    std::string strBundleName;
    // The open bundle (or folder) that holds the asset.
    std::shared_ptr<engine::AssetSource> asset;
    // The path of a built-in resource (the built-in back end only).
    std::string strFilePath;

    QeAssetInfo() = default;
    QeAssetInfo(std::string fileName, std::string bundleName, std::shared_ptr<engine::AssetSource> source)
        : strFileName(std::move(fileName)), strBundleName(std::move(bundleName)), asset(std::move(source))
    {
    }
    QeAssetInfo(std::string filePath, std::string fileName)
        : strFileName(std::move(fileName)), strFilePath(std::move(filePath))
    {
    }
};

// One asynchronous asset request with the callbacks waiting for it, each with its parameter.
struct QeAsyncLoadQueueInfo
{
    // Upper-cased.
    std::string _fileName;
    // Never set; kept for the record's shape.
    QeE_PRELOAD_TYPE _type = QeE_PRELOAD_TYPE::None;
    std::vector<LoadAsyncCallback> _completeCallList;
    std::vector<std::any> _paramList;

    // Calls every callback in order with the asset and its parameter. Callbacks added meanwhile
    // wait for a later completion, so the lists are moved out first.
    void Complete(const std::shared_ptr<engine::Asset>& obj)
    {
        auto calls = std::move(_completeCallList);
        auto params = std::move(_paramList);
        _completeCallList.clear();
        _paramList.clear();
        for (size_t i = 0; i < calls.size(); ++i)
        {
            if (calls[i])
                calls[i](_fileName, obj, i < params.size() ? params[i] : std::any());
        }
    }
};
