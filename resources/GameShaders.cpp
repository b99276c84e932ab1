#include "resources/GameShaders.h"

#include "engine/ui/Shader.h"

namespace GameShaders
{

void Register()
{
    using engine::ShaderPropertyKind;
    // The search shader mixes the night picture over the day one and animates the walk.
    engine::Shader::Register(kSearch, {{"_MainTex", ShaderPropertyKind::Texture},
                                       {"_SubTex", ShaderPropertyKind::Texture},
                                       {"_UVCorrection", ShaderPropertyKind::Float},
                                       {"_NightAmount", ShaderPropertyKind::Float},
                                       {"_Duration1", ShaderPropertyKind::Float},
                                       {"_Duration2", ShaderPropertyKind::Float},
                                       {"_MovingTime", ShaderPropertyKind::Float},
                                       {"_BlendTime", ShaderPropertyKind::Float}});
    // The blur shader blurs, darkens and tints one picture.
    engine::Shader::Register(kBlur, {{"_MainTex", ShaderPropertyKind::Texture},
                                     {"_Color", ShaderPropertyKind::Color},
                                     {"_Duration", ShaderPropertyKind::Float},
                                     {"_Weight", ShaderPropertyKind::Float},
                                     {"_BlackAmount", ShaderPropertyKind::Float}});
    engine::Shader::Register(kParticlesAdditive, {{"_MainTex", ShaderPropertyKind::Texture}});
    engine::Shader::Register(kParticlesAlphaBlended, {{"_MainTex", ShaderPropertyKind::Texture}});
    engine::Shader::Register(kGray, {{"_MainTex", ShaderPropertyKind::Texture}});
    // The scenario's noise shader draws a captured screen or a picture, greyed and scrolled by
    // the noise method.
    engine::Shader::Register(kNoise, {{"_MainTex", ShaderPropertyKind::Texture},
                                      {"_GrayScale", ShaderPropertyKind::Float},
                                      {"_Noise", ShaderPropertyKind::Float}});
}

} // namespace GameShaders
