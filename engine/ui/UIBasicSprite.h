#pragma once

#include "engine/ui/UIWidget.h"

namespace engine::ui
{

enum class SpriteType
{
    Simple, // the picture stretched over the rectangle
    Sliced, // 9-slice: borders keep their size, the middle stretches
    Tiled,  // the picture repeated
    Filled, // a part of the picture, by FillDirection and FillAmount
};

enum class FillDirection
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

enum class Flip
{
    Nothing,
    Horizontally,
    Vertically,
    Both,
};

// What sprites and textures share: the drawing type, fill, flip, a grey mode and a vertical
// gradient tint.
class UIBasicSprite : public UIWidget
{
public:
    SpriteType Type() const { return _type; }
    void SetType(SpriteType type);
    FillDirection GetFillDirection() const { return _fillDirection; }
    void SetFillDirection(FillDirection direction);
    // 0..1 (clamped): how much of a Filled picture shows. A Filled sprite at 0 draws nothing.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Fills from the other end (right to left, top to bottom, counter-clockwise).
    bool Invert() const { return _invert; }
    void SetInvert(bool invert);
    Flip GetFlip() const { return _flip; }
    void SetFlip(Flip flip);

    // Drawn in grey scale (a sprite through the grey material, a texture through its grey shader).
    bool IsGrey() const { return _grey; }
    void SetGrey(bool grey);

    bool ApplyGradient() const { return _gradient; }
    void SetApplyGradient(bool on);
    const Color& GradientTop() const { return _gradientTop; }
    const Color& GradientBottom() const { return _gradientBottom; }
    void SetGradientTop(const Color& color);
    void SetGradientBottom(const Color& color);

    // Reads "spriteType" ("Simple" | "Sliced" | "Tiled" | "Filled"), "fillDirection" ("Horizontal" |
    // "Vertical" | "Radial90" | "Radial180" | "Radial360"), "fillAmount", "invert", "flip"
    // ("Nothing" | "Horizontally" | "Vertically" | "Both"), "grey", "gradient", "gradientTop",
    // "gradientBottom" and the widget properties.
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    UIBasicSprite() = default;
    UIBasicSprite(const UIBasicSprite& other) = default;

    bool HasContent() const override { return _type != SpriteType::Filled || _fillAmount > 0.001f; }
    // Type, fill and flip for the dump (" sliced", " filled 0.50 horizontal", " flip H", " grey").
    std::string DescribeDrawing() const;

private:
    SpriteType _type = SpriteType::Simple;
    FillDirection _fillDirection = FillDirection::Radial360;
    float _fillAmount = 1.0f;
    bool _invert = false;
    Flip _flip = Flip::Nothing;
    bool _grey = false;
    bool _gradient = false;
    Color _gradientTop = Color::White();
    Color _gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
};

} // namespace engine::ui
