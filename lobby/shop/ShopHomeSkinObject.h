#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Subscription;
class TextureAsset;
namespace ui
{
class UIButton;
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// A tile for one skin, or a skin pack shown as two pictures: name, price with its currency, and
// the new and sale marks. No screen places it; whoever does fills it by chaining Init and the
// mark setters. Main thread only.
class ShopHomeSkinObject : public engine::Component
{
public:
    using Texture = std::shared_ptr<const engine::TextureAsset>;

    ShopHomeSkinObject& Init(Texture texture, const std::string& name, const std::string& price,
                             bool isOwned);
    // A pack: the single picture emptied, the two pack pictures shown.
    ShopHomeSkinObject& Init(Texture texture, Texture texture2, const std::string& name,
                             const std::string& price, bool isOwned);
    ShopHomeSkinObject& setNewProduct(bool isNew);
    // The sale mark and percentage; for a tile not owned, the old price struck through above the
    // sale price.
    ShopHomeSkinObject& setSaleProduct(bool isPromotion, int salePrice, float percent, bool owned);
    // The tile's click calls `callback` alone.
    ShopHomeSkinObject& setCallback(std::function<void()> callback);

    engine::ui::UITexture* p_tex() const { return _tex.Get(); }
    engine::ui::UITexture* p_packTex() const { return _packTex.Get(); }
    engine::ui::UITexture* p_packTex2() const { return _packTex2.Get(); }
    engine::ui::UILabel* p_objName() const { return _objName.Get(); }
    engine::ui::UILabel* p_price() const { return _price.Get(); }
    engine::ui::UILabel* p_salePrice() const { return _salePrice.Get(); }
    engine::ui::UISprite* p_priceType() const { return _priceType.Get(); }
    engine::SceneObject* p_saleMark() const { return _saleMark.Get(); }
    engine::ui::UILabel* p_salePer() const { return _salePer.Get(); }
    engine::SceneObject* p_newMark() const { return _newMark.Get(); }
    engine::ui::UIButton* p_button() const { return _button.Get(); }

protected:
    void Awake() override;

private:
    void CommonSetUp(const std::string& name, const std::string& price, bool isOwned);

    engine::Ref<engine::ui::UITexture> _tex;
    engine::Ref<engine::ui::UITexture> _packTex;
    engine::Ref<engine::ui::UITexture> _packTex2;
    engine::Ref<engine::ui::UILabel> _objName;
    engine::Ref<engine::ui::UILabel> _price;
    engine::Ref<engine::ui::UILabel> _salePrice;
    engine::Ref<engine::ui::UISprite> _priceType;
    engine::Ref<engine::SceneObject> _saleMark;
    engine::Ref<engine::ui::UILabel> _salePer;
    engine::Ref<engine::SceneObject> _newMark;
    engine::Ref<engine::ui::UIButton> _button;
    // The click's listener; shared so the tile stays copyable as a template component.
    std::shared_ptr<engine::Subscription> _click;
};
