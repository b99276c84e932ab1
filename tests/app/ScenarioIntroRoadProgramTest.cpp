// The scripted opening for a new player without a nickname, as a scenario author reaches it: a
// development run (`--dev`, the debug port chosen by the system) on a fresh data folder whose
// account the test server makes without a nickname, so that the player lands in the prologue
// marked as new. Playing the debugger program on loopback, the test loads the match scene with
// "Intro" listed from the prologue's bare interpreter; the opening talks, asks for a name, which
// the road types and confirms twice; the duplication check and the creation reach the test
// server, the name is stored there and shown in the lobby, and the lobby loads with "Tutorial_1"
// still listed for the next scripted match (the match scene's interpreter keeps the list of a new
// player). Read from the screen pictures, the client's log and the server's state file.

#include "RoadProgram.h"
#include "ScenarioDebugClient.h"
#include "support/TempFolder.h"

#include <functional>

using namespace road_program;

namespace
{

const std::string kPopup = "UI_Root/Camera/UIB_Battle/PopUp/";
const std::string kNickname = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Btn_Profile/Table_NicName/Label_NickName";

// The lines from the first that holds `text` on; none when no line does.
std::vector<std::string> From(const std::vector<std::string>& out, std::string_view text)
{
    const auto at =
        std::find_if(out.begin(), out.end(), [text](const std::string& line) { return Has(line, text); });
    return at == out.end() ? std::vector<std::string>() : std::vector<std::string>(at, out.end());
}

// The requests of the route the client sent, by its log.
size_t Sent(const std::vector<std::string>& out, std::string_view route)
{
    return static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                             [route](const std::string& line) {
                                                 return Has(line, "[RequestDelegate] SEND: ") &&
                                                        Has(line, route);
                                             }));
}

} // namespace

TEST(ScenarioIntroRoadProgram, ANewPlayerNamesThemselvesInTheOpeningAndTheLobbyKeepsTheFirstScriptedMatch)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "120", {"--dev", "--scenario-port", "0", "--no-nickname", "--cleared-tutorials", "101"},
              true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    // A player without a nickname lands in the prologue, whose bare interpreter listens.
    ASSERT_TRUE(road.Send("until prologue\n"));
    ASSERT_TRUE(ReadUntilHolds(
        road, [](const std::vector<std::string>& out)
        { return DebugPort(out, 0).has_value() && CountLogged(out, "reached Prologue") > 0; }));
    ScenarioDebugClient prologue;
    ASSERT_TRUE(prologue.Connect(*DebugPort(road.out, 0)));
    ASSERT_TRUE(prologue.Send(R"(@<contents><sceneLoad scene="Ingame" scenarioID="00101"/></contents>)"));

    const std::string dialogue = kScenarioStage + "Dialogue";
    std::string c = "until ingame\n";
    // The talk's label sits in "Scroll View", a name the command line cannot spell: its parent is
    // waited on instead. Once a line has been typed out, a tap ends it.
    c += "until text " + dialogue + "/Label_Name Supporter\n";
    c += "until text " + dialogue + " We have been waiting for you, researcher.\ndump\n";
    c += "wait 150\ntap " + dialogue + "\n";
    c += "until text " + dialogue + " would you tell me your name?\nwait 150\ntap " + dialogue + "\n";
    // A popup takes no tap while it fades open: the waits let the fade pass.
    c += "until tappable " + kPopup + "ContentPivot/PopupInput\nwait 40\n";
    c += "type " + kPopup + "ContentPivot/PopupInput Quillon\ntap " + kPopup + "ButtonPivot/Button_-1\n";
    c += "until text " + kPopup + "ContentPivot Shall we go with Quillon?\nwait 40\ndump\n";
    c += "tap " + kPopup + "ButtonPivot/Button_-1\n";
    c += "until lobby\nuntil text " + kNickname + " Quillon\ndump\nquit\n";
    const std::vector<Picture> pictures = road.RunChecked(c);

    // The opening showed its title, mini-map and supporter.
    const auto talk = std::find_if(
        pictures.begin(), pictures.end(),
        [&](const Picture& p) { return QuotedText(LabelLine(p, dialogue + "/Label_Name")) == "Supporter"; });
    ASSERT_NE(talk, pictures.end());
    EXPECT_TRUE(std::any_of(talk->begin(), talk->end(),
                            [](const std::string& line) { return Has(line, "Intro_MiniMap"); }));
    EXPECT_TRUE(std::any_of(talk->begin(), talk->end(),
                            [](const std::string& line) { return Has(line, "Intro_Supporter"); }));

    // Both requests reached the server, once each, and the server keeps the name.
    const std::vector<std::string> match = From(road.out, "reached Ingame");
    ASSERT_FALSE(match.empty());
    EXPECT_EQ(Sent(match, "/nickname/duplicationCheck"), 1u);
    EXPECT_EQ(Sent(match, "/initNickname"), 1u);
    EXPECT_EQ(CountLogged(match, "LogNickNameResult isSuccess=True"), 1u);
    std::ifstream state(data + ".server.json");
    ASSERT_TRUE(state.good());
    const nlohmann::json accounts = nlohmann::json::parse(state)["accounts"];
    EXPECT_EQ(std::count_if(accounts.begin(), accounts.end(),
                            [](const nlohmann::json& account)
                            { return account["user"]["nnm"] == "Quillon"; }),
              1);

    // Leaving the match scene kept the new player's list: "Tutorial_1" waits for the next scripted
    // match, and the lobby's own interpreter neither starts nor empties it.
    EXPECT_EQ(CountLogged(match, "LogScenarioStart"), CountLogged(match, "LogScenarioStart scenario=10101"));
    EXPECT_GE(CountLogged(match, "LogScenarioStart scenario=10101"), 1u);
    EXPECT_EQ(CountLogged(match, "[ScenarioManager.]New User"), 1u);
    const std::vector<std::string> lobby = From(match, "reached LobbyScene");
    ASSERT_FALSE(lobby.empty());
    EXPECT_EQ(CountLogged(lobby, "Failed to find scenario method"), 0u);
    // Every job of the opening found its method, its widgets and its parameters: a job's start is
    // logged with its markup, a failed one with the reason.
    for (const std::string& line : road.out)
    {
        const size_t at = line.find("[JobContext.ReadJob] ");
        EXPECT_TRUE(at == std::string::npos || line.compare(at + 21, 1, "<") == 0)
            << "a job failed: " << line;
    }
}
