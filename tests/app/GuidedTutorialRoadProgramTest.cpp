// The guided tutorials' matches as a person meets them at the command line, on a fresh data
// folder. The first class guide opens over the lobby of a player who cleared the basic training;
// the game-ready screen's advanced training goes through the story "Expert_1" into guided match
// 201, whose strip shows its first text and, ten seconds on, the cursor on the move button; the
// win leads back to the lobby and its second class guide. A run that quits guided match 202 once
// its third step is saved is sent back into the match at its next start and goes on at that step.
// Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace class_road
{

constexpr const char* kOverlay = "UI_Root/Camera/Tutorial/";
constexpr const char* kSkip = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/TopRigth/BTN_Skip";
constexpr const char* kCatcher = "UI_Root/Camera/Tutorial/TutorialUI_TouchBackBG/BTN_TouchBG";
constexpr const char* kStrip = "UI_Root/Camera/Tutorial/SystemMsgUI/Label_SystemMsg";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kPrinter = "Quillmere/Dialogue";
constexpr const char* kBattle = "UI_Root/Camera/UIB_Battle/";
constexpr const char* kMoveCursor =
    "UI_Root/Camera/UIB_Battle/Ingame_Basic/FieldCommand/Button_01/TutorialUI_Cursor";

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line)
                       { return Has(line, " " + path + " ") || line == "tap " + path; });
}

std::string StoryLines(std::initializer_list<const char*> ends)
{
    std::string commands;
    for (const char* end : ends)
        commands += std::string("until text ") + kPrinter + " " + end + "\ntap " + kPrinter + "/Continue\n";
    return commands;
}

// From the lobby's class guide, skipped, through the game-ready screen's advanced training and
// its confirmation into the story before the guided match.
std::string IntoTheGuidedMatch()
{
    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string single = ready + "UIL_GameReady_SinglePlay/Table_SinglePlay/";
    std::string commands =
        "until tappable " + std::string(kSkip) + "\ntap " + kSkip + "\nuntil gone " + kCatcher + "\n";
    commands +=
        "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\ntap UI_Root/Camera/UIL_Lobby/Btn_GameReady\n"
        "until tappable " +
        ready + "Tab/UIL_Tab_02\ntap " + ready + "Tab/UIL_Tab_02\nuntil tappable " + single +
        "Btn_AdvancedTutorial\ntap " + single + "Btn_AdvancedTutorial\nuntil tappable " + ready +
        "Grid_Btn_Normal/Btn_Main_01\nwait 30\ntap " + ready + "Grid_Btn_Normal/Btn_Main_01\n";
    commands += "until tappable " + std::string(kBoxOk) + "\ntap " + kBoxOk + "\n";
    return commands;
}

TEST(GuidedTutorialRoadProgram, TheFirstClassMatchShowsItsStripAndCursorAndItsWinOpensTheSecondGuide)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "150", {"--dev", "--cleared-tutorials", "101"}, true, "");
    std::string commands =
        std::string(kIntoTheLobby) + "until shown " + kSkip + "\ndump\n" + IntoTheGuidedMatch();
    commands += StoryLines({"go easy on you.", "not go easy on them.", "you will do fine."});
    commands += "until ingame\nuntil text " + std::string(kStrip) + " Leave the starting area\ndump\n";
    commands += "until shown " + std::string(kMoveCursor) + "\ndump\n";
    // The AI players fall, the win's story, the win's button and the result's end.
    commands += StoryLines({"last one standing.", "On your first try?", "learn to craft."});
    commands += "until tappable " + std::string(kBattle) + "GameWinEffect/Button\ntap " + kBattle +
                "GameWinEffect/Button\nuntil tappable " + kBattle + "Ingame_Result/Buttons/End\ntap " +
                kBattle + "Ingame_Result/Buttons/End\nuntil lobby\n";
    commands += "until shown " + std::string(kSkip) + "\ndump\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(commands);

    EXPECT_EQ(CountLogged(road.out, "tutorial 6 starts"), 1u) << "the first class guide";
    EXPECT_EQ(CountLogged(road.out, "tutorial 4 starts"), 1u) << "the first class tutorial";
    // dialogue2_system_001 on the strip.
    const auto strip = std::find_if(
        pictures.begin(), pictures.end(),
        [](const Picture& p) { return Has(WidgetLine(p, "Label", kStrip), "Leave the starting area"); });
    ASSERT_NE(strip, pictures.end()) << "the guided match shows no strip with its first text";
    EXPECT_FALSE(Shows(*strip, kMoveCursor)) << "no cursor before ten seconds";
    const auto cursor =
        std::find_if(strip, pictures.end(), [](const Picture& p) { return Shows(p, kMoveCursor); });
    ASSERT_NE(cursor, pictures.end()) << "no cursor on the move button";
    EXPECT_TRUE(Shows(*cursor, kStrip)) << "the strip stays with the cursor";
    EXPECT_EQ(CountLogged(road.out, "tutorial 7 starts"), 1u) << "back in the lobby, the second class guide";
    EXPECT_TRUE(Shows(pictures.back(), kSkip));
}

TEST(GuidedTutorialRoadProgram, AQuitSecondClassMatchIsRejoinedAtTheNextStartAtItsSavedStep)
{
    vh_test::TempFolder folder;
    const std::vector<std::string> options{"--dev", "--cleared-tutorials", "101,201"};
    const std::string lastText = "Defeat all your opponents!";
    {
        Road road(folder / "player", "150", options, true, "");
        std::string commands =
            std::string(kIntoTheLobby) + "until shown " + kSkip + "\n" + IntoTheGuidedMatch();
        commands += StoryLines({"craft something better.", "make first?", "restricted areas close."});
        // The three AI players fall and step 3 shows its text: the step reached is saved.
        commands +=
            "until ingame\nuntil text " + std::string(kStrip) + " " + lastText + "\ndump\nwait 60\nquit\n";
        road.RunChecked(commands);
        EXPECT_EQ(CountLogged(road.out, "tutorial 5 starts"), 1u) << "the second class tutorial";
        EXPECT_GE(CountLogged(road.out, "[SaveTutorialStep] code : 202 / step : 3"), 1u);
    }
    Road again(folder / "player", "120", options, true, "");
    ASSERT_TRUE(again.WaitForTheRejoinBox()) << "no way back into the match";
    const std::vector<Picture> pictures =
        again.RunChecked(std::string(kRejoinOk) + "\nuntil ingame\nuntil text " + kStrip + " " + lastText +
                         "\ndump\nwait 60\nquit\n");
    EXPECT_GE(CountLogged(again.out, "[ReJoinRoom] tutorialNum[202]"), 1u);
    EXPECT_EQ(CountLogged(again.out, "tutorial 5 starts"), 1u);
    EXPECT_EQ(CountLogged(again.out, R"("method":"ready2Find","id")"), 1u)
        << "step 3 names the last AI player again";
    EXPECT_EQ(CountLogged(again.out, R"("param":{"userNum":9004})"), 1u) << "the AI player of class 1";
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(Has(WidgetLine(pictures.back(), "Label", kStrip), lastText)) << "step 3 again";
}

} // namespace class_road
