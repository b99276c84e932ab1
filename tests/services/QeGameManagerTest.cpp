/*
 * Tests how a scene change in the game manager runs its teardown listeners, loads the scene and
 * then records it as current, with simulated frames and a fake shell. The fixture enters the lobby
 * before a test body starts, and its listeners append to one shared list that the tests compare
 * and clear. A change is requested first and seen after frames have run, so the same check can
 * give different answers before and after RunFrames. The last test covers the global object that
 * outlives scene loads and runs frame hooks.
 */
#include "services/QeGameManager.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGlobalObject.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// The seven scenes, each with a global object as the game's scenes have; the manager's teardown
// steps are recorded through listeners at the areas' orders.
class GameManagerTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The manager is a singleton, so a fresh instance is needed before the first Game() call,
        // or listeners and a door player set by an earlier test could still be there.
        QeGameManager::ResetInstanceForTests();
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(
                index, "Scene" + std::to_string(index),
                [] { engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>(); });
        // A cancelled listener is not run.
        Game()
            .AddTeardownListener(QeGameManager::kMatchStateOrder,
                                 [this](QeE_GAMESCENE_TYPE, bool) { steps.push_back("cancelled"); })
            .Cancel();
        // Registered first but expected last in the tests: the order constants, not the order of
        // registration, decide when a listener runs.
        tokens.push_back(Game().AddTeardownListener(
            QeGameManager::kMatchStateOrder, [this](QeE_GAMESCENE_TYPE, bool battle)
            { steps.push_back(battle ? "keep match" : "destroy match"); }));
        tokens.push_back(Game().AddTeardownListener(QeGameManager::kCloseScreensOrder,
                                                    [this](QeE_GAMESCENE_TYPE, bool)
                                                    { steps.push_back("close UI"); }));
        tokens.push_back(Game().AddTeardownListener(QeGameManager::kClearResourcesOrder,
                                                    [this](QeE_GAMESCENE_TYPE, bool)
                                                    { steps.push_back("clear resources"); }));
        // The app starts in the start scene; its global object starts in the frame after.
        engine::SceneManager::LoadScene(0);
        RunFrames(2);
        Enter(QeE_GAMESCENE_TYPE::LobbyScene);
        // Entering the lobby is a scene change too and can run the listeners, so the list is
        // emptied before the test body starts.
        steps.clear();
    }
    void TearDown() override
    {
        tokens.clear();
        engine::EngineFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }

    static QeGameManager& Game() { return QeGameManager::Instance(); }

    // ChangeScene leaves the old scene current until the load is done; after the two frames the
    // new one is current and recorded.
    void Enter(QeE_GAMESCENE_TYPE scene)
    {
        Game().ChangeScene(scene);
        RunFrames(2);
    }

    engine::ScopedFakeServices services;
    std::vector<std::string> steps;
    std::vector<engine::Subscription> tokens;
};

TEST_F(GameManagerTest, WithoutTheDoorTeardownRunsAtOnceInOrderAndTheScenesAreRecordedOnLoad)
{
    EXPECT_EQ(Game().p_currnetGameScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    Game().ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
    // The listener gets true for a battle target, so the match is kept for Ingame and destroyed on
    // the way back to the lobby.
    EXPECT_THAT(steps, ElementsAre("close UI", "clear resources", "keep match"));
    EXPECT_EQ(Game().p_currnetGameScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    EXPECT_FALSE(Game().IsLoadedBattleScene());
    RunFrames(2);
    EXPECT_TRUE(Game().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame));
    EXPECT_EQ(Game().p_currnetGameScene(), QeE_GAMESCENE_TYPE::Ingame);
    EXPECT_EQ(Game().p_prevGameScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    EXPECT_TRUE(Game().IsLoadedBattleScene());

    steps.clear();
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    EXPECT_THAT(steps, ElementsAre("close UI", "clear resources", "destroy match"));
}

TEST_F(GameManagerTest, BattleScenesWaitOneSecondBehindTheDoor)
{
    std::vector<float> delays;
    Game().SetDoorPlayer(
        [&](float delay, std::function<void()> action)
        {
            delays.push_back(delay);
            // The door runs the action after its delay on a kept host.
            QeGlobalObject::Instance()->Invoke(std::move(action), delay);
            return true;
        });
    // Null because the load has not begun: the door holds the change, and there is no operation to
    // hand out yet.
    EXPECT_EQ(Game().ChangeSceneAsync(QeE_GAMESCENE_TYPE::Observer), nullptr);
    EXPECT_THAT(delays, ElementsAre(1.0f));
    // 0.9 s is short of the one-second delay and the further 0.2 s makes 1.1 s, past it. Teardown
    // waits together with the load, so the old scene stays whole until then.
    RunFor(0.9);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(Game().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene));
    RunFor(0.2);
    EXPECT_THAT(steps, ElementsAre("close UI", "clear resources", "keep match"));
    RunFrames(2);
    EXPECT_EQ(Game().p_currnetGameScene(), QeE_GAMESCENE_TYPE::Observer);

    // Non-battle scenes never take the door.
    steps.clear();
    auto operation = Game().ChangeSceneAsync(QeE_GAMESCENE_TYPE::IlvenneStory);
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(delays.size(), 1u);

    // A door player that has no door lets the change happen at once.
    Game().SetDoorPlayer([](float, std::function<void()>) { return false; });
    // Lets the IlvenneStory load finish, so the next change starts from a settled scene.
    RunFrames(2);
    steps.clear();
    Game().ChangeScene(QeE_GAMESCENE_TYPE::Story);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(GameManagerTest, TheActiveSceneIsNotLoadedAgainAndTheStartSceneRestartsItsSteps)
{
    Game().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
    EXPECT_TRUE(steps.empty());

    int restarts = 0;
    Game().SetStartUpRestart([&] { ++restarts; });
    Enter(QeE_GAMESCENE_TYPE::StartScene);
    steps.clear();
    // Asking for the start scene while in it calls the restart action instead of loading: no
    // teardown step runs, and the previous scene stays LobbyScene.
    Game().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Game().p_prevGameScene(), QeE_GAMESCENE_TYPE::LobbyScene);
}

TEST_F(GameManagerTest, LinksOpenInTheSystemBrowserAndQuitGoesThroughTheShell)
{
    Game().OpenWebView("https://example.com/page");
    Game().GotoCummunityAndQuit();
    EXPECT_THAT(services.Shell().OpenedUrls(), ElementsAre("https://example.com/page", Game().cafeHalVane));
    EXPECT_TRUE(Game().requestOpencommunity);
    EXPECT_EQ(services.Shell().QuitCount(), 1);

    EXPECT_EQ(QeGameSceneTypeExtension::GetStoryType(QeE_GAMESCENE_TYPE::PrologueTutorial),
              QeE_StoryType::PROLOGUE_TUTORIAL_STORY);
    EXPECT_EQ(QeGameSceneTypeExtension::GetStoryType(QeE_GAMESCENE_TYPE::Observer), QeE_StoryType::NONE);
    // Indices 2, 3, 4 and 6 count as battle scenes; 0, 1 and 5 do not.
    for (int index = 0; index <= 6; ++index)
        EXPECT_EQ(QeGameManager::IsBattleSecne(static_cast<QeE_GAMESCENE_TYPE>(index)),
                  index == 2 || index == 3 || index == 4 || index == 6)
            << index;
}

TEST_F(GameManagerTest, TheFirstGlobalObjectStaysMeasuresRealTimeAndDrivesTheHooksInOrder)
{
    QeGlobalObject* first = QeGlobalObject::Instance();
    ASSERT_NE(first, nullptr);
    Enter(QeE_GAMESCENE_TYPE::Ingame); // its scene's copy removes itself
    EXPECT_EQ(QeGlobalObject::Instance(), first);

    std::vector<std::string> calls;
    // Hooked in the opposite order to the expected one, so the order constants are what put ui
    // before tutorial.
    auto tutorial = QeGlobalObject::AddFrameHook(QeGlobalObject::kTutorialManagerOrder,
                                                 [&] { calls.push_back("tutorial"); });
    auto ui = QeGlobalObject::AddFrameHook(QeGlobalObject::kUIManagerOrder, [&] { calls.push_back("ui"); });
    Step();
    EXPECT_THAT(calls, ElementsAre("ui", "tutorial"));

    // A stall shows in full in the next frame time.
    world.AdvanceClock(4.0);
    Step(1.0 / 64.0);
    // The frame time spans the stall and the step: 4 + 0.015625 = 4.015625 s. The 0.25 that
    // follows shows that the stall is counted once.
    EXPECT_NEAR(first->p_deltaTime(), 4.0 + 1.0 / 64.0, 1e-3);
    Step(0.25);
    EXPECT_NEAR(first->p_deltaTime(), 0.25, 1e-4);

    ui.Cancel();
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("tutorial"));
}
} // namespace
