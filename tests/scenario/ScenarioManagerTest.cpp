/*
 * Drives a scenario manager through small job lists written as markup and checks the lines, slots
 * and switches after frames run by hand. Bind parses the markup into a queue and hands it to the
 * manager, and Step or RunFor lets its jobs start and end. A `switch` at the end of a list often
 * serves as the probe, because its value appears only once the line got that far. The first two
 * cases use queues and contexts directly. The last two work on the shared ScenarioLoader, which
 * the fixture clears before and after each test.
 */
#include "ScenarioFixture.h"
#include "model/state/QePlayerInfo.h"
#include "scenario/MethodRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>

using vhtest::ScenarioFixture;

namespace
{

class ScenarioManagerTest : public ScenarioFixture
{
};

TEST_F(ScenarioManagerTest, ReadsJobListsAsTheAuthorWroteThem)
{
    // Comments are dropped; text and character data become jobs that match no method.
    Scenario::JobQueue comments("<contents><!-- a --><!-- b --></contents>");
    EXPECT_EQ(comments.Count(), 0u);

    // Four nodes come out in order. Names keep their letter case, so "wait" and "Wait" are two
    // different jobs.
    Scenario::JobQueue mixed("<contents><wait/>stray<![CDATA[x]]><Wait/></contents>");
    ASSERT_EQ(mixed.Count(), 4u);
    std::vector<std::string> names;
    while (mixed.Count() > 0)
        names.push_back(mixed.Dequeue().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"wait", "#text", "#cdata-section", "Wait"}));
    // Taking a node out does not settle it: Count is 0 by now, yet all four jobs count as active
    // until they are reported.
    EXPECT_EQ(mixed.ActiveCount(), 4);
    // Six reports for four jobs: the two extra ones must leave the count at 0.
    for (int i = 0; i < 6; ++i)
        mixed.Report();
    EXPECT_EQ(mixed.ActiveCount(), 0) << "a line's count never goes below 0";

    // Neither tag is closed, so the constructor itself throws and no queue comes into being.
    EXPECT_THROW(Scenario::JobQueue("<contents><wait>"), QeXmlError);
}

TEST_F(ScenarioManagerTest, ReadsParametersByTheirTypes)
{
    // One attribute read as three types. The two number columns are compared only where the key is
    // "ms"; the zeros in the "ok" rows are fillers.
    struct Case
    {
        const char* markup;
        const char* key;
        int32_t integer;
        float decimal;
        std::optional<bool> truth; // none: the reading fails
    };
    // Leading zeros make no octal number, so "00007" is 7, and spaces around a number are
    // accepted. An absent attribute reads as 0, 0.0 and false instead of failing. Truth values
    // ignore letter case, but a number such as "00007" is none.
    const Case cases[] = {
        {R"(<wait ms="00007"/>)", "ms", 7, 7.0f, std::nullopt},
        {R"(<wait ms=" -12 "/>)", "ms", -12, -12.0f, std::nullopt},
        {R"(<wait/>)", "ms", 0, 0.0f, false},
        {R"(<wait ok="TRUE"/>)", "ok", 0, 0.0f, true},
        {R"(<wait ok="False"/>)", "ok", 0, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        // A queue is built from a whole document, so the single job gets a root element around it.
        Scenario::JobQueue line(std::string("<c>") + c.markup + "</c>");
        const Scenario::JobNode node = line.Dequeue();
        Scenario::JobContext context(*manager);
        // Read through a slot as the engine fills it.
        const Scenario::ParamMap dic = Scenario::JobContext::ParseXmlToDictionary(node);
        for (const auto& [key, value] : dic)
            context.SetValue(key, value);
        // Compares the characters; `==` on two plain char pointers would compare addresses.
        if (std::string_view(c.key) == "ms")
        {
            EXPECT_EQ(context.GetValue<int32_t>(c.key), c.integer);
            EXPECT_FLOAT_EQ(context.GetValue<float>(c.key), c.decimal);
        }
        // Tests whether a value is expected at all, not whether it is true: the "False" row holds
        // a false and still takes the first branch.
        if (c.truth)
            EXPECT_EQ(context.GetValue<bool>(c.key), *c.truth);
        else
            EXPECT_THROW((void)context.GetValue<bool>(c.key), Scenario::ScenarioError);
    }
    // Setting the same key again replaces its text, so "n" is first "1" and then "abc", which is
    // neither a whole number nor a decimal.
    Scenario::JobContext context(*manager);
    context.SetValue("n", "1");
    EXPECT_THROW((void)context.GetValue<bool>("n"), Scenario::ScenarioError) << "\"1\" is no truth value";
    context.SetValue("n", "abc");
    EXPECT_THROW((void)context.GetValue<int32_t>("n"), Scenario::ScenarioError);
    EXPECT_THROW((void)context.GetValue<float>("n"), Scenario::ScenarioError);
    // A missing key is no error: read as text it is empty, and the untyped GetValue reports that
    // there is no value.
    EXPECT_EQ(context.GetValue<std::string>("absent"), "");
    EXPECT_FALSE(context.GetValue("absent").has_value());
}

TEST_F(ScenarioManagerTest, ACommentOnlyScenarioEndsAtOnce)
{
    auto line = Bind("<contents><!-- nothing yet --></contents>");
    Step();
    EXPECT_TRUE(line->IsFinished());
    EXPECT_EQ(RunningSlots(), 0u);
}

TEST_F(ScenarioManagerTest, BlockingTakesOnlyTheExactTextTrue)
{
    struct Case
    {
        // One or more jobs, placed in front of the probing `switch`.
        const char* job;
        bool blocks;
    };
    // A job that blocks holds back the `switch` after it for as long as the waits run.
    const Case cases[] = {
        {R"(<wait ms="500"/>)", true},
        {R"(<wait ms="500" block="false"/>)", false},
        {R"(<wait ms="500" block="TRUE"/>)", false},
        {R"(<wait ms="500" block="1"/>)", false},
        {R"(<sync block="false"/><wait ms="500" block="false"/>)", false},
        {R"(<wait ms="500" block="false"/><trackingEvent name="x" token="y" block="true"/>)", true},
    };
    // Without the attribute a job blocks; "TRUE" and "1" are not "true" and do not. In the last
    // row the wait does not block but the trackingEvent after it does, so the switch is held back
    // until the wait's 500 ms are over.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.job);
        // Every row needs a manager without earlier lines and switches. The world is emptied
        // first, then SetUp is called by hand to build the objects again and renew the fixture's
        // pointers to them.
        world.Reset();
        SetUp();
        Bind(std::string("<contents>") + c.job + R"(<switch id="after" value="true"/></contents>)");
        // The two frames together must stay shorter than the 500 ms waits, or the blocked rows
        // would see the switch as well.
        Step();
        Step();
        EXPECT_EQ(Switch("after").has_value(), !c.blocks);
    }
}

TEST_F(ScenarioManagerTest, ABlockingJobWaitsForEveryJobItsLineStarted)
{
    // The three long waits let the line go on; the short one blocks it. At 0.5 s the short one is
    // over, but the switch is still held back by the other three, which end at 1.0 s.
    auto line = Bind(R"(<contents>
        <wait ms="1000" block="false"/><wait ms="1000" block="false"/><wait ms="1000" block="false"/>
        <wait ms="100"/>
        <switch id="after" value="true"/>
    </contents>)");
    Step();
    EXPECT_EQ(RunningSlots(), 4u) << "all four start in the same frame";
    EXPECT_EQ(line->ActiveCount(), 4);
    RunFor(0.5);
    EXPECT_EQ(line->ActiveCount(), 3) << "the blocking wait ended first";
    EXPECT_FALSE(Switch("after"));
    RunFor(0.5);
    Step();
    EXPECT_EQ(Switch("after"), "true");
}

TEST_F(ScenarioManagerTest, TheSixthRunningJobGrowsThePool)
{
    // Each running job needs a slot of its own. All six waits run at once, so the pool grows from
    // kInitialSlots to 6, and the slots stay in it, idle, after the jobs end.
    EXPECT_EQ(manager->p_contextPool().size(), Scenario::ScenarioManager::kInitialSlots);
    Bind(
        R"(<contents><wait ms="1000" block="false"/><wait ms="1000" block="false"/><wait ms="1000" block="false"/>
        <wait ms="1000" block="false"/><wait ms="1000" block="false"/><wait ms="1000" block="false"/></contents>)");
    Step();
    EXPECT_EQ(manager->p_contextPool().size(), 6u);
    EXPECT_EQ(RunningSlots(), 6u);
    RunFor(1.1);
    EXPECT_EQ(RunningSlots(), 0u);
    EXPECT_EQ(manager->p_contextPool().size(), 6u) << "the pool shrinks only at Reset";
}

TEST_F(ScenarioManagerTest, ParallelLinesLeaveConditionLinesStay)
{
    // Set before the lists run, so that the condition on "go" is met.
    manager->SetSwitch("go", std::string("true"));
    Bind(R"(<contents><parallel><sync/></parallel><condition switch="go"><sync/></condition></contents>)");
    // Already includes the bound line itself. Each nested list adds one more line, and of those
    // two only the condition's is left after six frames, hence `before + 1`.
    const size_t before = manager->p_jobLines().size();
    RunFrames(6);
    // The parallel line went as soon as it was idle and empty; the condition's line stays, empty.
    EXPECT_EQ(manager->p_jobLines().size(), before + 1);
    EXPECT_TRUE(manager->p_jobLines().back()->IsFinished());
    // Finished but not anonymous: being empty is not enough for a line to be removed.
    EXPECT_FALSE(manager->p_jobLines().back()->anonymous);
}

TEST_F(ScenarioManagerTest, AnUnknownIdIsLoggedOnceAndHoldsUpNoLine)
{
    // "Wait" differs from "wait" in letter case only, and "#text" is the stray text. The line
    // bound after it, and the job running before it, go on in the same frame.
    Bind(R"(<contents><wait ms="0" block="false"/></contents>)");
    Bind(R"(<contents><Wait ms="0"/>stray<switch id="after" value="true"/></contents>)");
    auto other = Bind(R"(<contents><switch id="other" value="true"/></contents>)");
    Step();
    EXPECT_EQ(Switch("after"), "true") << "the line goes on past its unknown jobs at once";
    EXPECT_EQ(Switch("other"), "true") << "a later line is not held up";
    EXPECT_TRUE(other->IsFinished());
    EXPECT_EQ(RunningSlots(), 0u) << "the wait before them was advanced in the same frame";
    RunFrames(3);
    // Read after three more frames, so that an id logged again in a later frame would be counted
    // too.
    const std::vector<engine::LogRecord> records = logs->Records();
    for (const char* id : {"Wait", "#text"})
    {
        SCOPED_TRACE(id);
        const std::string line = std::string("Failed to find scenario method ") + id;
        EXPECT_EQ(std::count_if(records.begin(), records.end(),
                                [&](const engine::LogRecord& record)
                                { return record.text.find(line) != std::string::npos; }),
                  1);
    }
}

TEST_F(ScenarioManagerTest, ReleaseLeavesNoRegistryAfterTheNextFixedStep)
{
    // The long wait keeps a slot busy, so Release meets a running job.
    Bind(R"(<contents><wait ms="5000"/></contents>)");
    Step();
    ASSERT_EQ(RunningSlots(), 1u);
    manager->Release();
    EXPECT_TRUE(manager->p_released());
    // The released flag is set at once, while methods, slots and lines go only with a fixed step;
    // four frames leave room for one.
    RunFrames(4);
    EXPECT_EQ(manager->p_methodCount(), 0u);
    EXPECT_TRUE(manager->p_contextPool().empty());
    EXPECT_TRUE(manager->p_jobLines().empty());

    // A developer's line then fails on its first node.
    Bind(R"(<contents><wait/></contents>)");
    Step();
    EXPECT_TRUE(logs->Contains("Failed to find scenario method wait"));
}

TEST_F(ScenarioManagerTest, RegisteringANamespaceTwiceRaisesAtItsFirstId)
{
    // A new manager has registered the root namespace by itself, so the counts agree. Adding it
    // again throws and leaves the count as it was.
    const size_t registered = manager->p_methodCount();
    EXPECT_EQ(registered, Scenario::MethodRegistry::Namespace(Scenario::MethodRegistry::kRoot).size());
    EXPECT_THROW(manager->AddMethodGroup(Scenario::MethodRegistry::kRoot), Scenario::ScenarioError);
    EXPECT_EQ(manager->p_methodCount(), registered);

    // Through a job: the error is logged and the job still counts as started, then ends.
    Bind(R"(<contents><methodLoader namespace=""/><switch id="after" value="true"/></contents>)");
    // The switch behind the failing job is set within these frames, so an error in a job does not
    // hold up its line.
    RunFrames(3);
    EXPECT_TRUE(
        logs->Contains("[ScenarioManager.AddMethodGroup] no scenario methods in Scenario.ScenarioMethods."));
    EXPECT_EQ(Switch("after"), "true");
}

TEST_F(ScenarioManagerTest, ReloadReplacesEverythingThatRuns)
{
    manager->SetSwitch("old", std::string("true"));
    Bind(R"(<contents><wait ms="5000"/></contents>)");
    Step();
    Varnholt::Model::ScenarioInfo next;
    next.id = "00001";
    next.data = R"(<contents><switch id="new" value="true"/></contents>)";
    // The switch "old" and the line with the five-second wait must both go. The single line
    // counted below is that of the new scenario.
    manager->ReloadScenarios({next});
    RunFrames(4);
    EXPECT_FALSE(Switch("old")) << "the switches go with the reload";
    EXPECT_EQ(Switch("new"), "true");
    EXPECT_EQ(manager->p_jobLines().size(), 1u);
}

TEST_F(ScenarioManagerTest, LoaderKeepsOneScenarioPerAdd)
{
    ScenarioLoader& loader = ScenarioLoader::Instance();
    Varnholt::Model::ScenarioInfo first{"00001", {}, {}, {}, {}};
    Varnholt::Model::ScenarioInfo second{"00002", {}, {}, {}, {}};
    loader.AddScenario(first);
    loader.AddScenario(second);
    // The second AddScenario replaced the first entry, so removing "00001" afterwards changes
    // nothing, while removing "00002" empties the list.
    ASSERT_EQ(loader.GetScenarioCount(), 1u);
    EXPECT_EQ(loader.GetScenarioData().front().id, "00002");
    loader.SubScenario(first);
    EXPECT_EQ(loader.GetScenarioCount(), 1u);
    loader.SubScenario(second);
    EXPECT_EQ(loader.GetScenarioCount(), 0u);
}

TEST_F(ScenarioManagerTest, ADestroyedManagerEmptiesTheLoaderUnlessThePlayerIsNew)
{
    ScenarioLoader::Instance().AddScenario(Varnholt::Model::ScenarioInfo{"00001", {}, {}, {}, "<contents/>"});
    // The flag spares the list once. The first manager's end finds it true, keeps the scenario and
    // sets it to false; the second manager's end finds it false and empties the list.
    QePlayerInfo::Instance().isNewUser = true;
    engine::Destroy(scenarioObject);
    Step();
    EXPECT_EQ(ScenarioLoader::Instance().GetScenarioCount(), 1u);
    EXPECT_FALSE(QePlayerInfo::Instance().isNewUser);

    auto* next = engine::SceneObject::Create("Scenario2", root)->AddComponent<Scenario::ScenarioManager>();
    EXPECT_EQ(next->p_jobLines().size(), 1u) << "the new manager starts the listed scenario";
    engine::Destroy(next->Owner());
    Step();
    EXPECT_EQ(ScenarioLoader::Instance().GetScenarioCount(), 0u);
}

} // namespace
