#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_PromotionPack.h"

#include "data/tables/QeProductConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "model/records/Product.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "ui/screens/QeUIManager.h"

void QeUIL_Lobby_EventBannerPopup_PromotionPack::Awake()
{
    WireBuyButton("EVENT_BANNER_BTN_01");
    if (engine::SceneObject* goods = Owner()->FindDescendant("Label_GoodsDesc"))
    {
        auto* label = goods->GetComponent<engine::ui::UILabel>();
        if (label == nullptr)
            label = goods->GetComponentInChildren<engine::ui::UILabel>(true);
        SetText(label, LocalizationDB::Dynamic("Lobby_LUI/Shop_Banner_Promotion_Add/ElephantPack"));
    }
}

void QeUIL_Lobby_EventBannerPopup_PromotionPack::SetData(const PopupInfo& info)
{
    QeUIL_Lobby_EventBannerPopup_Base::SetData(info);
    const BannerEntry entry = FindBannerEntry(OfferName());
    SetPicture(Texture("Texture_Banner"), entry.popupTexture);
    SetText(Label("Label_Title"), entry.name);
    UpdateDesc();
    SetText(Label("Label_Value"), entry.worth);
    if (engine::SceneObject* goods = Owner()->FindDescendant("Label_GoodsDesc"))
        goods->SetActive(OfferName() == ProductName::LEAGUE_UP_ELEPHANT);
    UpdateDate(TimeLabel("Label_Date"), OfferProduct());
    UpdatePrice();
}

void QeUIL_Lobby_EventBannerPopup_PromotionPack::UpdateDesc()
{
    const char* key = nullptr;
    switch (OfferName())
    {
    case ProductName::LEAGUE_UP_HORSE:
        key = "Lobby_LUI/Shop_Banner_Desc/HorsePack";
        break;
    case ProductName::LEAGUE_UP_BUFFALO:
        key = "Lobby_LUI/Shop_Banner_Desc/BuffaloPack";
        break;
    case ProductName::LEAGUE_UP_ELEPHANT:
        key = "Lobby_LUI/Shop_Banner_Desc/ElephantPack";
        break;
    case ProductName::LEAGUE_UP_FOX:
    case ProductName::LEAGUE_UP_WOLF:
    case ProductName::LEAGUE_UP_LION:
    case ProductName::LEAGUE_UP_BEAR:
    case ProductName::LEAGUE_UP_DRAGON:
        key = "EVENT_BANNER_DESC_01";
        break;
    default:
        // Any other pack keeps the description it has.
        return;
    }
    SetText(Label("Label_Desc"), LocalizationDB::Dynamic(key));
}

void QeUIL_Lobby_EventBannerPopup_PromotionPack::UpdatePrice()
{
    const Varnholt::Model::Product* product = OfferProduct();
    if (product == nullptr)
    {
        SetText(Label("Label_Price"), {});
        return;
    }
    const Varnholt::Model::Promotion* promotion = QeProductManager::Instance().GetPromotion(product->productId);
    const int32_t salePrice =
        promotion != nullptr ? promotion->getSalePrice(*product) : static_cast<int32_t>(product->price);
    SetText(Label("Label_Price"), DisplayPrice(*product, salePrice));
}

void QeUIL_Lobby_EventBannerPopup_PromotionPack::OnClick_Btn_Buy()
{
    const Varnholt::Model::Product* product = OfferProduct();
    if (product == nullptr)
        return;
    const engine::Ref<QeUIL_Lobby_EventBannerPopup_PromotionPack> self(this);
    QePurchaseManager::Instance().Purchase(
        product,
        [self](const std::shared_ptr<ProductApi::PurchaseResult>& result)
        {
            if (auto* page = self.Get())
                page->Purchased(result);
        },
        true);
}

void QeUIL_Lobby_EventBannerPopup_PromotionPack::Purchased(const std::shared_ptr<ProductApi::PurchaseResult>&)
{
    MoveQueueOn();
    if (QeUIL_Lobby* lobby = QeUIManager::Instance().p_lobbyUI<QeUIL_Lobby>())
        lobby->UpdateEventBanner();
}
