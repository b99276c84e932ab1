/*
 * Registers the room's component types with the component factory under their class names, then
 * lets the waiting screen register itself.
 */
#include "lobby/room/RoomComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingParts.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Character_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Skin_Item.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "lobby/room/QeUIL_InviteFriend_Popup.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // A name the factory already holds is skipped, so calling RegisterRoomComponents again repeats
    // none of these registrations.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterRoomComponents()
{
    // The string is the key the factory holds the type under. The compiler does not compare it
    // with the template argument, so renaming a class means changing both.
    RegisterOnce<QeUIL_GameWaiting>("QeUIL_GameWaiting");
    RegisterOnce<QeUIL_GameWaitingPart_Normal>("QeUIL_GameWaitingPart_Normal");
    RegisterOnce<QeUIL_GameWaitingPart_Team>("QeUIL_GameWaitingPart_Team");
    RegisterOnce<QeUIL_GameWaitingPart_TeamRoom>("QeUIL_GameWaitingPart_TeamRoom");
    RegisterOnce<QeUIL_GameWaiting_Item>("QeUIL_GameWaiting_Item");
    RegisterOnce<QeUIL_GameWaiting_TeamRoom_Player_Item>("QeUIL_GameWaiting_TeamRoom_Player_Item");
    RegisterOnce<QeUIL_GameWaiting_TeamRoom_Character_Item>("QeUIL_GameWaiting_TeamRoom_Character_Item");
    RegisterOnce<QeUIL_GameWaiting_TeamRoom_Skin_Item>("QeUIL_GameWaiting_TeamRoom_Skin_Item");
    RegisterOnce<QeUIL_Chat>("QeUIL_Chat");
    RegisterOnce<QeUIL_Chat_Item>("QeUIL_Chat_Item");
    RegisterOnce<QeUIL_InviteFriend_Popup>("QeUIL_InviteFriend_Popup");
    // The key is spelled as the class is, "Frined" included.
    RegisterOnce<QeUIL_InviteFrined_Item>("QeUIL_InviteFrined_Item");
    // Runs on each call, outside the Contains check that guards the component types.
    QeUIL_GameWaiting::Register();
}
