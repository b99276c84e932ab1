#pragma once

#include "engine/core/OrderedMap.h"
#include "resources/QeResourceRecords.h"

#include <memory>
#include <string>

// Names waiting for a batch preload, with the cache each goes to, in the order they were added.
using QePreloadList = engine::OrderedMap<std::string, QeE_PRELOAD_TYPE>;

// The asset store behind the resource manager. Every name handed to a back end is a key: a bare
// file name, upper-cased, extension included. Main thread only.
class QeResource
{
public:
    virtual ~QeResource() = default;

    // Forgets every registration.
    virtual void Init() = 0;
    // The asset of a key, or null.
    virtual std::shared_ptr<engine::Asset> Load(const std::string& fileName) = 0;
    // Registers an asset under a key; the first registration of a key stays.
    virtual void AddResource(const std::string& key, const QeAssetInfo& asset) = 0;
    // Loads every listed asset and hands each to `preloadCall` as it arrives (null for a name the
    // back end lacks), so that the manager learns of every name's end.
    virtual void StartPreload(const QePreloadList& preloadList, PreloadCallback preloadCall) = 0;
    virtual void AddAsyncLoadData(std::shared_ptr<QeAsyncLoadQueueInfo> asyncInfo) = 0;
    // Empties the request queue; the request being served finishes.
    virtual void ClearAsyncList() = 0;
    // The request being served when its name equals `fileName` ignoring case, else the first
    // queued one that does; null when none.
    virtual std::shared_ptr<QeAsyncLoadQueueInfo> GetAsyncInfo(const std::string& fileName) = 0;
    // Whether an asset is registered under exactly that key.
    virtual bool IsExistResource(const std::string& fileName) = 0;
};
