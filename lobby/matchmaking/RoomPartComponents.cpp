/*
 * Registers the component types of the room parts and chats with the engine's factory under their
 * class names, so that they can be made by name.
 */
#include "lobby/matchmaking/RoomPartComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/matchmaking/QeUIL_Chat_Matching.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"
#include "lobby/matchmaking/QeUIL_LobbyTeamChat.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // A name already registered is left as it is, so a repeated call of RegisterRoomPartComponents
    // changes nothing.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterRoomPartComponents()
{
    RegisterOnce<QeUIL_GameReadyPart_SinglePlay>("QeUIL_GameReadyPart_SinglePlay");
    RegisterOnce<QeUIL_GameReadyPart_TeamRoom>("QeUIL_GameReadyPart_TeamRoom");
    RegisterOnce<QeUIL_GameReady_TeamRoom_Player_Item>("QeUIL_GameReady_TeamRoom_Player_Item");
    RegisterOnce<QeUIL_LobbyTeamChat>("QeUIL_LobbyTeamChat");
    RegisterOnce<QeUIL_LobbyTeamChat_User_Item>("QeUIL_LobbyTeamChat_User_Item");
    RegisterOnce<QeUIL_Chat_Matching>("QeUIL_Chat_Matching");
}
