// The guided tutorials as a person meets them at the command line, with a fresh data folder. With
// the basic training cleared (`--cleared-tutorials 101`) the lobby opens the first class guide: its
// dimmed catcher and skip button over the lobby; the skip frees the lobby, and the game-ready
// screen's advanced training goes through the door and the story "Expert_1" into the guided match,
// whose overlay shows its system message without a skip button, its catcher cleared after the intro. The
// match is won, "Expert_2" plays, the result leads back to the lobby, which opens the second class guide. In
// league 6 (`--league 6`) the lobby opens the research tour; its skip removes it for good, so a
// second run on the same folder shows it no more. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kOverlay = "UI_Root/Camera/Tutorial/";
constexpr const char* kSkip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip";
constexpr const char* kCatcher = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kPrinter = "Quillmere/Dialogue";
constexpr const char* kBattle = "UI_Root/Camera/UIB_Battle/";

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line)
                       { return Has(line, " " + path + " ") || line == "tap " + path; });
}

bool ShowsUnder(const Picture& picture, const std::string& prefix)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, " " + prefix); });
}

std::string StoryLines(std::initializer_list<const char*> ends)
{
    std::string commands;
    for (const char* end : ends)
        commands += std::string("until text ") + kPrinter + " " + end + "\ntap " + kPrinter + "/Continue\n";
    return commands;
}

} // namespace

TEST(TutorialCoreRoadProgram, TheFirstClassGuideIsSkippedAndTheGuidedMatchIsWonIntoTheSecondGuide)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev", "--cleared-tutorials", "101"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string single = ready + "UIL_GameReady_SinglePlay/Table_SinglePlay/";
    std::string commands = std::string(kIntoTheLobby) + "until shown " + kSkip + "\ndump\n";
    commands += "until tappable " + std::string(kSkip) + "\ntap " + kSkip + "\nuntil gone " + kCatcher + "\n";
    commands +=
        "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\ntap UI_Root/Camera/UIL_Lobby/Btn_GameReady\n"
        "until tappable " +
        ready + "Tab/UIL_Tab_02\ntap " + ready + "Tab/UIL_Tab_02\nuntil tappable " + single +
        "Btn_AdvancedTutorial\ntap " + single + "Btn_AdvancedTutorial\n";
    // The training's classes come in, the one to play next chosen, before the start is pressed.
    commands += "until shown " + single + "Grid_Btns/Btn_FirstClass\nuntil settled " + single +
                "Grid_Btns\nuntil tappable " + ready + "Grid_Btn_Normal/Btn_Main_01\ntap " + ready +
                "Grid_Btn_Normal/Btn_Main_01\n";
    commands += "until tappable " + std::string(kBoxOk) + "\ntap " + kBoxOk + "\n";
    commands += StoryLines({"go easy on you.", "not go easy on them.", "you will do fine."});
    commands += "until ingame\nuntil shown " + std::string(kOverlay) + "SystemMsgUI/Label_SystemMsg\ndump\n";
    // The win a few seconds in, its story, the win's button and the result's end.
    commands += StoryLines({"last one standing.", "On your first try?", "learn to craft."});
    commands += "until tappable " + std::string(kBattle) + "GameWinEffect/Button\ntap " + kBattle +
                "GameWinEffect/Button\nuntil tappable " + kBattle + "Ingame_Result/Buttons/End\ntap " +
                kBattle + "Ingame_Result/Buttons/End\nuntil lobby\n";
    commands += "until shown " + std::string(kSkip) + "\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    // The first class guide over the lobby: the catcher and its skip button.
    const auto guide =
        std::find_if(pictures.begin(), pictures.end(),
                     [](const Picture& p)
                     { return Shows(p, kSkip) && Shows(p, "UI_Root/Camera/UIL_Lobby/Btn_GameReady"); });
    ASSERT_NE(guide, pictures.end()) << "the lobby shows no guide";
    EXPECT_TRUE(Shows(*guide, kCatcher));
    EXPECT_EQ(CountLogged(road.out, "tutorial 6 starts"), 1u);

    // The start was asked for and the guided room made.
    EXPECT_GE(CountLogged(road.out, "/tutorial/startBattle/201"), 1u);
    EXPECT_GE(CountLogged(road.out, "createTutorialRoom"), 1u);

    // The guided match: the system message, no skip button, and the catcher cleared once the intro
    // has played, so that taps reach the match screen under it.
    const auto match = std::find_if(
        pictures.begin(), pictures.end(),
        [](const Picture& p) { return Shows(p, std::string(kOverlay) + "SystemMsgUI/Label_SystemMsg"); });
    ASSERT_NE(match, pictures.end()) << "the guided match shows no system message";
    EXPECT_FALSE(Shows(*match, kSkip));
    EXPECT_EQ(std::count(match->begin(), match->end(), "tap " + std::string(kCatcher)), 0)
        << WidgetLine(*match, "Sprite", kCatcher);
    EXPECT_EQ(CountLogged(road.out, "tutorial 4 starts"), 1u);

    // Back in the lobby the second class guide opens.
    EXPECT_EQ(CountLogged(road.out, "tutorial 7 starts"), 1u);
    EXPECT_TRUE(Shows(pictures.back(), kSkip));
}

TEST(TutorialCoreRoadProgram, TheResearchTourIsSkippedForGood)
{
    vh_test::TempFolder folder;
    {
        Road road(folder / "player", "60", {"--dev", "--league", "6"}, true, "");
        std::string commands = std::string(kIntoTheLobby) + "until shown " + kSkip + "\ndump\n";
        commands += "until tappable " + std::string(kSkip) + "\ntap " + kSkip + "\nuntil gone " + kCatcher +
                    "\ndump\nquit\n";
        EXPECT_EQ(road.Run(commands), 0);
        EXPECT_EQ(CountLogged(road.out, "error: "), 0u);
        EXPECT_EQ(CountLogged(road.out, "tutorial 2 starts"), 1u) << "the research tour opens";
        const std::vector<Picture> pictures = Pictures(road.out);
        ASSERT_FALSE(pictures.empty());
        EXPECT_FALSE(ShowsUnder(pictures.back(), kOverlay)) << "the skip removes the tour";
    }
    Road again(folder / "player", "60", {"--dev", "--league", "6"}, true, "");
    // The notice popup closed, nothing stands between the lobby and a tutorial: none opens.
    std::string commands = std::string(kIntoTheLobby) +
                           "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\nwait 60\ndump\nquit\n";
    EXPECT_EQ(again.Run(commands), 0);
    EXPECT_EQ(CountLogged(again.out, "tutorial 2 starts"), 0u) << "a second run shows the tour no more";
    const std::vector<Picture> pictures = Pictures(again.out);
    ASSERT_FALSE(pictures.empty());
    EXPECT_FALSE(ShowsUnder(pictures.back(), kOverlay));
}
