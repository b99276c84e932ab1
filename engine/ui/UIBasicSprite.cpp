/*
 * Holds the drawing settings that sprites and textures share and tells the widget when one of them
 * changes. Values arrive either from code through the setters, which end in MarkAsChanged, or from
 * a template through ReadProperties, which writes the fields directly. Both ways keep the fill
 * amount finite and within 0 to 1, which HasContent and DescribeDrawing build on.
 */
#include "engine/ui/UIBasicSprite.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::ui
{

void UIBasicSprite::SetType(SpriteType type)
{
    // Setting the same type again returns before MarkAsChanged, so repeated calls do not flag the
    // widget.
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
    // Must come before the clamp: NaN compares false with both ends, so std::clamp would let it
    // through. Infinity also becomes 0 here, not 1.
    if (!std::isfinite(amount))
    {
        Logger::Write(LogLevel::Error,
                      "[UIBasicSprite] the fill amount of '" +
                          (Owner() != nullptr ? ui::ObjectPath(*Owner()) : std::string("a sprite")) +
                          "' is not a number; it is taken as 0");
        amount = 0.0f;
    }
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so 1.7 set on a full sprite becomes 1.0 and changes nothing.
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
    // Each part brings its own leading space, so the parts join in any combination and a plain
    // sprite gives an empty text. A half-filled, inverted, grey sprite flipped both ways gives "
    // filled 0.50 horizontal inverted flip HV grey".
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
        // Indexed by the enum's value, so the names must stay in the order of FillDirection;
        // kFlips below depends on Flip in the same way.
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

void UIBasicSprite::ReadProperties(const engine::PropertyReader& read)
{
    // The setters are bypassed from here on, so their checks do not run and the fill amount needs
    // its own below.
    UIWidget::ReadProperties(read);
    read.Enum("spriteType", _type,
              {{"Simple", SpriteType::Simple},
               {"Sliced", SpriteType::Sliced},
               {"Tiled", SpriteType::Tiled},
               {"Filled", SpriteType::Filled}});
    read.Enum("fillDirection", _fillDirection,
              {{"Horizontal", FillDirection::Horizontal},
               {"Vertical", FillDirection::Vertical},
               {"Radial90", FillDirection::Radial90},
               {"Radial180", FillDirection::Radial180},
               {"Radial360", FillDirection::Radial360}});
    // Written as a negated range so that NaN, which fails both comparisons, is caught too. 1.5
    // becomes 1, -0.2 becomes 0, and NaN or an infinity becomes 0.
    if (read.Float("fillAmount", _fillAmount) && !(_fillAmount >= 0.0f && _fillAmount <= 1.0f))
    {
        // A template's amount outside 0..1 is a fault of the template: drawn clamped, and said.
        Logger::Write(LogLevel::Error,
                      "[UIBasicSprite] the fill amount " + std::to_string(_fillAmount) + " of '" +
                          (Owner() != nullptr ? ui::ObjectPath(*Owner()) : std::string("a sprite")) +
                          "' is outside 0 to 1; it is taken as " +
                          (std::isfinite(_fillAmount) ? "the nearest end" : "0"));
        _fillAmount = std::isfinite(_fillAmount) ? std::clamp(_fillAmount, 0.0f, 1.0f) : 0.0f;
    }
    read.Bool("invert", _invert);
    read.Enum("flip", _flip,
              {{"Nothing", Flip::Nothing},
               {"Horizontally", Flip::Horizontally},
               {"Vertically", Flip::Vertically},
               {"Both", Flip::Both}});
    read.Bool("grey", _grey);
    read.Bool("gradient", _gradient);
    read.ColorValue("gradientTop", _gradientTop);
    read.ColorValue("gradientBottom", _gradientBottom);
}

} // namespace engine::ui
