/*
 * Switches one material between two shaders and passes property reads and writes through to it.
 * Both shaders are looked up once, at construction; SetShader then only changes the shader name on
 * the material. The setters and GetFloat ask the material whether its present shader declares the
 * property, so a caller picks the shader first and writes its values afterwards. No setter reports
 * a refusal to its caller.
 */
#include "match/presentation/BackgroundShader.h"

#include "core/QeLogger.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"
#include "resources/GameShaders.h"

namespace
{

std::shared_ptr<const engine::Shader> FindShader(const char* name)
{
    // A failed lookup is logged here, once per construction, and the null is passed on; SetShader
    // then works from the name alone.
    std::shared_ptr<const engine::Shader> shader = engine::Shader::Find(name);
    if (shader == nullptr)
        QeLogger::LogError("[BackShader] shader not found = {0}", name);
    return shader;
}

} // namespace

BackgroundShader::BackgroundShader(std::shared_ptr<engine::Material> material_)
    : search(FindShader(GameShaders::kSearch)), blur(FindShader(GameShaders::kBlur)),
      material(std::move(material_))
{
    // The test is on the member, since the parameter has been moved from. Building a material here
    // lets the other methods use the pointer without a null check.
    if (material == nullptr)
        material = std::make_shared<engine::Material>("BackGround", GameShaders::kSearch);
    material->SetShaderName(GameShaders::kSearch);
}

std::string BackgroundShader::ShaderName() const
{
    return material->ShaderName();
}

void BackgroundShader::SetShader(bool isUseShader2)
{
    // The constant is the fallback for a shader that was not found: with blur null,
    // SetShader(true) still puts kBlur on the material and sets isBlurShader, so the flag tells
    // what was asked for, not whether the shader exists.
    const char* name = isUseShader2 ? GameShaders::kBlur : GameShaders::kSearch;
    const std::shared_ptr<const engine::Shader>& shader = isUseShader2 ? blur : search;
    material->SetShaderName(shader != nullptr ? shader->Name() : std::string(name));
    isBlurShader = isUseShader2;
    QeLogger::Log("[BackShader] SwapShader : to {0}", material->ShaderName());
}

void BackgroundShader::SetFloat(const std::string& name, float value)
{
    if (!material->ShaderHasProperty(name))
    {
        QeLogger::LogWarning("[BackShader] SetFloat : does not exist property = {0} / shader name = {1}",
                             name, material->ShaderName());
        return;
    }
    material->SetFloat(name, value);
}

void BackgroundShader::SetColor(const std::string& name, const engine::Color& value)
{
    if (!material->ShaderHasProperty(name))
    {
        QeLogger::LogWarning("[BackShader] SetColor : does not exist property = {0} / shader name = {1}",
                             name, material->ShaderName());
        return;
    }
    material->SetColor(name, value);
}

float BackgroundShader::GetFloat(const std::string& name) const
{
    if (!material->ShaderHasProperty(name))
    {
        QeLogger::LogWarning("[BackShader] GetFloat : does not exist property = {0} / shader name = {1}",
                             name, material->ShaderName());
        return 0.0f;
    }
    return material->GetFloat(name);
}

void BackgroundShader::SetTexture(const std::string& name,
                                  std::shared_ptr<const engine::TextureAsset> texture)
{
    // Tested before the property, so a null texture gives one warning whatever the shader
    // declares, and a texture set earlier stays on the material.
    if (texture == nullptr)
    {
        QeLogger::LogWarning("[BackShader] SetTexture: texture is null / property = {0} / shader name = {1}",
                             name, material->ShaderName());
        return;
    }
    if (!material->ShaderHasProperty(name))
    {
        QeLogger::LogWarning("[BackShader] SetTexture: does not exist property = {0} / shader name = {1}",
                             name, material->ShaderName());
        return;
    }
    material->SetTexture(name, std::move(texture));
}
