/*
 * Keeps asynchronous requests in the order they arrive, finds them by name ignoring case, and
 * keeps the owning object alive across scene loads.
 */
#include "resources/QeResourceBackend.h"

#include "engine/assets/AssetKey.h"
#include "engine/runtime/SceneObject.h"

void QeResourceBackend::Awake()
{
    engine::DontDestroyOnLoad(Owner());
}

void QeResourceBackend::AddAsyncLoadData(std::shared_ptr<QeAsyncLoadQueueInfo> asyncInfo)
{
    // A null request is dropped here, because FindQueued reads each entry's name without a check.
    if (asyncInfo != nullptr)
        _asyncLoadList.push_back(std::move(asyncInfo));
}

void QeResourceBackend::ClearAsyncList()
{
    _asyncLoadList.clear();
}

std::shared_ptr<QeAsyncLoadQueueInfo> QeResourceBackend::FindQueued(const std::string& fileName) const
{
    const std::string wanted = engine::AssetKey::UpperCase(fileName);
    for (const auto& queued : _asyncLoadList)
    {
        if (engine::AssetKey::UpperCase(queued->_fileName) == wanted)
            return queued;
    }
    return nullptr;
}
