#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ParticleSystem;
class TweenColor;
namespace ui
{
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The glow of one card of the point draw, coloured by the card's grade. The card sets the grade;
// the card's animation calls grade_change and color_reset. The pictures' colour animations are the
// colour tweens found on them: a colour given to one keeps each end's own alpha, so the pulse
// stays and only the hue changes. The layout lists the pictures ("_tex", "_sprite", child paths),
// the particles ("fx", "bg_fx") and the per-grade colours ("_color", "_fx_color", "_bg_color").
// Main thread only.
class GorrinsPoint_Touch : public engine::Component
{
public:
    enum class Grade
    {
        Normal = 0,
        Grade_B = 1,
        Grade_A = 2,
        Grade_S = 3,
    };

    GorrinsPoint_Touch() = default;
    GorrinsPoint_Touch(const GorrinsPoint_Touch& other);

    Grade p_grade() const { return _grade; }
    void p_grade(Grade grade) { _grade = grade; }

    void grade_change();
    void color_reset();

    Grade _grade = Grade::Normal;
    std::vector<engine::Ref<engine::ui::UITexture>> _tex;
    std::vector<engine::Ref<engine::ui::UISprite>> _sprite;
    std::array<engine::Ref<engine::TweenColor>, 2> _textureColorAnimations_texture;
    std::array<engine::Ref<engine::TweenColor>, 2> _textureColorAnimations_sprite;
    engine::Ref<engine::ParticleSystem> fx;
    engine::Ref<engine::ParticleSystem> bg_fx;
    std::vector<engine::Color> _color;
    std::vector<engine::Color> _fx_color;
    std::vector<engine::Color> _bg_color;

    // "grade_change", "color_reset".
    const engine::NamedCallTable* NamedCalls() const override;
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<GorrinsPoint_Touch>(*this); }

protected:
    void Awake() override;

private:
    static void Tint(engine::TweenColor* animation, const engine::Color& color);
    // The entry of a colour list for a grade; white (logged) when the layout gave too few.
    engine::Color ColorAt(const std::vector<engine::Color>& colors, int index, const char* list) const;

    std::vector<std::string> _texPaths;
    std::vector<std::string> _spritePaths;
    std::string _fxPath;
    std::string _bgFxPath;
};
