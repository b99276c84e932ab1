/*
 * Finds a sprite's picture by atlas and sprite name and keeps the result. The setters only store
 * the new name or atlas, drop the kept result and mark the widget changed; the lookup waits until
 * Atlas or GetSpriteData calls Resolve. Minimum size, content test, material key and dump go
 * through GetSpriteData, so they share one lookup. The grey material name is a single value for
 * all sprites, and changing it raises a shared version instead of visiting each sprite.
 */
#include "engine/ui/UISprite.h"

#include "engine/runtime/PropertyReader.h"

#include <algorithm>

namespace engine::ui
{

namespace
{
// Built on first call, so it is ready even when asked for during static initialisation.
std::string& GreyName()
{
    static std::string name = "UI_Gray";
    return name;
}
} // namespace

void UISprite::SetGreyMaterialName(std::string name)
{
    if (name == GreyName())
        return;
    GreyName() = std::move(name);
    SharedDrawStateChanged();
}

const std::string& UISprite::GreyMaterialName()
{
    return GreyName();
}

void UISprite::SetAtlasName(std::string name)
{
    // When a direct atlas already has this name, it stays in use and the registry is not
    // consulted.
    if (name == _atlasName && (_directAtlas == nullptr || _directAtlas->Name() == name))
        return;
    _atlasName = std::move(name);
    _directAtlas.reset();
    ForgetResolved();
    MarkAsChanged();
}

void UISprite::SetAtlas(std::shared_ptr<const UIAtlas> atlas)
{
    // The name has to be read before the move below empties the pointer.
    _atlasName = atlas ? atlas->Name() : std::string();
    _directAtlas = std::move(atlas);
    ForgetResolved();
    MarkAsChanged();
}

void UISprite::Resolve() const
{
    const uint64_t generation = UIAtlasRegistry::Generation();
    // A failed lookup is kept too: a missing atlas is searched for again only once the registry's
    // generation moves. A direct atlas does not depend on that generation.
    if (_resolved && (_directAtlas != nullptr || _resolvedGeneration == generation))
        return;
    if (_directAtlas != nullptr)
        _atlas = _directAtlas;
    else
        _atlas = _atlasName.empty() ? nullptr : UIAtlasRegistry::Find(_atlasName);
    _data = _atlas != nullptr ? _atlas->GetSprite(_spriteName) : nullptr;
    _resolvedGeneration = generation;
    _resolved = true;
}

std::shared_ptr<const UIAtlas> UISprite::Atlas() const
{
    Resolve();
    return _atlas;
}

void UISprite::SetSpriteName(std::string name)
{
    if (name == _spriteName)
        return;
    _spriteName = std::move(name);
    ForgetResolved();
    MarkAsChanged();
    // Must follow ForgetResolved, since the minimum size is read from the new picture: borders of
    // 12 and 12 raise a sliced sprite from width 20 to 24.
    SetDimensions(Width(), Height()); // a sliced sprite may need room for new borders
}

const UISpriteData* UISprite::GetSpriteData() const
{
    Resolve();
    return _data;
}

int UISprite::MinWidth() const
{
    if (Type() != SpriteType::Sliced && Type() != SpriteType::Tiled)
        return 0;
    const UISpriteData* data = GetSpriteData();
    return data != nullptr ? data->borderLeft + data->borderRight : 0;
}

int UISprite::MinHeight() const
{
    if (Type() != SpriteType::Sliced && Type() != SpriteType::Tiled)
        return 0;
    const UISpriteData* data = GetSpriteData();
    return data != nullptr ? data->borderBottom + data->borderTop : 0;
}

void UISprite::MakePixelPerfect()
{
    UIWidget::MakePixelPerfect();
    const UISpriteData* data = GetSpriteData();
    if (data == nullptr)
        return;
    if (Type() == SpriteType::Simple || Type() == SpriteType::Filled)
        SetDimensions(data->width, data->height);
}

bool UISprite::HasContent() const
{
    return UIBasicSprite::HasContent() && GetSpriteData() != nullptr;
}

std::string UISprite::MaterialKey() const
{
    // In grey mode atlas "Icons" gives "atlas:Icons+UI_Gray" with the default material; without a
    // picture the key is empty.
    if (GetSpriteData() == nullptr)
        return {};
    return IsGrey() ? "atlas:" + _atlasName + "+" + GreyName() : "atlas:" + _atlasName;
}

std::string UISprite::DumpDetails() const
{
    std::string text = _atlasName + "/" + _spriteName;
    if (GetSpriteData() == nullptr)
        text += " (missing)";
    return text + DescribeDrawing();
}

void UISprite::ReadProperties(const engine::PropertyReader& read)
{
    UIBasicSprite::ReadProperties(read);
    if (read.String("atlas", _atlasName))
        _directAtlas.reset();
    read.String("sprite", _spriteName);
    ForgetResolved();
}

} // namespace engine::ui
