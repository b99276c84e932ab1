#pragma once

#include "core/SingletonSceneObject.h"
#include "match/state/IngameEvent.h"

// The match's per-frame tick object: made on first use (the match root's contexts are made before
// the match scene loads), kept across scene loads, destroyed with the match root.
class IngameProgress : public SingletonSceneObject<IngameProgress>
{
public:
    // Destroys the current tick object, when there is one.
    static void Destroy();

    // ---- The tick the match timers count on ----

    // Seconds of game time since the previous frame, once per frame, to the handlers in
    // subscription order. Subscriptions end with the tick object.
    IngameEvent<float> UpdateObservers;

    // Subscribes to the current tick object, making one when there is none.
    [[nodiscard]] static engine::Subscription SubscribeTick(std::function<void(float)> handler);

protected:
    void OnAwakeSingleton() override;
    void Update() override;
};
