#include "lobby/decoration/DecorationComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"

void RegisterDecorationComponents()
{
    if (!engine::ComponentFactory::Contains("QeUIL_LobbyBackground"))
        (void)engine::ComponentFactory::Register<QeUIL_LobbyBackground>("QeUIL_LobbyBackground");
}
