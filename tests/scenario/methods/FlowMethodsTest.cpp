/*
 * Runs short job lines built from the flow methods and reads their effect through switches, the
 * log and the number of lines the manager holds. A line works through its jobs in order, and the
 * next job starts in a frame after the one before it has ended, so the number of steps in a test
 * is part of what it checks. Switches are kept by the manager and not by a line, which lets one
 * line steer another.
 */
#include "../ScenarioFixture.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>

using vhtest::ScenarioFixture;

namespace
{

class FlowMethodsTest : public ScenarioFixture
{
};

TEST_F(FlowMethodsTest, ConditionRunsItsBodyOnlyOnExactlyTrue)
{
    struct Case
    {
        std::optional<std::string> value;
        bool runs;
    };
    const Case cases[] = {{std::string("true"), true},
                          {std::string("True"), false},
                          {std::nullopt, false},
                          {std::string("1"), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        world.Reset();
        SetUp();
        if (c.value)
            manager->SetSwitch("gate", c.value);
        Bind(R"(<contents><condition switch="gate"><switch id="ran" value="true"/></condition>
                <switch id="after" value="true"/></contents>)");
        RunFrames(4);
        EXPECT_EQ(Switch("ran").has_value(), c.runs);
        EXPECT_EQ(Switch("after"), "true") << "the condition ended and its line went on";
    }
}

TEST_F(FlowMethodsTest, AConditionWaitsForItsBody)
{
    manager->SetSwitch("gate", std::string("true"));
    Bind(
        R"(<contents><condition switch="gate"><wait ms="500"/></condition><switch id="after" value="true"/></contents>)");
    // A quarter second falls inside the 500 ms body; the second run brings the clock to 0.75 s,
    // past its end.
    RunFor(0.25);
    EXPECT_FALSE(Switch("after"));
    RunFor(0.5);
    EXPECT_EQ(Switch("after"), "true");
}

// A pass is a fresh line made of the loop's body with the loop node at its end, which decides
// whether another pass follows. The switch "again" is unset at the start, and that counts as on.
TEST_F(FlowMethodsTest, ALoopRunsUntilAnotherLineSwitchesItOff)
{
    // Each pass counts itself by a wait; the second line ends the loop after a second.
    Bind(R"(<contents><loop switch="again"><wait ms="100"/><switch id="passed" value="true"/></loop>
            <switch id="afterLoop" value="true"/></contents>)");
    Bind(R"(<contents><wait ms="1000"/><switch id="again" value="false"/></contents>)");
    int passes = 0;
    // Taken after both lines are bound, so the growth from here on is passes alone. Finished lines
    // stay in the list.
    size_t lines = manager->p_jobLines().size();
    for (int frame = 0; frame < 64 * 2; ++frame)
    {
        Step();
        if (manager->p_jobLines().size() != lines)
        {
            passes += static_cast<int>(manager->p_jobLines().size() - lines);
            lines = manager->p_jobLines().size();
        }
    }
    // A pass waits 100 ms, so one second has room for about ten; asking for five allows for the
    // frames spent between jobs.
    EXPECT_GE(passes, 5) << "one fresh line per pass";
    EXPECT_EQ(Switch("again"), "false");
    EXPECT_EQ(Switch("afterLoop"), "true") << "the loop job itself ended at once";
    const size_t settled = manager->p_jobLines().size();
    RunFor(0.5);
    EXPECT_EQ(manager->p_jobLines().size(), settled) << "no pass after the switch went off";
    for (const auto& line : manager->p_jobLines())
        EXPECT_TRUE(line->IsFinished());
}

TEST_F(FlowMethodsTest, ALoopOnOtherTextRunsOnceMore)
{
    manager->SetSwitch("again", std::string("maybe"));
    Bind(R"(<contents><loop switch="again"><switch id="passed" value="true"/></loop></contents>)");
    RunFrames(6);
    EXPECT_EQ(Switch("passed"), "true");
    // One line comes from Bind and one from the single pass.
    EXPECT_EQ(manager->p_jobLines().size(), 2u) << "one pass, without the loop node at its end";
}

TEST_F(FlowMethodsTest, ParallelChildrenStartWithItAndTheLineGoesOnNextFrame)
{
    Bind(R"(<contents><parallel><switch id="child" value="true"/><wait ms="200"/></parallel>
            <switch id="next" value="true"/></contents>)");
    Step();
    EXPECT_EQ(Switch("child"), "true");
    EXPECT_FALSE(Switch("next"));
    // A parallel that waited for its body would hold "next" back for the 200 ms.
    Step();
    EXPECT_EQ(Switch("next"), "true") << "the parallel job ended at once, its body runs on";
}

TEST_F(FlowMethodsTest, SwitchesAndTheirFailures)
{
    Bind(
        R"(<contents><switch id="blank"/><switch value="x"/><condition/><loop/><switch id="done" value="true"/></contents>)");
    // Five jobs at about a frame each fit into eight frames, provided the broken ones end instead
    // of blocking the line.
    RunFrames(8);
    EXPECT_FALSE(Switch("blank")) << "a switch without a value reads as never set";
    EXPECT_TRUE(logs->Contains("needs \"id\""));
    EXPECT_TRUE(logs->Contains("needs \"switch\""));
    EXPECT_EQ(Switch("done"), "true");
}

TEST_F(FlowMethodsTest, WaitEndsOnTheGameClock)
{
    Bind(R"(<contents><wait ms="1500"/><switch id="after" value="true"/></contents>)");
    RunFor(1.4);
    EXPECT_FALSE(Switch("after"));
    // The clock goes from 1.4 s to 1.6 s, past the 1.5 s wait; the extra step lets the job behind
    // it start.
    RunFor(0.2);
    Step();
    EXPECT_EQ(Switch("after"), "true");

    // Without "ms" it ends in its first frame: the next job starts in the following one.
    Bind(R"(<contents><wait/><switch id="quick" value="true"/></contents>)");
    Step();
    EXPECT_FALSE(Switch("quick"));
    Step();
    EXPECT_EQ(Switch("quick"), "true");
}

TEST_F(FlowMethodsTest, TrackingEventsByTokenOrByName)
{
    struct Case
    {
        const char* job;
        const char* logged;
    };
    // With a token the job sends name and token as given; without one the name is looked up, and
    // an unknown name logs None. An empty token counts as missing, whereas a missing name and an
    // empty name give different messages.
    const Case cases[] = {
        {R"(<trackingEvent name="tutorialGetWater"/>)", "send event log = TutorialGetWater"},
        {R"(<trackingEvent name="tutorialGetWater" token="tok"/>)",
         "send event name = tutorialGetWater / token = tok"},
        {R"(<trackingEvent name="other"/>)", "evenToken is null / eventName = other / eventLog = None"},
        {R"(<trackingEvent name="other" token=""/>)", "evenToken is null / eventName = other"},
        {R"(<trackingEvent/>)", "eventName is not found"},
        {R"(<trackingEvent name=""/>)", "eventName is null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.job);
        // The two rows named "other" share the start of their message, so a leftover from the
        // first would let the second pass.
        logs->Clear();
        Bind(std::string("<contents>") + c.job + "</contents>");
        Step();
        EXPECT_TRUE(logs->Contains(c.logged));
    }
}

TEST_F(FlowMethodsTest, SceneLoadTakesOnlySceneMembers)
{
    QeGameManager::ResetInstanceForTests();
    struct Case
    {
        const char* scene;
        bool accepted;
    };
    // A scene is accepted by its exact name or by the number of a member: case matters, 99 matches
    // no member, and a path in front of a valid name is refused.
    const Case cases[] = {{"LobbyScene", true},     {"1", true}, {"lobbyscene", false}, {"99", false},
                          {"../LobbyScene", false}, {"", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scene);
        logs->Clear();
        Bind(std::string(R"(<contents><sceneLoad scene=")") + c.scene + R"("/></contents>)");
        Step();
        EXPECT_EQ(logs->Contains("is no scene"), !c.accepted);
    }
}

TEST_F(FlowMethodsTest, GameResultEndsTheScriptedMatch)
{
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::SCENARIO);
    Bind(R"(<contents><gameResult result="draw"/></contents>)");
    Step();
    // An unsuitable result such as "draw" is logged, yet the match still ends.
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::PLAYEND);
    EXPECT_TRUE(logs->Contains("[GameResult] 적합하지 않은 result"));
}

} // namespace
