/*
 * Pins easing functions and keyed curves to values worked out by hand, and checks that both can be
 * read back from names or JSON. AnimationCurve wraps either a named Ease or a list of keys, so the
 * JSON test goes through both forms and confirms the keyed one by evaluating it.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

TEST(Ease, ValuesAtKnownPoints)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // InQuad is t squared, and InExpo at 0.5 is 2^-5 = 0.03125. The same formula gives about 0.001
    // at 0, beyond the tolerance, so the ends need exact values. InBack and OutBack mirror each
    // other and leave the range 0 to 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InExpo, 0.0f, 0.0f},
        {Ease::OutExpo, 1.0f, 1.0f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutSine, 0.5f, 0.5f},
        // Out of range progress is clamped.
        {Ease::Linear, 1.5f, 1.0f},
        {Ease::OutQuad, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne)
{
    // Relies on the enumerators running without gaps from 0 to InOutBack; one added after it would
    // not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i)
    {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f) << EaseName(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << EaseName(ease);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    // Names are matched with regard to case.
    EXPECT_FALSE(EaseFromName("outback").has_value());
}

TEST(AnimationCurve, KeyedCurvesInterpolateByTangents)
{
    EXPECT_NEAR(AnimationCurve::LinearKeys().Evaluate(0.3f), 0.3f, 1e-6f);
    AnimationCurve flat(std::vector<CurveKey>{{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);
    // Flat tangents give 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
    // Outside the keys the end values hold.
    EXPECT_EQ(flat.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(flat.Evaluate(2.0f), 1.0f);
    // Keys are sorted; three keys make two spans.
    AnimationCurve peak(std::vector<CurveKey>{{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 2, 0, 0}});
    EXPECT_NEAR(peak.Evaluate(0.5f), 2.0f, 1e-6f);
    // Halfway down the second span, from 2 to 0.
    EXPECT_NEAR(peak.Evaluate(0.75f), 1.0f, 1e-6f);
}

TEST(AnimationCurve, ReadsFromJsonAndRejectsBadValues)
{
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson("OutBack", curve, error));
    EXPECT_EQ(curve.GetEase(), Ease::OutBack);
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"ease": "InExpo"})"), curve, error));
    EXPECT_EQ(curve.GetEase(), Ease::InExpo);
    ASSERT_TRUE(AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], {"time": 1, "value": 1}]})"), curve, error));
    ASSERT_TRUE(curve.IsKeyed());
    // The second key gives no tangents. Matching the flat curve's value shows that they default to
    // 0.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);

    const char* bad[] = {R"("Wobble")", R"({"keys": [[0]]})", R"({"keys": "x"})", R"(3)", R"({"ease": 2})"};
    for (const char* text : bad)
    {
        // Cleared so that a message left by an earlier case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text), curve, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
