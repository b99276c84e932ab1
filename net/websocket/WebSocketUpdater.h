#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Routine.h"

#include <cstdint>

namespace Morwick::WebSocket
{

class WebSocket;

// The persistent scene object the routines of every socket run on, found or made on first use
// and kept across scene loads. It counts the application's pause notifications (going to the
// background and coming back both count), which an open socket answers with a ping. Main
// thread only.
class WebSocketUpdater : public SingletonSceneObject<WebSocketUpdater>
{
public:
    uint64_t PauseCount() const { return _pauseCount; }

    // Starts the routine on this object. Kept for callers that drive a socket's routine
    // themselves; the sockets start theirs through StartRoutine.
    engine::Routine UpdateState(WebSocket& ws, engine::Routine routine);

protected:
    void OnAwakeSingleton() override;
    void OnApplicationPause(bool paused) override;

private:
    uint64_t _pauseCount = 0;
};

} // namespace Morwick::WebSocket
