/*
 * Drives the static EffectControl calls against scene objects built under the fixture's root, then
 * reads back transform, widget and tween state. Time moves when a test calls RunFor or Step, so a
 * check placed right after a start call sees the state before any advance, and one placed after
 * RunFor sees a later point of the tween. Finish callbacks travel by name: a test passes a probe
 * component and a method name, and the probe counts the calls it receives. The tests also cover
 * the reset before play, digit counting and the seeded random source.
 */
#include "ui/kit/EffectControl.h"

#include "KitFixture.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/TextureAsset.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using engine::ui::UISprite;

namespace
{
// A finish target that declares "Done" and "Other" and counts their calls.
class FinishProbe : public engine::Component
{
public:
    void Done() { ++done; }
    void Other() { ++other; }
    const engine::NamedCallTable* NamedCalls() const override
    {
        // The table is a function-local static, so the returned pointer stays valid after the call
        // and the instances share it. The strings must match the method names the tests pass to
        // the start calls.
        static const engine::NamedCallTable table{
            {engine::NamedCall("Done", &FinishProbe::Done), engine::NamedCall("Other", &FinishProbe::Other)}};
        return &table;
    }
    int done = 0;
    int other = 0;
};
} // namespace

class EffectControlTest : public KitFixture
{
protected:
    // The sprite gives alpha, colour and size tweens a widget to write to. A test that needs a
    // bare object or another widget type creates it directly under the root instead.
    SceneObject* Target(const char* name = "Fx")
    {
        SceneObject* object = SceneObject::Create(name, root->Root());
        object->AddComponent<UISprite>()->SetDimensions(40, 40);
        return object;
    }
    // The probe sits on its own object, so deactivating or resetting the target leaves the probe's
    // object and its counts alone.
    FinishProbe* Probe() { return SceneObject::Create("Probe", root->Root())->AddComponent<FinishProbe>(); }
};

TEST_F(EffectControlTest, PlayScaleOf150EndsAtOneAndAHalfAndActivatesTheObject)
{
    SceneObject* object = Target();
    // Starting inactive is what makes the ActiveSelf check below meaningful, because the start
    // call has to switch the object on.
    object->SetActive(false);
    FinishProbe* probe = Probe();
    // The scale is a percentage: 150 / 100 gives 1.5 on x and y, while z ends at 0. Running 0.6 s
    // passes the 0.5 s duration, so the finish call has happened by then.
    EffectControl::Play_Scale(object, 0.5f, 150.0f, engine::TweenStyle::Once, probe, "Done");
    EXPECT_TRUE(object->ActiveSelf());
    RunFor(0.6);
    EXPECT_EQ(object->LocalScale(), (Vector3{1.5f, 1.5f, 0.0f}));
    EXPECT_EQ(probe->done, 1);
}

TEST_F(EffectControlTest, ASecondAlphaWithoutAMethodLeavesTheFirstMethodToFire)
{
    SceneObject* object = Target();
    FinishProbe* probe = Probe();
    EffectControl::Play_Alpha(object, 1.0f, 0.0f, engine::TweenStyle::Once, probe, "Done");
    RunFor(0.5);
    // This takes over at 0.5 s with a fresh 1 s duration, so the end moves from 1.0 s to 1.5 s. At
    // 1.25 s the probe must still read 0, and at 1.75 s it must read 1.
    EffectControl::Play_Alpha(object, 1.0f, 1.0f);
    RunFor(0.75);
    EXPECT_EQ(probe->done, 0) << "the first tween was taken over before its end";
    RunFor(0.5);
    EXPECT_EQ(probe->done, 1);
    EXPECT_FLOAT_EQ(object->GetComponent<UISprite>()->Alpha(), 1.0f);

    // A method given replaces the list.
    EffectControl::Play_Alpha(object, 0.1f, 0.0f, engine::TweenStyle::Once, probe, "Other");
    RunFor(0.2);
    // Done staying at 1 shows that its earlier entry was dropped when Other was given; had the new
    // method been appended, both counters would have risen.
    EXPECT_EQ(probe->done, 1);
    EXPECT_EQ(probe->other, 1);
}

TEST_F(EffectControlTest, AlphaFromToRestartsAMidwayTweenFromItsStart)
{
    SceneObject* object = Target();
    auto* sprite = object->GetComponent<UISprite>();
    EffectControl::Play_Alpha(object, 1.0f, 0.0f);
    RunFor(0.5);
    // The jump back to 1.0 checked below proves a restart only if alpha has already fallen, hence
    // an assertion that stops the test.
    ASSERT_LT(sprite->Alpha(), 0.6f);

    auto* tween =
        EffectControl::Play_Alpha_From_To(object, 1.0f, 1.0f, 0.2f, engine::TweenStyle::Once, nullptr, {},
                                          engine::AnimationCurve(engine::Ease::InExpo));
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f) << "from the start at once";
    EXPECT_EQ(tween->Curve().GetEase(), engine::Ease::InExpo);
    EXPECT_TRUE(logs->Contains("[ADD fade Curve]"));
    Step();
    // InExpo moves very little at first, so one step along the way from 1.0 to 0.2 leaves alpha
    // close to its start.
    EXPECT_GT(sprite->Alpha(), 0.9f);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.2f);
}

TEST_F(EffectControlTest, EachStarterReachesItsTarget)
{
    // One row per starter. A null atStart marks a row with nothing to check before time advances;
    // the loop tests for it, since calling an empty std::function throws.
    struct Case
    {
        const char* name;
        std::function<void(SceneObject*)> start;
        // Checked right after the start, then at the end.
        std::function<void(SceneObject*)> atStart;
        std::function<void(SceneObject*)> atEnd;
    };
    const Case cases[] = {
        {"scale 2D",
         [](SceneObject* o) {
             EffectControl::Play_Scale(o, 0.2f, engine::Vector2{2, 3});
         },
         nullptr,
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalScale(), (Vector3{2, 3, 0}));
         }},
        {"scale percent from-to",
         [](SceneObject* o) { EffectControl::Play_Scale_From_To(o, 0.2f, 50.0f, 200.0f); },
         [](SceneObject* o) {
             // Percentages again: 50 becomes 0.5 at once and 200 becomes 2 at the end.
             EXPECT_EQ(o->LocalScale(), (Vector3{0.5f, 0.5f, 0}));
         },
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalScale(), (Vector3{2, 2, 0}));
         }},
        {"scale 2D from-to",
         [](SceneObject* o) {
             EffectControl::Play_Scale_From_To(o, 0.2f, engine::Vector2{0, 1}, {3, 4});
         },
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalScale(), (Vector3{0, 1, 0}));
         },
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalScale(), (Vector3{3, 4, 0}));
         }},
        {"width", [](SceneObject* o) { EffectControl::Play_Size_Width_From_To(o, 0.2f, 10, 90); },
         [](SceneObject* o) { EXPECT_EQ(o->GetComponent<UISprite>()->Width(), 10); },
         [](SceneObject* o) { EXPECT_EQ(o->GetComponent<UISprite>()->Width(), 90); }},
        {"height", [](SceneObject* o) { EffectControl::Play_Size_Height_From_To(o, 0.2f, 5, 70); },
         [](SceneObject* o) { EXPECT_EQ(o->GetComponent<UISprite>()->Height(), 5); },
         [](SceneObject* o) { EXPECT_EQ(o->GetComponent<UISprite>()->Height(), 70); }},
        {"colour",
         [](SceneObject* o) {
             EffectControl::Play_Color(o, 0.2f, Color{1, 0, 0, 1});
         },
         nullptr,
         [](SceneObject* o) {
             EXPECT_EQ(o->GetComponent<UISprite>()->GetColor(), (Color{1, 0, 0, 1}));
         }},
        {"colour from-to",
         [](SceneObject* o) {
             EffectControl::Play_Color_From_To(o, 0.2f, Color{0, 0, 1, 1}, Color{0, 1, 0, 1});
         },
         nullptr,
         [](SceneObject* o)
         {
             // The start colour is read from the tween component, which is still on the object
             // after the tween has ended, rather than from the sprite.
             EXPECT_EQ(o->GetComponent<engine::TweenColor>()->From(), (Color{0, 0, 1, 1}));
             EXPECT_EQ(o->GetComponent<UISprite>()->GetColor(), (Color{0, 1, 0, 1}));
         }},
        {"position",
         [](SceneObject* o) {
             EffectControl::Play_Position(o, 0.2f, Vector3{10, 20, 0});
         },
         nullptr,
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalPosition(), (Vector3{10, 20, 0}));
         }},
        {"position from-to",
         [](SceneObject* o) {
             EffectControl::Play_LocalPosition_From_To(o, 0.2f, {-5, 0, 0}, {5, 5, 0});
         },
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalPosition(), (Vector3{-5, 0, 0}));
         },
         [](SceneObject* o) {
             EXPECT_EQ(o->LocalPosition(), (Vector3{5, 5, 0}));
         }},
        {"rotation",
         [](SceneObject* o) {
             EffectControl::Play_Rotation(o, 0.2f, engine::Quaternion::Euler({0, 0, 90}));
         },
         nullptr, [](SceneObject* o) { EXPECT_NEAR(o->LocalEulerAngles().z, 90.0f, 0.01f); }},
    };
    for (const Case& c : cases)
    {
        // The checks are shared by the rows, so the trace name is what tells which row failed.
        SCOPED_TRACE(c.name);
        SceneObject* object = Target();
        object->SetActive(false);
        c.start(object);
        EXPECT_TRUE(object->ActiveSelf());
        if (c.atStart)
            c.atStart(object);
        // 0.3 s outlasts the 0.2 s duration used by the rows.
        RunFor(0.3);
        c.atEnd(object);
        engine::Destroy(object);
        Step();
    }

    // Without an object, or without the sprite a size tween needs, nothing starts.
    EXPECT_EQ(EffectControl::Play_Alpha(nullptr, 1.0f, 0.0f), nullptr);
    // This object has no UISprite, so the width tween has nothing to size and the call returns
    // null.
    EXPECT_EQ(EffectControl::Play_Size_Width_From_To(SceneObject::Create("Bare", root->Root()), 1.0f, 1, 2),
              nullptr);
}

TEST_F(EffectControlTest, ALoopingTweenNeverFinishes)
{
    SceneObject* object = Target();
    FinishProbe* probe = Probe();
    auto* tween = EffectControl::Play_Alpha(object, 0.1f, 0.0f, engine::TweenStyle::PingPong, probe, "Done");
    EXPECT_EQ(tween->Style(), engine::TweenStyle::PingPong);
    // One second is ten times the 0.1 s duration, so a finish call at the end of a pass would have
    // shown up in the counter.
    RunFor(1.0);
    EXPECT_EQ(probe->done, 0);
    EXPECT_TRUE(tween->Enabled());
}

TEST_F(EffectControlTest, SpriteAnimationSpritesTexturesAndTheTextPop)
{
    SceneObject* object = Target();
    object->SetActive(false);
    auto* animation = EffectControl::Play_UISprite_Animation(object, "Fx_", 12, false, false, true);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(animation->NamePrefix(), "Fx_");
    EXPECT_EQ(animation->FramesPerSecond(), 12);
    EXPECT_FALSE(animation->Loop());
    EXPECT_FALSE(animation->ActiveAtEnd());
    EXPECT_TRUE(animation->ReturnToFirstAtEnd());
    EXPECT_TRUE(animation->Enabled());

    // Switched off again because the animation start left the object active, which would satisfy
    // the next check by itself.
    object->SetActive(false);
    EffectControl::Change_Sprite(object, "Icon_Star");
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(object->GetComponent<UISprite>()->SpriteName(), "Icon_Star");

    SceneObject* picture = SceneObject::Create("Picture", root->Root());
    auto* texture = picture->AddComponent<engine::ui::UITexture>();
    auto asset = std::make_shared<engine::TextureAsset>(engine::Texture2D{"256", 256, 256, {}});
    EffectControl::Change_Texture(picture, asset);
    // Comparing shared pointers checks identity: the widget must hold this very asset, not an
    // equal copy.
    EXPECT_EQ(texture->MainTexture(), asset);

    auto* label = SceneObject::Create("Count", root->Root())->AddComponent<engine::ui::UILabel>();
    EffectControl::Text_Effect(label, 0.25f);
    // The pop jumps to 1.4 with z at 0 and settles within 0.25 s at one on all axes, so z comes
    // back to 1 here, unlike in the scale tweens above.
    EXPECT_EQ(label->Owner()->LocalScale(), (Vector3{1.4f, 1.4f, 0}));
    RunFor(0.3);
    EXPECT_EQ(label->Owner()->LocalScale(), Vector3::One());
}

TEST_F(EffectControlTest, InitObjBeforePlayPutsTheObjectAtRest)
{
    SceneObject* object = Target();
    // Rotation, alpha and the enabled flag are all moved away from their rest values first, so
    // that the checks below can tell a reset from an untouched default.
    object->SetLocalRotation(engine::Quaternion::Euler({0, 0, 45}));
    auto* sprite = object->GetComponent<UISprite>();
    sprite->SetAlpha(0.2f);
    sprite->SetEnabled(false);
    EffectControl::Init_Obj_Before_Play(object, 64, 0);
    EXPECT_FALSE(object->ActiveSelf());
    // This overload takes no position and rests the object at (1, 1, 1); the overload used further
    // down places it at the given x and y with z at 0.
    EXPECT_EQ(object->LocalPosition(), (Vector3{1, 1, 1}));
    EXPECT_EQ(object->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(object->LocalScale(), (Vector3{1, 1, 0}));
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    EXPECT_EQ(sprite->Width(), 64);

    // A zero scale rests at (1, 1, 0); a zero size takes the natural size.
    SceneObject* picture = SceneObject::Create("Picture", root->Root());
    auto* texture = picture->AddComponent<engine::ui::UITexture>();
    texture->SetMainTexture(std::make_shared<engine::TextureAsset>(engine::Texture2D{"T", 32, 16, {}}));
    EffectControl::Init_Obj_Before_Play(picture, {7, 8}, {0, 0}, 0, 0);
    EXPECT_EQ(picture->LocalPosition(), (Vector3{7, 8, 0}));
    EXPECT_EQ(picture->LocalScale(), (Vector3{1, 1, 0}));
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(texture->Height(), 16);
    // Non-zero values are taken as given, and they replace the natural 32 by 16 size left by the
    // previous call.
    EffectControl::Init_Obj_Before_Play(picture, {0, 0}, {2, 3}, 10, 20);
    EXPECT_EQ(picture->LocalScale(), (Vector3{2, 3, 0}));
    EXPECT_EQ(texture->Width(), 10);
}

TEST_F(EffectControlTest, NumberLengths)
{
    // Zero counts as one digit, and the negative inputs give 1 whatever their digits, so -12345
    // gives 1 and not 5. INT_MAX, 2147483647, has 10 digits. INT_MIN is listed because negating it
    // would overflow an int.
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},      {10, 2},       {99, 2},     {100, 3},
                                         {-5, 1}, {-12345, 1}, {INT_MAX, 10}, {INT_MIN, 1}};
    for (const auto& [n, length] : cases)
        EXPECT_EQ(EffectControl::GetNumbLength(n), length) << n;
}

TEST_F(EffectControlTest, RandomStaysWithinItsBounds)
{
    std::set<int> dice;
    std::set<int> below;
    std::set<bool> halves;
    for (int i = 0; i < 2000; ++i)
    {
        // The two-argument integer form includes both bounds, while the one-argument form starts
        // at 0 and excludes its bound. With 2000 draws a missing value is practically impossible,
        // so the sets can be compared exactly.
        dice.insert(EffectControl::Random(1, 6));
        below.insert(EffectControl::Random(6));
        halves.insert(EffectControl::RandomHalf());
        const float f = EffectControl::Random(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(below, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(halves.size(), 2u);

    // The seeded source gives the same sequence again.
    services.Random().Reseed(7);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(EffectControl::Random(0, 1000));
    // Without this second reseed the next five draws would continue the sequence instead of
    // replaying it. No other draw may come between a reseed and its loop.
    services.Random().Reseed(7);
    std::vector<int> again;
    for (int i = 0; i < 5; ++i)
        again.push_back(EffectControl::Random(0, 1000));
    EXPECT_EQ(first, again);
}
