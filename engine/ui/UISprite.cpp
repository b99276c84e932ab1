#include "engine/ui/UISprite.h"

#include "engine/runtime/PropertyReader.h"

#include <algorithm>

namespace engine::ui
{

namespace
{
std::string& GreyName()
{
    static std::string name = "UI_Gray";
    return name;
}
} // namespace

void UISprite::SetGreyMaterialName(std::string name)
{
    GreyName() = std::move(name);
}

const std::string& UISprite::GreyMaterialName()
{
    return GreyName();
}

void UISprite::SetAtlasName(std::string name)
{
    if (name == _atlasName && (_atlas == nullptr || _atlas->Name() == name))
        return;
    _atlasName = std::move(name);
    _atlas.reset();
    MarkAsChanged();
}

void UISprite::SetAtlas(std::shared_ptr<const UIAtlas> atlas)
{
    _atlasName = atlas ? atlas->Name() : std::string();
    _atlas = std::move(atlas);
    MarkAsChanged();
}

std::shared_ptr<const UIAtlas> UISprite::Atlas() const
{
    if (_atlas == nullptr && !_atlasName.empty())
        _atlas = UIAtlasRegistry::Find(_atlasName);
    return _atlas;
}

void UISprite::SetSpriteName(std::string name)
{
    if (name == _spriteName)
        return;
    _spriteName = std::move(name);
    MarkAsChanged();
    SetDimensions(Width(), Height()); // a sliced sprite may need room for new borders
}

const UISpriteData* UISprite::GetSpriteData() const
{
    auto atlas = Atlas();
    return atlas != nullptr ? atlas->GetSprite(_spriteName) : nullptr;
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
    read.String("atlas", _atlasName);
    read.String("sprite", _spriteName);
}

} // namespace engine::ui
