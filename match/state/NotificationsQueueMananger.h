#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstddef>
#include <deque>
#include <string>

// The hold queue of the death and win notifications. In the match scene a notification waits
// while the match is Searching, and while it is in Battle with a fight view that must not be cut
// short (a surprise attack, or strikes playing); anywhere else it is delivered at once. Held
// notifications wait for ExecuteNotification, which the end of a search result, the end of a
// fight, a cancelled search and the request-failure handler call; nothing replays them by itself.
// Delivery calls the handler by name on the target object, and a name no component declares is
// dropped. Main thread only.
class NotificationsQueueMananger : public SingletonSceneObject<NotificationsQueueMananger>
{
public:
    // One notification, made as {target, method, param}: the handler `method` (first letter
    // upper-cased) to call on `target` with the deserialised payload `param`.
    struct Model
    {
        engine::Ref<engine::SceneObject> target;
        std::string method;
        engine::CallArg param;
    };

    // Holds the notification or delivers it at once (a throwing handler's error reaches the
    // caller).
    void EnqueueNoti(Model model);
    // Starts the replay unless one runs: the oldest held notification at once, then one per fixed
    // step until none is left. A delivery that fails is logged and the replay goes on.
    void ExecuteNotification();
    // Notifications are held.
    [[nodiscard]] bool IsRemainQue() const { return !notiQue.empty(); }
    [[nodiscard]] size_t HeldCount() const { return notiQue.size(); }
    // A replay runs.
    [[nodiscard]] bool p_isRunningDeque() const { return isRunningDeque && _replay.IsRunning(); }
    // Whether a notification arriving now would be held.
    [[nodiscard]] static bool IsHolding();

private:
    engine::Routine Replay();
    static void Deliver(const Model& model);

    std::deque<Model> notiQue;
    bool isRunningDeque = false;
    engine::Routine _replay;
};
