/*
 * Shows one resource through whichever widget suits it: a sprite widget for a TessSprite, a
 * texture widget for a texture asset. Setting a resource picks the render mode, and the mode
 * switch retires the other kind of widget, then finds or adds the one it needs. The look record
 * carries depth, size, pivot and colour from a retired widget to an added one, so retiring has to
 * come first.
 */
#include "ui/kit/TessImageRenderer.h"

#include "core/QeLogger.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "resources/IAtlas.h"
#include "resources/TessSprite.h"

namespace
{

// A widget of that kind on the object that is not on its way out.
template <class T> T* LiveWidget(const engine::SceneObject& object)
{
    // Widgets marked for destruction can still be listed on the object, so they are skipped here.
    for (T* widget : object.GetComponents<T>())
        if (!widget->IsDestroying())
            return widget;
    return nullptr;
}

} // namespace

void TessImageRenderer::Awake()
{
    _tcomp = engine::Ref<engine::ui::UIWidget>(LiveWidget<engine::ui::UIWidget>(*Owner()));
    _uiSprite = engine::Ref<engine::ui::UISprite>(LiveWidget<engine::ui::UISprite>(*Owner()));
    _uiTexture = engine::Ref<engine::ui::UITexture>(LiveWidget<engine::ui::UITexture>(*Owner()));
    // With both kinds present, or neither, the mode keeps the value it already had.
    if (_uiTexture && !_uiSprite)
        _renderMode = RenderMode::Texture;
}

void TessImageRenderer::Retire(engine::ui::UIWidget* widget)
{
    // A widget already on its way out was recorded when it was retired, so a second call leaves
    // the look as it is.
    if (widget == nullptr || widget->IsDestroying())
        return;
    _look.known = true;
    _look.depth = widget->Depth();
    _look.width = widget->Width();
    _look.height = widget->Height();
    _look.pivot = widget->GetPivot();
    _look.color = widget->GetColor();
    engine::Destroy(widget);
}

void TessImageRenderer::Adopt(engine::ui::UIWidget& widget)
{
    // Until some widget has been retired there is no look to copy, and the new widget keeps its
    // own defaults.
    if (!_look.known)
        return;
    widget.SetDepth(_look.depth);
    widget.SetPivot(_look.pivot);
    widget.SetDimensions(_look.width, _look.height);
    widget.SetColor(_look.color);
}

void TessImageRenderer::renderMode(RenderMode mode)
{
    _renderMode = mode;
    engine::SceneObject& object = *Owner();
    if (mode == RenderMode::Sprite)
    {
        Retire(_uiTexture.Get());
        _uiTexture.Reset();
        // The sprite found in Awake may be the very widget that the first resource call retired,
        // so a set reference alone is not enough. For example, a 100 by 40 sprite at depth 5 is
        // replaced by a new sprite with that size and depth.
        if (!_uiSprite || _uiSprite->IsDestroying())
        {
            _uiSprite = engine::Ref<engine::ui::UISprite>(LiveWidget<engine::ui::UISprite>(object));
            if (!_uiSprite)
            {
                _uiSprite = engine::Ref<engine::ui::UISprite>(object.AddComponent<engine::ui::UISprite>());
                Adopt(*_uiSprite);
            }
        }
        return;
    }
    Retire(_uiSprite.Get());
    _uiSprite.Reset();
    if (!_uiTexture || _uiTexture->IsDestroying())
    {
        _uiTexture = engine::Ref<engine::ui::UITexture>(LiveWidget<engine::ui::UITexture>(object));
        if (!_uiTexture)
        {
            _uiTexture = engine::Ref<engine::ui::UITexture>(object.AddComponent<engine::ui::UITexture>());
            Adopt(*_uiTexture);
        }
    }
}

engine::ui::UIWidget* TessImageRenderer::widget() const
{
    if (_renderMode == RenderMode::Texture)
        return _uiTexture.Get();
    return _uiSprite.Get();
}

void TessImageRenderer::resource(const std::shared_ptr<const engine::Asset>& value)
{
    // Runs once per renderer, on the first resource set; later calls reuse the live widget of the
    // matching kind.
    if (!_tcompDestroyed)
    {
        _tcompDestroyed = true;
        Retire(_tcomp.Get());
        _tcomp.Reset();
    }
    if (auto sprite = std::dynamic_pointer_cast<const TessSprite>(value))
    {
        renderMode(RenderMode::Sprite);
        IAtlas* atlas = sprite->atlas();
        _atlas = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(atlas));
        _uiSprite->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
        _uiSprite->SetSpriteName(sprite->spriteName());
        return;
    }
    if (auto texture = std::dynamic_pointer_cast<const engine::TextureAsset>(value))
    {
        renderMode(RenderMode::Texture);
        _uiTexture->SetMainTexture(std::move(texture));
        return;
    }
    // A null value also ends here, since both casts yield null for it.
    QeLogger::LogError("[TessImageRenderer] " + Name() +
                       " accepts only a TessSprite or a texture as its resource");
}

std::shared_ptr<const engine::Asset> TessImageRenderer::resource() const
{
    if (_renderMode == RenderMode::Texture)
    {
        const engine::ui::UITexture* texture = _uiTexture.Get();
        return texture != nullptr ? texture->MainTexture() : nullptr;
    }
    const engine::ui::UISprite* sprite = _uiSprite.Get();
    if (sprite == nullptr)
        return nullptr;
    auto* atlas = dynamic_cast<IAtlas*>(_atlas.Get());
    // An atlas given to the sprite by other means is not one this renderer can name.
    if (atlas != nullptr && atlas->Atlas() != sprite->Atlas())
        atlas = nullptr;
    // Sprite mode builds a new TessSprite on each call, so compare its atlas and name, not the
    // pointer.
    return std::make_shared<TessSprite>(atlas, sprite->SpriteName());
}

void TessImageRenderer::RemapReferences(const engine::CloneMap& map)
{
    _tcomp = map.Map(_tcomp);
    _uiSprite = map.Map(_uiSprite);
    _uiTexture = map.Map(_uiTexture);
}
