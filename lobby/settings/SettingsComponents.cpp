#include "lobby/settings/SettingsComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/settings/QeUIL_GameRatingPopup.h"
#include "lobby/settings/QeUIL_SettingPopup.h"
#include "lobby/settings/QeUIL_Setting_Basic.h"
#include "lobby/settings/QeUIL_Setting_Game.h"
#include "lobby/settings/QeUIL_Setting_Steam.h"
#include "lobby/settings/QeUIL_Setting_SteamKeyItem.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterSettingsComponents()
{
    RegisterOnce<QeUIL_SettingPopup>("QeUIL_SettingPopup");
    RegisterOnce<QeUIL_Setting_Basic>("QeUIL_Setting_Basic");
    RegisterOnce<QeUIL_Setting_Game>("QeUIL_Setting_Game");
    RegisterOnce<QeUIL_Setting_Steam>("QeUIL_Setting_Steam");
    RegisterOnce<QeUIL_Setting_SteamKeyItem>("QeUIL_Setting_SteamKeyItem");
    RegisterOnce<QeUIL_GameRatingPopup>("QeUIL_GameRatingPopup");
}
