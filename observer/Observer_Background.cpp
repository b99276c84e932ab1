/*
 * Keeps the current background in one shared reference, which Awake sets and OnDestroy clears.
 */
#include "observer/Observer_Background.h"

#include "engine/runtime/Ref.h"

namespace
{
engine::Ref<Observer_Background>& Current()
{
    static engine::Ref<Observer_Background> current;
    return current;
}
} // namespace

Observer_Background* Observer_Background::Instance()
{
    return Current().Get();
}

void Observer_Background::Awake()
{
    Current() = engine::Ref<Observer_Background>(this);
}

void Observer_Background::OnDestroy()
{
    // An older background destroyed after a newer one woke must not clear the newer one's entry.
    if (Current().Get() == this)
        Current() = engine::Ref<Observer_Background>();
}
