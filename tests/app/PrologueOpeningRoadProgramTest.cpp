// The prologue's opening as a new player meets it at the command line, with a fresh data folder
// and no nickname: the film in English over the prologue's match screen after one start request,
// the talk with its speaker and first line moved on by a tap, the skip question whose OK hides the
// opening and plays the first story, and the back key doing nothing there. Then the back key of a
// queued normal match: the mini-map closed, the give-up question, and the press after it. Read
// from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kOpening = "UI_Root/Camera/Tutorial/Tutorial_Opening/";
constexpr const char* kBox = "UI_Global/UIG_MessageBox/";
constexpr const char* kBattle = "UI_Root/Camera/UIB_Battle/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

bool HasLine(const Picture& picture, const std::string& wanted)
{
    return std::find(picture.begin(), picture.end(), wanted) != picture.end();
}

bool ShowsUnder(const Picture& picture, const std::string& prefix)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, " " + prefix); });
}

// The lobby's game button, the classic group, its normal mode and the start the mode offers.
std::string QueueForANormalMatch()
{
    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string start = ready + "Grid_Btn_Limited/Btn_Main_01";
    return std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " +
           classic + "\ntap " + classic + "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " +
           classic + "/Grid_Btns/Btn_NomalMode\nuntil tappable " + start + "\ntap " + start + "\n";
}

} // namespace

TEST(PrologueOpeningRoadProgram, TheFilmTheTalkAndTheSkipIntoTheFirstStory)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--no-nickname"}, true, "");
    const std::string opening = kOpening;
    const std::string talk = opening + "Tutorial_Scene02/";
    std::string commands =
        "until prologue\nuntil shown " + opening + "Tutorial_Scene01/Label_Caption_1\ndump\n";
    commands += "until text " + talk + "Label_Talk Subjects, wake up.\ndump\n";
    commands += "tap " + talk + "Spr_TalkBg\nuntil changed " + talk + "Label_Talk\ndump\n";
    commands += "until tappable " + opening + "Skip/SkipButton\ntap " + opening +
                "Skip/SkipButton\nuntil tappable " + kBox + "Button/BTN_OK\ndump\n";
    commands +=
        "tap " + std::string(kBox) + "Button/BTN_OK\nuntil gone " + talk + "Label_Talk\nwait 30\ndump\n";
    commands += "key Escape\nwait 30\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    ASSERT_TRUE(road.Reached("reached PrologueTutorial"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // The film over the prologue's match screen, in English.
    const auto film = std::find_if(
        pictures.begin(), pictures.end(),
        [&](const Picture& p) { return !Text(p, opening + "Tutorial_Scene01/Label_Caption_1").empty(); });
    ASSERT_NE(film, pictures.end()) << "the film is never shown";
    EXPECT_TRUE(ShowsUnder(*film, "UI_Root/Camera/UIB_Battle/")) << "the match screen stands behind";
    EXPECT_TRUE(ShowsUnder(*film, "UI_Root/Camera/Tutorial/Tutorial_Opening/"));
    EXPECT_TRUE(HasLine(*film, "animator " + opening + "Tutorial_Scene01 state english"));
    size_t starts = 0;
    for (const std::string& line : road.out)
        starts += Has(line, "[RequestDelegate] SEND: ") && Has(line, "/tutorial/startBattle/101") ? 1 : 0;
    EXPECT_EQ(starts, 1u) << "one start request, the prologue's";

    // The talk: the announcer's first line, and the tap moves it on.
    const auto first =
        std::find_if(film, pictures.end(),
                     [&](const Picture& p) { return Text(p, talk + "Label_Talk") == "Subjects, wake up."; });
    ASSERT_NE(first, pictures.end());
    EXPECT_EQ(Text(*first, talk + "Label_Name"), "Announcement");
    EXPECT_TRUE(std::any_of(std::next(first), pictures.end(),
                            [&](const Picture& p)
                            {
                                const std::string line = Text(p, talk + "Label_Talk");
                                return !line.empty() && line != "Subjects, wake up.";
                            }))
        << "the tap never moves the talk on";

    // The skip asks first; its OK hides the opening and the first story plays.
    const auto asked = std::find_if(
        first, pictures.end(),
        [&](const Picture& p)
        { return Text(p, std::string(kBox) + "MessagePivot/Label_Message") == "Skip the opening?"; });
    ASSERT_NE(asked, pictures.end()) << "the skip asks nothing";
    const auto story =
        std::find_if(asked, pictures.end(),
                     [&](const Picture& p)
                     {
                         return std::any_of(p.begin(), p.end(),
                                            [](const std::string& line)
                                            { return Has(line, "story printer") && Has(line, "Ludo"); });
                     });
    ASSERT_NE(story, pictures.end()) << "the first story never plays";
    EXPECT_FALSE(ShowsUnder(*story, opening)) << "the opening is hidden";
    EXPECT_EQ(CountLogged(road.out, "[QeTutorialStoryManager.StartStory] Tutorial_1"), 1u);

    // The back key changes nothing in the prologue: no question, the story goes on.
    const Picture& last = pictures.back();
    EXPECT_FALSE(ShowsUnder(last, std::string(kBattle) + "PopUp/"));
    EXPECT_FALSE(ShowsUnder(last, kBox));
    EXPECT_TRUE(std::any_of(last.begin(), last.end(),
                            [](const std::string& line)
                            { return Has(line, "story printer") && Has(line, "Ludo"); }));
}

TEST(PrologueOpeningRoadProgram, TheBackKeyOfAMatchClosesTheMapThenAsksToGiveUp)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--matching-seconds", "1", "--countdown-seconds", "1"}, true,
              "");
    const std::string hud = kHud;
    const std::string battle = kBattle;
    std::string commands = QueueForANormalMatch();
    commands += "until ingame\nuntil tappable " + hud + "SearchCollider\nuntil text " + hud +
                "ActionLog/ActionLog The passage is open.\n";
    commands += "tap " + hud + "FieldCommand/Button_01\nuntil shown " + battle + "Ingame_MiniMap\ndump\n";
    commands += "key Escape\nuntil gone " + battle + "Ingame_MiniMap\nwait 30\nuntil tappable " + hud +
                "SearchCollider\ndump\n";
    commands += "key Escape\nuntil shown " + battle + "PopUp\nwait 30\ndump\n";
    commands += "key Escape\nwait 30\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_GE(pictures.size(), 4u);

    // The map closed by the key, and nothing asked.
    const auto map =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p) { return ShowsUnder(p, battle + "Ingame_MiniMap/"); });
    ASSERT_NE(map, pictures.end()) << "the map button never opens the map";
    const auto closed =
        std::find_if(std::next(map), pictures.end(),
                     [&](const Picture& p) { return !ShowsUnder(p, battle + "Ingame_MiniMap/"); });
    ASSERT_NE(closed, pictures.end()) << "the back key never closes the map";
    EXPECT_FALSE(ShowsUnder(*closed, battle + "PopUp/"));

    // With nothing open the key asks to give up; the next press leaves the question as it is.
    const auto asked = std::find_if(closed, pictures.end(),
                                    [&](const Picture& p) { return ShowsUnder(p, battle + "PopUp/"); });
    ASSERT_NE(asked, pictures.end()) << "the back key never asks to give up";
    EXPECT_TRUE(ShowsUnder(pictures.back(), battle + "PopUp/")) << "the press after the question only resets";
    EXPECT_EQ(CountLogged(road.out, "[CheckBackKeyEventInGame]QUIT"), 1u);
    EXPECT_EQ(CountLogged(road.out, "[IngameClient.Send] {\"method\":\"gameExit\""), 0u) << "nobody gave up";
}
