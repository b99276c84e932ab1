/*
 * Shows a record's message, price and currency icon, then decides at OK between the inherited
 * text-input path and an offer to go to the shop. _ShowMessage stores the record in _info, and
 * _OnClick_OK reads its method and price back, so OK does nothing until a purchase record has been
 * shown. Affordability comes from one function shared by every box of this kind, which
 * SetCurrencyCheck replaces.
 */
#include "ui/screens/QeUIG_MessageBox_Input_Purchase.h"

#include "core/QeLogger.h"
#include "data/lookups/PurchaseMethodLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

namespace
{

// The flag sits beside the function so that replacing the check also resets the flag: after a
// later removal, the missing check is logged once more.
struct InstalledCheck
{
    QeUIG_MessageBox_Input_Purchase::CurrencyCheck check;
    bool missingLogged = false;
};

// The function-local static is built on first use, so SetCurrencyCheck may be called during
// another unit's static initialisation.
InstalledCheck& Check()
{
    static InstalledCheck installed;
    return installed;
}

bool IsEnoughCurrency(Varnholt::Model::PurchaseMethod method, float amount)
{
    InstalledCheck& installed = Check();
    if (installed.check)
        return installed.check(method, amount);
    // Each OK press may come through here, so the flag keeps repeated presses from filling the
    // log.
    if (!installed.missingLogged)
    {
        installed.missingLogged = true;
        QeLogger::LogError("[MessageBox_Input_Purchase] no currency check installed: nothing is affordable");
    }
    return false;
}

} // namespace

void QeUIG_MessageBox_Input_Purchase::SetCurrencyCheck(CurrencyCheck check)
{
    Check() = InstalledCheck{std::move(check)};
}

// This replaces the parent wiring instead of extending it, so FindInput has to be called here for
// the text input to work.
void QeUIG_MessageBox_Input_Purchase::_Awake()
{
    // The plain box's wiring would look for a title and a Cancel button this layout lacks.
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Message", _lblMessage);
    (void)QeOverlayChildren::Find(root, "MessagePivot", _tb);
    (void)QeOverlayChildren::Find(root, "Button", _grid);
    WireButton(root, "BTN_OK", [this] { _OnClick_OK(); });
    _goOK = QeObjectFinder::FindChild(root, "BTN_OK");
    if (_goOK)
        (void)QeOverlayChildren::Find(_goOK.Get(), "Sprite_Icon", _okBtnPriceIconSprite);
    WireButton(root, "BTN_Close", [this] { OnClick_Btn_Close(); });
    // A press on the backdrop takes the same path as the close button.
    WireButton(root, "BlackBG", [this] { OnClick_Btn_Close(); });
    _goClose = QeObjectFinder::FindChild(root, "BTN_Close");
    FindInput();
}

void QeUIG_MessageBox_Input_Purchase::_ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info)
{
    // The cast gives null for a null record as well as for another record type; returning here
    // leaves the earlier _info and the widgets untouched.
    auto purchase = std::dynamic_pointer_cast<QeMessageBoxInfo_Input_Purchase>(info);
    if (purchase == nullptr)
        return;
    _info = purchase;
    if (_lblMessage)
        _lblMessage->SetText(purchase->message);
    if (_okBtnPriceIconSprite)
        _okBtnPriceIconSprite->SetSpriteName(
            PurcharseMethodExtension::GetSpriteName(purchase->purchaseMethod));
    SetButtonLabel(_goOK.Get(), std::to_string(purchase->price));
    ResetInput(*purchase);
}

void QeUIG_MessageBox_Input_Purchase::_OnClick_OK()
{
    if (_info == nullptr)
        return;
    // The check runs at each press, so a balance that changes while the box is open counts. The
    // name check belongs to the parent's OK and is reached only when the price can be paid.
    if (IsEnoughCurrency(_info->purchaseMethod, static_cast<float>(_info->price)))
    {
        QeUIG_MessageBox_Input::_OnClick_OK();
        return;
    }
    // The method is copied before Close() so that the alert below does not depend on the record
    // still being there.
    const Varnholt::Model::PurchaseMethod method = _info->purchaseMethod;
    Close();
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    box->ShowCustomMessage(
        PurcharseMethodLookups::GetAlertText(method), LocalizationDB::Dynamic("알림"),
        LocalizationDB::Dynamic("구매하기"), LocalizationDB::Dynamic("취소"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            // Any answer other than OK leaves the player on the current screen. The handler
            // captures nothing, so it does not matter whether this box still exists when the
            // answer comes.
            if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
        });
}
