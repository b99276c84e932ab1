/*
 * Holds the shader registry, a map from name to shared, read-only shader, and answers property
 * queries by scanning the declared list. Registering a name again swaps the map's pointer and
 * leaves the old shader untouched, so a holder keeps the declaration it found, even after
 * ClearRegistry.
 */
#include "engine/ui/Shader.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <map>

namespace engine
{

namespace
{

// Built on the first call, so registering during static initialisation works whatever the order of
// the source files.
std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Registry()
{
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    return shaders;
}

} // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : _name(std::move(name)), _properties(std::move(properties))
{
}

bool Shader::HasProperty(std::string_view name) const
{
    return std::any_of(_properties.begin(), _properties.end(),
                       [name](const ShaderProperty& property) { return property.name == name; });
}

bool Shader::HasProperty(std::string_view name, ShaderPropertyKind kind) const
{
    return std::any_of(_properties.begin(), _properties.end(),
                       [name, kind](const ShaderProperty& property)
                       { return property.name == name && property.kind == kind; });
}

void Shader::Register(std::shared_ptr<const Shader> shader)
{
    if (shader == nullptr || shader->Name().empty())
    {
        Logger::Write(LogLevel::Warning, "[Shader.Register] a shader needs a name");
        return;
    }
    std::string name = shader->Name();
    Registry()[std::move(name)] = std::move(shader);
}

void Shader::Register(std::string name, std::vector<ShaderProperty> properties)
{
    // Goes through the other overload, so the check for an empty name applies here too.
    Register(std::make_shared<const Shader>(std::move(name), std::move(properties)));
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name)
{
    const auto& shaders = Registry();
    // The map's std::less<> allows a lookup by string_view without building a string.
    const auto found = shaders.find(name);
    return found == shaders.end() ? nullptr : found->second;
}

void Shader::ClearRegistry()
{
    Registry().clear();
}

} // namespace engine
