/*
 * Colours the glow of a card by its grade. ReadProperties takes the child paths and colour lists
 * from the layout, and Awake turns the paths into widget, particle and tween references.
 * grade_change then applies the colours at the index of the current grade, and color_reset applies
 * those at index 0 and shows the first sprite again. Both reach the tweens through Tint and pick
 * colours through ColorAt, so missing parts are passed over and short lists fall back to white.
 */
#include "lobby/widgets/GorrinsPoint_Touch.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

#include <nlohmann/json.hpp>

namespace
{
// A missing key gives an empty list without complaint. One malformed entry discards the whole
// list, since dropping only that entry would shift the colours of the grades after it.
std::vector<engine::Color> ReadColors(const engine::PropertyReader& read, std::string_view key)
{
    std::vector<engine::Color> colors;
    const nlohmann::json* raw = read.Raw(key);
    if (raw == nullptr)
        return colors;
    if (!raw->is_array())
    {
        read.Bad(key, "a list of colours");
        return colors;
    }
    for (const nlohmann::json& entry : *raw)
    {
        // Each colour as [r, g, b, a] with 0..1 parts.
        if (!entry.is_array() || entry.size() < 3)
        {
            read.Bad(key, "colours as [r, g, b] or [r, g, b, a]");
            return {};
        }
        // get throws when a part is not a number; ReadProperties catches that. Three parts mean
        // full opacity, so [1, 0, 0] reads as opaque red.
        engine::Color color{entry[0].get<float>(), entry[1].get<float>(), entry[2].get<float>(),
                            entry.size() > 3 ? entry[3].get<float>() : 1.0f};
        colors.push_back(color);
    }
    return colors;
}
} // namespace

// Copies the settings but not the references: those belong to the source's own children, and the
// copy's Awake finds its own.
GorrinsPoint_Touch::GorrinsPoint_Touch(const GorrinsPoint_Touch& other)
    : engine::Component(other), _grade(other._grade), _color(other._color), _fx_color(other._fx_color),
      _bg_color(other._bg_color), _texPaths(other._texPaths), _spritePaths(other._spritePaths),
      _fxPath(other._fxPath), _bgFxPath(other._bgFxPath)
{
}

void GorrinsPoint_Touch::ReadProperties(const engine::PropertyReader& read)
{
    read.Strings("_tex", _texPaths);
    read.Strings("_sprite", _spritePaths);
    read.String("fx", _fxPath);
    read.String("bg_fx", _bgFxPath);
    // Lists assigned before an exception keep their colours, while the one that failed and those
    // after it are not assigned.
    try
    {
        _color = ReadColors(read, "_color");
        _fx_color = ReadColors(read, "_fx_color");
        _bg_color = ReadColors(read, "_bg_color");
    }
    catch (const nlohmann::json::exception&)
    {
        read.Bad("_color", "colour parts as numbers");
    }
}

void GorrinsPoint_Touch::Awake()
{
    // A child without the wanted component still takes a slot, as an empty Ref; that is why later
    // code tests the entry as well as the size.
    for (const std::string& path : _texPaths)
        if (engine::SceneObject* found = Owner()->Find(path))
            _tex.emplace_back(found->GetComponent<engine::ui::UITexture>());
    for (const std::string& path : _spritePaths)
        if (engine::SceneObject* found = Owner()->Find(path))
            _sprite.emplace_back(found->GetComponent<engine::ui::UISprite>());
    if (engine::SceneObject* found = _fxPath.empty() ? nullptr : Owner()->Find(_fxPath))
        fx = found->GetComponent<engine::ParticleSystem>();
    if (engine::SceneObject* found = _bgFxPath.empty() ? nullptr : Owner()->Find(_bgFxPath))
        bg_fx = found->GetComponent<engine::ParticleSystem>();
    // The first texture carries no animation: texture animation i belongs to texture i + 1.
    for (size_t i = 0; i < 2; ++i)
    {
        // Needs the lists filled above. Texture animations 0 and 1 come from textures 1 and 2,
        // sprite animations 0 and 1 from sprites 0 and 1.
        if (i + 1 < _tex.size() && _tex[i + 1])
            _textureColorAnimations_texture[i] = _tex[i + 1]->Owner()->GetComponent<engine::TweenColor>();
        if (i < _sprite.size() && _sprite[i])
            _textureColorAnimations_sprite[i] = _sprite[i]->Owner()->GetComponent<engine::TweenColor>();
    }
}

engine::Color GorrinsPoint_Touch::ColorAt(const std::vector<engine::Color>& colors, int index,
                                          const char* list) const
{
    // The sign is tested before the cast, as a negative index would turn into a huge size_t.
    if (index >= 0 && static_cast<size_t>(index) < colors.size())
        return colors[static_cast<size_t>(index)];
    engine::Logger::Write(engine::LogLevel::Warning, std::string("[GorrinsPoint_Touch] ") + list +
                                                         " has no colour for grade " + std::to_string(index));
    return engine::Color::White();
}

// The alpha of the given colour is ignored. A tween running from alpha 0.2 to 0.8 and tinted red
// runs from red at 0.2 to red at 0.8.
void GorrinsPoint_Touch::Tint(engine::TweenColor* animation, const engine::Color& color)
{
    if (animation == nullptr)
        return;
    animation->SetFrom(color.WithAlpha(animation->From().a));
    animation->SetTo(color.WithAlpha(animation->To().a));
}

void GorrinsPoint_Touch::grade_change()
{
    // The enum value is the list index, so Grade_S needs a fourth entry in each of the three
    // lists. Reordering Grade would change which colours a layout means.
    const int g = static_cast<int>(_grade);
    const engine::Color color = ColorAt(_color, g, "_color");
    const engine::Color bgColor = ColorAt(_bg_color, g, "_bg_color");
    if (engine::ParticleSystem* front = fx.Get())
        front->SetStartColor(color);
    // Graded cards give the back particles the main colour and tint the first sprite. A Normal
    // card takes the background colour for the particles and hides that sprite instead.
    if (_grade != Grade::Normal)
    {
        if (engine::ParticleSystem* back = bg_fx.Get())
            back->SetStartColor(color);
        Tint(_textureColorAnimations_sprite[0].Get(), bgColor);
    }
    else
    {
        if (engine::ParticleSystem* back = bg_fx.Get())
            back->SetStartColor(ColorAt(_bg_color, 0, "_bg_color"));
        // The graded branch does not switch the sprite on again; color_reset does, so it has to
        // run before the same card shows a higher grade.
        if (!_sprite.empty() && _sprite[0])
            _sprite[0]->SetEnabled(false);
    }
    Tint(_textureColorAnimations_sprite[1].Get(), bgColor);
    if (!_tex.empty() && _tex[0])
        _tex[0]->SetColor(color);
    const engine::Color fxColor = ColorAt(_fx_color, g, "_fx_color");
    for (const auto& animation : _textureColorAnimations_texture)
        Tint(animation.Get(), fxColor);
}

// Leaves _grade as it is: only the look returns to index 0, and the next grade_change reads
// whatever grade is set by then.
void GorrinsPoint_Touch::color_reset()
{
    if (engine::ParticleSystem* front = fx.Get())
        front->SetStartColor(ColorAt(_color, 0, "_color"));
    if (!_sprite.empty() && _sprite[0])
        _sprite[0]->SetEnabled(true);
    const engine::Color bgColor = ColorAt(_bg_color, 0, "_bg_color");
    for (const auto& animation : _textureColorAnimations_sprite)
        Tint(animation.Get(), bgColor);
    if (!_tex.empty() && _tex[0])
        _tex[0]->SetColor(ColorAt(_color, 0, "_color"));
    const engine::Color fxColor = ColorAt(_fx_color, 0, "_fx_color");
    for (const auto& animation : _textureColorAnimations_texture)
        Tint(animation.Get(), fxColor);
}

// The card's animation calls the methods by these strings, so they have to match its events.
const engine::NamedCallTable* GorrinsPoint_Touch::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("grade_change", &GorrinsPoint_Touch::grade_change),
                                               engine::NamedCall("color_reset", &GorrinsPoint_Touch::color_reset)}};
    return &table;
}
