#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_DailyPack.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIManager.h"

#include <array>
#include <string>
#include <utility>

namespace
{

constexpr std::array<std::pair<ProductName, const char*>, 3> kPacks{
    {{ProductName::DAILY_PACK_A, "A"}, {ProductName::DAILY_PACK_B, "B"}, {ProductName::DAILY_PACK_C, "C"}}};

} // namespace

void QeUIL_Lobby_EventBannerPopup_DailyPack::Awake()
{
    SetText(Label("Label_Title"), LocalizationDB::Dynamic("Lobby_LUI/Dimmed_Popup_Title/DailyPack"));
    SetText(Label("Label_Desc"), LocalizationDB::Dynamic("Lobby_LUI/Dimmed_Popup_Desc/DailyPack"));
    SetText(Label("Label_Value"), LocalizationDB::Dynamic("가치"));
    for (const auto& [name, letter] : kPacks)
        if (engine::SceneObject* desc = Owner()->FindDescendant(std::string("Desc_") + letter))
            if (engine::SceneObject* title = desc->FindDescendant("Label_Title"))
                SetText(title->GetComponent<engine::ui::UILabel>(),
                        LocalizationDB::Dynamic(std::string("Lobby_LUI/Shop_Banner_Title/DailyPack_") + letter));
    WireBuyButton("Lobby_LUI/Dimmed_Popup_BTN/DailyPack");
}

void QeUIL_Lobby_EventBannerPopup_DailyPack::SetData(const PopupInfo& info)
{
    QeUIL_Lobby_EventBannerPopup_Base::SetData(info);
    UpdatePrice();
    UpdateDate(TimeLabel("Label_Time"), OfferProduct());
}

void QeUIL_Lobby_EventBannerPopup_DailyPack::UpdatePrice()
{
    for (const auto& [name, letter] : kPacks)
    {
        engine::SceneObject* desc = Owner()->FindDescendant(std::string("Desc_") + letter);
        engine::SceneObject* priceObject = desc != nullptr ? desc->FindDescendant("Label_Price") : nullptr;
        engine::ui::UILabel* price = priceObject != nullptr ? priceObject->GetComponent<engine::ui::UILabel>() : nullptr;
        const Varnholt::Model::Product* product =
            GameDB::product ? GameDB::product->Find(QeProductConfig::GetProductId(name)) : nullptr;
        if (product == nullptr)
        {
            QeLogger::Log("[QeUIL_Lobby_EventBannerPopup_DailyPack.SetData] Not Product : {0}",
                          engine::Enum<ProductName>::Name(name));
            SetText(price, {});
            continue;
        }
        SetText(price, DisplayPrice(*product, 0));
    }
}

void QeUIL_Lobby_EventBannerPopup_DailyPack::OnClick_Btn_Buy()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend);
    MoveQueueOn();
}
