// The first tutorial match as a developer plays it through the scenario debugger: a development
// run (`--dev`) with the debug port chosen by the system. From the lobby's bare interpreter the
// test opens the scripted match scene, and to the match scene's debugger it sends "Tutorial_1"
// (10101). The lesson loads the prepared character in the camp and points the cursor at the
// search area; the search finds the cloth, taken through the item popup; the second search meets
// the animal and the attack takes the prepared fight; the win's result leaves through the start
// scene, and the lobby comes back. Read from the screen pictures and the log.

#include "RoadProgram.h"
#include "ScenarioDebugClient.h"
#include "support/TempFolder.h"

#include <algorithm>

using namespace road_program;

namespace
{

const std::string kBattle = "UI_Root/Camera/UIB_Battle/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// What the player does in the lesson, from the loaded match to the result's end: the hand's tap on
// the search area, the find taken, the second search, the attack, the win and the result.
std::string PlayTheLesson()
{
    const std::string hud = kHud;
    const std::string popup = kItemPopup;
    const std::string cursor = kScenarioStage + "Cursor/Position";
    // The loaded match in the camp, the cursor boxed on the search area once its click is armed.
    std::string c = "until text " + hud + "InfoCommand/LeftTime/Label_Place Underground passage\n";
    // The explanation asks for the search; the hand moves there, fades in and arms its click.
    c += "until text " + kScenarioStage + "Explain Tap here to search the surroundings.\nwait 60\ndump\n";
    // The first search, by a tap on the hand, which passes it on to the search area: the cloth,
    // taken through the popup's first button.
    c += "tap " + cursor + "\nuntil tappable " + popup + "ItemFrameBasic/Btn_01\ndump\n";
    c += "tap " + popup + "ItemFrameBasic/Btn_01\nuntil gone " + popup + "ItemFrameBasic/Btn_01\n";
    // The second search meets the animal; the attack wins the prepared fight, and the lesson ends.
    c += "until tappable " + hud + "SearchCollider\ntap " + hud + "SearchCollider\nuntil tappable " + hud +
         "CombatCommand/Button_01\ndump\ntap " + hud + "CombatCommand/Button_01\n";
    c +=
        "until tappable " + kBattle + "GameWinEffect/Button\ndump\ntap " + kBattle + "GameWinEffect/Button\n";
    c += "until tappable " + kBattle + "Ingame_Result/Buttons/End\ndump\ntap " + kBattle +
         "Ingame_Result/Buttons/End\n";
    return c;
}

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, path); });
}

} // namespace

TEST(TutorialMatchRoadProgram, TheDebuggerPlaysTheFirstTutorialMatchToItsWinAndBackToTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "120", {"--dev", "--scenario-port", "0"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    ASSERT_TRUE(road.Send(std::string(kIntoTheLobby)));
    ASSERT_TRUE(ReadUntilHolds(
        road,
        [](const std::vector<std::string>& out)
        {
            return DebugPort(out, 0).has_value() &&
                   CountLogged(out, "reached gone UI_Root/Camera/UIL_NoticePopup/Button_Close") > 0;
        }));
    ScenarioDebugClient lobby;
    ASSERT_TRUE(lobby.Connect(*DebugPort(road.out, 0)));
    ASSERT_TRUE(lobby.Send(R"(@<contents><sceneLoad scene="Ingame"/></contents>)"));

    const size_t beforeMatch = road.out.size();
    ASSERT_TRUE(road.Send("until ingame\n"));
    ASSERT_TRUE(ReadUntilHolds(
        road, [beforeMatch](const std::vector<std::string>& out)
        { return DebugPort(out, beforeMatch).has_value() && CountLogged(out, "reached Ingame") > 0; }));
    ScenarioDebugClient match;
    ASSERT_TRUE(match.Connect(*DebugPort(road.out, beforeMatch)));
    ASSERT_TRUE(match.Send(R"(@<contents><scenarioLoad id="10101"/></contents>)"));

    const std::string hud = kHud;
    const std::string popup = kItemPopup;
    const std::string cursor = kScenarioStage + "Cursor/Position";
    const std::vector<Picture> pictures = road.RunChecked(PlayTheLesson() + "until lobby\nquit\n");

    const auto from = [&](auto test) { return std::find_if(pictures.begin(), pictures.end(), test); };
    // The prepared character: class 4's profile, six slots, the camp.
    const auto loaded =
        from([&](const Picture& p)
             { return Has(WidgetLine(p, "Sprite", cursor + "/Spr_Effect"), "Ingame_Common_Frame_Square"); });
    ASSERT_NE(loaded, pictures.end()) << "the hand's effect is a box around the search area";
    EXPECT_TRUE(Has(WidgetLine(*loaded, "Sprite", cursor + "/Spr_Effect"), "900x420"))
        << "the search area's size";
    EXPECT_EQ(Text(*loaded, hud + "InfoCommand/LeftTime/Label_Place"), "Underground passage");
    EXPECT_EQ(Text(*loaded, hud + "CharacterStatus/Container/LevelObject/Label_Level"), "1");
    EXPECT_TRUE(Shows(*loaded, "CharFull_00401")) << "class 4's default skin";
    for (const char* slot : {"Inven_01", "Inven_06"})
        EXPECT_TRUE(Shows(*loaded, kBattle + "InventoryRotate/InvenScroll/" + slot)) << slot;

    const auto found =
        from([&](const Picture& p)
             { return Has(Text(p, popup + "ItemFrameBasic/BasicInfo/Label_Name"), "Sterile cloth 1 pcs"); });
    EXPECT_NE(found, pictures.end()) << "the search finds the prepared cloth";

    EXPECT_EQ(CountLogged(road.out, "Failed to find scenario method"), 0u);
    for (const std::string& line : road.out)
    {
        const size_t at = line.find("[JobContext.ReadJob] ");
        EXPECT_TRUE(at == std::string::npos || line.compare(at + 21, 1, "<") == 0)
            << "a job failed: " << line;
    }
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 2u) << "back in the lobby after the win";
    EXPECT_EQ(CountLogged(road.out, "[Ingame_Result] leaving for the lobby"), 1u);
    EXPECT_EQ(CountLogged(road.out, "PrologueTutorial"), 0u) << "a player with a name meets no prologue";
}
