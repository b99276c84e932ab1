#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Routine.h"

#include <memory>

namespace Morwick::Http
{

class HttpRequest;

// Hosts the per-frame routines of all running requests. Found or created on first use; it keeps
// its object across scene loads. Destroying it (a world reset) stops every routine, and the
// requests they held are released.
class HttpRequestUpdater : public SingletonSceneObject<HttpRequestUpdater>
{
public:
    // Starts the request's routine here (what Send does). Main thread.
    engine::Routine UpdateState(std::shared_ptr<HttpRequest> request);

protected:
    void OnAwakeSingleton() override;
};

} // namespace Morwick::Http
