#include "engine/ui/UIBasicSprite.h"

#include "engine/ui/PropertyReader.h"

#include <algorithm>
#include <cstdio>

namespace engine::ui
{

void UIBasicSprite::SetType(SpriteType type)
{
    if (type == _type)
        return;
    _type = type;
    MarkAsChanged();
}

void UIBasicSprite::SetFillDirection(FillDirection direction)
{
    _fillDirection = direction;
    MarkAsChanged();
}

void UIBasicSprite::SetFillAmount(float amount)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount)
        return;
    _fillAmount = amount;
    MarkAsChanged();
}

void UIBasicSprite::SetInvert(bool invert)
{
    _invert = invert;
    MarkAsChanged();
}

void UIBasicSprite::SetFlip(Flip flip)
{
    _flip = flip;
    MarkAsChanged();
}

void UIBasicSprite::SetGrey(bool grey)
{
    if (grey == _grey)
        return;
    _grey = grey;
    MarkAsChanged();
}

void UIBasicSprite::SetApplyGradient(bool on)
{
    _gradient = on;
    MarkAsChanged();
}

void UIBasicSprite::SetGradientTop(const Color& color)
{
    _gradientTop = color;
    MarkAsChanged();
}

void UIBasicSprite::SetGradientBottom(const Color& color)
{
    _gradientBottom = color;
    MarkAsChanged();
}

std::string UIBasicSprite::DescribeDrawing() const
{
    std::string text;
    switch (_type)
    {
    case SpriteType::Simple:
        break;
    case SpriteType::Sliced:
        text += " sliced";
        break;
    case SpriteType::Tiled:
        text += " tiled";
        break;
    case SpriteType::Filled:
    {
        static constexpr const char* kDirections[] = {"horizontal", "vertical", "radial90", "radial180",
                                                      "radial360"};
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(_fillAmount));
        text += std::string(" filled ") + amount + " " + kDirections[static_cast<int>(_fillDirection)];
        if (_invert)
            text += " inverted";
        break;
    }
    }
    static constexpr const char* kFlips[] = {"", " flip H", " flip V", " flip HV"};
    text += kFlips[static_cast<int>(_flip)];
    if (_grey)
        text += " grey";
    return text;
}

void UIBasicSprite::ReadProperties(const nlohmann::json& properties)
{
    UIWidget::ReadProperties(properties);
    PropertyReader read(properties, TypeName());
    read.Enum("type", _type,
              {std::pair{std::string_view("Simple"), SpriteType::Simple},
               std::pair{std::string_view("Sliced"), SpriteType::Sliced},
               std::pair{std::string_view("Tiled"), SpriteType::Tiled},
               std::pair{std::string_view("Filled"), SpriteType::Filled}});
    read.Enum("fillDirection", _fillDirection,
              {std::pair{std::string_view("Horizontal"), FillDirection::Horizontal},
               std::pair{std::string_view("Vertical"), FillDirection::Vertical},
               std::pair{std::string_view("Radial90"), FillDirection::Radial90},
               std::pair{std::string_view("Radial180"), FillDirection::Radial180},
               std::pair{std::string_view("Radial360"), FillDirection::Radial360}});
    if (read.Float("fillAmount", _fillAmount))
        _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
    read.Bool("invert", _invert);
    read.Enum("flip", _flip,
              {std::pair{std::string_view("Nothing"), Flip::Nothing},
               std::pair{std::string_view("Horizontally"), Flip::Horizontally},
               std::pair{std::string_view("Vertically"), Flip::Vertically},
               std::pair{std::string_view("Both"), Flip::Both}});
    read.Bool("grey", _grey);
    read.Bool("gradient", _gradient);
    read.ColorValue("gradientTop", _gradientTop);
    read.ColorValue("gradientBottom", _gradientBottom);
}

} // namespace engine::ui
