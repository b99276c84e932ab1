#pragma once

#include "engine/runtime/Component.h"
#include "resources/QeResource.h"

#include <deque>
#include <memory>
#include <string>

// What the two back ends share: a component whose object survives scene loads, and the queue of
// asynchronous requests it serves once per frame.
class QeResourceBackend : public engine::Component, public QeResource
{
public:
    void AddAsyncLoadData(std::shared_ptr<QeAsyncLoadQueueInfo> asyncInfo) override;
    void ClearAsyncList() override;

    // Requests waiting to be served.
    size_t QueuedRequestCount() const { return _asyncLoadList.size(); }

protected:
    void Awake() override;

    // The first queued request whose name equals `fileName` ignoring case, or null.
    std::shared_ptr<QeAsyncLoadQueueInfo> FindQueued(const std::string& fileName) const;

    std::deque<std::shared_ptr<QeAsyncLoadQueueInfo>> _asyncLoadList;
};
