#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_Base.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopupViewer.h"
#include "lobby/shop/QeBannerConfig.h"
#include "model/records/IStorePrice.h"
#include "model/records/Product.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

#include <string>
#include <utility>

namespace
{

QeUIL_Lobby_EventBannerPopup_Base::BannerEntrySource& Source()
{
    static QeUIL_Lobby_EventBannerPopup_Base::BannerEntrySource source;
    return source;
}

} // namespace

void QeUIL_Lobby_EventBannerPopup_Base::InstallBannerEntrySource(BannerEntrySource source)
{
    Source() = std::move(source);
}

QeUIL_Lobby_EventBannerPopup_Base::BannerEntry QeUIL_Lobby_EventBannerPopup_Base::FindBannerEntry(ProductName productName)
{
    if (const BannerEntrySource& source = Source())
        return source(productName);
    // The banner configuration, whose unknown names fall back to its default look.
    const QeBannerConfig config = QeBannerConfig::Find(productName);
    BannerEntry entry;
    entry.sortOrder = config.GetOrderNum();
    entry.name = config.GetName();
    entry.worth = config.GetLabel(QeE_BannerLabelType::WORTH);
    entry.popupTexture = config.GetLobbyPopupBannerTexture();
    if (QeProductConfig::IsActuationSkinProduct(productName))
    {
        entry.skinTexture = config.GetSkinTexture();
        entry.skinThumTexture = config.GetSkinThumTexture();
    }
    return entry;
}

void QeUIL_Lobby_EventBannerPopup_Base::SetData(const PopupInfo& info)
{
    _popupInfo = info;
    auto& shown = QePlayerInfo::Instance().p_needShowEventBannerPopup;
    if (auto found = shown.find(info.productName); found != shown.end())
        found->second = false;
}

void QeUIL_Lobby_EventBannerPopup_Base::SetViewer(QeUIL_Lobby_EventBannerPopupViewer* viewer)
{
    _viewer = engine::Ref<QeUIL_Lobby_EventBannerPopupViewer>(viewer);
}

std::string QeUIL_Lobby_EventBannerPopup_Base::DisplayPrice(const Varnholt::Model::Product& product, int32_t salePrice)
{
    if (product.purchaseMethod == Varnholt::Model::PurchaseMethod::IAP)
        return IStorePrice::Current().GetLocalizedPrice(product);
    const int32_t price = salePrice != 0 ? salePrice : static_cast<int32_t>(product.price);
    return std::to_string(price);
}

ProductName QeUIL_Lobby_EventBannerPopup_Base::OfferName() const
{
    return static_cast<ProductName>(_popupInfo.productName);
}

const Varnholt::Model::Product* QeUIL_Lobby_EventBannerPopup_Base::OfferProduct() const
{
    if (!GameDB::product)
        return nullptr;
    return GameDB::product->Find(QeProductConfig::GetProductId(OfferName()));
}

void QeUIL_Lobby_EventBannerPopup_Base::MoveQueueOn()
{
    if (QeUIL_Lobby_EventBannerPopupViewer* viewer = _viewer.Get())
        viewer->Close();
}

void QeUIL_Lobby_EventBannerPopup_Base::UpdateDate(QeUIL_ExpiredTimeLabel* label,
                                                   const Varnholt::Model::Product* product)
{
    if (label == nullptr)
        return;
    const Varnholt::Model::Promotion* promotion =
        product != nullptr ? QeProductManager::Instance().GetPromotion(product->productId) : nullptr;
    if (promotion == nullptr || !promotion->endDtm)
    {
        label->Clear(true);
        return;
    }
    const engine::Ref<QeUIL_Lobby_EventBannerPopup_Base> self(this);
    label->SetTimer(*promotion->endDtm, false, true,
                    [self]
                    {
                        if (QeUIL_Lobby_EventBannerPopup_Base* page = self.Get())
                            page->MoveQueueOn();
                    });
}

void QeUIL_Lobby_EventBannerPopup_Base::WireBuyButton(const std::string& labelKey)
{
    const engine::Ref<QeUIL_Lobby_EventBannerPopup_Base> self(this);
    engine::SceneObject* button = QeUIButton::EventClick(Owner(), "Btn_Buy",
                                                         [self]
                                                         {
                                                             if (auto* page = self.Get())
                                                                 page->OnClick_Btn_Buy();
                                                         });
    if (button == nullptr)
        return;
    if (engine::SceneObject* label = button->FindDescendant("Label_Buy"))
        SetText(label->GetComponent<engine::ui::UILabel>(), LocalizationDB::Dynamic(labelKey));
}

engine::ui::UILabel* QeUIL_Lobby_EventBannerPopup_Base::Label(const std::string& name) const
{
    engine::SceneObject* object = Owner()->FindDescendant(name);
    if (object == nullptr)
    {
        QeLogger::LogError("[QeUIL_Lobby_EventBannerPopup] Not found child : " + name);
        return nullptr;
    }
    return object->GetComponent<engine::ui::UILabel>();
}

engine::ui::UITexture* QeUIL_Lobby_EventBannerPopup_Base::Texture(const std::string& name) const
{
    engine::SceneObject* object = Owner()->FindDescendant(name);
    return object != nullptr ? object->GetComponent<engine::ui::UITexture>() : nullptr;
}

void QeUIL_Lobby_EventBannerPopup_Base::SetText(engine::ui::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->SetText(text);
}

void QeUIL_Lobby_EventBannerPopup_Base::SetPicture(engine::ui::UITexture* texture,
                                                   const std::shared_ptr<const engine::TextureAsset>& picture)
{
    if (texture != nullptr && picture)
        texture->SetMainTexture(picture);
}

QeUIL_ExpiredTimeLabel* QeUIL_Lobby_EventBannerPopup_Base::TimeLabel(const std::string& name) const
{
    engine::SceneObject* object = Owner()->FindDescendant(name);
    if (object == nullptr)
        return nullptr;
    QeUIL_ExpiredTimeLabel* label = object->GetComponent<QeUIL_ExpiredTimeLabel>();
    return label != nullptr ? label : object->AddComponent<QeUIL_ExpiredTimeLabel>();
}
