/*
 * Serves registered assets from a store, either at once through Load or one at a time from a
 * request queue that Update advances. A request moves from the queue to the current slot, waits
 * there for a later frame, and is then loaded, offered to the manager's cache and completed
 * through its callbacks. Batch preloads use the same queue, one request per name. Names already
 * cached or not registered complete without the wait.
 */
#include "resources/QeResourcesAssetBundles.h"

#include "core/QeLogger.h"
#include "engine/assets/AssetKey.h"
#include "engine/runtime/Time.h"
#include "resources/QeResourceLoaders.h"
#include "resources/QeResourceManager.h"

QeResourcesAssetBundles::QeResourcesAssetBundles() : _store(MakeResourceLoaders()) {}

void QeResourcesAssetBundles::Init()
{
    _store.Clear();
}

std::shared_ptr<engine::Asset> QeResourcesAssetBundles::Load(const std::string& fileName)
{
    if (!_asyncLoadList.empty())
    {
        if (_currentAsyncInfo != nullptr && _currentAsyncInfo->_fileName == fileName)
            return nullptr;
        for (const auto& queued : _asyncLoadList)
        {
            // A name still waiting in the queue answers null without a log; the asset reaches its
            // callbacks later. The comparison is exact, so the name must be upper-cased like the
            // queued ones.
            if (queued->_fileName == fileName)
                return nullptr;
        }
    }
    if (_store.Exists(fileName))
    {
        // A registered asset that cannot be made (a damaged file) is logged by the store.
        auto loaded = _store.Load(fileName);
        return loaded ? loaded.Value() : nullptr;
    }
    QeLogger::LogError(" Not Found File!!! : " + fileName);
    return nullptr;
}

void QeResourcesAssetBundles::AddResource(const std::string& key, const QeAssetInfo& asset)
{
    if (asset.asset == nullptr)
    {
        QeLogger::LogError("[QeResourcesAssetBundles] AddResource without a bundle: " + key);
        return;
    }
    if (!_store.Register(key, asset.strFileName, asset.asset))
        QeLogger::LogError(" Error !!!!!! (Overlap asset " + asset.strFileName +
                           ")(bundle:" + asset.strBundleName + ")");
}

void QeResourcesAssetBundles::StartPreload(const QePreloadList& preloadList, PreloadCallback preloadCall)
{
    for (const auto& [name, type] : preloadList)
    {
        auto info = std::make_shared<QeAsyncLoadQueueInfo>();
        info->_fileName = name;
        info->_completeCallList.push_back(
            [preloadCall](const std::string& upperName, std::shared_ptr<engine::Asset> obj,
                          const std::any& param)
            {
                if (preloadCall)
                    preloadCall(upperName, std::any_cast<QeE_PRELOAD_TYPE>(param), std::move(obj));
            });
        // Complete pairs callbacks and parameters by index, so this type must stay a
        // QeE_PRELOAD_TYPE at the callback's position, or the any_cast above throws.
        info->_paramList.emplace_back(type);
        _asyncLoadList.push_back(std::move(info));
    }
}

std::shared_ptr<QeAsyncLoadQueueInfo> QeResourcesAssetBundles::GetAsyncInfo(const std::string& fileName)
{
    if (_currentAsyncInfo != nullptr &&
        engine::AssetKey::UpperCase(_currentAsyncInfo->_fileName) == engine::AssetKey::UpperCase(fileName))
        return _currentAsyncInfo;
    return FindQueued(fileName);
}

bool QeResourcesAssetBundles::IsExistResource(const std::string& fileName)
{
    return _store.Exists(fileName);
}

void QeResourcesAssetBundles::Update()
{
    StartNextRequest();
    // A request started in frame 10 is loaded in frame 11 at the earliest.
    if (_currentAsyncReq && engine::Time::FrameCount() > _currentAsyncReq->startFrame)
    {
        auto loaded = _store.Load(_currentAsyncReq->key);
        std::shared_ptr<engine::Asset> asset = loaded ? loaded.Value() : nullptr;
        // Cached before the callbacks run, so they can already find the asset in the manager; a
        // null asset is not cached.
        QeResourceManager::Instance().SetPreload(_currentAsyncInfo->_fileName, QeE_PRELOAD_TYPE::None, asset);
        FinishCurrent(asset);
        StartNextRequest();
    }
}

void QeResourcesAssetBundles::StartNextRequest()
{
    if (_asyncLoadList.empty() || _currentAsyncInfo != nullptr)
        return;
    _currentAsyncInfo = _asyncLoadList.front();
    _asyncLoadList.pop_front();
    const std::string name = _currentAsyncInfo->_fileName;

    QeResourceManager& manager = QeResourceManager::Instance();
    if (manager.IsPreload(name))
    {
        // Finishing here starts no further request; the next one waits for another call.
        FinishCurrent(manager.Load(name, QeE_PRELOAD_TYPE::None, true));
        return;
    }
    if (!_store.Exists(name))
    {
        QeLogger::LogError(" Not Found File!!! : " + name);
        FinishCurrent(nullptr);
        return;
    }
    _currentAsyncReq = AsyncAssetLoad{name, engine::Time::FrameCount()};
}

void QeResourcesAssetBundles::FinishCurrent(const std::shared_ptr<engine::Asset>& asset)
{
    // The request is over before its callbacks run, so a callback may queue or serve the next one.
    std::shared_ptr<QeAsyncLoadQueueInfo> finished = std::move(_currentAsyncInfo);
    _currentAsyncInfo.reset();
    _currentAsyncReq.reset();
    // The local pointer keeps the record alive while its callbacks run, even though the current
    // slot is already empty or holds another request.
    finished->Complete(asset);
}
