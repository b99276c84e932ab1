/*
 * Drives the story host through whole stories: a start brings the script engine up over a frame,
 * the script then plays on the engine's player and printer, and an end hands control back. The
 * tests share one pattern, in which a call to the host is followed by a step, because
 * initialisation and destruction finish on a later frame. Several checks stand before that step on
 * purpose, to show what a call does at once. The host, the engine configuration and the scene type
 * are shared state, so a test that changes them within a loop ends its story before the next
 * round.
 */
#include "StoryFixture.h"
#include "engine/camera/Camera.h"
#include "engine/platform/FakeDevice.h"
#include "engine/runtime/SceneObject.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>

namespace
{

class StoryHost : public StoryFixture
{
};

// Counts what the host asks of the manager it binds.
class RecordingManager final : public QeStoryManagerInterface
{
public:
    // Empty because these tests call the host's own start and pass this object merely as the
    // manager to bind.
    void StartStory(std::shared_ptr<QeStoryInformationInterface>, std::function<void()>, bool,
                    QeStoryVariables) override
    {
    }
    void ReturnPreviousTask() override {}
    void FinishStory() override { ++finished; }
    void StartSetting() override { ++settings; }
    std::string GetScriptName() const override { return {}; }
    std::string GetBodyText() const override { return {}; }
    int finished = 0;
    int settings = 0;
};

TEST_F(StoryHost, TwoStartsBeforeTheEngineIsUpPlayOnlyTheFirst)
{
    RecordingManager first;
    RecordingManager second;
    Host().StartStory(engine::vn::Script::FromText("First", "first line\n"),
                      QeE_StoryType::LOBBY_TUTORIAL_STORY, &first, nullptr, true, {{"who", "a"}});
    // Arrives while the first start still waits for the engine. It is dropped whole: its script is
    // not queued and its manager is neither bound nor asked for its settings.
    Host().StartStory(engine::vn::Script::FromText("Second", "second line\n"),
                      QeE_StoryType::LOBBY_TUTORIAL_STORY, &second, nullptr, true, {});
    // Read before any frame runs, since the next step already completes the initialisation.
    EXPECT_TRUE(Host().p_isInitializing());
    Step();
    ASSERT_TRUE(Host().p_isInitialized());
    EXPECT_FALSE(Host().p_isInitializing());
    UntilPlaying();
    EXPECT_EQ(Player()->PlayedScriptName(), "First");
    EXPECT_EQ(Printer()->Text(), "first line");
    EXPECT_EQ(Host().p_storyManager(), &first);
    EXPECT_EQ(first.settings, 1);
    EXPECT_EQ(second.settings, 0);
    // The variables given to the start reach the engine's variable manager, although the engine
    // was not up when they were passed.
    EXPECT_EQ(engine::vn::Engine::GetService<engine::vn::CustomVariableManager>()->GetVariableValue("who"),
              "a");
    // A mask of 1 has just the lowest bit set, so the story camera draws that one layer.
    EXPECT_EQ(engine::vn::Engine::GetService<engine::vn::CameraManager>()->MainCamera()->CullingMask(), 1u);
}

TEST_F(StoryHost, AMissingScriptBringsTheEngineUpAndShowsNothing)
{
    // A null script is a legal argument: the engine still comes up, the player exists and stays
    // idle, and the story type remains NONE.
    Host().StartStory(nullptr, QeE_StoryType::LOBBY_TUTORIAL_STORY, nullptr, nullptr, true, {});
    Step();
    EXPECT_TRUE(Host().p_isInitialized());
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->IsPlaying());
    EXPECT_EQ(Host().p_currentStoryType(), QeE_StoryType::NONE);
    // The story type NONE plays nothing either.
    Host().StartStory(engine::vn::Script::FromText("None", "line\n"), QeE_StoryType::NONE, nullptr, nullptr,
                      true, {});
    EXPECT_FALSE(Player()->IsPlaying());
}

TEST_F(StoryHost, ContinueGoesOnAfterTheStoppedLineOrFromTheIndexGiven)
{
    // The lines are named after their indices, counted from zero, so the printed text tells which
    // index was played.
    PlayOnHost("Lines", "zero\none\ntwo\nthree\nfour\nfive\nsix\n");
    Player()->Continue();
    Step();
    ASSERT_EQ(Printer()->Text(), "one");
    // Starts at a value no line has, so the 1 below can come from the call alone.
    int played = -1;
    Host().StopScript(played);
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(Player()->IsPlaying());
    Host().ContinueScript(0);
    EXPECT_EQ(Printer()->Text(), "two");
    // Any other index here is the line to play itself, not the one before it: 5 shows "five".
    Host().ContinueScript(5);
    EXPECT_EQ(Printer()->Text(), "five");
    EXPECT_EQ(Player()->PlayedIndex(), 5);
}

TEST_F(StoryHost, ThePrologueOnANarrowScreenGetsTheCameraSizeFive)
{
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        int width;
        int height;
        float size;
    };
    // The size the camera keeps when the host leaves it alone.
    const float own = 5.4f;
    // The first case is 4:3, about 1.33, and the second 16:9, about 1.78. The third repeats the
    // narrow screen in another scene, so the cases together show that both the scene and the
    // narrow screen are needed for the size 5.
    const Case cases[] = {{QeE_GAMESCENE_TYPE::PrologueTutorial, 1024, 768, 5.0f},
                          {QeE_GAMESCENE_TYPE::PrologueTutorial, 1920, 1080, own},
                          {QeE_GAMESCENE_TYPE::LobbyScene, 1024, 768, own}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Screen and scene are set before the story starts, so the camera comes up under the
        // conditions of this case.
        services.Device().SetScreenSize(c.width, c.height);
        QeGameManager::Instance().p_currnetGameScene(c.scene);
        PlayOnHost("Camera", "line\n");
        EXPECT_FLOAT_EQ(
            engine::vn::Engine::GetService<engine::vn::CameraManager>()->MainCamera()->OrthographicSize(),
            c.size);
        // Ends the story and lets the engine go, so the next case gets a new camera and not one
        // already resized.
        Host().EndStory(false);
        Step();
    }
}

TEST_F(StoryHost, SceneCamerasAreSwitchedOffAndGivenBack)
{
    // Created before the story, so the host finds it among the cameras to switch off.
    auto* sceneCamera = engine::SceneObject::Create("SceneCamera")->AddComponent<engine::Camera>();
    PlayOnHost("Cameras", "line\n");
    EXPECT_FALSE(sceneCamera->Enabled());
    // The count is 1 although two cameras exist: the engine's own camera is not cached and must
    // stay on.
    EXPECT_EQ(Host().p_cachedCameraCount(), 1u);
    EXPECT_EQ(engine::Camera::Main(),
              engine::vn::Engine::GetService<engine::vn::CameraManager>()->MainCamera());
    // The scene camera is back within this call, while the engine's root goes with the next step.
    // Between the two the host already reads as not initialised.
    Host().EndStory(false);
    EXPECT_TRUE(sceneCamera->Enabled());
    EXPECT_FALSE(Host().p_isInitialized());
    Step();
    EXPECT_EQ(engine::vn::Engine::RootObject(), nullptr);
}

TEST_F(StoryHost, AnEndWithoutDestructionLeavesTheEngineForTheNextStartAtOnce)
{
    RecordingManager manager;
    // The false asks the host to keep the engine when this story ends.
    Host().StartStory(engine::vn::Script::FromText("One", "one\n"), QeE_StoryType::ILVENNE_STORY, &manager,
                      nullptr, false, {});
    UntilPlaying("One");
    // Remembered to prove that the same root survives the end, not a new one built in its place.
    engine::SceneObject* root = engine::vn::Engine::RootObject();
    ASSERT_NE(root, nullptr);
    Host().EndStory(false);
    EXPECT_EQ(manager.finished, 1);
    // The host lets go of the engine even though the root still stands, so this flag says nothing
    // about whether an engine exists.
    EXPECT_FALSE(Host().p_isInitialized());
    EXPECT_EQ(Host().p_scriptPlayer(), nullptr);
    EXPECT_EQ(Host().p_currentStoryType(), QeE_StoryType::ILVENNE_STORY) << "kept until the lobby clears it";
    Step();
    EXPECT_EQ(engine::vn::Engine::RootObject(), root);
    // No initialisation wait: the engine is up in the same call, and the script plays after the
    // engine's reset, at the next frame.
    Host().StartStory(engine::vn::Script::FromText("Two", "two\n"), QeE_StoryType::ILVENNE_STORY, &manager,
                      nullptr, true, {});
    EXPECT_TRUE(Host().p_isInitialized());
    Step();
    EXPECT_EQ(Player()->PlayedScriptName(), "Two");
    EXPECT_EQ(Printer()->Text(), "two");
}

TEST_F(StoryHost, AFailedInitialisationLetsTheNextStartTryAgain)
{
    // Makes the engine's initialisation fail with this text, which must then turn up in the log.
    engine::vn::Engine::Configuration().initializationError = "no stage today";
    Host().StartStory(engine::vn::Script::FromText("Fails", "line\n"), QeE_StoryType::LOBBY_TUTORIAL_STORY,
                      nullptr, nullptr, true, {});
    Step();
    EXPECT_FALSE(Host().p_isInitialized());
    // The failure has to clear this flag too. If it stayed set, the next start would be dropped
    // like a second start during initialisation.
    EXPECT_FALSE(Host().p_isInitializing());
    EXPECT_TRUE(logs->Contains("no stage today"));
    engine::vn::Engine::Configuration().initializationError.clear();
    PlayOnHost("Works", "line\n");
    EXPECT_TRUE(Host().p_isInitialized());
    EXPECT_EQ(Printer()->Text(), "line");
}

TEST_F(StoryHost, ADestroyedEngineReadsAsNoneAndTheBackKeyHookFollowsTheHost)
{
    // The hook is asked before and after a story starts, so it has to read the host's present
    // state each time.
    EXPECT_FALSE(QeUIManager::Instance().Hooks().isStoryEngineInitialized());
    PlayOnHost("Hook", "line\n");
    EXPECT_TRUE(QeUIManager::Instance().Hooks().isStoryEngineInitialized());
    // A scene load takes the root away with everything below it.
    engine::Destroy(engine::vn::Engine::RootObject());
    Step();
    EXPECT_EQ(Host().p_scriptPlayer(), nullptr);
    Host().ContinueScript(0); // nothing to continue
    // A marker value: a stop with nothing to stop must leave the caller's variable as it was.
    int played = -7;
    Host().StopScript(played);
    EXPECT_EQ(played, -7);
    // Losing the engine from outside does not block the host; the next start builds a new one.
    PlayOnHost("Again", "again\n");
    EXPECT_EQ(Printer()->Text(), "again");
}

TEST_F(StoryHost, EndingStopsTheMusicOnlyWhenAsked)
{
    for (bool stop : {false, true})
    {
        SCOPED_TRACE(stop);
        PlayOnHost("Music", "line\n");
        // Started after the story is playing, so the start itself cannot be what stops the music.
        QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
        Step();
        ASSERT_TRUE(LobbyMusicPlays());
        Host().EndStory(stop);
        Step();
        // The argument alone decides: false leaves the lobby music playing, true silences it.
        EXPECT_EQ(LobbyMusicPlays(), !stop);
    }
}

} // namespace
