#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "lobby/shop/QeBannerConfig.h"
#include "model/records/Product.h"

#include <optional>

class QeUIButton;
class QeUIL_ExpiredTimeLabel;
namespace engine::ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
class UITable;
class UITexture;
} // namespace engine::ui

// One banner of the shop's featured strip: a pack's picture and texts, the countdown of its
// promotion and a buy button priced as its cell would be. The strip makes one object per kind of
// banner and hands it the banner to show, so a kind's object carries what the previous banner
// left where this one sets nothing. Main thread only.
class QeUIL_ShopBannerItem_Base : public engine::Component
{
public:
    struct BannerInfo
    {
        ProductName productName = ProductName::NONE;
        QeBannerConfig bannerConfig;
        std::optional<Varnholt::Model::Product> product;
        // The strip shows the pack as sold out.
        bool isPurchased = false;

        // The begin of the product's promotion; the smallest instant without product or
        // promotion, so such banners sort last.
        [[nodiscard]] engine::json::Instant GetBeginTime() const;
        // The end of the product's promotion, or now.
        [[nodiscard]] engine::json::Instant GetExpiredTime() const;
    };

    // Draws `info`; a missing info, or a name whose product the catalogue lacks, leaves the
    // banner as it was.
    virtual void SetData(const BannerInfo* info);

    engine::ui::UITexture* p_bannerTexture() const { return _bannerTexture.Get(); }
    engine::ui::UILabel* p_titleLabel() const { return _titleLabel.Get(); }
    engine::ui::UILabel* p_promotionLabel() const { return _promotionLabel.Get(); }
    engine::ui::UILabel* p_descLabel() const { return _descLabel.Get(); }
    engine::ui::UILabel* p_priceLabel() const { return _priceLabel.Get(); }
    engine::ui::UILabel* p_valueLabel() const { return _valueLabel.Get(); }
    engine::ui::UISprite* p_assetIconSprite() const { return _assetIconSprite.Get(); }
    engine::ui::UISprite* p_buttonBackgroundSprite() const { return _buttonBackgroundSprite.Get(); }
    engine::ui::UIBoxCollider* p_buyBtnCollider() const { return _buyBtnCollider.Get(); }
    QeUIL_ExpiredTimeLabel* p_expiredTimeLabel() const { return _expiredTimeLabel.Get(); }
    engine::SceneObject* p_buyButtonObject() const;

protected:
    void Awake() override;
    // The kind's own look-ups, after the base's.
    virtual void _Awake() = 0;

    engine::Ref<engine::ui::UITexture> _bannerTexture;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _promotionLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<QeUIButton> _buyButton;
    engine::Ref<engine::ui::UIBoxCollider> _buyBtnCollider;
    engine::Ref<engine::ui::UISprite> _buttonBackgroundSprite;
    engine::Ref<engine::ui::UITable> _table;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    engine::Ref<engine::ui::UISprite> _assetIconSprite;
    engine::Ref<QeUIL_ExpiredTimeLabel> _expiredTimeLabel;
    engine::Ref<engine::ui::UILabel> _valueLabel;
};

// Beginners', character, league-up and daily packs. The elephant league-up pack adds a line of
// what else it holds.
class QeUIL_ShopBannerItem_Normal : public QeUIL_ShopBannerItem_Base
{
public:
    void SetData(const BannerInfo* info) override;
    engine::SceneObject* p_goodsDescLabelObj() const { return _goodsDescLabelObj.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::SceneObject> _goodsDescLabelObj;
};

// Skin packs: the base, and the skin's picture and thumbnail.
class QeUIL_ShopBannerItem_SkinPack : public QeUIL_ShopBannerItem_Base
{
public:
    void SetData(const BannerInfo* info) override;
    engine::ui::UITexture* p_skinTexture() const { return _skinTexture.Get(); }
    engine::ui::UITexture* p_skinThumTexture() const { return _skinThumTexture.Get(); }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::ui::UITexture> _skinThumTexture;
};
