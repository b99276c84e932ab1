/*
 * Serves built-in resources by key: a table filled through AddResource maps each key to a path,
 * and Load hands that path to the built-in source. Queued requests and batch preloads both end in
 * this same synchronous Load, spread over frames by a time check. Registration has to come first,
 * since a key missing from the table loads as null.
 */
#include "resources/QeResourcesInternal.h"

#include "core/QeLogger.h"
#include "engine/assets/AssetKey.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "resources/QeResourceLoaders.h"
#include "resources/QeResourceManager.h"

QeResourcesInternal::QeResourcesInternal() : _loaders(MakeResourceLoaders()) {}

void QeResourcesInternal::Init()
{
    _dicResDatas.clear();
}

std::shared_ptr<engine::Asset> QeResourcesInternal::Load(const std::string& fileName)
{
    auto found = _dicResDatas.find(fileName);
    if (found == _dicResDatas.end() || _builtIns == nullptr)
        return nullptr;
    auto made = _builtIns->Load(found->second.strFilePath, *_loaders);
    if (!made)
    {
        QeLogger::LogError("[QeResourcesInternal] cannot load " + found->second.strFilePath + ": " +
                           made.ErrorMessage());
        return nullptr;
    }
    return made.Value();
}

void QeResourcesInternal::AddResource(const std::string& key, const QeAssetInfo& asset)
{
    if (_dicResDatas.count(key) != 0)
    {
        QeLogger::LogError(" Error !!!!!! ( Overlap file " + asset.strFilePath + " )");
        return;
    }
    _dicResDatas.emplace(key, asset);
}

void QeResourcesInternal::StartPreload(const QePreloadList& preloadList, PreloadCallback preloadCall)
{
    StartRoutine(PreloadRoutine(preloadList, std::move(preloadCall)));
}

// The list and the callback are taken by value because the routine goes on in later frames, after
// the references given to StartPreload may have ended.
engine::Routine QeResourcesInternal::PreloadRoutine(QePreloadList list, PreloadCallback preloadCall)
{
    double lastWait = engine::Time::RealtimeNow();
    for (const auto& [name, type] : list)
    {
        if (preloadCall)
            preloadCall(name, type, Load(name));
        // Checked after an item is served, so with loads of 0.4 s the elapsed 0.4 and 0.8 pass and
        // the wait comes after the third item, at 1.2 s.
        if (engine::Time::RealtimeNow() - lastWait > kPreloadSliceSeconds)
        {
            co_await engine::NextFrame{};
            lastWait = engine::Time::RealtimeNow();
        }
    }
}

std::shared_ptr<QeAsyncLoadQueueInfo> QeResourcesInternal::GetAsyncInfo(const std::string& fileName)
{
    return FindQueued(fileName);
}

bool QeResourcesInternal::IsExistResource(const std::string& fileName)
{
    return _dicResDatas.count(fileName) != 0;
}

void QeResourcesInternal::Update()
{
    if (_asyncLoadList.empty())
        return;
    const double sliceStart = engine::Time::RealtimeNow();
    while (!_asyncLoadList.empty())
    {
        // Taken off the queue before it is served, so the queue is already in order when Complete
        // runs.
        std::shared_ptr<QeAsyncLoadQueueInfo> request = std::move(_asyncLoadList.front());
        _asyncLoadList.pop_front();
        std::shared_ptr<engine::Asset> asset = Load(request->_fileName);
        // A failed load completes the request too, with null.
        request->Complete(asset);
        QeResourceManager::Instance().SetPreload(request->_fileName, QeE_PRELOAD_TYPE::None, asset);
        // Tested after serving, so at least one request is served per frame even if it alone
        // exceeds the 30 microseconds.
        if (engine::Time::RealtimeNow() - sliceStart > kFrameBudgetSeconds)
            break;
    }
}
