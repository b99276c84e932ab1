/*
 * Plays the stories from the real content folders through their managers, tapping on like a player
 * until the host closes. A test sets the game scene, starts a story, waits until its script plays
 * and then compares the number of messages, the calls of the end callback, the dumped stage text
 * and the log. Bundles and texts must be loaded before a story starts, because pictures, scripts
 * and lines are looked up in them. The expected message counts belong to the content, so a changed
 * script needs a changed count here.
 */
#include "StoryFixture.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/vn/StageDump.h"

#include <gtest/gtest.h>

namespace
{

// The stories the client ships, played from the content folders as the bundles carry them.
class StoryContent : public StoryFixture
{
protected:
    // The base goes first: it resets the managers and sets a print speed of 1.0, which the last
    // line here replaces.
    void SetUp() override
    {
        StoryFixture::SetUp();
        for (const char* bundle : {"common", "lobby", "match", "story"})
            QeResourceManager::Instance().AddBundle(std::make_shared<engine::DirectoryAssetSource>(
                std::string(VH_SOURCE_DIR) + "/content/" + bundle));
        // A one-word table is enough to get past the boot load. The stories' lines are not in it,
        // so they have to come from GameTextLoad, which therefore runs after the bundles are
        // added.
        const std::string boot = "Boot";
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("Boot.txt", std::vector<uint8_t>(boot.begin(), boot.end())));
        LocalizationDB::GameTextLoad();
        // The stories' own pace: the tutorial's print speed, the engine's default elsewhere.
        engine::vn::Engine::Configuration().printSpeed = 0.5;
    }

    // Taps on until the story ends (within `rounds` taps 0.6 s apart); the number of messages it
    // showed.
    int TapToTheEnd(std::string* stages = nullptr, int rounds = 40)
    {
        int messages = 0;
        // Forty rounds of 0.6 seconds give a story 24 seconds. If it has not ended by then the
        // loop gives up, and the caller's count or end check shows it.
        for (int i = 0; i < rounds && Host().p_isInitialized(); ++i)
        {
            RunFor(0.6);
            // Dumped before the tap, so the message being waited on is still on stage. The dumps
            // are strung together, which lets a caller find a picture that was up at just one of
            // the samples.
            if (stages != nullptr)
                *stages += engine::vn::DumpStage();
            // The story may have ended during the frames just run, so the player is looked up
            // again. A tap is sent only while the player waits for input, so a line still printing
            // is neither skipped nor counted twice.
            if (Player() != nullptr && Player()->IsWaitingForInput())
            {
                ++messages;
                // The tap goes through the input manager, the path a real tap takes, rather than
                // straight to the player.
                engine::vn::Engine::GetService<engine::vn::InputManager>()->Activate(
                    engine::vn::InputManager::kContinue);
            }
        }
        // Time for the closing fade, so that the end callback has run before the caller reads its
        // counter.
        RunFor(2.0);
        return messages;
    }
};

TEST_F(StoryContent, TheWonGuidedMatchShowsItsAreaByNightAndEndsAfterItsLines)
{
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Ingame);
    int ended = 0;
    // The currentField value "A1N" has to come back as the texture of MainBackground in the dump
    // below.
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Expert_2"), [&ended] { ++ended; },
                                                  true, {{"currentField", "A1N"}});
    UntilPlaying("Expert_2");
    RunFor(1.0);
    const std::string stage = engine::vn::DumpStage();
    EXPECT_NE(stage.find("story background SpriteBackground MainBackground texture=A1N visible=true"),
              std::string::npos)
        << stage;
    EXPECT_NE(stage.find("story character SpriteCharacter Arden texture=CharFull_00101_LAUGH visible=true"),
              std::string::npos)
        << stage;
    EXPECT_NE(stage.find("speaker=\"Arden\""), std::string::npos) << stage;
    // If the text lookup failed, the key itself could stand in the printer, so its absence is
    // checked too.
    EXPECT_EQ(stage.find("text=\"Expert_2\""), std::string::npos) << "the body comes from the text table";
    // The first message was looked at but not tapped, so it is still among the three.
    EXPECT_EQ(TapToTheEnd(), 3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(logs->Contains("Texture is Null")) << logs->Text();
}

TEST_F(StoryContent, EveryShippedStoryPlaysToItsEnd)
{
    struct Case
    {
        std::string script;
        QeE_GAMESCENE_TYPE scene;
        int messages;
    };
    // The scene is part of a case because it is set before the story starts; the last number is
    // how many messages wait for a tap.
    const Case cases[] = {{"Expert_1", QeE_GAMESCENE_TYPE::LobbyScene, 3},
                          {"Expert_3", QeE_GAMESCENE_TYPE::LobbyScene, 3},
                          {"Expert_4", QeE_GAMESCENE_TYPE::Ingame, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        QeGameManager::Instance().p_currnetGameScene(c.scene);
        int ended = 0;
        QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo(c.script), [&ended] { ++ended; },
                                                      true, {});
        UntilPlaying(c.script);
        EXPECT_EQ(TapToTheEnd(), c.messages);
        EXPECT_EQ(ended, 1);
    }
    // The loop ended with the Ingame scene, so the lobby is set again for the collection stories.
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::LobbyScene);
    int ended = 0;
    QeCollectionStoryManager::Instance().StartStory(std::make_shared<QeCollectionStoryInfo>(4),
                                                    [&ended] { ++ended; }, true, {});
    // The info built from 4 leads to the script "Collection_0004", with the number padded to four
    // digits.
    UntilPlaying("Collection_0004");
    EXPECT_EQ(TapToTheEnd(), 3);
    EXPECT_EQ(ended, 1);

    // The pass episode with its hound (played here by a manager that needs no scene change): the
    // bridge's animal picture, the rescue, and the line naming the player (empty without one).
    QeCollectionStoryManager::Instance().StartStory(std::make_shared<QeIlvenneStoryInfo>(1, 10), nullptr,
                                                    true, {});
    // Episode 1, step 10 becomes "E01S10", both numbers padded to two digits.
    UntilPlaying("E01S10");
    std::string stages;
    EXPECT_EQ(TapToTheEnd(&stages), 6);
    EXPECT_NE(stages.find("story character SpriteCharacter Hound texture=MobFull_005 visible=true"),
              std::string::npos)
        << stages;
    // The log is not cleared between the stories, so this one check covers the five played in this
    // test.
    EXPECT_FALSE(logs->Contains("Texture is Null")) << logs->Text();
}

// The pier step of the pass: its sound and stage commands all find what they act on (the special
// backgrounds' pictures, the two effect templates, the sound names), and it plays to its end.
TEST_F(StoryContent, ThePierStepFindsEverythingItsStageCommandsNeed)
{
    QeCollectionStoryManager::Instance().StartStory(std::make_shared<QeIlvenneStoryInfo>(1, 11), nullptr,
                                                    true, {});
    UntilPlaying("E01S11");
    std::string stages;
    // This step is longer, so it gets 80 rounds, or 48 seconds, for its ten messages.
    EXPECT_EQ(TapToTheEnd(&stages, 80), 10);
    EXPECT_FALSE(Host().p_isInitialized()) << "the end command closes the story";
    // Each string needs to turn up in some sample, not all in the same one. A string runs on from
    // the name through texture and visibility, so a picture that is loaded but hidden does not
    // match.
    for (const char* shown :
         {"story background SpriteBackground EffectBackground texture=IlvenneStory_Fade_Box "
          "visible=true tint=#FFFFFFFF",
          "story background SpriteBackground CameraFrame texture=Story_CameraFrame visible=true",
          "story background SpriteBackground CutSceneCandle texture=Story_CutsceneCandle "
          "visible=true",
          "story background SpriteBackground TopEyeBlink texture=Story_TopEyeBlink visible=true",
          "story character SpriteCharacter Arden texture=CharFull_00101 visible=true "
          "tint=#808080FF",
          "/StoryPierSpray active=true layer=0", "/StoryPierLantern active=true layer=0"})
        EXPECT_NE(stages.find(shown), std::string::npos) << shown << "\n" << stages;
    // These are fragments of log messages, kept short so that one of them catches the same
    // complaint from different commands.
    for (const char* fault :
         {"is not found.", "is missing", "Failed to parse", "Texture is Null", "go is Null", "Check Failed",
          "catch Failed", "Count is Zero", "releaseObject is Null", "splitVoice Length is Wrong"})
        EXPECT_FALSE(logs->Contains(fault)) << fault;
}

} // namespace
