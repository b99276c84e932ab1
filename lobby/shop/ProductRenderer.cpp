/*
 * Draws one picture through either a sprite child or a texture child, hiding one as it shows the
 * other. Awake runs Init, which provides both children hidden, so nothing shows until a setter is
 * called. The product, skin and profile setters only look up a picture and end in SetSprite or
 * SetTexture, which also record the render mode. AutoResize relies on that mode to know which
 * child to measure, so it belongs after a setter.
 */
#include "lobby/shop/ProductRenderer.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/QeProductConfig.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace
{
// The layer of the shop's pictures.
constexpr int kPictureLayer = 5;

// Only direct children are searched, and the first one carrying the component wins. Found or made,
// the widget is brought to the same start: at the origin, opaque and hidden.
template <class T> T* AdoptOrMake(engine::SceneObject* owner, const char* name)
{
    T* widget = nullptr;
    for (engine::SceneObject* child : owner->Children())
    {
        if ((widget = child->GetComponent<T>()) != nullptr)
            break;
    }
    if (widget == nullptr)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name, owner);
        object->SetLayer(kPictureLayer);
        widget = object->AddComponent<T>();
    }
    widget->Owner()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    widget->SetAlpha(1.0f);
    widget->Owner()->SetActive(false);
    return widget;
}
} // namespace

// A copy finds or makes its own children when it wakes.
ProductRenderer::ProductRenderer(const ProductRenderer& other)
    : engine::ui::UIWidget(other), renderMode(other.renderMode)
{
}

void ProductRenderer::Awake()
{
    engine::ui::UIWidget::Awake();
    Init();
}

void ProductRenderer::Init()
{
    // A reference that is already set is left alone, so calling Init again neither makes a second
    // child nor hides the picture shown.
    if (uiSprite.Get() == nullptr)
        uiSprite = engine::Ref<engine::ui::UISprite>(AdoptOrMake<engine::ui::UISprite>(Owner(), "sprite"));
    if (uiTexture.Get() == nullptr)
        uiTexture =
            engine::Ref<engine::ui::UITexture>(AdoptOrMake<engine::ui::UITexture>(Owner(), "texture"));
    SetAlpha(1.0f);
}

// Both children end hidden and without a picture, but renderMode keeps its last value, so
// AutoResize would still measure the child used last.
void ProductRenderer::Reset()
{
    if (engine::ui::UISprite* sprite = uiSprite.Get())
    {
        sprite->SetSpriteName(std::string());
        sprite->Owner()->SetActive(false);
    }
    if (engine::ui::UITexture* texture = uiTexture.Get())
    {
        texture->Owner()->SetActive(false);
        texture->SetMainTexture(nullptr);
    }
}

void ProductRenderer::SetSprite(const std::string& atlasName, const std::string& spriteName)
{
    if (engine::ui::UITexture* texture = uiTexture.Get())
    {
        texture->SetMainTexture(nullptr);
        texture->Owner()->SetActive(false);
    }
    engine::ui::UISprite* sprite = uiSprite.Get();
    if (sprite == nullptr)
        return;
    sprite->Owner()->SetActive(true);
    // SetTexture clears the atlas name, so coming back from a texture sets the atlas again, while
    // a change of sprite within one atlas skips that step.
    if (sprite->AtlasName() != atlasName)
        sprite->SetAtlasName(atlasName);
    sprite->SetSpriteName(spriteName);
    sprite->SetAlpha(1.0f);
    // One depth above this widget. Depth and size are copied at this moment, so a later change to
    // the widget reaches the child only with the next setter.
    sprite->SetDepth(Depth() + 1);
    sprite->SetDimensions(Width(), Height());
    renderMode = RenderMode::Sprite;
}

void ProductRenderer::SetTexture(std::shared_ptr<const engine::TextureAsset> picture)
{
    if (engine::ui::UISprite* sprite = uiSprite.Get())
    {
        sprite->Owner()->SetActive(false);
        sprite->SetAtlasName(std::string());
    }
    engine::ui::UITexture* texture = uiTexture.Get();
    if (texture == nullptr)
        return;
    texture->Owner()->SetActive(true);
    texture->SetMainTexture(std::move(picture));
    texture->SetAlpha(1.0f);
    texture->SetDepth(Depth() + 1);
    texture->SetDimensions(Width(), Height());
    renderMode = RenderMode::Texture;
}

void ProductRenderer::SetProductImage(ProductName productName)
{
    const ProductMeta& meta = QeProductConfig::MetaFind(productName);
    switch (meta.artResourceType)
    {
    case ArtResourceType::Texture:
        SetTexture(QeProductConfig::GetTexture(productName));
        break;
    case ArtResourceType::Sprite:
        SetSprite(QeProductConfig::GetAtlasName(productName), QeProductConfig::GetSpriteName(productName));
        break;
    // The picture shown before stays for such a product.
    default:
        break;
    }
}

void ProductRenderer::SetLobbyProductSprite(const std::string& atlasName, const std::string& spriteName)
{
    SetSprite(atlasName, spriteName);
}

void ProductRenderer::SetCharacterSkin(int skinCode)
{
    SetTexture(CharacterDB::GetSkinTexture(skinCode, false));
}

void ProductRenderer::SetCharacterProfile(int characterClass)
{
    SetTexture(GameDB::TableOf(GameDB::character).GetDefaultProfileSprite(characterClass));
}

void ProductRenderer::AutoResize()
{
    // The cast on each branch gives both the common widget type that the conditional needs.
    engine::ui::UIWidget* child = renderMode == RenderMode::Sprite
                                      ? static_cast<engine::ui::UIWidget*>(uiSprite.Get())
                                      : static_cast<engine::ui::UIWidget*>(uiTexture.Get());
    if (child == nullptr)
        return;
    child->MakePixelPerfect();
    // The widget takes the unscaled size; the scale below applies to the child alone. A picture
    // 300 wide makes the widget 300 wide and is drawn at 240.
    SetDimensions(child->Width(), child->Height());
    float scale = 1.25f;
    // Width 200 is not yet large, so 200 by 100 stays at 1. Both sides must reach 80 for that: 150
    // by 60 is enlarged by 1.25.
    if (child->Width() > 200)
        scale = 0.8f;
    else if (child->Width() >= 80 && child->Height() >= 80)
        scale = 1.0f;
    child->Owner()->SetLocalScale({scale, scale, 1.0f});
}
