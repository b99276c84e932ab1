/*
 * Follows a story from its info object to the printed line and back to the caller. A manager loads
 * the form script that the info names, merges the localised body text into it line by line, and
 * gives the result to the story host; when the script ends, the caller's callback runs. The
 * scripts and texts a story needs must be added before its start, because the manager loads and
 * merges within that call. Playing and ending need frames, so those checks come after the engine
 * has been run for a while.
 */
#include "StoryFixture.h"
#include "engine/vn/StageDump.h"

#include <gtest/gtest.h>

namespace
{

class StoryManagers : public StoryFixture
{
};

// The form decides the structure and the body supplies the words: commands and comments pass
// through unchanged, and the other lines are replaced in order.
TEST(StoryMerge, FormLinesKeepTheirPlacesAndTextPositionsTakeTheBody)
{
    struct Case
    {
        std::string form;
        std::string body;
        std::string merged;
    };
    const std::vector<Case> cases = {
        // Command, text, empty, comment, command, text: the empty line takes the second body line.
        {"@C1\nT1\n\n;K\n@C2\nT2\n", "B1\nB2\nB3", "@C1\nB1\nB2\n;K\n@C2\nB3\n"},
        // More text positions than body lines: empty lines at the end.
        {"T1\nT2\n@end\nT3", "B1", "B1\n\n@end\n\n"},
        // More body lines than positions: the surplus is unused; CR LF and CR end lines too.
        {"@a\r\nT1\r@b", "B1\r\nB2\rB3", "@a\nB1\n@b\n"},
        // A line starting with white space is a text position, whatever follows.
        {" @not\n@yes", "B1", "B1\n@yes\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        // The body comes first and the form second; both are strings, so the compiler will not
        // notice a swap. Each output line ends in one line feed, even where the form's last line
        // had none: T3 in the second case has no body line left and becomes an empty line with its
        // line feed.
        EXPECT_EQ(QeStoryManagerBase::ReformScriptLocalization(c.body, c.form), c.merged);
    }
}

TEST_F(StoryManagers, ABodyWithEscapedBreaksIsSplitIntoLines)
{
    AddScript("Tutorial_9", "; form\n@char Ludo.default time:0\nT1\nT2\nT3\n");
    // The doubled backslashes put the characters backslash, r and n into the text, not real line
    // breaks. The manager has to turn both escaped forms into breaks before it merges, or the
    // whole body would land on one line.
    AddTexts({{"Tutorial_9", "Ludo: One.\\r\\nLudo: Two.\\nThree"}});
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Tutorial_9"), nullptr, true, {});
    UntilPlaying();
    const auto& script = QeTutorialStoryManager::Instance().p_script();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Name(), "Tutorial_9");
    ASSERT_EQ(script->LineCount(), 5u);
    EXPECT_EQ(script->Line(2)->text, "Ludo: One.");
    EXPECT_EQ(script->Line(3)->text, "Ludo: Two.");
    EXPECT_EQ(script->Line(4)->text, "Three");
    // The script line keeps its "Ludo: " prefix, while the printer splits it off and holds it as
    // the author.
    EXPECT_EQ(Printer()->Text(), "One.");
    EXPECT_EQ(Printer()->AuthorId(), "Ludo");
}

TEST_F(StoryManagers, AMissingBodyKeyGivesTheKeyAtTheFirstPosition)
{
    // No text is added for this key. The lookup answers with the key itself, which then counts as
    // a body of one line: the first position gets it and the second becomes empty.
    AddScript("Expert_9", "first\nsecond\n");
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Expert_9"), nullptr, true, {});
    UntilPlaying();
    const auto& script = QeTutorialStoryManager::Instance().p_script();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Line(0)->text, "Expert_9");
    EXPECT_EQ(script->Line(1)->text, "");
    EXPECT_EQ(Printer()->Text(), "Expert_9");
}

TEST_F(StoryManagers, AMissingScriptCallsBackAndStillBringsTheEngineUp)
{
    int calls = 0;
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Nowhere"), [&calls] { ++calls; }, true,
                                                  {});
    // The callback has already run here, before any frame, so a caller is not left waiting for a
    // story that cannot play.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs->Contains("[QeStoryManager.LoadQuilScript] QuilScript is Null"));
    EXPECT_TRUE(logs->Contains("[QeStoryManager.ReturnPreviousTask] Tutorial Story start Failed."));
    // The failed load still reaches the host as a start without a script, which brings the engine
    // up with an idle player.
    Step();
    EXPECT_TRUE(Host().p_isInitialized());
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->IsPlaying());
}

TEST_F(StoryManagers, ANameWithOrWithoutItsExtensionLoadsTheSameScript)
{
    // The asset carries no extension, while the info's name ends in ".quil"; the lookup has to
    // accept both forms.
    AddScript("E02S03", "line\n");
    AddTexts({{"Ipass/Desc/2/3", "Arden: The pass line."}});
    QeIlvenneStoryInfo info(2, 3);
    EXPECT_EQ(info.GetScriptName(), "E02S03.quil");
    EXPECT_TRUE(QeStoryInfo("E02S03", QeE_StoryType::ILVENNE_STORY).IsValidScript());
    EXPECT_FALSE(QeStoryInfo("E02S04", QeE_StoryType::ILVENNE_STORY).IsValidScript());
    EXPECT_TRUE(logs->Contains("E02S04 is Invalid Script"));
    // The number is padded to four digits: 7 gives 0007.
    EXPECT_EQ(QeCollectionStoryInfo(7).GetScriptName(), "Collection_0007");
    for (const std::string name : {"E02S03", "E02S03.quil"})
    {
        SCOPED_TRACE(name);
        QeStoryManagerBase& manager = QeCollectionStoryManager::Instance();
        // Started through the base class with a plain info, so the name is taken from the info and
        // not from the collection's own naming.
        manager.StartStory(std::make_shared<QeStoryInfo>(name, QeE_StoryType::COLLECTION_STORY), nullptr,
                           true, {});
        ASSERT_NE(manager.p_script(), nullptr);
        // The name is stored without the extension in both rounds, whichever form was asked for.
        EXPECT_EQ(manager.p_script()->Name(), "E02S03");
    }
}

TEST_F(StoryManagers, ATutorialStoryMadeInTheObserverSceneCallsNobodyBack)
{
    AddScript("Expert_1", "line\n@endStory\n");
    // Has to be set before the start, which is where the scene makes the difference.
    QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Observer);
    int calls = 0;
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Expert_1"), [&calls] { ++calls; },
                                                  true, {});
    // Long enough for this short script to have played to its end, so zero calls is a real refusal
    // and not an early look.
    RunFor(2.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Host().p_currentStoryType(), QeE_StoryType::NONE);
    // The engine is up all the same; just the story is held back.
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->IsPlaying());
}

TEST_F(StoryManagers, TheTutorialStorySlowsTheTextAndEndsThroughItsScript)
{
    // The character command takes no time, so the first text is reached at once. The end command
    // asks for the music to be left alone.
    AddScript("Expert_5", "@char Ludo.default time:0\nT1\n@endStory stopBgm:false\n");
    AddTexts({{"Expert_5", "Ludo: Last line."}});
    int calls = 0;
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("Expert_5"), [&calls] { ++calls; },
                                                  true, {{"currentField", "A1N"}});
    UntilPlaying();
    EXPECT_EQ(Host().p_currentStoryType(), QeE_StoryType::LOBBY_TUTORIAL_STORY);
    EXPECT_FLOAT_EQ(engine::vn::Engine::GetService<engine::vn::TextPrinterManager>()->PrintSpeed(),
                    QeTutorialStoryManager::SCRIPT_PLAY_SPEED);
    EXPECT_EQ(
        engine::vn::Engine::GetService<engine::vn::CustomVariableManager>()->GetVariableValue("currentField"),
        "A1N");
    // Gives the slowed text time to print before the script is moved on to its end command.
    RunFor(0.5);
    Player()->Continue();
    // The callback does not come in the same frame as the command. The extra frame keeps the check
    // off the exact edge of the 1.5 seconds.
    RunFor(1.5 + kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Host().p_isInitialized());
    const auto& started = sound->Engine().Starts();
    // Searches all starts and not just the last one, so other sounds around the end do not disturb
    // the check.
    EXPECT_TRUE(std::any_of(started.begin(), started.end(),
                            [](const auto& start) { return start.path == "event:/AMB/Lobby"; }))
        << "a lobby tutorial story gives the lobby music back";
}

TEST_F(StoryManagers, ACollectionStoryThatCannotStartDoesNothingAndOneThatEndsCallsBack)
{
    // There is no script for 3, so the story is refused before anything is bound. That is why the
    // info below is still null.
    QeCollectionStoryManager::PlayThemeStory(3);
    EXPECT_TRUE(logs->Contains("Collection_0003 is Invalid Script"));
    EXPECT_EQ(QeCollectionStoryManager::Instance().p_storyInfo(), nullptr);

    AddScript("Collection_0004", "T1\n@endStory\n");
    AddTexts({{"Collection_0004", "Arden: At the lake."}});
    int calls = 0;
    QeCollectionStoryManager::Instance().StartStory(std::make_shared<QeCollectionStoryInfo>(4),
                                                    [&calls] { ++calls; }, true, {});
    // Waits for the text line, since moving on makes sense once the player stands on it.
    UntilPlaying();
    EXPECT_EQ(Host().p_currentStoryType(), QeE_StoryType::COLLECTION_STORY);
    Player()->Continue();
    RunFor(1.5 + 0.6);
    EXPECT_EQ(calls, 1);
}

TEST_F(StoryManagers, ThePassStoryGoesBackToTheLobbyOncePerStory)
{
    QeIlvenneStoryManager& pass = QeIlvenneStoryManager::Instance();
    // No script was added, so the start logs a failure. The info is bound nonetheless, and the
    // lobby's view still gives episode 1 and step 10.
    pass.StartStory(std::make_shared<QeIlvenneStoryInfo>(1, 10), nullptr, true, {});
    EXPECT_EQ(pass.GetIlvenneStoryScriptInfo().episode, 1);
    EXPECT_EQ(pass.GetIlvenneStoryScriptInfo().step, 10);
    EXPECT_EQ(pass.GetIlvenneStoryScriptInfo().scriptName, "E01S10.quil");
    // The log names the script without its extension, whereas the view above keeps ".quil".
    EXPECT_TRUE(logs->Contains("[QeIlvenneStoryManager.StartStory] no script E01S10"));
}

} // namespace
