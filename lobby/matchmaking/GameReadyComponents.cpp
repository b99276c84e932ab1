/*
 * Puts the component types of the game-ready and training-room layouts into the component factory
 * by name, then lets the two screens register themselves.
 */
#include "lobby/matchmaking/GameReadyComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_MultiPlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting_Popups.h"
#include "lobby/matchmaking/QeUIL_GameReady_Booster.h"
#include "lobby/matchmaking/QeUIL_GameReady_Perk.h"
#include "lobby/matchmaking/QeUIL_TrainingRoom.h"

namespace
{
// Tests the name alone, not the type: a name already in the factory is left as it is, which lets
// the whole list run a second time without registering anything twice.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterGameReadyComponents()
{
    // Each string repeats its class name by hand. The compiler does not compare the two, so
    // renaming a class leaves the old string in place, and the type stays registered under it.
    RegisterOnce<QeUIL_GameReady>("QeUIL_GameReady");
    RegisterOnce<QeUIL_GameReadyPart_MultiPlay>("QeUIL_GameReadyPart_MultiPlay");
    RegisterOnce<QeUIL_GameReadyPart_SinglePlay>("QeUIL_GameReadyPart_SinglePlay");
    RegisterOnce<QeUIL_GameReadyPart_TeamRoom>("QeUIL_GameReadyPart_TeamRoom");
    RegisterOnce<QeUIL_GameReadySetting>("QeUIL_GameReadySetting");
    RegisterOnce<QeUIL_GameReady_Booster>("QeUIL_GameReady_Booster");
    RegisterOnce<QeUIL_GameReady_SupplyBox>("QeUIL_GameReady_SupplyBox");
    RegisterOnce<QeUIL_GameReady_Booster_Item>("QeUIL_GameReady_Booster_Item");
    RegisterOnce<QeUIL_GameReady_Perk>("QeUIL_GameReady_Perk");
    RegisterOnce<QeUIL_GameReady_Potential>("QeUIL_GameReady_Potential");
    RegisterOnce<QeUIL_GameReady_Help_Popup>("QeUIL_GameReady_Help_Popup");
    RegisterOnce<QeUIL_GameReadySetting_Perk_Popup>("QeUIL_GameReadySetting_Perk_Popup");
    RegisterOnce<QeUIL_GameReadySetting_Perk_Item>("QeUIL_GameReadySetting_Perk_Item");
    RegisterOnce<QeUIL_GameReadySetting_Potential_Popup>("QeUIL_GameReadySetting_Potential_Popup");
    RegisterOnce<QeUIL_GameReadySetting_Potential_Item>("QeUIL_GameReadySetting_Potential_Item");
    RegisterOnce<Lobby_WaitRoom_PotentialToolTip>("Lobby_WaitRoom_PotentialToolTip");
    RegisterOnce<QeUIL_TrainingRoom>("QeUIL_TrainingRoom");
    // These two calls do not go through RegisterOnce, so they run each time this function is
    // called.
    QeUIL_GameReady::Register();
    QeUIL_TrainingRoom::Register();
}
