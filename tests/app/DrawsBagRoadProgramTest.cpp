// The point draw as a person takes it at the command line, with a fresh data folder and the test
// server's draws content (`--content draws`: the free card waiting): the lobby's draw button, the
// point tab, whose one-draw button reads free; its confirmation leads to the reveal, where a card
// touched turns and the reward popup names the goods drawn; the popup's OK brings the OK button,
// and the back key returns to the point tab, its one-draw priced again. Read from the screen
// pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kPointTab = "UI_Root/Camera/UIL_Technology/Part_GorrinPoint/";
constexpr const char* kPointReveal = "UI_Root/Camera/UIL_TechnologyGorrinPoint/";
constexpr const char* kPointReward = "UI_Root/Camera/UIL_RewardPopup/";
constexpr const char* kPointBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";

std::string PointDrawCommands()
{
    const std::string tab = kPointTab;
    const std::string reveal = kPointReveal;
    const std::string reward = kPointReward;
    std::string commands =
        std::string(kIntoTheLobby) +
        "tap UI_Root/Camera/UIL_Lobby/BTN_Technology\n"
        "until tappable UI_Root/Camera/UIL_Technology/Grid_Tab/UIL_Technology_Tab_GRPRoulette\n"
        "tap UI_Root/Camera/UIL_Technology/Grid_Tab/UIL_Technology_Tab_GRPRoulette\n"
        "until shown " +
        tab + "Button_Gacha_One/Label_Free/Label_Free\nuntil tappable " + tab + "Button_Gacha_One\ndump\n";
    // The free card confirmed; a card touched once the cards' start animation (0.6 s) is over.
    commands += "tap " + tab + "Button_Gacha_One\nuntil tappable " + std::string(kPointBoxOk) + "\ntap " +
                kPointBoxOk + "\nuntil tappable " + reveal + "Cards/Card_2\nwait 60\ntap " + reveal +
                "Cards/Card_2\nuntil tappable " + reward + "BTN_OK\ndump\n";
    // The popup's OK, the OK button, and the back key to the point tab.
    commands += "tap " + reward + "BTN_OK\nuntil tappable " + reveal + "Button_Skip\ndump\nkey Escape\n" +
                "until tappable " + tab + "Button_Gacha_Six\nuntil shown " + tab +
                "Button_Gacha_One/Price/Label_Money\nuntil shown " + tab +
                "FreeGachaInfo/Label_Time\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(DrawsBagRoadProgram, TheFreePointCardIsDrawnFromThePointTabAndItsRewardNamed)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "draws"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(PointDrawCommands());
    const std::string tab = kPointTab;
    const std::string reveal = kPointReveal;
    const std::string reward = kPointReward;

    // The point tab: both prices from the table, the one-draw free.
    const auto opened =
        std::find_if(pictures.begin(), pictures.end(),
                     [&](const Picture& p)
                     { return !LabelLine(p, tab + "Button_Gacha_One/Label_Free/Label_Free").empty(); });
    ASSERT_NE(opened, pictures.end()) << "the point tab never showed its free draw";
    EXPECT_EQ(QuotedText(LabelLine(*opened, tab + "Button_Gacha_One/Label_Free/Label_Free")), "Free draw");
    EXPECT_EQ(QuotedText(LabelLine(*opened, tab + "Button_Gacha_Six/Label_Money")), "550");
    EXPECT_TRUE(LabelLine(*opened, tab + "FreeGachaInfo/Label_Time").empty()) << "no countdown while free";

    // The touched card shows the table's first goods, and the reward popup names it.
    const auto rewarded = std::find_if(opened, pictures.end(),
                                       [&](const Picture& p)
                                       { return !LabelLine(p, reward + "MessagePivot/Label_Desc").empty(); });
    ASSERT_NE(rewarded, pictures.end()) << "no reward popup";
    EXPECT_TRUE(Has(LabelLine(*rewarded, reward + "MessagePivot/Label_Desc"), "Brin at night"))
        << LabelLine(*rewarded, reward + "MessagePivot/Label_Desc");
    EXPECT_TRUE(Has(LabelLine(*rewarded, reveal + "Cards/Card_2/Label_Name"), "Brin at night"));
    EXPECT_EQ(CountLogged(road.out, "/users/freeGrpRoulette"), 2u)
        << "one free draw, sent once (logged as sent and as the request's address)";

    // The OK button, then the point tab again: the free card taken, the one-draw priced.
    const auto ok = std::find_if(rewarded, pictures.end(),
                                 [&](const Picture& p)
                                 { return QuotedText(LabelLine(p, reveal + "Button_Skip/Label")) == "OK"; });
    ASSERT_NE(ok, pictures.end()) << "the reveal showed no OK button";
    const auto back = std::find_if(ok, pictures.end(),
                                   [&](const Picture& p)
                                   { return !LabelLine(p, tab + "FreeGachaInfo/Label_Time").empty(); });
    ASSERT_NE(back, pictures.end()) << "the back key did not lead to the point tab counting down";
    EXPECT_EQ(QuotedText(LabelLine(*back, tab + "Button_Gacha_One/Price/Label_Money")), "100");
    EXPECT_EQ(QuotedText(LabelLine(*back, tab + "FreeGachaInfo/Label_Time")).rfind("23:59:", 0), 0u)
        << "a day to the next free card: " << LabelLine(*back, tab + "FreeGachaInfo/Label_Time");
}
