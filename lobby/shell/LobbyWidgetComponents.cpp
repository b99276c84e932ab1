/*
 * Registers the lobby's widget types with the component factory, each under its class name. Every
 * registration goes through RegisterOnce, which asks the factory first, so a repeated call finds
 * the names present and registers nothing again.
 */
#include "lobby/shell/LobbyWidgetComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/shell/LobbyBackShadeAnchors.h"
#include "lobby/shell/LobbyDailyMissionEntry.h"
#include "lobby/shell/LobbyDailyMissions.h"
#include "lobby/shell/LobbyGiudeButton.h"
#include "lobby/shell/LobbyUserGameTip.h"
#include "lobby/shell/LobbyVoteAlertIcon.h"
#include "lobby/shell/QeUIL_BackgroundViewerItem.h"
#include "lobby/shell/QeUIL_BuffUI.h"
#include "lobby/shell/QeUIL_BuffUI_Item.h"
#include "lobby/shell/QeUIL_SocialButton.h"
#include "lobby/shell/QeUIL_Tab.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // The check goes by name alone: a name the factory already holds keeps its registration,
    // whatever T is.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterLobbyWidgetComponents()
{
    // The name is a plain string of its own, so renaming a class does not change the name it is
    // registered under.
    RegisterOnce<QeUIL_Tab>("QeUIL_Tab");
    RegisterOnce<QeUIL_BuffUI>("QeUIL_BuffUI");
    RegisterOnce<QeUIL_BuffUI_Item>("QeUIL_BuffUI_Item");
    RegisterOnce<QeUIL_SocialButton>("QeUIL_SocialButton");
    RegisterOnce<LobbyUserGameTip>("LobbyUserGameTip");
    RegisterOnce<LobbyVoteAlertIcon>("LobbyVoteAlertIcon");
    RegisterOnce<LobbyDailyMissions>("LobbyDailyMissions");
    RegisterOnce<LobbyDailyMissionEntry>("LobbyDailyMissionEntry");
    RegisterOnce<LobbyGiudeButton>("LobbyGiudeButton");
    RegisterOnce<LobbyBackShadeAnchors>("LobbyBackShadeAnchors");
    RegisterOnce<QeUIL_BackgroundViewerItem>("QeUIL_BackgroundViewerItem");
}
