/*
 * Checks the registry of shader declarations and how materials use it. A material goes by its
 * shader's name and sees whatever is registered under that name when it is asked, while a shader
 * held by pointer keeps its own declarations. The registry is shared by the whole process, so the
 * fixture empties it around each test.
 */
#include "engine/ui/Shader.h"

#include "engine/log/Log.h"
#include "engine/ui/Material.h"

#include <gtest/gtest.h>

namespace
{

using engine::ShaderPropertyKind;

class ShaderTest : public ::testing::Test
{
protected:
    // Cleared on both sides: before, so names left by other tests cannot answer a lookup, and
    // after, so these test shaders do not reach later ones.
    void SetUp() override { engine::Shader::ClearRegistry(); }
    void TearDown() override { engine::Shader::ClearRegistry(); }
};

TEST_F(ShaderTest, AMaterialKnowsWhatItsShaderDeclares)
{
    engine::Shader::Register(
        "Test/Walk", {{"_MainTex", ShaderPropertyKind::Texture}, {"_Amount", ShaderPropertyKind::Float}});
    engine::Shader::Register("Test/Tint", {{"_Color", ShaderPropertyKind::Color}});
    engine::Material material("Background", "Test/Walk");

    EXPECT_TRUE(material.ShaderHasProperty("_Amount"));
    EXPECT_TRUE(material.ShaderHasProperty("_MainTex"));
    EXPECT_FALSE(material.ShaderHasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_Amount")) << "declared is not the same as set";

    // A value set stays with the material across a change of shader; whether it counts is the
    // shader's business.
    material.SetFloat("_Amount", 0.5f);
    material.SetShaderName("Test/Tint");
    EXPECT_FALSE(material.ShaderHasProperty("_Amount"));
    EXPECT_TRUE(material.ShaderHasProperty("_Color"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Amount"), 0.5f);

    ASSERT_NE(material.GetShader(), nullptr);
    EXPECT_EQ(material.GetShader()->Name(), "Test/Tint");
    EXPECT_TRUE(material.GetShader()->HasProperty("_Color", ShaderPropertyKind::Color));
    // The kind is part of the question: the right name with the wrong kind is not a match.
    EXPECT_FALSE(material.GetShader()->HasProperty("_Color", ShaderPropertyKind::Float));
}

TEST_F(ShaderTest, UnknownNamesHaveNothingAndARegistrationReplacesTheLast)
{
    engine::Material material("Loose", "Nobody/Registered");
    EXPECT_EQ(material.GetShader(), nullptr);
    EXPECT_FALSE(material.ShaderHasProperty("_MainTex"));
    EXPECT_EQ(engine::Shader::Find(""), nullptr);

    engine::Shader::Register("Nobody/Registered", {{"_A", ShaderPropertyKind::Float}});
    const std::shared_ptr<const engine::Shader> first = engine::Shader::Find("Nobody/Registered");
    // The second registration replaces the declarations and does not merge them, so _A is gone for
    // the material, which was created before either registration.
    engine::Shader::Register("Nobody/Registered", {{"_B", ShaderPropertyKind::Float}});
    EXPECT_FALSE(material.ShaderHasProperty("_A"));
    EXPECT_TRUE(material.ShaderHasProperty("_B"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasProperty("_A")) << "a shader held stays as it was";

    // Capturing starts here so that the count covers just the calls below. Both registrations are
    // refused with one log entry apiece, and the lookup after them adds none.
    engine::ScopedLogCapture capture;
    engine::Shader::Register("", {{"_A", ShaderPropertyKind::Float}});
    engine::Shader::Register(std::shared_ptr<const engine::Shader>{});
    EXPECT_EQ(engine::Shader::Find(""), nullptr);
    EXPECT_EQ(capture->Count(), 2u);
}

} // namespace
