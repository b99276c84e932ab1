#pragma once

#include "engine/assets/Asset.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Pivot.h"

#include <memory>

namespace engine::ui
{
class UISprite;
class UITexture;
class UIWidget;
} // namespace engine::ui

// Shows an image resource on its object with the widget that fits it: a TessSprite (an atlas
// sprite) with a sprite widget, a texture with a texture widget. Switching kinds destroys the
// old widget and adds the other; the new widget takes over the old one's depth, size, pivot
// and colour, so the picture stays where the layout put it. Main thread only.
class TessImageRenderer : public engine::Component
{
public:
    enum class RenderMode
    {
        Sprite = 0,
        Texture = 1,
    };

    TessImageRenderer() = default;
    TessImageRenderer(const TessImageRenderer& other) = default;

    // The texture shown in Texture mode; in Sprite mode a new TessSprite of the sprite's atlas and
    // name (null before any widget exists).
    std::shared_ptr<const engine::Asset> resource() const;
    // The first call destroys the widget the object had when the renderer was made. A TessSprite
    // switches to Sprite mode and shows it, a texture to Texture mode; anything else (or null)
    // is logged and changes nothing more.
    void resource(const std::shared_ptr<const engine::Asset>& value);

    RenderMode renderMode() const { return _renderMode; }
    // Destroys the other kind's widget and adds this kind's when the object has none.
    void renderMode(RenderMode mode);

    // The texture in Texture mode, else the sprite; null while there is none.
    engine::ui::UIWidget* widget() const;
    engine::ui::UISprite* uiSprite() const { return _uiSprite.Get(); }
    engine::ui::UITexture* uiTexture() const { return _uiTexture.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessImageRenderer>(*this);
    }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    // What a replaced widget hands on to its successor.
    struct Look
    {
        bool known = false;
        int depth = 0;
        int width = 0;
        int height = 0;
        engine::ui::Pivot pivot = engine::ui::Pivot::Center;
        engine::Color color;
    };
    void Retire(engine::ui::UIWidget* widget);
    void Adopt(engine::ui::UIWidget& widget);

    engine::Ref<engine::ui::UIWidget> _tcomp;
    bool _tcompDestroyed = false;
    engine::Ref<engine::ui::UISprite> _uiSprite;
    engine::Ref<engine::ui::UITexture> _uiTexture;
    // The atlas object the shown TessSprite came with (held weakly, as TessSprite holds it).
    engine::Ref<engine::Component> _atlas;
    RenderMode _renderMode = RenderMode::Sprite;
    Look _look;
};
