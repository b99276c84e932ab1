// A team match on the road, used as a person uses it: the rejoin into the team match, the
// team-mate's call for help pushed by the server sliding in beside that team-mate's entry and
// fading out, and the alive list with the players, the pushed scores and its reconnaissance, read
// from the screen pictures and the server's record.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kTeam = "UI_Root/Camera/UIB_Battle/PanelAllTeamPlayers/";
constexpr const char* kAlive = "UI_Root/Camera/UIB_Battle/Ingame_AliveList/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The quoted texts of every label under that path.
std::vector<std::string> TextsUnder(const Picture& picture, const std::string& path)
{
    std::vector<std::string> texts;
    for (const std::string& line : picture)
        if (line.rfind("  Label " + path, 0) == 0)
            texts.push_back(QuotedText(line));
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

} // namespace

TEST(HudTeamRoadProgram, TheTeamMatchRejoinsAndShowsItsPushesAlertLinesAndAliveList)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "200", {"--dev"}, true, "hud-team");
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    // The pushes come from 1.5 s after the ready answer, 0.3 s apart; a line slides for 1 s and
    // fades out over 2 s.
    std::string commands = "wait 20\n" + std::string(kRejoinOk) + "\nuntil ingame\ndump\n";
    for (int i = 0; i < 12; ++i)
        commands += "wait 30\ndump\n";
    commands += "wait 200\ndump\n";
    commands += "tap " + std::string(kHud) + "InfoCommand/Buttons/Btn_Alive\nwait 200\ndump\n";
    commands += "tap " + std::string(kAlive) + "Btn_Reconnoiter\nwait 200\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);

    // Every team push arrives and is read without a complaint.
    for (const char* push : {"updateTeamPlayer", "alertTeam", "updateTeamExp", "updateTeamInventory", "updateTeamScore",
                             "userChat"})
        EXPECT_TRUE(std::any_of(road.out.begin(), road.out.end(), [&](const std::string& line)
                                { return Has(line, "[RecvNotification] " + std::string(push) + ":"); }))
            << push;
    EXPECT_FALSE(std::any_of(road.out.begin(), road.out.end(), [](const std::string& line)
                             { return line.rfind("E ", 0) == 0 && Has(line, "Team"); }));

    // Brisk's call for help shows on Brisk's entry (the first team-mate), nowhere else, and has
    // gone once its fade-out is over.
    const std::string brisk = std::string(kTeam) + "Entries/Entry_01/Alert/Line_0/Label_Desc";
    const auto help = std::find_if(pictures.begin(), pictures.end(),
                                   [&](const Picture& p) { return Text(p, brisk) == "Help me!"; });
    ASSERT_NE(help, pictures.end()) << "the pushed alert never shows beside its sender";
    EXPECT_TRUE(TextsUnder(*help, std::string(kTeam) + "Entries/Entry_02/Alert/").empty());
    EXPECT_TRUE(TextsUnder(*help, std::string(kTeam) + "MyTeamAlert/").empty()) << "not the player's own";
    EXPECT_TRUE(std::any_of(help, pictures.end(), [&](const Picture& p) { return LabelLine(p, brisk).empty(); }))
        << "the line never fades out";

    // The alive list names the players it knows; its button asks for a reconnaissance.
    const auto alive = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p)
                                    { return !TextsUnder(p, std::string(kAlive) + "ListScroll/").empty(); });
    ASSERT_NE(alive, pictures.end()) << "the alive list never opens";
    const std::vector<std::string> names = TextsUnder(*alive, std::string(kAlive) + "ListScroll/");
    for (const char* player : {"Brisk", "Corvo", "Dace", "Ola"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& text) { return Has(text, player); }))
            << player << " in " << testing::PrintToString(names);

    // The pushed scores, 4 to 5, head the list.
    EXPECT_EQ(Text(*alive, std::string(kAlive) + "bg_top/team/myTeamScore"), "4");
    EXPECT_EQ(Text(*alive, std::string(kAlive) + "bg_top/team/otherTeamScore"), "5");
    EXPECT_TRUE(std::any_of(alive, pictures.end(), [](const Picture& p)
                            { return Has(Text(p, std::string(kAlive) + "Btn_Reconnoiter/Label"), "(1/2)"); }))
        << "the answer's count never shows";

    std::vector<std::string> sent;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
        sent.push_back(envelope.value("method", ""));
    EXPECT_TRUE(Contains(sent, "reJoinRoom"));
    EXPECT_TRUE(Contains(sent, "reconnoiter")) << testing::PrintToString(sent);
}
