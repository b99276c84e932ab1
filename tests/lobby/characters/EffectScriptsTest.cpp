/*
 * Exercises the character effect scripts on live scene objects: a test sets a script's fields,
 * advances the world with Step or RunFor, and reads back what the script did to its neighbours,
 * such as a texture's UV rectangle, a widget's colour, a playing particle system or an Animator's
 * request list. Where fields have to be in place before the script wakes, the object is made
 * inactive or comes from a JSON template. The gradient tests need no time to pass: they build the
 * widget's mesh on demand and compare its vertex colours corner by corner.
 */
#include "lobby/characters/EffectScripts.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using engine::Color;
using engine::ui::UIVertex;

// Base for the tests that run scripts over time; the gradient tests further down have their own
// fixture because they need just a sprite and its mesh.
class EffectScriptsTest : public engine::EngineFixture
{
protected:
    // Both registrations have to come before a template is parsed, because the JSON in the tests
    // names the scripts and the animation components by type string.
    void SetUp() override
    {
        RegisterEffectScripts();
        engine::RegisterAnimComponents();
    }
    // Returns the index of the playing system among the children fx0 to fx(count - 1), or -1 when
    // none plays. Those children must exist and carry a ParticleSystem, since the lookups are
    // dereferenced unchecked. The check inside is non-fatal, so with two systems playing the test
    // fails but the scan goes on and returns the higher index.
    static int PlayingIndex(engine::SceneObject* object, int count)
    {
        int playing = -1;
        for (int index = 0; index < count; ++index)
            if (object->Find("fx" + std::to_string(index))
                    ->GetComponent<engine::ParticleSystem>()
                    ->IsPlaying())
            {
                EXPECT_EQ(playing, -1) << "one system at a time";
                playing = index;
            }
        return playing;
    }

    // As a member, this is constructed before SetUp runs and lives until the fixture is destroyed,
    // so the services cover the whole test body.
    engine::ScopedFakeServices services{11};
};

// Two textures run side by side for the same time, so the difference between them comes from speed
// alone.
TEST_F(EffectScriptsTest, TheTextureFlowsWithGameTimeAndStandsStillAtSpeedZero)
{
    engine::SceneObject* still = engine::SceneObject::Create("Still");
    auto* stillTexture = still->AddComponent<engine::ui::UITexture>();
    still->AddComponent<TexUVFlow>()->speed = 0.0f;
    engine::SceneObject* flowing = engine::SceneObject::Create("Flowing");
    auto* flowingTexture = flowing->AddComponent<engine::ui::UITexture>();
    flowing->AddComponent<TexUVFlow>()->speed = 2.0f;
    RunFor(0.5);
    // Speed 0 does not mean that the script does nothing: the rectangle still gets its width of
    // 4.12, and just the offset stays at 0.
    EXPECT_EQ(stillTexture->UVRect(), (engine::Rect{0.0f, 0.0f, 4.12f, 1.0f}));
    // The offset is total game time times speed, not an amount gathered since the component was
    // added, and it is not wrapped back into 0 to 1. After 0.5 s at speed 2 it is about 1.0.
    const float x = static_cast<float>(engine::Time::GameTime()) * 2.0f;
    EXPECT_FLOAT_EQ(flowingTexture->UVRect().xMin, x);
    // The window slides without stretching: xMax moves along with xMin, so the width stays 4.12.
    EXPECT_FLOAT_EQ(flowingTexture->UVRect().xMax - flowingTexture->UVRect().xMin, 4.12f);
    // Guards the comparison above: if the clock had not moved, x would be 0 and an offset that
    // never changed would pass as well.
    EXPECT_GT(x, 0.9f);
}

// A widget's colour is changed when the script's type fits the kind of widget beside it, and even
// then red, green and blue keep their values.
TEST_F(EffectScriptsTest, TheColourAnimationsDriveOnlyTheAlpha)
{
    struct Case
    {
        int type;
        bool sprite;
        bool animated;
    };
    // Type 0 drives a texture and type 1 a sprite. Type 1 next to a texture finds nothing to
    // drive, and type 2 has no effect on a texture.
    for (const Case& c :
         {Case{0, false, true}, Case{1, true, true}, Case{1, false, false}, Case{2, false, false}})
    {
        SCOPED_TRACE(c.type);
        // Set up as a template would be, before the script wakes.
        engine::SceneObject* object = engine::SceneObject::Create("Glow");
        object->SetActive(false);
        engine::ui::UIWidget* widget =
            c.sprite ? static_cast<engine::ui::UIWidget*>(object->AddComponent<engine::ui::UISprite>())
                     : object->AddComponent<engine::ui::UITexture>();
        widget->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        auto* animation = object->AddComponent<TextureColorAnimation>();
        animation->type = c.type;
        animation->value = 0.25f;
        object->SetActive(true);
        Step();
        // The starting alpha is 1.0 and the script's value 0.25, so an unchanged alpha shows that
        // the script left the widget alone.
        const Color expected = c.animated ? Color{0.2f, 0.4f, 0.6f, 0.25f} : Color{0.2f, 0.4f, 0.6f, 1.0f};
        EXPECT_EQ(widget->GetColor(), expected);
    }
    engine::SceneObject* object = engine::SceneObject::Create("Fade");
    auto* sprite = object->AddComponent<engine::ui::UISprite>();
    // This script takes no type. Its value is set after the component was added to an active
    // object, so it has to be read during the step and not just on waking.
    object->AddComponent<Widget_Animation>()->value = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.5f);
}

// Covers both phases of the player: enabled before its first step it has no count to draw from and
// falls back to index 0; once started it draws from the number of paths given.
TEST_F(EffectScriptsTest, TheRandomPlayerPlaysTheFirstBeforeItStartedAndASeededPickAfter)
{
    // A template gives the paths before anything wakes.
    auto objectTemplate = engine::ObjectTemplateFromJson("Burst.prefab", nlohmann::json::parse(R"({
        "name": "Burst",
        "components": [ {"type": "random_fx_player", "particle": ["fx0", "fx1", "fx2", "fx3"]} ],
        "children": [ {"name": "fx0", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "fx1", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "fx2", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "fx3", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]} ] })"));
    ASSERT_NE(objectTemplate, nullptr);
    engine::SceneObject* burst = objectTemplate->Instantiate();
    auto* random = burst->GetComponent<random_fx_player>();
    ASSERT_NE(random, nullptr);
    // Instantiate alone has already enabled the object, so a system plays before any Step.
    EXPECT_EQ(PlayingIndex(burst, 4), 0) << "enabled before it started: no systems counted yet";
    Step();
    // The step lets the script start, which sets maxvalue to the length of the particle list;
    // picks from here on can be 0 to 3.
    EXPECT_EQ(random->maxvalue, 4);

    std::vector<int> picks;
    for (int round = 0; round < 24; ++round)
    {
        // The system of the previous round would otherwise still be playing, and PlayingIndex
        // would see two at once whenever the new pick differs.
        for (int index = 0; index < 4; ++index)
            burst->Find("fx" + std::to_string(index))
                ->GetComponent<engine::ParticleSystem>()
                ->Stop(true, engine::ParticleStop::StopEmittingAndClear);
        // Picking is tied to being enabled, so switching the object off and on asks for a new pick
        // without a Step.
        burst->SetActive(false);
        burst->SetActive(true);
        const int played = PlayingIndex(burst, 4);
        // Fatal on purpose: with -1 nothing played, and the picks gathered below would mean
        // nothing.
        ASSERT_GE(played, 0);
        EXPECT_EQ(played, random->LastPlayed());
        picks.push_back(played);
    }
    // Asks just that one of the 23 later picks differs from the first. The exact sequence is left
    // open, so a change in how random numbers are drawn need not break this test.
    const int first = picks.front();
    EXPECT_GT(std::count_if(picks.begin(), picks.end(), [first](int pick) { return pick != first; }), 0)
        << "the picks vary";
}

// Checks the choice twice: first as a plain table through the static StrikeOf, then end to end,
// with an animation event starting the chosen system on a real object.
TEST_F(EffectScriptsTest, EveryWeaponStrikesWithItsOwnSystemAndSound)
{
    struct Case
    {
        QeE_WEAPON_TYPE type;
        int particle;
        QeE_SOUND_FX_TYPE sound;
    };
    // NONE, BLADE_STAB, PUNCH and Random share system 4 and the punch sound. BLADE_STAB is the one
    // to watch: it follows neither BLADE (2) nor STAB (5).
    for (const Case& c : {Case{QeE_WEAPON_TYPE::BLUNT, 0, QeE_SOUND_FX_TYPE::WEAPON_BLUNT},
                          Case{QeE_WEAPON_TYPE::BOW, 1, QeE_SOUND_FX_TYPE::WEAPON_BOW},
                          Case{QeE_WEAPON_TYPE::BLADE, 2, QeE_SOUND_FX_TYPE::WEAPON_BLADE},
                          Case{QeE_WEAPON_TYPE::GUN, 3, QeE_SOUND_FX_TYPE::WEAPON_GUN},
                          Case{QeE_WEAPON_TYPE::NONE, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          Case{QeE_WEAPON_TYPE::BLADE_STAB, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          Case{QeE_WEAPON_TYPE::PUNCH, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          Case{QeE_WEAPON_TYPE::Random, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          Case{QeE_WEAPON_TYPE::STAB, 5, QeE_SOUND_FX_TYPE::WEAPON_PIERCE},
                          Case{QeE_WEAPON_TYPE::THROW, 6, QeE_SOUND_FX_TYPE::WEAPON_THROW}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        const WeaponSoundFX::Strike strike = WeaponSoundFX::StrikeOf(c.type);
        EXPECT_EQ(strike.particle, c.particle);
        // Strike keeps the sound as a plain int, hence the cast of the expected enum value.
        EXPECT_EQ(strike.sound, static_cast<int>(c.sound));
    }

    // The order of the fx list matters, because StrikeOf's particle number is an index into it.
    // BLADE_STAB gives 4, and counting from 0 entry 4 is "e". All seven systems have playOnAwake
    // off, so one that plays was started by the script.
    auto objectTemplate = engine::ObjectTemplateFromJson("Stab.prefab", nlohmann::json::parse(R"({
        "name": "Weapon",
        "components": [ {"type": "WeaponSoundFX", "weapontype": "BLADE_STAB",
                         "fx": ["a", "b", "c", "d", "e", "f", "g"]},
                        {"type": "Animator", "states": {"Swing": 1}} ],
        "children": [ {"name": "a", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "b", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "c", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "d", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "e", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "f", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]},
                      {"name": "g", "components": [ {"type": "ParticleSystem", "playOnAwake": false} ]} ] })"));
    ASSERT_NE(objectTemplate, nullptr);
    engine::SceneObject* weapon = objectTemplate->Instantiate();
    // The event is sent through the Animator on the same object, so this also proves that the
    // script listens under the name "weaponfx".
    ASSERT_TRUE(weapon->GetComponent<engine::Animator>()->FireEvent("weaponfx"));
    for (const char* name : {"a", "b", "c", "d", "f", "g"})
        EXPECT_FALSE(weapon->Find(name)->GetComponent<engine::ParticleSystem>()->IsPlaying()) << name;
    EXPECT_TRUE(weapon->Find("e")->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

// The event's number works as a switch: 1 turns root motion on, 0 turns it off, and another number
// has to leave the current setting as it is.
TEST_F(EffectScriptsTest, TheRootMotionSwitchTakesOnlyOneAndZero)
{
    engine::SceneObject* object = engine::SceneObject::Create("Walker");
    auto* animator = object->AddComponent<engine::Animator>();
    object->AddComponent<RootMotion>();
    ASSERT_TRUE(animator->FireEvent("SetRootMotion", 1));
    EXPECT_TRUE(animator->ApplyRootMotion());
    // Sent while root motion is on, so treating 2 as "off" would show here. Treating it as "on"
    // would not, which is why the requests are counted at the end.
    ASSERT_TRUE(animator->FireEvent("SetRootMotion", 2));
    EXPECT_TRUE(animator->ApplyRootMotion()) << "2 changes nothing";
    ASSERT_TRUE(animator->FireEvent("SetRootMotion", 0));
    EXPECT_FALSE(animator->ApplyRootMotion());
    // Three events but two requests: the event with 2 must not reach the Animator at all, not even
    // to set the value it already has.
    const auto& requests = animator->Requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const engine::AnimatorRequest& request)
                            { return request.kind == engine::AnimatorRequest::Kind::SetRootMotion; }),
              2);
}

// Two behaviours bound to state names are covered: Random_Motion, which treats its listed states
// as one machine and acts on entering it from outside, and SkillEffectIdle, which acts on entering
// a single state.
TEST_F(EffectScriptsTest, StateBehavioursReactWhenTheirMachineOrStateIsEntered)
{
    // The dancer is created inactive and switched on afterwards. "Idle" is deliberately absent
    // from Random_Motion's states, which gives the test a place outside the machine to return to.
    auto objectTemplate = engine::ObjectTemplateFromJson("Dancer.prefab", nlohmann::json::parse(R"({
        "name": "Dancer", "active": false,
        "components": [
          {"type": "Animator", "parameters": [ {"name": "Motion", "type": "Int"} ],
           "default": "Idle",
           "states": {"Idle": 1, "Dance.Start": 1, "Dance.Loop": 1}},
          {"type": "Random_Motion", "states": ["Dance.Start", "Dance.Loop"], "ParamID": "Motion", "min": 3, "max": 7} ],
        "children": [
          {"name": "Skill", "active": true,
           "components": [ {"type": "Animator", "default": "Cast", "states": {"Cast": 1, "Idle": 1}},
                           {"type": "SkillEffectIdle", "states": ["Idle"]} ]} ] })"));
    ASSERT_NE(objectTemplate, nullptr);
    engine::SceneObject* dancer = objectTemplate->Instantiate();
    dancer->SetActive(true);
    Step();
    auto* animator = dancer->GetComponent<engine::Animator>();
    // Counts the SetInt requests recorded so far. The list is never cleared here, so the number is
    // a running total over the whole test.
    const auto setInts = [animator]
    {
        const auto& requests = animator->Requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const engine::AnimatorRequest& r)
                             { return r.kind == engine::AnimatorRequest::Kind::SetInt; });
    };
    EXPECT_EQ(setInts(), 0) << "the default state is outside the machine";

    // One round enters the machine, moves within it and leaves again. Going back to Idle is what
    // makes the next Dance.Start count as a new entry. The total is therefore 1 after round 0 and
    // 12 after round 11.
    for (int round = 0; round < 12; ++round)
    {
        animator->Play("Dance.Start");
        // Each Play is followed by its own Step, so that the state is really entered before the
        // next one is asked for.
        Step();
        const int motion = animator->GetInteger("Motion");
        // The range is half open: with min 3 and max 7 the parameter can become 3, 4, 5 or 6.
        EXPECT_GE(motion, 3);
        EXPECT_LT(motion, 7);
        animator->Play("Dance.Loop");
        Step();
        EXPECT_EQ(setInts(), round + 1) << "moving inside the machine does not pick again";
        animator->Play("Idle");
        Step();
    }

    engine::SceneObject* skill = dancer->Find("Skill");
    // The dancer has by now entered its own Idle many times. That the child is still active shows
    // that SkillEffectIdle follows the Animator on its own object and not the parent's.
    EXPECT_TRUE(skill->ActiveSelf());
    skill->GetComponent<engine::Animator>()->Play("Idle");
    Step();
    EXPECT_FALSE(skill->ActiveSelf()) << "the idle state hides the skill effect";
}

// The script sets the rectangle and the size of its texture as soon as it is added: no Step comes
// before the checks.
TEST_F(EffectScriptsTest, ThePivotManagerFramesItsPartOfThePicture)
{
    engine::SceneObject* object = engine::SceneObject::Create("Portrait");
    auto* texture = object->AddComponent<engine::ui::UITexture>();
    auto* pivot = object->AddComponent<PivotManager>();
    EXPECT_EQ(texture->UVRect(), (engine::Rect{0.0f, 0.0f, 0.378f, 0.555f}));
    EXPECT_EQ(texture->Width(), 194);
    EXPECT_EQ(texture->Height(), 284);
    // The centre is not simply half the rectangle: 0.378 / 2 = 0.189 and 0.555 / 2 = 0.2775, while
    // the expected values lie 0.01 and 0.06 higher. SavePivot also writes the pair to the log as
    // "x : y".
    const engine::Vector2 centre = pivot->SavePivot();
    EXPECT_FLOAT_EQ(centre.x, 0.199f);
    EXPECT_FLOAT_EQ(centre.y, 0.3375f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Info, "0.199 : 0.3375"));
}

// A 100 x 50 sprite centred on its object: corners bottom-left (-50, -25), top-left (-50, 25),
// top-right (50, 25), bottom-right (50, -25).
class SpriteGradientTest : public engine::EngineFixture
{
protected:
    // The gradient multiplies the colour a vertex already has, so on a white sprite the result
    // equals the gradient's own colour and can be compared directly.
    void SetUp() override
    {
        engine::SceneObject* object = engine::SceneObject::Create("Banner");
        sprite = object->AddComponent<engine::ui::UISprite>();
        sprite->SetDimensions(100, 50);
        sprite->SetColor(Color::White());
        gradient = object->AddComponent<U_SpriteGradient>();
        gradient->_vertex1 = {1.0f, 0.0f, 0.0f, 1.0f};
        gradient->_vertex2 = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    // Drops the positions and keeps the vertex order, so an expected list reads bottom-left,
    // top-left, top-right, bottom-right.
    std::vector<Color> Colors(const std::vector<UIVertex>& vertices) const
    {
        std::vector<Color> colors;
        for (const UIVertex& vertex : vertices)
            colors.push_back(vertex.color);
        return colors;
    }

    engine::ui::UISprite* sprite = nullptr;
    U_SpriteGradient* gradient = nullptr;
};

// In local mode a corner's colour follows from its place in the vertex order; the sprite's size
// plays no part in the expected values.
TEST_F(SpriteGradientTest, LocalModeColoursEachCornerByTheDirection)
{
    const Color first{1.0f, 0.0f, 0.0f, 1.0f};
    const Color second{0.0f, 0.0f, 1.0f, 1.0f};
    // The even mix of red and blue, given to the two corners that a diagonal does not run through.
    const Color middle{0.5f, 0.0f, 0.5f, 1.0f};
    struct Case
    {
        U_SpriteGradient::GradientDir direction;
        std::vector<Color> corners;
    };
    using Dir = U_SpriteGradient::GradientDir;
    // In this mode Vertical gives the left corners the first colour and the right ones the second,
    // while Horizontal gives the first to the bottom and the second to the top. The diagonals
    // start at bottom-left and at top-left.
    for (const Case& c : {Case{Dir::Vertical, {first, first, second, second}},
                          Case{Dir::Horizontal, {first, second, second, first}},
                          Case{Dir::DiagonalLeftToRight, {first, middle, second, middle}},
                          Case{Dir::DiagonalRightToLeft, {middle, first, middle, second}}})
    {
        SCOPED_TRACE(static_cast<int>(c.direction));
        gradient->_gradientDir = c.direction;
        // The mesh is built anew from the white sprite for each direction, so one case's colours
        // do not carry over into the next.
        EXPECT_EQ(Colors(engine::ui::BuildWidgetMesh(*sprite)), c.corners);
    }
}

// Local mode recolours a vertex whose colour is close enough to the widget's own, so that shading
// from an earlier effect survives. The overwrite flag switches that test off.
TEST_F(SpriteGradientTest, LocalModeLeavesVerticesOfAnotherColourUnlessToldToOverwriteAll)
{
    // A mesh effect before the gradient shades two corners: one within the tolerance, one beyond.
    struct Shade final : engine::ui::MeshEffect
    {
        void ModifyMesh(const engine::ui::UIWidget&, std::vector<UIVertex>& vertices) override
        {
            // Blue is off by 0.002, inside the tolerance of 0.003; the next vertex is off by 0.01
            // in green, outside it.
            vertices[1].color = {1.0f, 1.0f, 0.998f, 1.0f};
            vertices[2].color = {1.0f, 0.99f, 1.0f, 1.0f};
        }
        std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Shade>(); }
    };
    engine::SceneObject* object = engine::SceneObject::Create("Shaded");
    auto* shaded = object->AddComponent<engine::ui::UISprite>();
    shaded->SetColor(Color::White());
    // Order matters: effects run in the order in which they were added, so Shade has to come
    // before the gradient for the gradient to see its colours.
    object->AddComponent<Shade>();
    auto* late = object->AddComponent<U_SpriteGradient>();
    late->_gradientDir = U_SpriteGradient::GradientDir::Vertical;
    late->_vertex1 = {0.5f, 0.5f, 0.5f, 1.0f};
    late->_vertex2 = {0.0f, 0.0f, 0.0f, 1.0f};

    auto vertices = engine::ui::BuildWidgetMesh(*shaded);
    EXPECT_EQ(vertices[0].color, late->_vertex1);
    EXPECT_FLOAT_EQ(vertices[1].color.r, 0.5f) << "within 0.003: coloured by the first colour";
    // The vertex's own colour is multiplied, not replaced: 0.998 * 0.5 = 0.499.
    EXPECT_FLOAT_EQ(vertices[1].color.b, 0.499f);
    EXPECT_EQ(vertices[2].color, (Color{1.0f, 0.99f, 1.0f, 1.0f})) << "beyond the tolerance: left alone";
    EXPECT_EQ(vertices[3].color, Color::Black());

    // With the flag set, the top-right vertex gets the second colour like its neighbour; that
    // colour is black, so its earlier shade no longer shows.
    late->_overwriteAllColor = true;
    vertices = engine::ui::BuildWidgetMesh(*shaded);
    EXPECT_EQ(vertices[2].color, Color::Black());

    late->SetEnabled(false);
    vertices = engine::ui::BuildWidgetMesh(*shaded);
    EXPECT_EQ(vertices[3].color, Color::White()) << "a disabled effect leaves the mesh alone";
}

// Global mode measures where a vertex lies between the first and the last vertex of the mesh, so
// the outcome depends on vertex order as well as on the direction.
TEST_F(SpriteGradientTest, GlobalModeBlendsAlongTheMeshAndTurnsDiagonalsVertical)
{
    gradient->_gradientMode = U_SpriteGradient::GradientMode::Global;
    gradient->_gradientDir = U_SpriteGradient::GradientDir::DiagonalLeftToRight;
    // Vertical: a = the last vertex's y (-25, bottom-right), b = the first's (-25, bottom-left):
    // a flat span, so every vertex takes the first colour.
    auto vertices = engine::ui::BuildWidgetMesh(*sprite);
    // Building the mesh rewrites the component's own field, so a diagonal chosen in this mode is
    // lost for later builds too.
    EXPECT_EQ(gradient->_gradientDir, U_SpriteGradient::GradientDir::Vertical) << "and stays so";
    for (const UIVertex& vertex : vertices)
        EXPECT_EQ(vertex.color, gradient->_vertex1);

    // Horizontal: a = 50 (the last vertex), b = -50 (the first): the second colour on the right,
    // the first on the left.
    gradient->_gradientDir = U_SpriteGradient::GradientDir::Horizontal;
    vertices = engine::ui::BuildWidgetMesh(*sprite);
    // The share of the second colour is (x - b) / (a - b): at x = 50 it is 100 / 100 = 1, at x =
    // -50 it is 0.
    EXPECT_EQ(Colors(vertices), (std::vector<Color>{gradient->_vertex1, gradient->_vertex1,
                                                    gradient->_vertex2, gradient->_vertex2}));

    // A vertex that does not equal the graphic's colour exactly is left alone in this mode.
    sprite->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    struct Nudge final : engine::ui::MeshEffect
    {
        void ModifyMesh(const engine::ui::UIWidget&, std::vector<UIVertex>& vertices) override
        {
            vertices[0].color.r += 0.001f;
        }
        std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Nudge>(); }
    };
    engine::SceneObject* object = sprite->Owner();
    // The fixture's gradient was added before Nudge could be, so it would run first. It is removed
    // at once and a new one added after Nudge; the gradient member must not be used from here on.
    engine::DestroyImmediate(gradient);
    object->AddComponent<Nudge>();
    auto* global = object->AddComponent<U_SpriteGradient>();
    global->_gradientMode = U_SpriteGradient::GradientMode::Global;
    global->_vertex1 = {1.0f, 0.0f, 0.0f, 1.0f};
    vertices = engine::ui::BuildWidgetMesh(*sprite);
    // 0.5 + 0.001 = 0.501. Local mode would accept a difference this small, but the exact
    // comparison here does not, so the vertex keeps its nudged grey.
    EXPECT_FLOAT_EQ(vertices[0].color.r, 0.501f);
    // An untouched vertex is still multiplied: grey 0.5 times pure red leaves 0.5 in red and 0 in
    // green and blue.
    EXPECT_EQ(vertices[1].color, (Color{0.5f, 0.0f, 0.0f, 1.0f}));
}
} // namespace
