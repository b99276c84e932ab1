#include "net/websocket/WebSocketUpdater.h"

#include "engine/runtime/SceneObject.h"

namespace Morwick::WebSocket
{

engine::Routine WebSocketUpdater::UpdateState(WebSocket&, engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

void WebSocketUpdater::OnAwakeSingleton()
{
    // A socket outlives the scene that opened it (the match socket crosses into the match).
    engine::DontDestroyOnLoad(Owner());
}

void WebSocketUpdater::OnApplicationPause(bool)
{
    ++_pauseCount;
}

} // namespace Morwick::WebSocket
