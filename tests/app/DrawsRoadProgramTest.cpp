// The draw screen as a person takes it at the command line, with a fresh data folder and the test
// server's draws content (`--content draws`, 5,000 gems): the lobby's draw button opens the season
// tab, whose draw notices fail once, and a tap on the tab loads it again with both prices; the one-draw's confirmation leads to the reveal, whose lock opens after a
// second's hold and buys the draw, the bar's gems falling by its price and the first card
// revealing; taps on the product panel go through the cards to the result panel, whose close
// returns to the season tab; the probability panel opens and the back key closes it; the credit
// tab lists its products. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

constexpr const char* kDraw = "UI_Root/Camera/UIL_Technology/";
constexpr const char* kView = "UI_Root/Camera/UIL_Technology/SeasonAndIlvenne/";
constexpr const char* kReveal = "UI_Root/Camera/UIL_TechnologyGacha/GachaRoot/MainContent/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

std::string Commands()
{
    const std::string view = kView;
    const std::string reveal = kReveal;
    const std::string draw = kDraw;
    // The failed load ends its loading cover, so that the tab takes the tap that loads it again.
    const std::string season = draw + "Grid_Tab/UIL_Technology_Tab_Season";
    std::string commands = "tap UI_Root/Camera/UIL_Lobby/BTN_Technology\nuntil tappable " + season +
                           "\ndump\ntap " + season + "\nuntil text " + view +
                           "Button_Gacha_One/Label_Money 300\nuntil text " + view +
                           "Button_Gacha_Eleven/Label_Money 3000\nuntil tappable " + view +
                           "Button_Gacha_One\ndump\n";
    // The one-draw confirmed, the lock held for a second: the purchase, the first card.
    commands += "tap " + view + "Button_Gacha_One\nuntil tappable " + std::string(kBoxOk) + "\ntap " +
                kBoxOk + "\nuntil tappable " + reveal + "Open_Lock/Box\nhold " + reveal +
                "Open_Lock/Box 1\nuntil text " + reveal +
                "Product/NameBox/Label Brin at night\nuntil shown " + reveal +
                "Product/Main_Panel/Texture_White/Texture_Image\ndump\n";
    // Through the cards to the result panel, and back to the season tab.
    commands += "until tappable " + reveal + "Product/Main_Panel\ntap " + reveal +
                "Product/Main_Panel\nwait 5\n" + "until tappable " + reveal + "Product/Main_Panel\ntap " +
                reveal + "Product/Main_Panel\n" + "until tappable " + reveal +
                "Result/Button_Close\ndump\ntap " + reveal + "Result/Button_Close\n" + "until tappable " +
                view + "Button_Info\nuntil text " + std::string(kGem) + " 4,700\ndump\n";
    // The probability panel and the back key; the credit exchange.
    const std::string legend = view + "Info/UIL_Technology_GachaInfoItem_Legend/Label_Second";
    commands += "tap " + view + "Button_Info\nuntil text " + legend + " 2%\ndump\nkey Escape\nuntil gone " +
                legend + "\ndump\nuntil tappable " + draw + "Grid_Tab/UIL_Technology_Tab_Credit\ntap " +
                draw + "Grid_Tab/UIL_Technology_Tab_Credit\n" + "until text " + draw +
                "MileageAndCredit/ScrollView 80\ndump\nquit\n";
    return commands;
}

// The first picture from `begin` on that `test` holds for.
template <class It, class Test> It First(It begin, It end, Test test)
{
    return std::find_if(begin, end, test);
}

// The texts of the labels named `leaf` below `path` in the picture, in its order.
std::vector<std::string> Texts(const Picture& picture, const std::string& path, const std::string& leaf)
{
    std::vector<std::string> texts;
    const std::string prefix = "  Label " + path;
    for (const std::string& line : picture)
        if (line.rfind(prefix, 0) == 0 && line.find("/" + leaf + " ") != std::string::npos)
            texts.push_back(QuotedText(line));
    return texts;
}

} // namespace

TEST(DrawsRoadProgram, ASeasonDrawIsBoughtThroughTheLockAndRevealedThenTheExchangesList)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "draws"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(kIntoTheLobby));
    ASSERT_TRUE(road.ReadUntil("reached gone UI_Root/Camera/UIL_NoticePopup/Button_Close"));
    // The draw notices fail once, with a code the central handling leaves to the screen.
    (void)vhtest::ControlAt(*port, "POST", "game/startup/fail", {{"route", "notices"}, {"cod", 9999}});

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const std::string view = kView;
    const std::string reveal = kReveal;

    // The failed load leaves the season tab unfilled; its tab asks again.
    const auto unfilled =
        First(pictures.begin(), pictures.end(), [](const Picture& p)
              { return std::find(p.begin(), p.end(), "tap " + std::string(kDraw) +
                                                         "Grid_Tab/UIL_Technology_Tab_Season") != p.end(); });
    ASSERT_NE(unfilled, pictures.end()) << "the season tab never takes a tap";
    EXPECT_NE(Text(*unfilled, view + "Button_Gacha_One/Label_Money"), "300") << "filled by a failed load";
    EXPECT_EQ(CountLogged(road.out, "/notices/GACHA/"), 4u) << "asked twice (logged as sent and as answered)";

    // The season tab with both prices, its tab highlighted; the pass draw is off, so no tab of its own.
    const auto opened =
        First(pictures.begin(), pictures.end(),
              [&](const Picture& p) { return Text(p, view + "Button_Gacha_Eleven/Label_Money") == "3000"; });
    ASSERT_NE(opened, pictures.end()) << "the draw button opens no season draw";
    EXPECT_EQ(Text(*opened, view + "Button_Gacha_One/Label_Money"), "300");
    EXPECT_EQ(
        Text(*opened, std::string(kDraw) + "Grid_Tab/UIL_Technology_Tab_Season/Selected/Label_Selected"),
        "Season draw");
    EXPECT_TRUE(
        LabelLine(*opened, std::string(kDraw) + "Grid_Tab/UIL_Technology_Tab_Ilvenne/Label_UnSelected")
            .empty());
    EXPECT_NE(First(opened, pictures.end(),
                    [&](const Picture& p)
                    { return Has(WidgetLine(p, "Texture", view + "Texture_Promotion"), "season_draw.png"); }),
              pictures.end())
        << "the draw notice's picture arrives";
    EXPECT_EQ(Text(*opened, kGem), "5,000");

    // The lock opened and bought the draw: the first card, the season table's legend skin.
    const auto revealed =
        First(opened, pictures.end(),
              [&](const Picture& p) { return Text(p, reveal + "Product/NameBox/Label") == "Brin at night"; });
    ASSERT_NE(revealed, pictures.end()) << "the hold opened no reveal";
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/normal/roulette_season_1"), 2u)
        << "one purchase, sent once (logged as sent and as the request's address)";

    // The result panel with its single cell, then the season tab again with the gems less the price.
    const auto result =
        First(revealed, pictures.end(), [&](const Picture& p) { return ShowsPanel(p, reveal + "Result"); });
    ASSERT_NE(result, pictures.end()) << "the taps never reached the result panel";
    EXPECT_TRUE(
        Has(WidgetLine(*result, "Texture", reveal + "Result/One/Cell/Product/Texture"), "CharProfile_00102"));
    const auto back =
        First(result, pictures.end(), [&](const Picture& p) { return Text(p, kGem) == "4,700"; });
    ASSERT_NE(back, pictures.end()) << "the bar's gems did not fall by the price";
    EXPECT_EQ(Text(*back, view + "Button_Gacha_One/Label_Money"), "300") << "the season tab is back";

    // The probability panel's bands, then closed by the back key.
    const auto chances = First(
        back, pictures.end(),
        [&](const Picture& p)
        { return !LabelLine(p, view + "Info/UIL_Technology_GachaInfoItem_Legend/Label_Second").empty(); });
    ASSERT_NE(chances, pictures.end()) << "the probability panel did not open";
    EXPECT_EQ(Text(*chances, view + "Info/UIL_Technology_GachaInfoItem_Legend/Label_Second"), "2%");
    EXPECT_EQ(Text(*chances, view + "Info/UIL_Technology_GachaInfoItem_Epic/Label_Second"), "8%");
    EXPECT_EQ(Text(*chances, view + "Info/UIL_Technology_GachaInfoItem_Rare/Label_Second"), "90%");
    const auto closed =
        First(chances + 1, pictures.end(),
              [&](const Picture& p) {
                  return LabelLine(p, view + "Info/UIL_Technology_GachaInfoItem_Legend/Label_Second").empty();
              });
    ASSERT_NE(closed, pictures.end()) << "the back key left the probability panel open";

    // The credit exchange: its three products, the gold for 80 credit among them.
    const std::string list = std::string(kDraw) + "MileageAndCredit/ScrollView";
    const auto credit = First(closed, pictures.end(),
                              [&](const Picture& p) { return Texts(p, list, "Label_Name").size() == 3; });
    ASSERT_NE(credit, pictures.end()) << "the credit tab lists no three products";
    const std::vector<std::string> prices = Texts(*credit, list, "Label_Price");
    EXPECT_NE(std::find(prices.begin(), prices.end(), "80"), prices.end());
}
