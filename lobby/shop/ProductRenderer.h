#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
namespace ui
{
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine
enum class ProductName : int32_t;

// A product's picture, shown either as an atlas sprite or as a texture in one of two children,
// which it adopts (the first child sprite and texture) or makes when created. It can take the
// picture's own size and scales large pictures down and small ones up. Main thread only.
class ProductRenderer : public engine::ui::UIWidget
{
public:
    VH_NESTED_ENUM(RenderMode, int32_t, Sprite = 0, Texture = 1)

    ProductRenderer() = default;
    ProductRenderer(const ProductRenderer& other);

    void Init();
    void Reset();
    void SetSprite(const std::string& atlasName, const std::string& spriteName);
    void SetTexture(std::shared_ptr<const engine::TextureAsset> texture);
    // By the product's art: a texture, or a sprite of its atlas; nothing for other kinds.
    void SetProductImage(ProductName productName);
    void SetLobbyProductSprite(const std::string& atlasName, const std::string& spriteName);
    void SetCharacterSkin(int skinCode);
    void SetCharacterProfile(int characterClass);
    // The shown child takes its picture's size and the widget that size; then the child is
    // scaled to 0.8 above 200 wide, 1 from 80 by 80, else 1.25.
    void AutoResize();

    RenderMode p_renderMode() const { return renderMode; }
    engine::ui::UISprite* p_sprite() const { return uiSprite.Get(); }
    engine::ui::UITexture* p_texture() const { return uiTexture.Get(); }

    std::string_view KindName() const override { return "ProductRenderer"; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<ProductRenderer>(*this);
    }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UISprite> uiSprite;
    engine::Ref<engine::ui::UITexture> uiTexture;
    RenderMode renderMode = RenderMode::Sprite;
};
