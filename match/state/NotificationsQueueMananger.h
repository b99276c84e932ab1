#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <deque>
#include <string>

// The hold queue of death and win notifications: in the match scene an entry waits while a search
// runs or while a fight runs that must not be cut short; otherwise it is delivered at once, by
// name on its target object (nothing when no component declares the name). Main thread only.
class NotificationsQueueMananger : public SingletonSceneObject<NotificationsQueueMananger>
{
public:
    struct Entry
    {
        engine::Ref<engine::SceneObject> target;
        std::string handlerName;
        engine::CallArg payload;
    };

    void EnqueueNoti(Entry entry);
    // Entries are held.
    [[nodiscard]] bool IsRemainQue() const { return !_queue.empty(); }
    [[nodiscard]] size_t HeldCount() const { return _queue.size(); }
    // Replays the held entries, one per fixed step, unless a replay runs; an error in one entry is
    // logged and ends that replay.
    void ExecuteNotification();
    // Whether an entry would be held now.
    [[nodiscard]] static bool IsHolding();

private:
    engine::Routine Replay();
    static void Deliver(const Entry& entry);

    std::deque<Entry> _queue;
    engine::Routine _replay;
};
