/*
 * Passes the engine's frame time on to subscribed handlers from a scene object that outlives scene
 * loads.
 */
#include "match/state/IngameProgress.h"

#include "engine/runtime/Time.h"

void IngameProgress::Destroy()
{
    // Existing() is asked because Instance() would make an object just to destroy it.
    if (IngameProgress* progress = Existing())
        engine::DestroyImmediate(progress->Owner());
}

engine::Subscription IngameProgress::SubscribeTick(std::function<void(float)> handler)
{
    return Instance()->UpdateObservers.Subscribe(std::move(handler));
}

void IngameProgress::Update()
{
    UpdateObservers.Invoke(static_cast<float>(engine::Time::DeltaTime()));
}

void IngameProgress::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
}
