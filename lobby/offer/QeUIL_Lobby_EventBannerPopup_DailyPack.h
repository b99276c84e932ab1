#pragma once

#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_Base.h"

// The one page of the three daily packs (queued as DAILY_PACK_C): each pack's price under
// "Desc_A", "Desc_B" and "Desc_C" and the queued pack's countdown; its button leads to the shop's
// recommended part and moves the queue on.
class QeUIL_Lobby_EventBannerPopup_DailyPack : public QeUIL_Lobby_EventBannerPopup_Base
{
public:
    void SetData(const PopupInfo& info) override;
    void OnClick_Btn_Buy() override;

    void UpdatePrice();

protected:
    void Awake() override;
};
