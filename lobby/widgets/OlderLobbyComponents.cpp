/*
 * Ties each widget class to the name under which the component factory knows it. A single template
 * does the check and the registration, so repeated calls leave earlier entries alone.
 */
#include "lobby/widgets/OlderLobbyComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/shop/PriceLabel.h"
#include "lobby/widgets/GorrinsPoint_Touch.h"
#include "lobby/widgets/LobbyGoodsCard.h"
#include "lobby/widgets/LobbyGoodsCardGroup.h"
#include "lobby/widgets/Lobby_Animation_Manager.h"
#include "lobby/widgets/Lobby_Fade.h"
#include "lobby/widgets/Lobby_Indicator.h"
#include "lobby/widgets/Lobby_Loading.h"
#include "lobby/widgets/Lobby_SkinName_Anim.h"
#include "lobby/widgets/Lobby_Tab_Control.h"
#include "lobby/widgets/PassOpeningDigit.h"
#include "lobby/widgets/PassOpeningEffect.h"

namespace
{
// The first registration of a name wins: if the name is already taken, by an earlier call or by
// other code, T is not registered.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterOlderLobbyComponents()
{
    // The names are plain strings that do not follow the type, so renaming a class does not change
    // its key. A new widget needs its own line here.
    RegisterOnce<Lobby_Fade>("Lobby_Fade");
    RegisterOnce<Lobby_Loading>("Lobby_Loading");
    RegisterOnce<Lobby_Animation_Manager>("Lobby_Animation_Manager");
    RegisterOnce<Lobby_Indicator>("Lobby_Indicator");
    RegisterOnce<Lobby_SkinName_Anim>("Lobby_SkinName_Anim");
    RegisterOnce<Lobby_Tab_Control>("Lobby_Tab_Control");
    RegisterOnce<LobbyGoodsCard>("LobbyGoodsCard");
    RegisterOnce<LobbyGoodsCardGroup>("LobbyGoodsCardGroup");
    RegisterOnce<GorrinsPoint_Touch>("GorrinsPoint_Touch");
    RegisterOnce<PassOpeningEffect>("PassOpeningEffect");
    RegisterOnce<PassOpeningDigit>("PassOpeningDigit");
    RegisterOnce<PriceLabel>("PriceLabel");
}
