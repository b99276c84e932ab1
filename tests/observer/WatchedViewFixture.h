/*
 * Assembles a watched player's view as plain scene objects, with no layout loaded.
 * MakeViewChildren does the work: it gives the view an animator driven by ViewController, hangs
 * the picture, the effects and the action panel below it, and hands back the panel's component.
 * The picture, the damage mark and the panel get their own component after their children, so a
 * lookup made while it is being added finds them. KindSkinRenderer can stand in as the Skin
 * argument when a test must choose the render type itself.
 */
#pragma once

// A watched player's view built in code: an animator with the view's states and bools, the
// picture (an IngameSkinRenderer showing a flat picture), and the action panel "ActionPanel" with
// its damage mark and name.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "match/presentation/effects/DamageMark.h"
#include "match/presentation/effects/DamageUILabel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace observer_test
{

// Builds a fresh controller on each call, so views made by different tests share no controller
// state.
inline std::shared_ptr<const engine::AnimatorController> ViewController()
{
    // The nested braces rely on the JSON library's rule that a list of string-first pairs becomes
    // an object: "states" turns into an object keyed by state name, while "parameters", a list of
    // objects, stays an array.
    const nlohmann::json json = {{"parameters",
                                  {{{"name", "me"}, {"type", "Bool"}},
                                   {{"name", "me_rigged"}, {"type", "Bool"}},
                                   {{"name", "enemy"}, {"type", "Bool"}},
                                   {{"name", "enemy_rigged"}, {"type", "Bool"}},
                                   {{"name", "anyone"}, {"type", "Bool"}},
                                   {{"name", "Speed"}, {"type", "Float"}}}},
                                 {"default", "Idle"},
                                 {"states",
                                  {{"Idle", 1.0},
                                   {"Attack", 0.5},
                                   {"Damage", 0.5},
                                   {"Return", 0.2},
                                   {"Reset", 0.2},
                                   {"Encounter", 0.5},
                                   {"Exit", 0.3},
                                   {"Chase", 0.3},
                                   {"Live2D_Attack", 0.5},
                                   {"Live2D_Damage", 0.5}}}};
    auto controller = std::make_shared<engine::AnimatorController>();
    std::string error;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value; after a failed parse the controller is still returned.
    EXPECT_TRUE(engine::AnimatorController::FromJson(json, *controller, error)) << error;
    return controller;
}

// A picture whose kind of skin a test sets.
class KindSkinRenderer : public IngameSkinRenderer
{
public:
    using SkinRenderer::SetRenderType;
};

// Makes the view's children under `view`; the caller adds the view's renderer after, so that it
// finds them when it wakes. The action panel's component is T, the picture's Skin; "Fx" holds the
// seven weapon effects.
template <class T, class Skin = IngameSkinRenderer> T* MakeViewChildren(engine::SceneObject* view)
{
    view->AddComponent<engine::Animator>()->SetController(ViewController());
    engine::SceneObject* picture = engine::SceneObject::Create("Picture", view);
    engine::SceneObject* skin = engine::SceneObject::Create("TextureSkin", picture);
    skin->AddComponent<engine::ui::UITexture>();
    engine::SceneObject* sub = engine::SceneObject::Create("TextureSubSkin", picture);
    sub->AddComponent<engine::ui::UITexture>();
    // Makes SubTex_0 to SubTex_7, numbered from zero.
    for (int number = 0; number < 8; ++number)
        engine::SceneObject::Create("SubTex_" + std::to_string(number), sub)
            ->AddComponent<engine::ui::UITexture>();
    engine::SceneObject::Create("Live2D", picture);
    picture->AddComponent<Skin>();
    engine::SceneObject* effects = engine::SceneObject::Create("Fx", view);
    for (const char* name : {"Blunt", "Bow", "Blade", "Gun", "Punch", "Stab", "Throw"})
    {
        auto* particles = engine::SceneObject::Create(name, effects)->AddComponent<engine::ParticleSystem>();
        // Not started on waking, not looping and emptied at once, so an effect found playing later
        // was started by the code under test.
        particles->SetPlayOnAwake(false);
        particles->SetLoop(false);
        particles->Stop(true, engine::ParticleStop::StopEmittingAndClear);
    }

    engine::SceneObject* panel = engine::SceneObject::Create("ActionPanel", view);
    engine::SceneObject* mark = engine::SceneObject::Create("DamageMark", panel);
    engine::SceneObject::Create("Label", mark)->AddComponent<DamageUILabel>();
    engine::SceneObject::Create("AddMark", mark)->AddComponent<engine::ui::UISprite>();
    // Disabled, so the fade stays still until something enables it.
    mark->AddComponent<engine::TweenAlpha>()->SetEnabled(false);
    mark->AddComponent<DamageMark>();
    engine::SceneObject* name = engine::SceneObject::Create("Name", panel);
    // Starts fully transparent, so a visible name means that something has raised its alpha.
    name->AddComponent<engine::ui::UIWidget>()->SetAlpha(0.0f);
    engine::SceneObject::Create("Label", name)->AddComponent<engine::ui::UILabel>();
    // The component belongs to the panel object; the pointer is good for as long as that object
    // lives.
    return panel->AddComponent<T>();
}

} // namespace observer_test
