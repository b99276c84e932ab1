// The scenario interpreter as a developer drives it: a development run (`--dev`) on a fresh data
// folder with the scenario debug port chosen by the system (`--scenario-port 0`). The test plays
// the debugger program on loopback: from the lobby's bare interpreter it loads the scripted match
// scene, and to the match scene's debugger it sends the lesson "Education" (10201). The lesson's
// dialogue shows the researcher's name and text; two taps a second apart end it; the second
// answer of the choice shows that branch's cut; a tap reaches the debugger as the absolute local
// point; the lesson's end goes back to the lobby. Read from the screen pictures and the log.

#include "RoadProgram.h"
#include "ScenarioDebugClient.h"
#include "support/TempFolder.h"

#include <functional>

using namespace road_program;

namespace
{

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

} // namespace

TEST(ScenarioRoadProgram, ADebuggerLoadsTheLessonIntoAScriptedMatchAndItLeadsBackToTheLobby)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--scenario-port", "0"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    // The lobby's bare interpreter listens once the lobby stands.
    ASSERT_TRUE(road.Send(std::string(kIntoTheLobby)));
    ASSERT_TRUE(ReadUntilHolds(
        road,
        [](const std::vector<std::string>& out)
        {
            return DebugPort(out, 0).has_value() &&
                   CountLogged(out, "reached gone UI_Root/Camera/UIL_NoticePopup/Button_Close") > 0;
        }));
    const std::optional<uint16_t> lobbyPort = DebugPort(road.out, 0);
    ScenarioDebugClient lobby;
    ASSERT_TRUE(lobby.Connect(*lobbyPort));
    ASSERT_TRUE(lobby.Send(R"(@<contents><sceneLoad scene="Ingame"/></contents>)"));

    // The scripted match scene, with a debugger of its own on a port of its own.
    const size_t beforeMatch = road.out.size();
    ASSERT_TRUE(road.Send("until ingame\n"));
    ASSERT_TRUE(ReadUntilHolds(
        road, [beforeMatch](const std::vector<std::string>& out)
        { return DebugPort(out, beforeMatch).has_value() && CountLogged(out, "reached Ingame") > 0; }));
    const std::optional<uint16_t> matchPort = DebugPort(road.out, beforeMatch);
    ASSERT_TRUE(matchPort.has_value());
    ScenarioDebugClient match;
    ASSERT_TRUE(match.Connect(*matchPort));
    ASSERT_TRUE(match.Send(R"(@<contents><scenarioLoad id="10201"/></contents>)"));

    const std::string dialogue = kScenarioStage + "Dialogue";
    std::string c = "until text " + dialogue + "/Label_Name Senior researcher\n";
    // The text's label sits in "Scroll View", a name the command line cannot spell: its parent is
    // waited on instead.
    c += "until text " + dialogue + " Welcome to the classroom.\ndump\n";
    // Two taps a second apart: the first shows the whole text, the second ends the dialogue.
    c += "tap " + dialogue + "\nwait 70\ntap " + dialogue + "\n";
    c += "until tappable " + kScenarioStage + "Choices/Select_02\ntap " + kScenarioStage +
         "Choices/Select_02\n";
    c += "until text " + dialogue + " restricted areas appear\ndump\n";
    c += "tap " + dialogue + "\nwait 70\ntap " + dialogue + "\nwait 70\ntap " + dialogue + "\nwait 70\ntap " +
         dialogue + "\n";
    c += "until lobby\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(c);

    const auto from = [&](auto test) { return std::find_if(pictures.begin(), pictures.end(), test); };
    const auto welcome =
        from([&](const Picture& p) { return Has(Text(p, dialogue + "/Scroll View/Label_Text"), "Welcome"); });
    ASSERT_NE(welcome, pictures.end()) << "the dialogue's text is shown";
    EXPECT_EQ(Text(*welcome, dialogue + "/Label_Name"), "Senior researcher");
    const auto rules =
        from([&](const Picture& p)
             { return Has(Text(p, dialogue + "/Scroll View/Label_Text"), "restricted areas"); });
    ASSERT_NE(rules, pictures.end()) << "the second answer's branch runs";
    EXPECT_FALSE(WidgetLine(*rules, "Texture", kScenarioStage + "ImgPool/occupid").empty());
    EXPECT_TRUE(std::any_of(rules->begin(), rules->end(),
                            [](const std::string& line) { return Has(line, "Scenario_Cut_Rules"); }))
        << "the branch's cut is shown";

    // Every job of the lesson found its method, its widgets and its parameters.
    EXPECT_EQ(CountLogged(road.out, "Failed to find scenario method"), 0u);
    EXPECT_EQ(CountLogged(road.out, "[Cursor.GetTargetPosition] target is null"), 0u);
    for (const std::string& line : road.out)
    {
        const size_t at = line.find("[JobContext.ReadJob] ");
        EXPECT_TRUE(at == std::string::npos || line.compare(at + 21, 1, "<") == 0)
            << "a job failed: " << line;
    }

    // Each tap reached the match scene's debugger as an absolute local point "x,y".
    const std::string reported = match.Received();
    // The dialogue's touch area is the whole screen around the layer's origin, where a tap on it
    // lands: the first report is the origin.
    EXPECT_EQ(reported.rfind("0,0", 0), 0u) << reported;
    for (size_t at = reported.find('-'); at != std::string::npos; at = reported.find('-', at + 1))
        EXPECT_TRUE(at > 0 && reported[at - 1] == 'e')
            << "absolute values, signed only in exponents: " << reported;
    EXPECT_EQ(CountLogged(road.out, "reached LobbyScene"), 2u) << "back in the lobby at the lesson's end";
}
