#pragma once

#include "engine/runtime/SceneObject.h"
#include "match/hud/Ingame_Panel.h"

#include <type_traits>

// Adds T to a test's screen object. A match panel gets an object of its own, named after it,
// under `screen`: closing a panel hides its object, which must not hide the panels beside it.
// Other components go on `screen` itself.
template <class T> T* AddPanel(engine::SceneObject* screen)
{
    if constexpr (std::is_base_of_v<Ingame_PanelBase, T>)
        return engine::SceneObject::Create(engine::TypeNameOf<T>(), screen)->template AddComponent<T>();
    else
        return screen->AddComponent<T>();
}
