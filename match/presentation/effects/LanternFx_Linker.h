#pragma once

#include "engine/runtime/Component.h"

#include <cstdint>
#include <memory>
#include <string>

// Gives the particle system on its object the shader its template names, when the object is
// created: one of the platform's two standard particle shaders, or any other by name. Main thread
// only.
class LanternFx_Linker : public engine::Component
{
public:
    enum class ShaderType : int32_t
    {
        MOBILE_PARTICLES_ADDITIVE = 0,
        MOBILE_PARTICLES_ALPHA_BLENDED = 1,
        ETC = 2,
    };
    static constexpr const char* kAdditiveShader = "Mobile/Particles/Additive";
    static constexpr const char* kAlphaBlendedShader = "Mobile/Particles/Alpha Blended";

    ShaderType shader = ShaderType::MOBILE_PARTICLES_ADDITIVE;
    // The shader's name for ETC.
    std::string shaderName;

    // The shader's name; empty when none is found (ETC without a name, or a type out of range).
    [[nodiscard]] std::string GetShader() const;

    // Reads "shader" (0, 1, 2 or "MOBILE_PARTICLES_ADDITIVE", "MOBILE_PARTICLES_ALPHA_BLENDED",
    // "ETC") and "shaderName".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LanternFx_Linker>(*this); }

protected:
    void Awake() override;
};
