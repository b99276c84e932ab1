/*
 * Runs tweens on simulated frames and checks the values they write, when their callbacks run and
 * how they end. A call on Tweens starts a tween and returns a handle whose setters can be chained
 * before the first frame; the start value is read when the tween begins, not when it is made.
 * Tweens belong to a target, which lets Kill, Complete and IsTweening work per object and ends
 * them when the object is destroyed. The later tests cover the shaped motions: punch, shake and
 * jump.
 */
#include "engine/anim/Tween.h"
#include "engine/platform/Random.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

class TweenLibrary : public EngineFixture
{
protected:
    SceneObject* object = SceneObject::Create("Icon");
    std::vector<std::string> journal;

    float X() const { return object->LocalPosition().x; }
};

TEST_F(TweenLibrary, MovesOnTheFrameClockWithTheirEase)
{
    Tween move = Tweens::LocalMove(object, {64.0f, 0.0f, 0.0f}, 1.0).SetEase(Ease::Linear);
    EXPECT_TRUE(move.IsActive());
    // A new tween is active from the start but counts as playing after its first frame.
    EXPECT_FALSE(move.IsPlaying());
    RunFor(0.25);
    EXPECT_FLOAT_EQ(X(), 16.0f);
    EXPECT_TRUE(move.IsPlaying());
    RunFor(0.75);
    EXPECT_FLOAT_EQ(X(), 64.0f);
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // The default ease is OutQuad; InExpo and OutExpo at their midpoints.
    struct Case
    {
        std::optional<Ease> ease;
        float expected;
    };
    // Over 64 units at half time: OutQuad gives 0.75 * 64 = 48, InExpo 64 / 32 = 2 and OutExpo 64
    // - 2 = 62.
    for (const Case& c : {Case{std::nullopt, 48.0f}, Case{Ease::InExpo, 2.0f}, Case{Ease::OutExpo, 62.0f}})
    {
        object->SetLocalPosition({});
        Tween tween = Tweens::LocalMoveAxis(object, Axis::X, 64.0f, 1.0);
        if (c.ease)
            tween.SetEase(*c.ease);
        RunFor(0.5);
        EXPECT_NEAR(X(), c.expected, 1e-3f);
        // Lets the tween finish, so that it does not write over the next case's position.
        RunFor(0.5);
    }
}

TEST_F(TweenLibrary, WorldMovesOneAxisAndSnapping)
{
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetLocalPosition({100.0f, 0.0f, 0.0f});
    object->SetParent(parent, false);
    object->SetLocalPosition({0.0f, 5.0f, 0.0f});
    // Given in world space, so with the parent at 100 the local x runs from 0 to 10. The tween on
    // y runs beside it, as each writes its own axis.
    Tweens::MoveAxis(object, Axis::X, 110.0f, 1.0).SetEase(Ease::Linear);
    Tweens::LocalMoveAxis(object, Axis::Y, 6.0f, 1.0, true).SetEase(Ease::Linear);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(object->Position().x, 102.5f);
    // 5.25 snaps to 5.
    EXPECT_FLOAT_EQ(object->LocalPosition().y, 5.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(object->LocalPosition().y, 6.0f); // 5.75
    RunFor(0.25);
    EXPECT_FLOAT_EQ(object->Position().x, 110.0f);
    EXPECT_FLOAT_EQ(object->LocalPosition().x, 10.0f);
}

TEST_F(TweenLibrary, DelayReadsTheStartValueWhenItEnds)
{
    Tweens::LocalMoveAxis(object, Axis::X, 10.0f, 0.5).SetEase(Ease::Linear);
    Tween second = Tweens::LocalMoveAxis(object, Axis::X, 20.0f, 0.5).SetEase(Ease::Linear).SetDelay(0.5);
    RunFor(0.25);
    EXPECT_FALSE(second.IsPlaying());
    EXPECT_FLOAT_EQ(X(), 5.0f);
    RunFor(0.5);
    // The second tween starts from 10, the value at the end of its delay. Read at creation the
    // start would be 0, and x would be 10 here instead of 15.
    EXPECT_FLOAT_EQ(X(), 15.0f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(X(), 20.0f);
}

TEST_F(TweenLibrary, ScaledAndUnscaledTimeUnderTimeScaleZero)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // Unscaled tweens keep running while the time scale is 0, as a paused game's menus need.
    Tweens::Value(0.0f, 1.0f, 1.0, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0.0);
    RunFor(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(1.0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenLibrary, CompletionsRunInCreationOrderAfterTheEndValue)
{
    SceneObject* other = SceneObject::Create("Other");
    // The callback writes down x, which shows that the end value was applied before it ran.
    Tweens::LocalMoveAxis(object, Axis::X, 3.0f, 0.5)
        .OnComplete([&] { journal.push_back("a x=" + std::to_string(static_cast<int>(X()))); });
    Tweens::Scale(other, 2.0f, 0.5)
        .OnComplete(
            [&]
            {
                journal.push_back("b");
                // Made during the pass: waits for the next frame.
                Tweens::DelayedCall(0.0, [&] { journal.push_back("d"); });
            });
    // Ends in the same frame as the two tweens above, so the journal's order can come from the
    // order of creation alone.
    Tweens::DelayedCall(0.5, [&] { journal.push_back("c"); });
    RunFor(0.5);
    EXPECT_THAT(journal, ElementsAre("a x=3", "b", "c"));
    Step();
    EXPECT_THAT(journal, ElementsAre("a x=3", "b", "c", "d"));
}

TEST_F(TweenLibrary, KillOrCompletePerTarget)
{
    SceneObject* other = SceneObject::Create("Other");
    Tween a = Tweens::LocalMoveAxis(object, Axis::X, 10.0f, 1.0)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { journal.push_back("a"); });
    Tween b = Tweens::Scale(object, 3.0f, 1.0).OnComplete([&] { journal.push_back("b"); });
    Tween c = Tweens::LocalMoveAxis(other, Axis::X, 10.0f, 1.0).OnComplete([&] { journal.push_back("c"); });
    float linked = 0.0f;
    // A value tween has no object of its own; SetTarget ties it to one, so it is counted and
    // completed along with that object's tweens.
    Tween d = Tweens::Value(0.0f, 1.0f, 1.0, [&](float v) { linked = v; }).SetTarget(other);
    RunFor(0.5);
    EXPECT_TRUE(Tweens::IsTweening(object));

    // Kill leaves the values where they are and runs no callbacks, while Complete jumps to the end
    // values and does run them.
    EXPECT_EQ(Tweens::Kill(object), 2u);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(a.IsComplete());
    EXPECT_FALSE(Tweens::IsTweening(object));

    EXPECT_EQ(Tweens::Complete(other), 2u);
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(linked, 1.0f);
    EXPECT_TRUE(c.IsComplete());
    EXPECT_THAT(journal, ElementsAre("c"));
    RunFor(1.0);
    EXPECT_THAT(journal, ElementsAre("c"));
    EXPECT_EQ(Tweens::Kill(object), 0u);
    // A handle on an ended tween does nothing.
    b.Complete();
    EXPECT_THAT(journal, ElementsAre("c"));
}

TEST_F(TweenLibrary, DestroyedTargetEndsQuietly)
{
    Tween move =
        Tweens::LocalMove(object, {10.0f, 0.0f, 0.0f}, 1.0).OnComplete([&] { journal.push_back("x"); });
    float value = 0.0f;
    // The setter writes to a local variable, so SetTarget is the sole link to the object that is
    // about to go.
    Tween linked = Tweens::Value(0.0f, 1.0f, 1.0, [&](float v) { value = v; }).SetTarget(object);
    RunFor(0.25);
    Destroy(object);
    Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // Kept to show that the setter is not called again once the target is gone.
    float seen = value;
    RunFor(1.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(value, seen);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    move.Complete();
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenLibrary, ResettingTheWorldDropsEveryTween)
{
    int completions = 0;
    Tweens::DelayedCall(0.1, [&] { ++completions; });
    world.Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    RunFor(0.5);
    // A call that had survived the reset would have run by now, 0.4 s after it was due.
    EXPECT_EQ(completions, 0);
    // The library comes back on first use.
    Tweens::DelayedCall(0.1, [&] { ++completions; });
    RunFor(0.25);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLibrary, RotateZTakesTheShorterWay)
{
    object->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Tweens::LocalRotateZ(object, 10.0f, 1.0).SetEase(Ease::Linear);
    RunFor(0.25);
    // From 350 to 10 the shorter way is 20 degrees forward through 360, so a quarter of it is 355.
    EXPECT_TRUE(object->LocalRotation().ApproxEquals(Quaternion::Euler({0.0f, 0.0f, 355.0f})));
    RunFor(0.75);
    EXPECT_NEAR(object->LocalEulerAngles().z, 10.0f, 1e-3f);
    Tweens::RotateZ(object, -4.0f, 0.5);
    RunFor(0.5);
    // Angles are read back in the range from 0, so -4 appears as 356.
    EXPECT_NEAR(object->LocalEulerAngles().z, 356.0f, 1e-3f);
}

TEST_F(TweenLibrary, PunchSwingsOutAndReturns)
{
    object->SetLocalPosition({1.0f, 1.0f, 0.0f});
    // 2 swings a second for 1 s: out to the punch at 0.5 s, back to the start at 1 s.
    Tweens::PunchPosition(object, {-80.0f, 0.0f, 0.0f}, 1.0, 2, 5.0f);
    RunFor(0.5);
    // The punch is an offset from the start: 1 - 80 = -79.
    EXPECT_FLOAT_EQ(X(), -79.0f);
    RunFor(0.5);
    EXPECT_EQ(object->LocalPosition(), Vector3(1.0f, 1.0f, 0.0f));

    // With more swings each swing back reaches `elasticity` of the swing out, and they fade.
    Tweens::PunchScale(object, {1.0f, 1.0f, 0.0f}, 1.0, 4, 0.5f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 2.0f);
    RunFor(0.25);
    // The first swing back is 0.5 of the punch, faded to two thirds: 1 - 0.5 * 2/3, about 0.667.
    EXPECT_NEAR(object->LocalScale().x, 1.0f - 0.5f * (2.0f / 3.0f), 1e-5f);
    RunFor(0.5);
    EXPECT_EQ(object->LocalScale(), Vector3::One());
}

TEST_F(TweenLibrary, PunchRotationTurnsAboutTheViewAxisAndComesBack)
{
    // Tilted about x first: the punch must leave that angle alone.
    object->SetLocalRotation(Quaternion::Euler({10.0f, 0.0f, 20.0f}));
    // 2 swings a second for 1 s: out by -30 degrees at 0.5 s, back to the start at 1 s.
    Tweens::PunchRotation(object, -30.0f, 1.0, 2, 1.0f);
    RunFor(0.5);
    // 20 - 30 = -10 degrees, read back as 350.
    EXPECT_NEAR(object->LocalEulerAngles().z, 350.0f, 1e-3f);
    EXPECT_NEAR(object->LocalEulerAngles().x, 10.0f, 1e-3f);
    RunFor(0.5);
    EXPECT_TRUE(object->LocalRotation().ApproxEquals(Quaternion::Euler({10.0f, 0.0f, 20.0f})));
    EXPECT_FALSE(Tweens::IsTweening(object));
    // A null target gives an invalid handle and not a crash.
    EXPECT_FALSE(Tweens::PunchRotation(nullptr, 5.0f, 1.0).IsValid());
}

TEST_F(TweenLibrary, ShakeIsRepeatableWithASeededSourceAndEndsAtTheStart)
{
    auto step = [this](uint64_t seed)
    {
        // The tween gets a pointer to this local source, so the steps below have to run the 0.5 s
        // shake to its end before the lambda returns.
        SeededRandom random(seed);
        object->SetLocalPosition({});
        Tweens::ShakePosition(object, 0.5, {5.0f, 5.0f, 0.0f}, 10, 90.0f, false, true, &random);
        std::vector<Vector3> trace;
        for (int i = 0; i < 32; ++i)
        {
            Step();
            trace.push_back(object->LocalPosition());
        }
        return trace;
    };
    std::vector<Vector3> first = step(42);
    std::vector<Vector3> again = step(42);
    std::vector<Vector3> other = step(7);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The shake puts the object back exactly, not just nearly, where it began.
    EXPECT_EQ(first.back(), Vector3());
    float largest = 0.0f;
    for (const Vector3& p : first)
    {
        EXPECT_LE(std::fabs(p.x), 5.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y), 5.0f + 1e-4f);
        EXPECT_EQ(p.z, 0.0f);
        largest = std::max(largest, p.Length());
    }
    // Without a lower bound, a shake that hardly moved would pass the checks above.
    EXPECT_GT(largest, 2.0f);

    // Snapping keeps whole units; randomness 0 shakes along one line through the start.
    SeededRandom random(3);
    Tweens::ShakePosition(object, 0.5, {100.0f, 100.0f, 0.0f}, 10, 0.0f, true, false, &random);
    Vector3 direction;
    // Stops one frame short of the end, so the samples come from the shake itself.
    for (int i = 0; i < 31; ++i)
    {
        Step();
        Vector3 p = object->LocalPosition();
        EXPECT_EQ(p.x, std::nearbyint(p.x));
        EXPECT_EQ(p.y, std::nearbyint(p.y));
        // Rounding to whole units can turn a short offset well away from the line, so only longer
        // ones are compared.
        if (p.Length() <= 10.0f)
            continue;
        // A zero vector means no direction yet: the first long offset sets it, and later ones are
        // compared with it.
        if (direction == Vector3())
            direction = p * (1.0f / p.Length());
        else
        {
            // The absolute value accepts offsets on both sides of the start; the tolerance covers
            // the rounding.
            EXPECT_NEAR(std::fabs(Vector3::Dot(direction, p * (1.0f / p.Length()))), 1.0f, 0.02f);
        }
    }
}

TEST_F(TweenLibrary, JumpHopsAboveTheLine)
{
    Tweens::LocalJump(object, {64.0f, 0.0f, 0.0f}, 10.0f, 2, 1.0).SetEase(Ease::Linear);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(X(), 16.0f);
    // Two hops in 1 s take 0.5 s each, so the first is at its full height at 0.25 s and back on
    // the line at 0.5 s.
    EXPECT_FLOAT_EQ(object->LocalPosition().y, 10.0f);
    RunFor(0.25);
    EXPECT_NEAR(object->LocalPosition().y, 0.0f, 1e-4f);
    RunFor(0.5);
    EXPECT_EQ(object->LocalPosition(), Vector3(64.0f, 0.0f, 0.0f));
}

TEST_F(TweenLibrary, ToReadsThroughTheGetterAndMissingTargetsAreLogged)
{
    float level = 4.0f;
    Tweens::To([&] { return level; }, [&](float v) { level = v; }, 8.0f, 1.0).SetEase(Ease::Linear);
    level = 6.0f; // read when the tween starts, in the next frame
    RunFor(0.5);
    // Halfway from 6 to 8. A start read at creation would give 6, halfway from 4 to 8.
    EXPECT_FLOAT_EQ(level, 7.0f);

    Tween none = Tweens::LocalMove(nullptr, {}, 1.0);
    EXPECT_FALSE(none.IsValid());
    // Setters can be chained on an invalid handle, so callers need no check in between.
    EXPECT_FALSE(none.SetEase(Ease::Linear).IsActive());
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "LocalMove"));
}

} // namespace
