// The tutorial guidance as a scenario author tries it: a development run (`--dev`) with the scenario
// debug port chosen by the system. From the lobby the debugger opens the scripted match scene and
// sends it a lesson of guidance jobs: an explanation over the search area, the pointing hand moved
// onto the search area as a box with its caption and armed, then the bag's introduction. The
// player taps the hand as the front end taps (the toolkit's press at its point), which lets the
// lesson go on; the introduction closes on a tap a second later and the lesson goes back to the
// lobby. Read from the screen pictures and the log.

#include "RoadProgram.h"
#include "ScenarioDebugClient.h"
#include "support/TempFolder.h"

#include <functional>

using namespace road_program;

namespace
{

// Sends one text to a debug port: the debugger needs nothing back here.
bool SendTo(ScenarioDebugClient& debugger, uint16_t port, std::string_view text)
{
    return debugger.Connect(port) && debugger.Send(text);
}

} // namespace

TEST(ScenarioGuidanceRoadProgram, TheHandPassesTheTapOnAndTheIntroductionClosesAfterASecond)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--scenario-port", "0"}, true, "");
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
    ASSERT_TRUE(
        SendTo(lobby, *DebugPort(road.out, 0), R"(@<contents><sceneLoad scene="Ingame"/></contents>)"));

    const size_t beforeMatch = road.out.size();
    ASSERT_TRUE(road.Send("until ingame\n"));
    ASSERT_TRUE(ReadUntilHolds(
        road, [beforeMatch](const std::vector<std::string>& out)
        { return DebugPort(out, beforeMatch).has_value() && CountLogged(out, "reached Ingame") > 0; }));
    ScenarioDebugClient match;
    ASSERT_TRUE(
        SendTo(match, *DebugPort(road.out, beforeMatch),
               R"(@<contents><methodLoader namespace="Tutorial"/>)"
               R"(<explain type="setText" text="ScenarioGuide/Explain/Search" target="explainSearch"/>)"
               R"(<explain type="pivot" pivot="Bottom"/><explain type="ui" state="Basic"/>)"
               R"(<cursor type="show"/><cursor type="move" target="search" ms="300"/>)"
               R"(<cursor type="caption" text="ScenarioGuide/Cursor/Tap"/><cursor type="click"/>)"
               R"(<explain type="hide"/><cursor type="hide"/>)"
               R"(<introduce type="inven" target="inven"/><sceneLoad scene="LobbyScene"/></contents>)"));

    const std::string cursor = kScenarioStage + "Cursor/Position";
    std::string c = "until text " + kScenarioStage + "Explain Tap here to search around you.\n";
    c += "until text " + cursor + "/Spr_Caption Tap!\nwait 30\ndump\n";
    c += "tap " + cursor + "\n";
    c += "until text " + kScenarioStage + "Introduce/Inven Bag: the items you carry.\ndump\n";
    // Within its first second the introduction stays.
    c += "tap " + kScenarioStage + "Introduce/Btn_Close\nwait 80\ntap " + kScenarioStage +
         "Introduce/Btn_Close\n";
    c += "until lobby\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(c);

    const auto boxed = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const Picture& p)
                                    {
                                        return !WidgetLine(p, "Sprite", cursor + "/Spr_Effect").empty() &&
                                               Has(WidgetLine(p, "Sprite", cursor + "/Spr_Effect"),
                                                   "Ingame_Common_Frame_Square");
                                    });
    ASSERT_NE(boxed, pictures.end()) << "the hand frames the search area as a box";
    EXPECT_TRUE(Has(WidgetLine(*boxed, "Sprite", cursor + "/Spr_Effect"), "900x420"))
        << WidgetLine(*boxed, "Sprite", cursor + "/Spr_Effect");
    EXPECT_EQ(CountLogged(road.out, "[CursorUI]FakeInput"), 1u) << "the armed tap was passed on once";
    EXPECT_EQ(CountLogged(road.out, "the HUD has no control"), 0u);
    EXPECT_EQ(CountLogged(road.out, "[Cursor.GetTargetPosition] target is null"), 0u);
    EXPECT_EQ(CountLogged(road.out, "Failed to find scenario method"), 0u);
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 2u) << "back in the lobby at the lesson's end";
}
