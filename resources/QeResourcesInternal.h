#pragma once

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetSource.h"
#include "engine/runtime/Routine.h"
#include "resources/QeResourceBackend.h"

#include <map>
#include <memory>
#include <string>

// A second back end over the built-in resources (a folder shipped with the app) instead of
// bundles. Nothing in the running client creates it. Its keys map to built-in paths; requests are
// served synchronously, one after another, within a small time slice per frame; its object
// survives scene loads. Main thread only.
class QeResourcesInternal final : public QeResourceBackend
{
public:
    // The request queue stops for the frame once this much real time has passed since the frame's
    // first request: 300 ticks of 100 ns.
    static constexpr double kFrameBudgetSeconds = 300 * 100e-9;
    // The batch preload waits for the next frame whenever this much real time has passed since its
    // last wait.
    static constexpr double kPreloadSliceSeconds = 1.0;

    QeResourcesInternal();

    // The built-in resources the paths of the name table point into.
    void SetBuiltInSource(std::shared_ptr<engine::AssetSource> source) { _builtIns = std::move(source); }

    void Init() override;
    // The resource at the registered path of the key; null, without a log, for an unknown key.
    std::shared_ptr<engine::Asset> Load(const std::string& fileName) override;
    // A repeated key gives the error " Error !!!!!! ( Overlap file " + path + " )" and the first stays.
    void AddResource(const std::string& key, const QeAssetInfo& asset) override;
    void StartPreload(const QePreloadList& preloadList, PreloadCallback preloadCall) override;
    std::shared_ptr<QeAsyncLoadQueueInfo> GetAsyncInfo(const std::string& fileName) override;
    bool IsExistResource(const std::string& fileName) override;

protected:
    void Update() override;

private:
    engine::Routine PreloadRoutine(QePreloadList list, PreloadCallback preloadCall);

    std::shared_ptr<engine::AssetSource> _builtIns;
    std::shared_ptr<engine::AssetLoaderRegistry> _loaders;
    std::map<std::string, QeAssetInfo, std::less<>> _dicResDatas;
};
