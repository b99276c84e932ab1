#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The kinds of value a shader property holds.
enum class ShaderPropertyKind
{
    Float,
    Vector,
    Color,
    Texture,
};

struct ShaderProperty
{
    std::string name;
    ShaderPropertyKind kind = ShaderPropertyKind::Float;
};

// A shader by name and the properties it declares. Nothing is drawn, so a shader is the list of
// what a material using it can carry; a material asks it whether a property exists before it is
// written (Material::ShaderHasProperty).
//
// Shaders are found by name in one registry. The engine ships none of its own: whoever owns a
// shader registers it before the first lookup (the game at boot, a test in its set-up), and a
// name registered again replaces the earlier declaration, so a registration may run more than
// once. What Find answers stays valid for as long as the caller holds it. Main thread only.
class Shader
{
public:
    Shader(std::string name, std::vector<ShaderProperty> properties);

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::vector<ShaderProperty>& Properties() const { return _properties; }
    // Whether the shader declares the property, of any kind or of that kind.
    [[nodiscard]] bool HasProperty(std::string_view name) const;
    [[nodiscard]] bool HasProperty(std::string_view name, ShaderPropertyKind kind) const;

    // ---- The registry ----

    // Registers (or replaces) the shader under its name; an empty name is logged and ignored.
    static void Register(std::shared_ptr<const Shader> shader);
    static void Register(std::string name, std::vector<ShaderProperty> properties);
    // The shader of that exact name, or null.
    [[nodiscard]] static std::shared_ptr<const Shader> Find(std::string_view name);
    // Forgets every registered shader (for tests that register their own).
    static void ClearRegistry();

private:
    std::string _name;
    std::vector<ShaderProperty> _properties;
};

} // namespace engine
