#pragma once

// Makes the lobby banner strip's component kinds nameable in templates: the strip
// "QeUIL_Lobby_EventBannerViewer" and its banners "QeUIL_Lobby_EventBanner_Normal",
// "QeUIL_Lobby_EventBanner_PromotionPack", "QeUIL_Lobby_EventBanner_SkinPack" and
// "QeUIL_Lobby_EventBanner_ConfirmedPickUp". Safe to call again.
void RegisterEventBannerComponents();
