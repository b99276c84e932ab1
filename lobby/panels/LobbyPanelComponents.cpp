/*
 * Registers the panel component types with the engine's factory under the names templates use.
 */
#include "lobby/panels/LobbyPanelComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/panels/CharacterPackItem.h"
#include "lobby/panels/ContainerSubView.h"
#include "lobby/panels/ContainerTabItem.h"
#include "lobby/shell/BigPopupControl.h"

namespace
{
// The factory is asked first, so a name already taken keeps its registration and a repeated call
// changes nothing.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterLobbyPanelComponents()
{
    RegisterOnce<BigPopupControl>("BigPopupControl");
    RegisterOnce<ContainerSubView>("ContainerSubView");
    RegisterOnce<ContainerTabItem>("ContainerTabItem");
    RegisterOnce<CharacterPackItem>("CharacterPackItem");
}
