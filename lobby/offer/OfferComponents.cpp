/*
 * Makes the offer queue and its four page kinds creatable by name. Templates name components by
 * these strings, so changing one here breaks the templates that use it.
 */
#include "lobby/offer/OfferComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopupViewer.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_DailyPack.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_FirstInApp.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_PromotionPack.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_SkinPack.h"

namespace
{
// The check makes repeated calls harmless. Nothing ties T to the name, so a mismatched pair would
// compile and create the wrong class.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterOfferComponents()
{
    RegisterOnce<QeUIL_Lobby_EventBannerPopupViewer>("QeUIL_Lobby_EventBannerPopupViewer");
    RegisterOnce<QeUIL_Lobby_EventBannerPopup_PromotionPack>("QeUIL_Lobby_EventBannerPopup_PromotionPack");
    RegisterOnce<QeUIL_Lobby_EventBannerPopup_SkinPack>("QeUIL_Lobby_EventBannerPopup_SkinPack");
    RegisterOnce<QeUIL_Lobby_EventBannerPopup_DailyPack>("QeUIL_Lobby_EventBannerPopup_DailyPack");
    RegisterOnce<QeUIL_Lobby_EventBannerPopup_FirstInApp>("QeUIL_Lobby_EventBannerPopup_FirstInApp");
}
