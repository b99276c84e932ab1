#pragma once

#include "engine/runtime/Ref.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class TextureAsset;
struct Rect;
namespace ui
{
class UILabel;
class UISprite;
class UITable;
class UITexture;
} // namespace ui
} // namespace engine

// A goods cell of the shop: picture (an atlas sprite, a texture or a voice ticket), name,
// description, the price row with its currency icon, sale and value tags, the grade frame of a
// skin, a cover, and a lock text shown in place of the price when the goods cannot be bought.
// QeShopItemBuildManager fills it; every Render call redraws the whole cell, except the price text
// and icon, which only the price row's own calls change. A missing child leaves its piece out.
// Main thread only.
class QeUIL_ShopItem : public QeUIScrollViewItem
{
public:
    QeUIL_ShopItem() = default;
    QeUIL_ShopItem(const QeUIL_ShopItem& other);

    void _Init() override;
    // A CharacterSkin is drawn as a skin cell, a Product as a voice-pack cell; anything else
    // leaves the cell as it is.
    void SetData(const std::any& data) override;
    // The price row. A lock set just before keeps its text (the call only clears the flag); an
    // empty or "0" price locks the cell "구매불가".
    virtual void SetPriceLabel(const std::string& priceText, const std::string& assetIcon);

    void RenderItem(const std::string& name, const std::string& atlas, const std::string& spriteName,
                    const std::string& desc, const std::string& priceText, const std::string& assetIcon,
                    bool isPurchased);
    void RenderCharacterSkinItem(const std::string& name, std::shared_ptr<const engine::TextureAsset> texture,
                                 const std::string& priceText, const std::string& assetIcon, int grade,
                                 const engine::Rect& rect);
    void RenderVoicePackItem(const std::string& name, std::shared_ptr<const engine::TextureAsset> texture,
                             const std::string& priceText, const std::string& assetIcon);
    void RenderPotentialItem(const std::string& name, const std::string& atlas, const std::string& spriteName,
                             const std::string& desc, const std::string& bottomText,
                             const std::string& assetIcon);

    void SetActiveLock(const std::string& text);
    void SetDiscount(int discountPrice);
    void SetFade(bool flag, std::optional<std::string> text = std::nullopt);
    void SetSaleTag(bool flag);
    void SetGrpTag(bool flag);
    void SetLive2dTag(bool flag);
    void SetNewTag(bool flag);
    void SetValueTag(const std::string& text);
    // The cell's own object becomes a button running `action`; wiring again replaces it.
    void SetOnClickEvent(std::function<void()> action);
    void Clear();

    // What the cell shows, for the shop's parts and tests.
    bool IsActiveLock() const { return _isActiveLock; }
    std::string LockText() const;
    std::string PriceText() const;
    std::string GoodsName() const;
    engine::ui::UILabel* NameLabel() const { return _goodsName.Get(); }
    engine::ui::UILabel* DescLabel() const { return _goodsDesc.Get(); }
    engine::ui::UILabel* PriceLabelWidget() const { return _priceLabel.Get(); }
    engine::ui::UISprite* AssetIcon() const { return _assetIconSprite.Get(); }
    engine::ui::UISprite* ProductSprite() const { return _productSprite.Get(); }
    engine::ui::UITexture* ProductTexture() const { return _productTexture.Get(); }
    engine::ui::UITexture* VoiceCharacterTexture() const { return _voiceCharacterTexture.Get(); }
    engine::SceneObject* Discount() const { return _discount.Get(); }
    engine::ui::UILabel* DiscountLabel() const { return _discountLabel.Get(); }
    engine::SceneObject* ValueTag() const { return _valueTag.Get(); }
    engine::ui::UILabel* ValueTagLabel() const { return _valueTagLabel.Get(); }
    engine::SceneObject* SaleTag() const { return _saleTag.Get(); }
    engine::SceneObject* GrpTag() const { return _grpTag.Get(); }
    engine::SceneObject* Live2dTag() const { return _riggedTag.Get(); }
    engine::SceneObject* NewTag() const { return _newTag.Get(); }
    engine::SceneObject* FadeLock() const { return _fadeLock.Get(); }
    engine::ui::UILabel* FadeLockLabel() const { return _fadeLockLabel.Get(); }
    engine::SceneObject* VoiceTicket() const { return _voiceTicket.Get(); }
    engine::ui::UISprite* GradeBg() const { return _skinGradeBgSprite.Get(); }
    engine::ui::UISprite* GradeLine() const { return _skinGradeLineSprite.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_ShopItem>(*this);
    }

private:
    void SetSprite(const std::string& spriteName, const std::string& atlas);
    void SetTexture(std::shared_ptr<const engine::TextureAsset> texture);
    void SetRect(const engine::Rect& rect);
    void SetGrade(int grade);
    void SetVoiceTicket(std::shared_ptr<const engine::TextureAsset> texture, bool visible);
    void SetNameAndDesc(const std::string& name, const std::string& desc);
    void RepositionPrice();

    engine::Ref<engine::ui::UITexture> _productTexture;
    engine::Ref<engine::ui::UISprite> _productSprite;
    engine::Ref<engine::SceneObject> _voiceTicket;
    engine::Ref<engine::ui::UITexture> _voiceCharacterTexture;
    engine::Ref<engine::ui::UILabel> _goodsName;
    engine::Ref<engine::ui::UILabel> _goodsDesc;
    engine::Ref<engine::SceneObject> _grpTag;
    engine::Ref<engine::ui::UITable> _priceTable;
    engine::Ref<engine::ui::UISprite> _assetIconSprite;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    engine::Ref<engine::SceneObject> _discount;
    engine::Ref<engine::ui::UILabel> _discountLabel;
    engine::Ref<engine::SceneObject> _valueTag;
    engine::Ref<engine::ui::UILabel> _valueTagLabel;
    engine::Ref<engine::SceneObject> _saleTag;
    engine::Ref<engine::SceneObject> _riggedTag;
    engine::Ref<engine::SceneObject> _newTag;
    engine::Ref<engine::SceneObject> _fadeLock;
    engine::Ref<engine::ui::UILabel> _fadeLockLabel;
    engine::Ref<engine::ui::UILabel> _notLabel;
    engine::Ref<engine::ui::UISprite> _skinGradeBgSprite;
    engine::Ref<engine::ui::UISprite> _skinGradeLineSprite;
    bool _isActiveLock = false;
    bool _found = false;
};
