/*
 * Checks how a match behaves with and without a tutorial guide, a scenario and guide stories.
 * MatchGuideSeams holds one answer for each of them and falls back to a default that holds nothing
 * up. The tests put fakes or the real managers behind it and watch the result in MatchKeyDriver,
 * which starts its keys once the panels exist and nothing holds them. GuidedMatch is a static
 * record that the match and QeTutorialManager share. The seams, the manager and the record outlive
 * a single test, so the fixture restores them after each one.
 */
#include "match/GuideSeams.h"

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/MatchKeyDriver.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"
#include "story/QeTutorialStoryManager.h"
#include "support/TestWorld.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>

namespace
{

// The test keeps a pointer to the fake and flips `current` between frames, while the seam reads
// the same object.
class FakeGuide final : public IMatchGuide
{
public:
    bool IsStepCurrent() const override { return current; }
    void HideStepOverlay() override { ++hidden; }

    bool current = false;
    int hidden = 0;
};

// Stands in for a playing scenario in the same way, through `playing`.
class FakeScenario final : public IMatchScenario
{
public:
    bool IsPlaying() const override { return playing; }
    void Release() override { ++released; }

    bool playing = false;
    int released = 0;
};

class GuideSeamsTest : public engine::EngineFixture
{
protected:
    void TearDown() override
    {
        // The story floor's fill is made as the program starts: the tests after this one find it.
        MatchGuideSeams::Reset();
        // Has to follow the Reset, which would otherwise wipe the story answer again.
        InstallStoryGuideSeams();
        QeTutorialManager::ResetForTests();
        GuidedMatch::ClearRecord();
        EngineFixture::TearDown();
    }

    engine::ScopedFakeServices services;
};

// The defaults must be callable without any check by the match: the queries say no and the
// commands do nothing.
TEST_F(GuideSeamsTest, WithoutGuideScenarioOrStoriesTheMatchPlaysUnguided)
{
    MatchGuideSeams::Reset();
    EXPECT_FALSE(MatchGuideSeams::Guide().IsStepCurrent());
    MatchGuideSeams::Guide().HideStepOverlay();
    EXPECT_FALSE(MatchGuideSeams::Scenario().IsPlaying());
    MatchGuideSeams::Scenario().Release();
    int ended = 0;
    // The default calls the end callback before it returns. The match continues from that
    // callback, so a default that dropped it would leave the win hanging.
    MatchGuideSeams::Stories().PlayGuideStory("Expert_2", {{"currentField", "A1N"}}, [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "no story to wait for: the win goes on at once";
    // A caller with nothing to continue may pass a null callback.
    MatchGuideSeams::Stories().PlayGuideStory("Expert_4", {}, nullptr);

    // The keys start as soon as the panels exist.
    MatchKeyDriver* driver = engine::SceneObject::Create("MatchKeyDriver")->AddComponent<MatchKeyDriver>();
    engine::SceneObject::Create("Ingame_Basic")->AddComponent<Ingame_Basic>();
    Step();
    EXPECT_TRUE(driver->p_started());
}

// The panels exist from the first frame here, so only the guide or the scenario can hold the keys
// back.
TEST_F(GuideSeamsTest, TheMatchKeysWaitWhileAnInstalledGuideOrScenarioHoldsThem)
{
    auto guide = std::make_shared<FakeGuide>();
    auto scenario = std::make_shared<FakeScenario>();
    MatchGuideSeams::InstallGuide(guide);
    MatchGuideSeams::InstallScenario(scenario);
    MatchKeyDriver* driver = engine::SceneObject::Create("MatchKeyDriver")->AddComponent<MatchKeyDriver>();
    engine::SceneObject::Create("Ingame_Basic")->AddComponent<Ingame_Basic>();

    guide->current = true;
    Step();
    EXPECT_FALSE(driver->p_started()) << "a guided step is current";
    guide->current = false;
    // Raised before the next Step, so that no frame finds both holds gone; the keys would start in
    // such a frame.
    scenario->playing = true;
    Step();
    EXPECT_FALSE(driver->p_started()) << "a scenario plays";
    scenario->playing = false;
    Step();
    EXPECT_TRUE(driver->p_started());
}

// The managers fill their seam while they exist and put the default back when they go, so that a
// match without them is unguided again.
TEST_F(GuideSeamsTest, TheTutorialAndScenarioManagersAnswerWhileTheyExist)
{
    MatchGuideSeams::Reset();
    // Holding the back lock is what makes the tutorial manager report a current step.
    QeTutorialManager::Instance().HoldBackLockForTests(true);
    EXPECT_TRUE(MatchGuideSeams::Guide().IsStepCurrent());
    QeTutorialManager::Instance().HoldBackLockForTests(false);
    EXPECT_FALSE(MatchGuideSeams::Guide().IsStepCurrent());
    // Held again on purpose, so that the drop happens while a step is current.
    QeTutorialManager::Instance().HoldBackLockForTests(true);
    QeTutorialManager::ResetForTests();
    EXPECT_FALSE(MatchGuideSeams::Guide().IsStepCurrent()) << "the manager's drop leaves no step behind";

    ScenarioManager* first = engine::SceneObject::Create("ScenarioManager")->AddComponent<ScenarioManager>();
    // The one wait of 60 s keeps the queue busy for the whole test, so the scenario counts as
    // playing until it is released.
    first->BindQueue(std::make_shared<Scenario::JobQueue>(R"(<contents><wait ms="60000"/></contents>)"));
    EXPECT_TRUE(MatchGuideSeams::Scenario().IsPlaying());
    {
        // A second manager (a bare one, say) going away leaves the scene's manager answering.
        std::unique_ptr<ScenarioManager> bare = ScenarioManager::MakeBare();
    }
    EXPECT_TRUE(MatchGuideSeams::Scenario().IsPlaying());
    MatchGuideSeams::Scenario().Release();
    EXPECT_FALSE(first->IsPlaying()) << "the release reached the scene's manager";
    // Destroys the component along with its owner, so `first` must not be used after this.
    engine::DestroyImmediate(first->Owner());
    EXPECT_FALSE(MatchGuideSeams::Scenario().IsPlaying());
}

// The match records what the server reports; the tutorial reads and writes the same record under
// its own names, and a tutorial manager made afresh finds none.
TEST_F(GuideSeamsTest, TheGuidedMatchRecordIsOneForTheMatchAndTheTutorial)
{
    // The arguments land in the code, the cleared flag and the step, which the tutorial manager
    // then reads back.
    GuidedMatch::Record(QeE_TUTORIAL_CODE::AT_Second, true, 4);
    QeTutorialManager& tutorial = QeTutorialManager::Instance();
    EXPECT_EQ(tutorial.p_TutorialCode(), QeE_TUTORIAL_CODE::AT_Second);
    EXPECT_TRUE(tutorial.ingameTutorialClear);
    EXPECT_EQ(tutorial.p_TutorialStep(), 4);

    // With an argument p_TutorialStep writes the step; without one it reads it.
    tutorial.p_TutorialStep(2);
    QeTutorialManager::isTutorial = true;
    EXPECT_EQ(GuidedMatch::step, 2);
    EXPECT_TRUE(GuidedMatch::isScripted);

    // Clears the code, the cleared flag and the step, but not the scripted flag.
    QeTutorialManager::ResetInstanceForTests();
    EXPECT_EQ(GuidedMatch::code, QeE_TUTORIAL_CODE::None);
    EXPECT_FALSE(GuidedMatch::cleared);
    EXPECT_EQ(GuidedMatch::step, 0);
    EXPECT_TRUE(GuidedMatch::isScripted) << "the scripted flag outlives the manager, as before";

    // Passes no step, and the record then keeps the one it has.
    GuidedMatch::Record(QeE_TUTORIAL_CODE::Combat, false);
    EXPECT_EQ(QeTutorialManager::Instance().p_TutorialCode(), QeE_TUTORIAL_CODE::Combat);
    EXPECT_EQ(GuidedMatch::step, 0) << "a match start leaves the step alone";
}

} // namespace
