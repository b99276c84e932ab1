/*
 * Resolves a shader name from the configured type and applies it to the object's particle system
 * on Awake. The properties must be in place by then, since the name is resolved just that once.
 */
#include "match/presentation/effects/LanternFx_Linker.h"

#include "core/QeLogger.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

#include <string>

std::string LanternFx_Linker::GetShader() const
{
    switch (shader)
    {
    case ShaderType::MOBILE_PARTICLES_ADDITIVE:
        return kAdditiveShader;
    case ShaderType::MOBILE_PARTICLES_ALPHA_BLENDED:
        return kAlphaBlendedShader;
    case ShaderType::ETC:
        return shaderName;
    }
    // Reached when the number held in `shader` matches no enumerator; the empty result makes Awake
    // log a warning.
    return {};
}

void LanternFx_Linker::ReadProperties(const engine::PropertyReader& read)
{
    read.String("shaderName", shaderName);
    read.Enum("shader", shader,
              {{"MOBILE_PARTICLES_ADDITIVE", ShaderType::MOBILE_PARTICLES_ADDITIVE},
               {"MOBILE_PARTICLES_ALPHA_BLENDED", ShaderType::MOBILE_PARTICLES_ALPHA_BLENDED},
               {"ETC", ShaderType::ETC}});
}

void LanternFx_Linker::Awake()
{
    engine::ParticleSystem* system = Owner()->GetComponent<engine::ParticleSystem>();
    if (system == nullptr)
        return;
    const std::string found = GetShader();
    // ETC with an empty shaderName also ends here, and the particle system keeps the shader it
    // has.
    if (found.empty())
    {
        QeLogger::LogWarning("[LanternFx_Linker.Awake] no shader for type " +
                             std::to_string(static_cast<int32_t>(shader)) + " on " + Owner()->Name());
        return;
    }
    system->SetShaderName(found);
}
