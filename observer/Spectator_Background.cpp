/*
 * Lets other code reach the background component through a static reference that Awake sets and
 * OnDestroy clears.
 */
#include "observer/Spectator_Background.h"

#include "engine/runtime/Ref.h"

namespace
{
engine::Ref<Spectator_Background>& Current()
{
    static engine::Ref<Spectator_Background> current;
    return current;
}
} // namespace

Spectator_Background* Spectator_Background::Instance()
{
    return Current().Get();
}

void Spectator_Background::Awake()
{
    Current() = engine::Ref<Spectator_Background>(this);
}

void Spectator_Background::OnDestroy()
{
    // If a second background has already woken, the reference is its own, and the older one's
    // destruction must not clear it.
    if (Current().Get() == this)
        Current() = engine::Ref<Spectator_Background>();
}
