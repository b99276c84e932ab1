/*
 * Registers the banner strip and its banner kinds with the component factory, each under its class
 * name, skipping names already present.
 */
#include "lobby/event/banner/EventBannerComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBannerViewer.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBanners.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // On a repeated call the name is found and the first registration stays.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterEventBannerComponents()
{
    // A new banner class needs its own line here before a template can name it.
    RegisterOnce<QeUIL_Lobby_EventBannerViewer>("QeUIL_Lobby_EventBannerViewer");
    RegisterOnce<QeUIL_Lobby_EventBanner_Normal>("QeUIL_Lobby_EventBanner_Normal");
    RegisterOnce<QeUIL_Lobby_EventBanner_PromotionPack>("QeUIL_Lobby_EventBanner_PromotionPack");
    RegisterOnce<QeUIL_Lobby_EventBanner_SkinPack>("QeUIL_Lobby_EventBanner_SkinPack");
    RegisterOnce<QeUIL_Lobby_EventBanner_ConfirmedPickUp>("QeUIL_Lobby_EventBanner_ConfirmedPickUp");
}
