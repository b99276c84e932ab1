#include "engine/runtime/SceneObject.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

using Sequence = BackGroundMapEffect::SequenceBG;

// The map background alone on the virtual clock, stepped in fixed steps of 0.02 s.
class BackGroundMapEffectTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        background = engine::SceneObject::Create("BackGround")->AddComponent<BackGroundMapEffect>();
    }
    // Fixed steps until the walk handed over; the seconds it took (or -1 after 5 s).
    double StepsUntilHandOver()
    {
        const int32_t before = background->p_handOverCount();
        for (int step = 1; step <= 250; ++step)
        {
            Step(0.02);
            if (background->p_handOverCount() != before)
                return step * 0.02;
        }
        return -1.0;
    }

    BackGroundMapEffect* background = nullptr;
};

// The walk hands over once, about 1.28 s into the walk at the usual scale of 0.9 and about 1.47 s
// under the slowing effects (1.035), each rounded up to whole fixed steps.
TEST_F(BackGroundMapEffectTest, TheWalkHandsOverOnceAfterItsFixedLength)
{
    struct Case
    {
        float scale;
        double low;
        double high;
    };
    for (const Case& c : {Case{0.9f, 1.26, 1.34}, Case{1.035f, 1.44, 1.52}})
    {
        SCOPED_TRACE(c.scale);
        background->Search(c.scale, 1.0f);
        EXPECT_EQ(background->GetSequence(), Sequence::Search);
        const double took = StepsUntilHandOver();
        EXPECT_GE(took, c.low);
        EXPECT_LE(took, c.high);
        EXPECT_FLOAT_EQ(background->GetFloat("_Duration1"), BackGroundMapEffect::Start_Duration);
        RunFor(1.0, 0.02);
        EXPECT_EQ(background->GetSequence(), Sequence::None);
        EXPECT_EQ(background->p_handOverCount(), 1);
        // The alpha blend ran to its end beside the walks.
        EXPECT_FLOAT_EQ(background->GetFloat("_BlendTime"), 1.0f);
        background = engine::SceneObject::Create("Next")->AddComponent<BackGroundMapEffect>();
    }
}

TEST_F(BackGroundMapEffectTest, ASecondWalkWhileOneRunsIsRefused)
{
    background->Search(0.9f, 1.0f);
    RunFor(0.5, 0.02);
    background->Search(0.9f, 1.0f);
    int32_t refusals = 0;
    for (const auto& record : logs->Records())
        if (record.text.find("[BackGroundMapEffect.Search] currentSequence is not None == Search") != std::string::npos)
            ++refusals;
    EXPECT_EQ(refusals, 1);
    RunFor(2.0, 0.02);
    EXPECT_EQ(background->p_handOverCount(), 1);
}

TEST_F(BackGroundMapEffectTest, InterruptHandsOverAtOnceAndCancelNever)
{
    background->Search(0.9f, 1.0f);
    RunFor(0.3, 0.02);
    background->Interrupt();
    EXPECT_EQ(background->p_handOverCount(), 1);
    EXPECT_EQ(background->GetSequence(), Sequence::Battle);
    EXPECT_TRUE(background->IsBlurShader());
    RunFor(2.0, 0.02);
    EXPECT_EQ(background->p_handOverCount(), 1) << "the stopped walk does not hand over again";
    // A second interrupt without a walk changes nothing more than the look.
    background->Interrupt();
    EXPECT_EQ(background->p_handOverCount(), 1);

    background->SetBlurEffect(false);
    EXPECT_EQ(background->GetSequence(), Sequence::None);
    EXPECT_FALSE(background->IsBlurShader());
    background->Search(0.9f, 1.0f);
    RunFor(0.5, 0.02);
    background->CancelSearch();
    EXPECT_EQ(background->GetSequence(), Sequence::None);
    RunFor(2.0, 0.02);
    EXPECT_EQ(background->p_handOverCount(), 1);
}

TEST_F(BackGroundMapEffectTest, ShakesHaveTheirStrengthAndEnd)
{
    struct Case
    {
        bool sideways;
        bool strong;
        engine::Vector3 strength;
        int32_t vibrato;
    };
    const std::vector<Case> cases{
        {true, true, {100.0f, 100.0f, 600.0f}, 50},
        {true, false, {25.0f, 25.0f, 300.0f}, 12},
        {false, true, {0.0f, 100.0f, 600.0f}, 50},
        {false, false, {0.0f, 25.0f, 300.0f}, 12},
    };
    const engine::Vector3 home = background->Owner()->LocalPosition();
    for (const Case& c : cases)
    {
        if (c.sideways)
            background->MoveLeftRight(c.strong);
        else
            background->MoveUpDown(c.strong);
        EXPECT_EQ(background->p_lastShake().strength, c.strength);
        EXPECT_EQ(background->p_lastShake().vibrato, c.vibrato);
        EXPECT_FLOAT_EQ(background->p_lastShake().duration, 0.5f);
        RunFor(0.6, 0.02);
        EXPECT_EQ(background->Owner()->LocalPosition(), home) << "a shake ends where it started";
    }
    EXPECT_EQ(background->p_shakeCount(), 4);
}

TEST_F(BackGroundMapEffectTest, TheLooksSetTheirSequenceAndBlur)
{
    background->SetBlurEffect(true);
    EXPECT_FLOAT_EQ(background->GetFloat("_Weight"), 1.3f);
    EXPECT_FLOAT_EQ(background->GetFloat("_BlackAmount"), 0.33f);
    background->SetBlurEffect(false);
    EXPECT_FLOAT_EQ(background->GetFloat("_Weight"), 0.0f);
    background->GameOver();
    EXPECT_EQ(background->GetSequence(), Sequence::GameOver);
    RunFor(6.0, 0.02);
    EXPECT_NEAR(background->GetFloat("_Weight"), 4.0f, 0.05f);
    background->SetColorRed();
    EXPECT_EQ(background->GetSequence(), Sequence::Result);
    EXPECT_FLOAT_EQ(background->GetFloat("_BlackAmount"), 0.85f);
}

} // namespace
