#pragma once

#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_Base.h"

// The skin pack page: picture, name, worth, the skin's pictures, the countdown and the price; its
// button leads to the shop's recommended part and moves the queue on (which then ends it).
class QeUIL_Lobby_EventBannerPopup_SkinPack : public QeUIL_Lobby_EventBannerPopup_Base
{
public:
    void SetData(const PopupInfo& info) override;
    void OnClick_Btn_Buy() override;

    void UpdateSkinTexture();

protected:
    void Awake() override;
};
