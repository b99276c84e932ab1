#pragma once

#include "engine/assets/AssetStore.h"
#include "resources/QeResourceBackend.h"

#include <memory>
#include <optional>
#include <string>

// The resource manager's back end over the engine's asset store: the assets of every registered
// source (the content server's bundles, the built-in resources folder, a memory source in tests)
// by key. It lives on the scene object "ResourceObject", which survives scene loads, and serves
// the asynchronous request queue once per frame. Main thread only.
//
// The store loads synchronously; an asynchronous request is modelled as a load that completes in
// the frame after it started, which is when its callbacks run.
class QeResourcesAssetBundles final : public QeResourceBackend
{
public:
    QeResourcesAssetBundles();

    void Init() override;
    // Null, without a log, while a request for the name waits or is served (the asset is on its
    // way); the asset of a registered key; else null after the error " Not Found File!!! : " + key.
    std::shared_ptr<engine::Asset> Load(const std::string& fileName) override;
    // The first registration of a key stays; a later one gives the error
    // " Error !!!!!! (Overlap asset " + entry + ")(bundle:" + bundle + ")".
    void AddResource(const std::string& key, const QeAssetInfo& asset) override;
    // Queues one asynchronous request per listed name; the list itself is left as it is.
    void StartPreload(const QePreloadList& preloadList, PreloadCallback preloadCall) override;
    std::shared_ptr<QeAsyncLoadQueueInfo> GetAsyncInfo(const std::string& fileName) override;
    bool IsExistResource(const std::string& fileName) override;

    bool IsServingRequest() const { return _currentAsyncInfo != nullptr; }
    engine::AssetStore& Store() { return _store; }

protected:
    void Update() override;

private:
    struct AsyncAssetLoad
    {
        std::string key;
        long long startFrame = 0;
    };

    // Makes the next queued request the current one, unless one runs or none waits.
    void StartNextRequest();
    void FinishCurrent(const std::shared_ptr<engine::Asset>& asset);

    engine::AssetStore _store;
    std::optional<AsyncAssetLoad> _currentAsyncReq;
    std::shared_ptr<QeAsyncLoadQueueInfo> _currentAsyncInfo;
};
