/*
 * Fills one currency cell from the signed-in user's record and routes its corner button. SetData
 * fixes the kind and runs SetUI, which picks the icon, the corner sprite and the action kept in
 * _callback; a click runs whatever action was stored last. The number shown is the stored amount
 * plus _changedGoodsCount: UpdateGoods adds to that pending change, ShowCount keeps it, and SetUI
 * and RefreshUI set it back to zero.
 */
#include "lobby/shell/QeUIL_LobbyGlobalUI_GoodsItem.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <limits>
#include <string>

namespace
{
using GoodsType = QeUIL_LobbyGlobalUI_GoodsItem::QeE_GOODS_TYPE;

// Remembers the current screen as the return target, then opens the shop at the part.
void OpenShop(QeE_UI_PART part)
{
    QeUIManager& ui = QeUIManager::Instance();
    // The return target has to be taken while the current screen is still current, so this comes
    // before the change.
    ui.SetReservationScene();
    ui.ChangeScene(QeE_UI_SCENE::L_Shop, part);
}

// Null both when the child is missing and when it lacks the component, so the caller needs one
// test.
template <class T> T* ComponentOf(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* child = QeOverlayChildren::Child(root, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
} // namespace

int32_t QeUIL_LobbyGlobalUI_GoodsItem::Amount(const Varnholt::Model::UserAsset& asset, QeE_GOODS_TYPE type)
{
    // There is no default case: None leaves the switch and gives the 0 below. A new kind needs a
    // case here, a case in SetUI and a place in kAllGoods.
    switch (type)
    {
    case GoodsType::Gem:
        return asset.gem;
    case GoodsType::Gold:
        return asset.gold;
    case GoodsType::GorrinPoint:
        return asset.gorrinPoint;
    case GoodsType::Memory:
        return asset.experimentMemory;
    case GoodsType::Credit:
        return asset.credit;
    case GoodsType::Mileage:
        return asset.mileage;
    case GoodsType::Tournament_Point:
        return asset.tournamentPoint;
    case GoodsType::Tournament_Tiket:
        return asset.tournamentTicket;
    case GoodsType::None:
        break;
    }
    return 0;
}

void QeUIL_LobbyGlobalUI_GoodsItem::FindChildren()
{
    if (_isFound)
        return;
    _isFound = true;
    engine::SceneObject* root = Owner();
    _lblCount = ComponentOf<engine::ui::UILabel>(root, "Label_Count");
    _sprIcon = ComponentOf<engine::ui::UISprite>(root, "Sprite_Icon");
    _sprPlus = ComponentOf<engine::ui::UISprite>(root, "Sprite_Icon_Plus");
    // Wired once. OnClick_Btn_Info reads _callback at the time of the click, so a cell can change
    // its kind without new wiring.
    _goBtnPurchase = QeUIButton::EventClick(root, "Btn_Purchase", [this] { OnClick_Btn_Info(); });
}

void QeUIL_LobbyGlobalUI_GoodsItem::SetData(QeE_GOODS_TYPE type)
{
    FindChildren();
    _type = type;
    SetActive(true);
    SetUI();
}

void QeUIL_LobbyGlobalUI_GoodsItem::SetActive(bool active)
{
    Owner()->SetActive(active);
}

void QeUIL_LobbyGlobalUI_GoodsItem::SetUI()
{
    _changedGoodsCount = 0;
    const int32_t amount = StoredAmount();
    // Builds an action for a later click and shows nothing now. The action keeps just the key's
    // pointer, so the key must outlive the cell; the calls below pass string literals.
    auto tooltip = [this](const char* key)
    {
        return [this, key]
        {
            if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
                box->ShowMessageFromGameText(key, _goBtnPurchase.Get(), E_DIRECTION::BottomLeft);
        };
    };
    // Corner sprite and action go together: Icon_+ opens a part of the shop, Icon_I shows a
    // tooltip.
    switch (_type)
    {
    case GoodsType::Gem:
        SetGoodsUI(amount, "Common_Icon_Gem", "Icon_+", [] { OpenShop(QeE_UI_PART::L_Shop_IAP); });
        break;
    case GoodsType::Gold:
        SetGoodsUI(amount, "Common_Icon_Gold", "Icon_+", [] { OpenShop(QeE_UI_PART::L_Shop_IAP); });
        break;
    case GoodsType::GorrinPoint:
        SetGoodsUI(amount, "Common_Icon_GorrinPoint", "Icon_+", [] { OpenShop(QeE_UI_PART::L_Shop_IAP); });
        break;
    case GoodsType::Memory:
        SetGoodsUI(amount, "Common_Icon_Experimental_memory", "Icon_+",
                   [] { OpenShop(QeE_UI_PART::L_Shop_Item); });
        break;
    case GoodsType::Credit:
        SetGoodsUI(amount, "Common_Icon_Credit", "Icon_I", tooltip("LOBBY_NAVI_ASSET_CREDIT_TOOLTIP"));
        break;
    case GoodsType::Mileage:
        SetGoodsUI(amount, "Common_Icon_Mileage", "Icon_I", tooltip("LOBBY_NAVI_ASSET_MILEAGE_TOOLTIP"));
        break;
    case GoodsType::Tournament_Point:
        SetGoodsUI(amount, "Tp_Icon", "Icon_I", tooltip("LOBBY_NAVI_ASSET_TP_TOOLTIP"));
        break;
    case GoodsType::Tournament_Tiket:
        SetGoodsUI(amount, "Tournament_Ticket", "Icon_+", [] { OpenShop(QeE_UI_PART::L_Shop_Item); });
        break;
    case GoodsType::None:
        break;
    }
    // Runs after the switch, since the corner sprite's name may have changed there.
    if (engine::ui::UISprite* plus = _sprPlus.Get())
        plus->MakePixelPerfect();
}

void QeUIL_LobbyGlobalUI_GoodsItem::SetGoodsUI(int32_t count, const char* icon, const char* plus,
                                               std::function<void()> call)
{
    SetCount(count);
    if (engine::ui::UISprite* sprite = _sprIcon.Get())
        sprite->SetSpriteName(icon);
    if (engine::ui::UISprite* sprite = _sprPlus.Get())
        sprite->SetSpriteName(plus);
    // Replaces the earlier action, so a reused cell does not keep the click of its former kind.
    _callback = std::move(call);
}

// Takes 64 bits because ShowCount's sum can pass 32: 2,000,000,000 stored with 500,000,000 pending
// shows 2,500,000,000.
void QeUIL_LobbyGlobalUI_GoodsItem::SetCount(int64_t count)
{
    if (engine::ui::UILabel* label = _lblCount.Get())
        label->SetText(LocalizationDB::GetNumberComma(count));
}

// Changes add up over calls: with 1,000 stored, -300 shows 700 and a further -200 shows 500, the
// pending change then being -500.
void QeUIL_LobbyGlobalUI_GoodsItem::UpdateGoods(int32_t goodsCount)
{
    if (_type == GoodsType::None)
        return;
    // Held within its 32 bits rather than wrapping on a run of large previews.
    _changedGoodsCount = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(_changedGoodsCount) + goodsCount,
                            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    ShowCount();
}

void QeUIL_LobbyGlobalUI_GoodsItem::ShowCount()
{
    if (_type == GoodsType::None)
        return;
    // Widened so that a large preview cannot wrap the shown sum.
    SetCount(static_cast<int64_t>(StoredAmount()) + _changedGoodsCount);
}

// Unlike SetUI, this leaves the icon, the corner sprite and the action alone.
void QeUIL_LobbyGlobalUI_GoodsItem::RefreshUI()
{
    if (_type == GoodsType::None)
        return;
    _changedGoodsCount = 0;
    SetCount(StoredAmount());
}

void QeUIL_LobbyGlobalUI_GoodsItem::OnClick_Btn_Info()
{
    if (_callback)
        _callback();
}

// Copies the enabled flag and nothing else. The child references and a tooltip action's captured
// this belong to the template, so a copy that took them over would write to the template's label
// and point at its button.
std::unique_ptr<engine::Component> QeUIL_LobbyGlobalUI_GoodsItem::Clone() const
{
    auto copy = std::make_unique<QeUIL_LobbyGlobalUI_GoodsItem>();
    copy->SetEnabled(Enabled());
    return copy;
}

// Read from the account at each call and not cached, so a replaced user record shows at the next
// refresh.
int32_t QeUIL_LobbyGlobalUI_GoodsItem::StoredAmount() const
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user ? Amount(*user, _type) : 0;
}
