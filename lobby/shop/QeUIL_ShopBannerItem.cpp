/*
 * Fills a shop banner from a BannerInfo: texts and pictures come from its banner config, the
 * price, countdown and buy button from the product found by name and from that product's
 * promotion. Awake caches the widgets by child name and then calls the subclass's _Awake; SetData
 * works the other way round, with each subclass calling the base first and then adding its own
 * widgets. One object is filled again for banner after banner, so what one state switches off the
 * other has to switch on. A widget the template lacks is skipped.
 */
#include "lobby/shop/QeUIL_ShopBannerItem.h"

#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/shop/QeShopItemBuildManager.h"
#include "model/records/IStorePrice.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QeProductManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

#include <cmath>

namespace M = Varnholt::Model;

namespace
{
// Accepts a null root, so lookups can be chained without a test at each step.
engine::SceneObject* ChildOf(engine::SceneObject* root, std::string_view name)
{
    return root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
}

// The reference is empty when either the child or its component is missing; the code that fills
// the widgets tests for that.
template <class T> engine::Ref<T> ComponentOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = ChildOf(root, name);
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* live = label.Get())
        live->SetText(text);
}

// Acts on the component's whole object, and calls SetActive only when the state really changes.
void Show(engine::Component* component, bool shown)
{
    if (component != nullptr && component->Owner()->ActiveSelf() != shown)
        component->Owner()->SetActive(shown);
}

// Null stands for both cases, no product and no promotion, so callers need a single test.
const M::Promotion* PromotionOf(const std::optional<M::Product>& product)
{
    return product ? QeProductManager::Instance().GetPromotion(product->productId) : nullptr;
}
} // namespace

engine::json::Instant QeUIL_ShopBannerItem_Base::BannerInfo::GetBeginTime() const
{
    const M::Promotion* promotion = PromotionOf(product);
    // Without a promotion the earliest possible instant is given, so a check that the banner has
    // begun passes at any time.
    return promotion != nullptr ? promotion->GetBeginTime() : engine::json::Instant::min();
}

engine::json::Instant QeUIL_ShopBannerItem_Base::BannerInfo::GetExpiredTime() const
{
    const M::Promotion* promotion = PromotionOf(product);
    // Without a promotion this is the moment of the call, so two calls can differ. Code that
    // compares or sorts by it should read it once and keep the value.
    return promotion != nullptr ? promotion->GetEndTime() : engine::Services::WallClock()->UtcNow();
}

// Searches on each call and does not use the cached button, so it also works before Awake has run.
engine::SceneObject* QeUIL_ShopBannerItem_Base::p_buyButtonObject() const
{
    return ChildOf(Owner(), "Btn_Buy");
}

void QeUIL_ShopBannerItem_Base::Awake()
{
    engine::SceneObject* root = Owner();
    _bannerTexture = ComponentOf<engine::ui::UITexture>(root, "BannerTexture");
    _titleLabel = ComponentOf<engine::ui::UILabel>(root, "Label_Title");
    _promotionLabel = ComponentOf<engine::ui::UILabel>(root, "Label_Promotion");
    _descLabel = ComponentOf<engine::ui::UILabel>(root, "Label_Desc");
    if (engine::SceneObject* button = ChildOf(root, "Btn_Buy"))
    {
        _buyButton = engine::Ref<QeUIButton>(QeUIButton::AddComponent(button, ""));
        _buyBtnCollider =
            engine::Ref<engine::ui::UIBoxCollider>(button->GetComponent<engine::ui::UIBoxCollider>());
        _buttonBackgroundSprite = ComponentOf<engine::ui::UISprite>(button, "Sprite_Btn");
        // The price label and the currency icon are looked up under the button's table; without a
        // table both stay empty and the button shows no price.
        if (engine::SceneObject* table = ChildOf(button, "Table"))
        {
            _table = engine::Ref<engine::ui::UITable>(table->GetComponent<engine::ui::UITable>());
            _priceLabel = ComponentOf<engine::ui::UILabel>(table, "Label_Price");
            _assetIconSprite = ComponentOf<engine::ui::UISprite>(table, "Sprite_AssetIcon");
        }
    }
    _expiredTimeLabel = ComponentOf<QeUIL_ExpiredTimeLabel>(root, "Label_ExpiredTime");
    _valueLabel = ComponentOf<engine::ui::UILabel>(root, "Label_Value");
    // Last, so that a subclass can already use the widgets cached above.
    _Awake();
}

void QeUIL_ShopBannerItem_Base::SetData(const BannerInfo* info)
{
    if (info == nullptr)
        return;
    const ProductDB* products = GameDB::product.get();
    const M::Product* product =
        products != nullptr ? products->Find(QeProductConfig::GetProductId(info->productName)) : nullptr;
    // No widget has been touched yet, so an unknown product name leaves the base widgets showing
    // what they showed before.
    if (product == nullptr)
        return;
    const QeBannerConfig& config = info->bannerConfig;
    if (engine::ui::UITexture* picture = _bannerTexture.Get())
        picture->SetMainTexture(config.GetTexture());
    SetText(_titleLabel, config.GetLabel(QeE_BannerLabelType::TITLE));
    SetText(_promotionLabel, config.GetLabel(QeE_BannerLabelType::PROMOTION));
    SetText(_descLabel, config.GetLabel(QeE_BannerLabelType::DESCRIPTION));
    const std::string worth = config.GetLabel(QeE_BannerLabelType::WORTH);
    SetText(_valueLabel, worth);
    // Set in both directions: an empty worth text hides the label, and the next banner with a text
    // brings it back.
    Show(_valueLabel.Get(), !worth.empty());

    const M::Promotion* promotion = QeProductManager::Instance().GetPromotion(product->productId);
    if (QeUIL_ExpiredTimeLabel* countdown = _expiredTimeLabel.Get())
    {
        // A promotion without an end date counts as no countdown. The test also guards the line
        // below, which reads the end date without checking it.
        const bool counts = promotion != nullptr && promotion->endDtm.has_value();
        Show(countdown, counts);
        if (counts)
            countdown->SetTimer(*promotion->endDtm, false, false);
    }

    engine::ui::UISprite* background = _buttonBackgroundSprite.Get();
    engine::ui::UIBoxCollider* collider = _buyBtnCollider.Get();
    if (info->isPurchased)
    {
        // The label will hold words instead of an amount, so the currency icon has no place beside
        // it.
        Show(_assetIconSprite.Get(), false);
        if (background != nullptr)
            background->SetGrey(true);
        // A bought daily pack keeps its button: the click answers with the sold-out box. Any other
        // pack cannot be bought again. One object shows every banner of its kind, so a collider
        // switched off here stays off until a banner on sale switches it on.
        if (QeProductConfig::IsDailyPackage(info->productName))
            SetText(_priceLabel, LocalizationDB::Dynamic("SHOP_RECOMMEND_SOLDOUT_BTN_01"));
        else
        {
            SetText(_priceLabel, LocalizationDB::Dynamic("구매완료"));
            if (collider != nullptr)
                collider->SetEnabled(false);
        }
    }
    else
    {
        // The promotion's sale price wins; otherwise the list price is rounded down to a whole
        // number, so 1200.9 would show as 1200. Only the gold and gem cases use this value.
        const int64_t price = promotion != nullptr ? promotion->getSalePrice(*product)
                                                   : static_cast<int64_t>(std::floor(product->price));
        switch (product->purchaseMethod)
        {
        case M::PurchaseMethod::IAP:
            // A store purchase shows the price text the store gives for the product, which needs
            // no currency icon.
            SetText(_priceLabel, IStorePrice::Current().GetLocalizedPrice(*product));
            Show(_assetIconSprite.Get(), false);
            break;
        case M::PurchaseMethod::GOLD:
        case M::PurchaseMethod::GEM:
            SetText(_priceLabel, std::to_string(price));
            if (engine::ui::UISprite* icon = _assetIconSprite.Get())
            {
                // The icon follows the purchase method, so it is set again each time: the same
                // object may have shown the other currency before.
                icon->SetSpriteName(PurcharseMethodExtension::GetSpriteName(product->purchaseMethod));
                Show(icon, true);
            }
            break;
        default:
            break;
        }
        // Undoes the grey that a bought banner may have left on this object.
        if (background != nullptr)
            background->SetGrey(false);
        if (collider != nullptr)
            collider->SetEnabled(true);
    }
    // The layout has to wait until the price text and the icon's visibility are final, or it would
    // be measured on the previous banner's content.
    if (engine::ui::UITable* table = _table.Get())
        table->Reposition();
    // Done for bought banners too, since the daily pack's button still has to answer a click.
    QeShopItemBuildManager::Instance().AddOnClickItem(product, p_buyButtonObject());
}

// The text is the same for every banner, so it is set once here and SetData only shows or hides
// the line.
void QeUIL_ShopBannerItem_Normal::_Awake()
{
    _goodsDescLabelObj = engine::Ref<engine::SceneObject>(ChildOf(Owner(), "Label_GoodsDesc"));
    if (engine::SceneObject* line = _goodsDescLabelObj.Get())
        if (auto* label = line->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic("Lobby_LUI/Shop_Banner_Promotion_Add/ElephantPack"));
}

void QeUIL_ShopBannerItem_Normal::SetData(const BannerInfo* info)
{
    QeUIL_ShopBannerItem_Base::SetData(info);
    // The base returns quietly on null and reports nothing, so the test is repeated before info is
    // read.
    if (info == nullptr)
        return;
    // Shown for this one product and switched off for all others, so a reused banner does not keep
    // the line.
    if (engine::SceneObject* line = _goodsDescLabelObj.Get())
        line->SetActive(info->productName == ProductName::LEAGUE_UP_ELEPHANT);
}

void QeUIL_ShopBannerItem_SkinPack::_Awake()
{
    _skinTexture = ComponentOf<engine::ui::UITexture>(Owner(), "Texture_Skin");
    _skinThumTexture = ComponentOf<engine::ui::UITexture>(Owner(), "Texture_SkinThum");
}

void QeUIL_ShopBannerItem_SkinPack::SetData(const BannerInfo* info)
{
    QeUIL_ShopBannerItem_Base::SetData(info);
    if (info == nullptr)
        return;
    // Both pictures are replaced on each fill, so none is left over from the pack shown before.
    if (engine::ui::UITexture* skin = _skinTexture.Get())
        skin->SetMainTexture(info->bannerConfig.GetSkinTexture());
    if (engine::ui::UITexture* thumb = _skinThumTexture.Get())
        thumb->SetMainTexture(info->bannerConfig.GetSkinThumTexture());
}
