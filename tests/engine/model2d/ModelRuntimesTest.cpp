/*
 * Builds objects from JSON templates and checks what their model and animation components hold
 * afterwards. The fixture registers the component types first, so that the type names in the
 * templates can be resolved. Each test then instantiates a template, looks components up by path
 * or type, changes them and reads back both the state and the record of calls they keep.
 */
#include "engine/model2d/ModelRuntimes.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
namespace model2d = engine::model2d;

class ModelRuntimesTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        model2d::RegisterModelComponents();
        engine::RegisterAnimComponents();
    }
};

TEST_F(ModelRuntimesTest, AModelTemplateGivesItsDrawablesParametersAndBlinkByPath)
{
    // The values are chosen for their edge cases: an opening of 3 is above the range, the second
    // vertex has no position, the third gives only two numbers, and "Plain" has no drawable.
    auto model = engine::ObjectTemplateFromJson("L2D_Test.prefab", nlohmann::json::parse(R"({
        "name": "Model",
        "components": [ {"type": "EyeBlinkController", "eyeOpening": 3,
                         "blinkParameters": ["Parameters/ParamEyeLOpen"]} ],
        "children": [
          { "name": "Parameters", "children": [
              { "name": "ParamEyeLOpen", "components": [ {"type": "DeformableParameter", "value": 0.5} ] } ] },
          { "name": "Drawables", "children": [
              { "name": "eyefx", "components": [ {"type": "DeformableDrawable", "visible": false,
                  "vertices": [ {"at": [1, 2, 3]}, {}, {"at": [4, 5]} ]} ] },
              { "name": "Plain" } ] } ] })"));
    ASSERT_NE(model, nullptr);
    engine::SceneObject* object = model->Instantiate();

    model2d::DeformableDrawable* eye = model2d::FindDrawable(*object, "Drawables/eyefx");
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->Visible());
    ASSERT_EQ(eye->VertexPositions().size(), 3u) << "an entry without a position keeps the later indices";
    EXPECT_FLOAT_EQ(eye->VertexPositions()[0].z, 3.0f);
    // The empty entry became a vertex at the origin. Dropping it would move [4, 5] from index 2 to
    // index 1.
    EXPECT_FLOAT_EQ(eye->VertexPositions()[1].x, 0.0f);
    EXPECT_FLOAT_EQ(eye->VertexPositions()[2].y, 5.0f);
    EXPECT_EQ(model2d::FindDrawable(*object, "Drawables/Plain"), nullptr) << "an object without a drawable";
    EXPECT_EQ(model2d::FindDrawable(*object, "Drawables/Missing"), nullptr);

    model2d::DeformableParameter* left = model2d::FindParameter(*object, "Parameters/ParamEyeLOpen");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->Value(), 0.5f);

    auto* blink = object->GetComponent<model2d::EyeBlinkController>();
    ASSERT_NE(blink, nullptr);
    EXPECT_FLOAT_EQ(blink->EyeOpening(), 1.0f) << "an opening beyond fully open is taken as open";
    blink->SetEyeOpening(-2.0f);
    EXPECT_FLOAT_EQ(blink->EyeOpening(), 0.0f);
    // This path already came with the template, so marking it again changes nothing. The other
    // path is new and marked twice, but is added once.
    blink->MarkBlinkParameter("Parameters/ParamEyeLOpen");
    blink->MarkBlinkParameter("Parameters/ParamEyeROpen");
    blink->MarkBlinkParameter("Parameters/ParamEyeROpen");
    EXPECT_EQ(blink->BlinkParameters(),
              (std::vector<std::string>{"Parameters/ParamEyeLOpen", "Parameters/ParamEyeROpen"}));
    // The record holds the opening after limiting, 0 and not -2, and leaves out marks that had no
    // effect. Values loaded from the template are not recorded as calls.
    EXPECT_EQ(blink->Calls(), (std::vector<std::string>{"SetEyeOpening 0.000000",
                                                        "MarkBlinkParameter Parameters/ParamEyeROpen"}));
}

TEST_F(ModelRuntimesTest, TheRootMotionSwitchIsRecordedAndCopied)
{
    auto model = engine::ObjectTemplateFromJson("Walker.prefab", nlohmann::json::parse(R"({ "name": "Walker",
            "components": [ {"type": "Animator", "applyRootMotion": true, "states": {"Walk": 1}} ] })"));
    ASSERT_NE(model, nullptr);
    auto* animator = model->Instantiate()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->ApplyRootMotion());
    // Empties the record first, so that the single request counted below must come from the
    // setter.
    animator->ClearRecord();
    animator->SetApplyRootMotion(false);
    EXPECT_FALSE(animator->ApplyRootMotion());
    ASSERT_EQ(animator->Requests().size(), 1u);
    EXPECT_EQ(animator->Requests()[0].kind, engine::AnimatorRequest::Kind::SetRootMotion);
    // The request carries the switch as a number, so 0 stands for off.
    EXPECT_FLOAT_EQ(animator->Requests()[0].value, 0.0f);
}
} // namespace
