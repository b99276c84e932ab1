#pragma once

#include "model/records/PurchaseMethod.h"
#include "ui/screens/QeUIG_MessageBox_Input.h"

#include <functional>

// A text-input record with the price asked for it.
struct QeMessageBoxInfo_Input_Purchase : QeMessageBoxInfo_Input
{
    Varnholt::Model::PurchaseMethod purchaseMethod = Varnholt::Model::PurchaseMethod::NONE;
    int price = 0;
};

// The priced text-input box: a message, a text input and an OK button that shows the price and
// the currency's icon ("Sprite_Icon" below "BTN_OK"); no title and no Cancel button. OK with
// enough of the currency behaves as the text-input box's OK; with too little, the box closes and
// the plain box offers the shop's store tab. The box only asks: the caller's callback buys.
// Only records of QeMessageBoxInfo_Input_Purchase are shown.
class QeUIG_MessageBox_Input_Purchase : public QeUIG_MessageBox_Input
{
public:
    // Whether the signed-in player holds at least that much of the currency, asked at each OK. The
    // account state installs its own (QePlayerInfo::IsEnoughCurrency); null removes it. Without one
    // nothing is affordable, as when nobody is signed in (logged once).
    using CurrencyCheck = std::function<bool(Varnholt::Model::PurchaseMethod method, float amount)>;
    static void SetCurrencyCheck(CurrencyCheck check);

    void _OnClick_OK() override;

protected:
    void _Awake() override;
    void _ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info) override;

    engine::Ref<engine::ui::UISprite> _okBtnPriceIconSprite;
    std::shared_ptr<QeMessageBoxInfo_Input_Purchase> _info;
};
