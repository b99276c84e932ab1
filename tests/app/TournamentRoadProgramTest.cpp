// The tournament as a person takes it at the command line, with a fresh data folder and the test
// server's tournament content (`--content tournament`: a WOLF-border carnivore in a two-stage
// tournament whose first stage began a minute ago): the lobby's tournament button opens the
// screen with the tier, the entry count-down and the league cards, FOX locked; its help opens the
// guide; the mode popup picks mode 2; the WOLF card's entry check shows the game-ready panel, whose
// close brings the cards back; entering again starts the match-making with mode 2, WOLF and stage
// 1, and the scripted match is won, its result counted and left for the lobby; the ranks show the
// collecting message in real time and a page of rows in the accumulated tab; in the point shop a
// skin is bought once and then shows as owned. Read from the screen pictures, the client's log and
// the requests it sent.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_Tournament/";
constexpr const char* kCards = "UI_Root/Camera/UIL_Tournament/Part_Preliminary/FirstRound/";
constexpr const char* kGuide = "UI_Root/Camera/UIL_Guide_Popup/";
constexpr const char* kModes = "UI_Root/Camera/UIL_Tournament_SelectMode_Popup/";
constexpr const char* kRanks = "UI_Root/Camera/UIL_TournamentRank/";
constexpr const char* kShop = "UI_Root/Camera/UIL_TournamentShop/";
// Art books first, then by goods type: the first skin, Arden's 104, is the third cell.
constexpr const char* kShopSkin =
    "UI_Root/Camera/UIL_TournamentShop/ScrollView/Grid/UIL_TournamentShop_Item2";
constexpr const char* kBuyDialog = "UI_Root/Camera/UIL_Purchase_Popup/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line)
                       { return Has(line, " " + path + " ") || line == "tap " + path; });
}

bool Tappable(const Picture& picture, const std::string& path)
{
    return std::find(picture.begin(), picture.end(), "tap " + path) != picture.end();
}

std::vector<std::string> Sent(const std::vector<std::string>& out, std::string_view url)
{
    std::vector<std::string> lines;
    for (const std::string& line : out)
        if (Has(line, "[RequestDelegate] SEND: ") && Has(line, url))
            lines.push_back(line);
    return lines;
}

// From the lobby to the match's start.
std::string UntilTheMatch()
{
    const std::string screen = kScreen;
    const std::string cards = kCards;
    const std::string guide = kGuide;
    const std::string modes = kModes;
    std::string commands = std::string(kIntoTheLobby) + kPastTheResearchTour +
                           "until tappable UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Tournament\n" +
                           "tap UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Tournament\nuntil tappable " +
                           cards + "League_2\nuntil text " + screen +
                           "Right_Info/Label_StatusTime left to enter\ndump\n";
    // The help opens the tournament's guide.
    commands +=
        "tap " + screen + "Anchor_B/Btn_Help\nuntil text " + guide + "Label_Title Tournament guide\ndump\n";
    commands += "tap " + guide + "Button_Close\nuntil gone " + guide + "Button_Close\n";
    // The mode popup: mode 2.
    commands += "until tappable " + screen + "Right_Info/Btn_Mode\ntap " + screen +
                "Right_Info/Btn_Mode\nuntil tappable " + modes + "Modes/Mode_2\ndump\ntap " + modes +
                "Modes/Mode_2\nuntil gone " + modes + "Modes/Mode_2\nuntil text " + screen +
                "Right_Info/Btn_Mode/Label_ModeTitle Hunter\n";
    // The WOLF card: the check, the panel; its close brings the cards back.
    commands += "until tappable " + cards + "League_2\ntap " + cards + "League_2\nuntil tappable " + screen +
                "Btn_Start\ndump\n";
    commands += "tap " + screen + "UIL_GameReadySetting/Title/Btn_Close\nuntil tappable " + cards +
                "League_2\ndump\n";
    // Entering again, then the start into the match.
    commands +=
        "tap " + cards + "League_2\nuntil tappable " + screen + "Btn_Start\ntap " + screen + "Btn_Start\n";
    commands += "until ingame\n";
    return commands;
}

// From the match on: the win, the result, the lobby, then the ranks.
std::string AfterTheEntry()
{
    const std::string screen = kScreen;
    const std::string ranks = kRanks;
    const std::string battle = "UI_Root/Camera/UIB_Battle/";
    const std::string hud = kHud;
    std::string commands =
        "until tappable " + hud + "SearchCollider\nuntil text " + hud +
        "ActionLog/ActionLog The passage is open.\ntap " + hud + "SearchCollider\nuntil tappable " + hud +
        "CombatCommand/Button_01\ntap " + hud + "CombatCommand/Button_01\nuntil tappable " + battle +
        "GameWinEffect/Button\ndump\ntap " + battle + "GameWinEffect/Button\n" +
        // The won stage's celebration covers the result until it closes by itself; its notice
        // of the next round is answered.
        "until shown " + battle + "QeUIB_Tournament_Win_Panel/Back\nuntil gone " + battle +
        "QeUIB_Tournament_Win_Panel/Back\n" + TapWhenReady(battle + "PopUp/ButtonPivot/Button_0") + "until gone " + battle + "PopUp/ButtonPivot/Button_0\nuntil tappable " +
        battle + "Ingame_Result/Buttons/End\ndump\ntap " + battle + "Ingame_Result/Buttons/End\nuntil lobby\n";
    // The ranks: real time still collects the first stage; the accumulated tab lists a page.
    commands += std::string("until tappable UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Tournament\n") +
                "tap UI_Root/Camera/UIL_Lobby/Table_LeftButton/Btn_Tournament\nuntil tappable " + screen +
                "Top/Btn_TournamentRank\ntap " + screen + "Top/Btn_TournamentRank\nuntil text " + ranks +
                "Label_End counted\ndump\n";
    commands += "until tappable " + ranks + "Tab_Accumulate\ntap " + ranks + "Tab_Accumulate\nuntil text " +
                ranks + "RankInfo/Grid_RankItem/UIL_TournamentRank_Item1/UserName Racer\ndump\n";
    // The point shop, back through the tournament screen: a skin bought for points.
    const std::string skin = kShopSkin;
    const std::string dialog = kBuyDialog;
    commands += "key Escape\nuntil tappable " + screen + "Top/Btn_TournamentShop\ntap " + screen +
                "Top/Btn_TournamentShop\nuntil tappable " + skin + "\ndump\ntap " + skin +
                "\nuntil tappable " + dialog + "Button_Purchase\ndump\ntap " + dialog +
                "Button_Purchase\nuntil tappable UI_Global/UIG_MessageBox/Button/BTN_OK\ntap "
                "UI_Global/UIG_MessageBox/Button/BTN_OK\nuntil shown " +
                skin + "/Label_Have\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(TournamentRoadProgram, TheScreenEntersAWonMatchThroughTheLoadoutAndTheRanksFollow)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90",
              {"--dev", "--content", "tournament", "--matching-seconds", "0.5", "--countdown-seconds", "0.5"},
              true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(UntilTheMatch()));
    ASSERT_TRUE(road.ReadUntil("reached Ingame", 120s)) << "the tournament match never starts";
    const nlohmann::json entered = vhtest::ControlAt(*port, "GET", "game/lobby")["enterBodies"];
    EXPECT_EQ(road.Run(AfterTheEntry()), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);
    const std::string screen = kScreen;
    const std::string cards = kCards;
    auto first = [&](auto test) { return std::find_if(pictures.begin(), pictures.end(), test); };

    // The screen: the tier, the entry count-down, five cards and FOX locked.
    const auto opened = first([&](const Picture& p) { return Tappable(p, cards + "League_2"); });
    ASSERT_NE(opened, pictures.end()) << "the tournament button opens no screen";
    EXPECT_EQ(Text(*opened, screen + "Top/Label_Tier"), "My tier");
    EXPECT_TRUE(Has(Text(*opened, screen + "Right_Info/Label_StatusTitle"), "Qualifier"));
    EXPECT_TRUE(Has(Text(*opened, screen + "Right_Info/Label_StatusTime"), "left to enter"));
    EXPECT_EQ(Text(*opened, cards + "League_2/Grid/Label_Title"), "Wolf league");
    EXPECT_TRUE(Shows(*opened, cards + "League_1/Dim/Lock")) << "FOX lies below the player's border";
    EXPECT_FALSE(Shows(*opened, cards + "League_2/Dim")) << "WOLF is open";
    EXPECT_FALSE(Tappable(*opened, cards + "League_1")) << "a locked card's overlay takes the touch";

    // The guide of the tournament.
    const auto guide = first([&](const Picture& p)
                             { return Text(p, std::string(kGuide) + "Label_Title") == "Tournament guide"; });
    ASSERT_NE(guide, pictures.end());
    EXPECT_FALSE(Text(*guide, std::string(kGuide) + "Label_GuideTitle").empty());

    // The check of the WOLF card carries mode 2; the panel shows in place of the information,
    // and its close brings the cards back.
    const auto checks = Sent(road.out, "/tournament/lastUpdate");
    ASSERT_EQ(checks.size(), 2u) << "once for each tap of the card";
    const auto panel = first([&](const Picture& p) { return Tappable(p, screen + "Btn_Start"); });
    ASSERT_NE(panel, pictures.end());
    EXPECT_TRUE(Shows(*panel, screen + "UIL_GameReadySetting/Title"));
    EXPECT_FALSE(Shows(*panel, screen + "Right_Info/Btn_Mode"));
    EXPECT_TRUE(std::any_of(panel + 1, pictures.end(),
                            [&](const Picture& p)
                            { return Tappable(p, cards + "League_2") && !Shows(p, screen + "Btn_Start"); }))
        << "the panel's close shows the cards again";

    // The entry: mode 2, WOLF, stage 1; into a won match and back to the lobby.
    ASSERT_EQ(Sent(road.out, "/tournament/enter").size(), 1u);
    ASSERT_EQ(entered.size(), 1u) << entered.dump();
    EXPECT_EQ(entered[0]["t"], 2) << "mode 2";
    EXPECT_EQ(entered[0]["lb"], 2) << "the WOLF league";
    EXPECT_EQ(entered[0]["s"], 1) << "stage 1";
    EXPECT_EQ(std::count(road.out.begin(), road.out.end(), "reached LobbyScene"), 2)
        << "into the lobby and back";
    ASSERT_TRUE(road.Reached("reached Ingame"));
    EXPECT_GE(CountLogged(road.out, "/battle/result"), 1u);

    // The ranks.
    const auto collecting =
        first([](const Picture& p) { return Has(Text(p, std::string(kRanks) + "Label_End"), "counted"); });
    ASSERT_NE(collecting, pictures.end()) << "the first stage's real-time ranks say they are being counted";
    const auto page = first(
        [](const Picture& p)
        {
            return Has(
                Text(p, std::string(kRanks) + "RankInfo/Grid_RankItem/UIL_TournamentRank_Item1/UserName"),
                "Racer");
        });
    ASSERT_NE(page, pictures.end()) << "the accumulated tab lists no rows";

    // The shop: the skin's cell priced in points, bought once, then owned.
    const std::string skin = kShopSkin;
    const auto forSale = first([&](const Picture& p) { return Tappable(p, skin); });
    ASSERT_NE(forSale, pictures.end()) << "the shop lists no skin";
    EXPECT_FALSE(Shows(*forSale, skin + "/Label_Have")) << "the skin is for sale";
    EXPECT_TRUE(Shows(*forSale, std::string(kShop) + "Banner/Item"));
    EXPECT_EQ(Sent(road.out, "/tournament/shop/purchase/tp_skin_104").size(), 1u);
    const auto owned = first([&](const Picture& p) { return Shows(p, skin + "/Label_Have"); });
    ASSERT_NE(owned, pictures.end());
    EXPECT_EQ(Text(*owned, skin + "/Label_Have"), "Owned");
}
