/*
 * Checks, on a small object tree, that starting the matching animation plays the model at its
 * group's sorting order, that finishing it fades the banner out and hides it, and that destroying
 * it frees the mask's render texture. SetUp builds the tree and keeps plain pointers to its
 * components. The test then starts, finishes and destroys the animation in that order, letting
 * time pass with RunFor between the checks.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/MatchingAnimaton.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
namespace model2d = engine::model2d;

// The banner "Anim_Panel" (a sprite with its fade tween) under a sorting group, holding the icon
// model with its animator, render controller and mask.
class MatchingAnimatonTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The order 30 is set only on the group, two levels above the icon, so reading 30 from the
        // controller later shows that it came from there.
        engine::SceneObject* group = engine::SceneObject::Create("MatchingUI");
        group->AddComponent<model2d::SortingGroup>()->sortingOrder = 30;
        panel = engine::SceneObject::Create("Anim_Panel", group);
        panel->AddComponent<engine::ui::UISprite>();
        tween = panel->AddComponent<engine::TweenAlpha>();
        tween->SetFrom(0.0f);
        tween->SetTo(1.0f);
        tween->SetDuration(0.5);
        // Disabled, so that the banner does not fade before FinishAnim.
        tween->SetEnabled(false);
        engine::SceneObject* icon = engine::SceneObject::Create("matching_icon", panel);
        animator = icon->AddComponent<engine::Animator>();
        controller = icon->AddComponent<model2d::DeformableRenderController>();
        mask = icon->AddComponent<model2d::DeformableMaskController>();
        animation = icon->AddComponent<MatchingAnimaton>();
    }

    engine::SceneObject* panel = nullptr;
    engine::TweenAlpha* tween = nullptr;
    engine::Animator* animator = nullptr;
    model2d::DeformableRenderController* controller = nullptr;
    model2d::DeformableMaskController* mask = nullptr;
    MatchingAnimaton* animation = nullptr;
};

TEST_F(MatchingAnimatonTest, StartPlaysTheModelInItsGroupsOrderAndFinishFadesTheBannerOut)
{
    EXPECT_EQ(animation->animPanel(), panel);
    animation->StartAnim();
    const auto& requests = animator->Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const engine::AnimatorRequest& r)
                            { return r.kind == engine::AnimatorRequest::Kind::Play && r.name == "StartAnim"; }));
    EXPECT_EQ(controller->SortingOrder(), 30);
    EXPECT_EQ(controller->GetSortingMode(), model2d::SortingMode::BackToFrontOrder);

    // Puts the tween at its visible end, so the fade back has its whole 0.5 seconds to run: at
    // 0.25 the panel is still active, at 0.75 it is not.
    tween->SetFactor(1.0f);
    animation->FinishAnim();
    RunFor(0.25);
    EXPECT_TRUE(panel->ActiveSelf()) << "still fading";
    RunFor(0.5);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(tween->Factor(), 0.0f);

    EXPECT_TRUE(mask->HoldsRenderTexture());
    // Destroys the animation component alone; the mask stays alive, so it can still be asked
    // afterwards.
    engine::DestroyImmediate(animation);
    EXPECT_FALSE(mask->HoldsRenderTexture()) << "the mask's render texture goes with the model";
}
} // namespace
