#include "resources/GameShaders.h"

#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"

#include <gtest/gtest.h>

namespace
{

// Every property the game writes is declared by the shader it writes it on, and only there: a
// material on the other shader reports it missing, which is what the background's warnings rest on.
TEST(GameShaders, EachShaderDeclaresWhatTheGameWritesOnIt)
{
    GameShaders::Register();
    struct Case
    {
        const char* shader;
        std::vector<const char*> has;
        std::vector<const char*> lacks;
    };
    const Case cases[] = {
        {GameShaders::kSearch,
         {"_MainTex", "_SubTex", "_UVCorrection", "_NightAmount", "_Duration1", "_Duration2", "_MovingTime",
          "_BlendTime"},
         {"_Color", "_Duration", "_Weight", "_BlackAmount"}},
        {GameShaders::kBlur,
         {"_MainTex", "_Color", "_Duration", "_Weight", "_BlackAmount"},
         {"_SubTex", "_NightAmount", "_Duration1", "_BlendTime"}},
        {GameShaders::kParticlesAdditive, {"_MainTex"}, {"_Color"}},
        {GameShaders::kParticlesAlphaBlended, {"_MainTex"}, {"_Color"}},
        {GameShaders::kGray, {"_MainTex"}, {"_Weight"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shader);
        const engine::Material material("Probe", c.shader);
        ASSERT_NE(material.GetShader(), nullptr);
        for (const char* property : c.has)
            EXPECT_TRUE(material.ShaderHasProperty(property)) << property;
        for (const char* property : c.lacks)
            EXPECT_FALSE(material.ShaderHasProperty(property)) << property;
    }
    EXPECT_TRUE(
        engine::Shader::Find(GameShaders::kBlur)->HasProperty("_Color", engine::ShaderPropertyKind::Color));
}

} // namespace
