#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class Shader;
class TextureAsset;

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

// A material: a shader by name and named properties (floats, vectors, colours, textures).
// Nothing is drawn, so a material is the record of what a widget would be drawn with. The
// asset store hands out one shared material per file; a widget that changes its material's
// values for itself works on a copy (Copy). Main thread only.
class Material : public Asset
{
public:
    Material(std::string name, std::string shaderName)
        : Asset(std::move(name)), _shader(std::move(shaderName))
    {
    }

    const std::string& ShaderName() const { return _shader; }
    void SetShaderName(std::string shader) { _shader = std::move(shader); }
    // The registered shader of the material's shader name, or null.
    std::shared_ptr<const Shader> GetShader() const;

    // True when the material has a value for a property of that name, of any kind.
    bool HasProperty(std::string_view name) const;
    // True when the material's shader, looked up by name (engine::Shader), declares the property;
    // false for a shader nobody registered.
    bool ShaderHasProperty(std::string_view name) const;

    // Getters give the type's zero value (or white, no texture) for a property not set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string name, float value) { _floats[std::move(name)] = value; }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string name, int value) { SetFloat(std::move(name), static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string name, Vector4 value) { _vectors[std::move(name)] = value; }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string name, Color value) { _colors[std::move(name)] = value; }
    std::shared_ptr<const TextureAsset> GetTexture(std::string_view name) const;
    void SetTexture(std::string name, std::shared_ptr<const TextureAsset> texture);

    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    // A copy with its own values (and the given name, or the same one).
    std::shared_ptr<Material> Copy(std::string name = {}) const;

private:
    std::string _shader;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vector4, std::less<>> _vectors;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, std::shared_ptr<const TextureAsset>, std::less<>> _textures;
};

// Parses a ".mat" file: { "shader": "Unlit/Transparent Colored", "floats": { "_Gray": 1 },
// "colors": { "_Color": "FF8800" }, "vectors": { "_Rect": [0, 0, 1, 1] } }. Textures are set in
// code. A malformed file is logged and gives null.
[[nodiscard]] std::shared_ptr<Material> ParseMaterial(std::string name, std::string_view bytes);

} // namespace engine
