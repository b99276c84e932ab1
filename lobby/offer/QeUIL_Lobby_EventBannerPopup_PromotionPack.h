#pragma once

#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_Base.h"
#include "net/api/ProductApi.h"

// The league-up pack page: picture, name, description, worth, the elephant pack's extra goods
// line, the promotion's countdown and the sale price; its button buys the pack through the
// purchase manager with the currency check, and a completed purchase moves the queue on and has the
// lobby rebuild its banner strip.
class QeUIL_Lobby_EventBannerPopup_PromotionPack : public QeUIL_Lobby_EventBannerPopup_Base
{
public:
    void SetData(const PopupInfo& info) override;
    void OnClick_Btn_Buy() override;

    void UpdateDesc();
    void UpdatePrice();
    void Purchased(const std::shared_ptr<ProductApi::PurchaseResult>& result);

protected:
    void Awake() override;
};
