/*
 * Starts each request's routine on one scene object that outlives scene loads, handing it the
 * shared pointer.
 */
#include "net/http/HttpRequestUpdater.h"

#include "net/http/HttpRequest.h"

namespace Morwick::Http
{

void HttpRequestUpdater::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
}

engine::Routine HttpRequestUpdater::UpdateState(std::shared_ptr<HttpRequest> request)
{
    return StartRoutine(HttpRequest::UpdateState(std::move(request)));
}

} // namespace Morwick::Http
