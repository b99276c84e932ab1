/*
 * Keeps a material's values in four maps, one for each kind, and builds a material from JSON text.
 * The shader is held by name and looked up in the registry on each call, so a shader registered or
 * replaced later is picked up without touching the material. ParseMaterial fills a new material
 * through the public setters and returns it once all sections have passed, so a caller never gets
 * one that is half filled.
 */
#include "engine/ui/Material.h"

#include "engine/assets/TextureAsset.h"
#include "engine/log/Log.h"
#include "engine/ui/Shader.h"

#include <nlohmann/json.hpp>

namespace engine
{

bool Material::HasProperty(std::string_view name) const
{
    return _floats.find(name) != _floats.end() || _vectors.find(name) != _vectors.end() ||
           _colors.find(name) != _colors.end() || _textures.find(name) != _textures.end();
}

bool Material::ShaderHasProperty(std::string_view name) const
{
    const std::shared_ptr<const Shader> shader = GetShader();
    return shader != nullptr && shader->HasProperty(name);
}

std::shared_ptr<const Shader> Material::GetShader() const
{
    return Shader::Find(_shader);
}

float Material::GetFloat(std::string_view name) const
{
    auto found = _floats.find(name);
    return found == _floats.end() ? 0.0f : found->second;
}

Vector4 Material::GetVector(std::string_view name) const
{
    auto found = _vectors.find(name);
    return found == _vectors.end() ? Vector4{} : found->second;
}

Color Material::GetColor(std::string_view name) const
{
    auto found = _colors.find(name);
    return found == _colors.end() ? Color::White() : found->second;
}

std::shared_ptr<const TextureAsset> Material::GetTexture(std::string_view name) const
{
    auto found = _textures.find(name);
    return found == _textures.end() ? nullptr : found->second;
}

// A null texture is stored as an entry too: HasProperty then answers true while GetTexture gives
// null.
void Material::SetTexture(std::string name, std::shared_ptr<const TextureAsset> texture)
{
    _textures[std::move(name)] = std::move(texture);
}

std::shared_ptr<Material> Material::Copy(std::string name) const
{
    auto copy = std::make_shared<Material>(name.empty() ? Name() : std::move(name), _shader);
    copy->_floats = _floats;
    copy->_vectors = _vectors;
    copy->_colors = _colors;
    // Copies the pointers, so both materials share the texture assets, while replacing an entry in
    // one leaves the other as it was.
    copy->_textures = _textures;
    return copy;
}

std::shared_ptr<Material> ParseMaterial(std::string name, std::string_view bytes)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<Material>
    {
        Logger::Write(LogLevel::Error, "[Material] '" + name + "': " + why);
        return nullptr;
    };
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return fail("not a JSON object");
    // The one required key. Its text is not checked against the registry, so a material may name a
    // shader nobody registered.
    auto shader = json.find("shader");
    if (shader == json.end() || !shader->is_string())
        return fail("\"shader\" must be a text");
    // The name is copied, not moved, because fail holds it by reference for the later messages.
    auto material = std::make_shared<Material>(name, shader->get<std::string>());
    if (auto floats = json.find("floats"); floats != json.end())
    {
        if (!floats->is_object())
            return fail("\"floats\" must be an object");
        for (const auto& [key, value] : floats->items())
        {
            if (!value.is_number())
                return fail("float '" + key + "' must be a number");
            material->SetFloat(key, value.get<float>());
        }
    }
    if (auto colors = json.find("colors"); colors != json.end())
    {
        if (!colors->is_object())
            return fail("\"colors\" must be an object");
        for (const auto& [key, value] : colors->items())
        {
            // A value that is not a text becomes nullopt, so it ends in the same failure as a text
            // that does not parse.
            auto parsed = value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt;
            if (!parsed)
                return fail("colour '" + key + "' must be a hex colour text");
            material->SetColor(key, Color::FromRgba32(*parsed));
        }
    }
    if (auto vectors = json.find("vectors"); vectors != json.end())
    {
        if (!vectors->is_object())
            return fail("\"vectors\" must be an object");
        for (const auto& [key, value] : vectors->items())
        {
            // The size is tested before indexing, and the loop stops at the first entry that is
            // not a number: [0, 0, 1] fails on size, [0, 0, "1", 1] at index 2.
            bool ok = value.is_array() && value.size() == 4;
            for (size_t i = 0; ok && i < 4; ++i)
                ok = value[i].is_number();
            if (!ok)
                return fail("vector '" + key + "' must be 4 numbers");
            material->SetVector(key, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                      value[3].get<float>()});
        }
    }
    return material;
}

} // namespace engine
