// The shop as a person takes it at the command line, with a fresh data folder and the test
// server's characters content (`--content characters`, 1,000 gems): the lobby's shop button opens
// the shop on its first tab, the tab row names every tab, and on the item tab the name change
// ticket is bought for gems: the confirmation, the server's purchase, the box that says so and
// the bar's gems falling by the price; then the
// potential tab's block for normal play, and the profile's nickname change, which finds the ticket
// bought. A second road, with the shop's content too (`--content characters,shop`), takes the
// featured tab with today's daily gold shown as bought, the skin tab's filter and a gem skin
// bought through the buy dialog, a store pack's confirmation and the bar's gem "+". Read from the
// screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <chrono>
#include <cstdio>
#include <map>

using namespace road_program;

namespace
{

constexpr const char* kShop = "UI_Root/Camera/UIL_Shop/";
constexpr const char* kSimple = "UI_Root/Camera/UIL_Simple_Purchase_Popup/";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";
constexpr const char* kProfileButton = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Btn_Profile";
constexpr const char* kNickChange = "UI_Root/Camera/UIL_Profile/Profile/Btn_Change";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// Today at 01:00 UTC, ten in the morning in Korea: the run's calendar starts there (--start-time),
// so that the daily block's count-down to midnight in Korea reads hours whatever the machine's hour.
std::chrono::sys_seconds PinnedStart()
{
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return std::chrono::sys_seconds(today) + std::chrono::hours(1);
}

std::string InstantText(std::chrono::sys_seconds instant)
{
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(instant)};
    const std::chrono::hh_mm_ss time{instant - std::chrono::floor<std::chrono::days>(instant)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

std::string Tab(const std::string& button)
{
    return std::string(kShop) + "Grid_Tab/" + button;
}

// The item tab's name change ticket: the tenth of its list, the products before it not on sale.
std::string Ticket()
{
    return std::string(kShop) + "TableScrollViewAnchor/ScrollView/Table/Category_ITEM/Table/UIL_ShopItem9";
}

// The first cell of a potential block (NORMAL or TEAM).
std::string Potential(const std::string& mode)
{
    return std::string(kShop) + "TableScrollViewAnchor/ScrollView/Table/Category_POTENTIAL_" + mode +
           "/Table/UIL_ShopItem0";
}

std::string Commands()
{
    const std::string simple = kSimple;
    std::string commands = std::string(kIntoTheLobby) +
                           "tap UI_Root/Camera/UIL_Lobby/BTN_Shop\nuntil tappable " + Tab("BTN_Item") +
                           "\nuntil text " + Tab("BTN_Recommend") +
                           "/Selected/Label_Selected Featured\ndump\n";
    commands += "tap " + Tab("BTN_Item") + "\nuntil text " + Ticket() +
                "/Label_GoodsName Name change ticket\nuntil tappable " + Ticket() + "\ndump\n";
    commands += "tap " + Ticket() + "\nuntil tappable " + simple + "Button_Purchase\ndump\n";
    commands += "tap " + simple + "Button_Purchase\nuntil text " + std::string(kGem) + " 900\nuntil shown " +
                std::string(kBoxText) + "\ndump\n";
    // The box closed and the confirmation faded out, the potential tab: a block for normal play and one for
    // team play.
    commands += "tap UI_Global/UIG_MessageBox/Button/BTN_OK\nuntil gone " + std::string(kBoxText) +
                "\nuntil gone " + simple + "Sprite_Black\ntap " + Tab("BTN_Potential") + "\nuntil text " +
                Potential("NORMAL") + "/Label_GoodsName Detection\ndump\n";
    // The ticket in use: the profile's nickname change finds it and says how many are held. Back
    // in the lobby the first class guide opens, which the player skips.
    commands += std::string("tap UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Home\n") + kPastTheResearchTour +
                "until tappable " + kProfileButton + "\ntap " + kProfileButton +
                "\nuntil tappable " + kNickChange + "\ntap " + kNickChange + "\nuntil shown " + kBoxText +
                "\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(ShopRoadProgram, TheShopOpensOnItsTabsAndTheNameTicketIsBoughtForGems)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "characters"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The shop on its first tab, every tab titled.
    const auto opened =
        first(pictures.begin(), [](const Picture& p)
              { return Text(p, Tab("BTN_Recommend") + "/Selected/Label_Selected") == "Featured"; });
    ASSERT_NE(opened, pictures.end()) << "the shop button opens no shop on its first tab";
    const std::vector<std::pair<std::string, std::string>> tabs{
        {"BTN_Recommend", "Featured"}, {"BTN_IAP", "Gold & Gems"},       {"BTN_Item", "Items"},
        {"BTN_Skin", "Skins"},         {"BTN_VoicePack", "Voice packs"}, {"BTN_Potential", "Potentials"}};
    for (const auto& [button, title] : tabs)
    {
        EXPECT_EQ(Text(*opened, Tab(button) + "/Label_UnSelected"), title) << button;
        EXPECT_TRUE(std::find(opened->begin(), opened->end(), "tap " + Tab(button)) != opened->end())
            << button;
    }
    EXPECT_EQ(Text(*opened, kGem), "1,000");

    // The item tab: its block, and the ticket's cell with its gem price.
    const auto items = first(opened, [](const Picture& p)
                             { return Text(p, Ticket() + "/Label_GoodsName") == "Name change ticket"; });
    ASSERT_NE(items, pictures.end()) << "the item tab shows no ticket";
    EXPECT_EQ(
        Text(*items, std::string(kShop) + "TableScrollViewAnchor/ScrollView/Table/Category_ITEM/Label_Title"),
        "Items");
    EXPECT_EQ(Text(*items, Ticket() + "/PriceCondition/Table_Price/Label_Price"), "100");
    EXPECT_TRUE(Has(WidgetLine(*items, "Sprite", Ticket() + "/PriceCondition/Table_Price/Sprite_Asset"),
                    "Common_Icon_Gem"));
    EXPECT_TRUE(Text(*items, Tab("BTN_Item") + "/Selected/Label_Selected") == "Items")
        << "the tab is highlighted";

    // The confirmation, then the purchase: the box and the bar's gems less the price.
    const auto confirm =
        first(items, [](const Picture& p)
              { return Text(p, std::string(kSimple) + "Button_Purchase/Table/Label") == "100"; });
    ASSERT_NE(confirm, pictures.end()) << "the ticket's cell opens no confirmation";
    EXPECT_EQ(Text(*confirm, std::string(kSimple) + "IncludeImage/Label_Message"),
              "Buy a name change ticket?");
    const auto bought = first(confirm, [](const Picture& p) { return Text(p, kGem) == "900"; });
    ASSERT_NE(bought, pictures.end()) << "the bar's gems did not fall by the price";
    EXPECT_EQ(Text(*bought, kBoxText), "Purchase complete.\\n");
    // The potential tab: the detection skill for normal play, first of its blocks (the team-play
    // block lies below, past the view's edge).
    const auto potentials =
        first(bought, [](const Picture& p)
              { return Text(p, Potential("NORMAL") + "/Label_GoodsName") == "Detection"; });
    ASSERT_NE(potentials, pictures.end()) << "the potential tab shows no block for normal play";
    EXPECT_TRUE(LabelLine(*potentials, Ticket() + "/Label_GoodsName").empty())
        << "the item tab's blocks are hidden";
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/normal/nickname_ticket"), 2u)
        << "one purchase, sent once (logged as sent and as the request's address)";

    // The profile's change button finds the bought ticket: its box, not the shortage's.
    const auto ticketBox = first(potentials, [](const Picture& p) { return Has(Text(p, kBoxText), "Owned"); });
    ASSERT_NE(ticketBox, pictures.end()) << "the nickname change finds no ticket";
    EXPECT_EQ(Text(*ticketBox, kBoxText), "Change your nickname once.\\nOwned : 1");
}

namespace
{

constexpr const char* kWrapTitle = "UI_Root/Camera/UIL_Shop/WrapScrollViewAnchor/WrapScrollViewTitle/";
constexpr const char* kDialog = "UI_Root/Camera/UIL_Purchase_Popup/";
constexpr const char* kGemPlus = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Btn_Purchase";

std::string Table(const std::string& rest)
{
    return std::string(kShop) + "TableScrollViewAnchor/ScrollView/Table/" + rest;
}
std::string Banner(const std::string& rest)
{
    return Table("Category_BANNER/BannerList/UIL_ShopBannerItem_Normal/" + rest);
}
std::string SkinCell(int index)
{
    return std::string(kShop) + "WrapScrollViewAnchor/ScrollView/Grid/UIL_ShopItem" + std::to_string(index);
}
std::string Filter(int index)
{
    return std::string(kWrapTitle) + "DropDownBox/UIL_DropDown_View/Grid/UIL_DropDown_Item" +
           std::to_string(index);
}

std::string FeaturedCommands()
{
    const std::string simple = kSimple;
    const std::string dialog = kDialog;
    const std::string drop = std::string(kWrapTitle) + "DropDownBox/Button_DropDown";
    // The featured tab: the strip's first banner and the daily block counting down.
    std::string commands = std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/BTN_Shop\nuntil text " +
                           Banner("Label_Title") + " Beginner's pack\nuntil shown " +
                           Table("Category_DAILY/Timer/Label_Time") + "\ndump\n";
    // The skin tab, its filter to the skins that can be bought, and the first of them bought.
    commands += "tap " + Tab("BTN_Skin") + "\nuntil tappable " + drop + "\ntap " + drop +
                "\nuntil tappable " + Filter(1) + "\ntap " + Filter(1) + "\nuntil text " + drop +
                "/Label_DropDown Skins you can buy\nuntil tappable " + SkinCell(0) + "\ndump\n";
    commands += "tap " + SkinCell(0) + "\nuntil tappable " + dialog + "Button_Purchase\ndump\ntap " + dialog +
                "Button_Purchase\nuntil text " + std::string(kGem) + " 820\nuntil shown " +
                std::string(kBoxText) +
                "\nuntil tappable UI_Global/UIG_MessageBox/Button/BTN_OK\ntap "
                "UI_Global/UIG_MessageBox/Button/BTN_OK\nuntil gone " +
                SkinCell(1) + "\nuntil text " + SkinCell(0) + "/Label_GoodsName Jory at night\nuntil gone " +
                dialog + "Sprite_Black\ndump\n";
    // The gem tab: a store pack's confirmation, and the box that it can be bought on a phone only.
    commands += "tap " + Tab("BTN_IAP") + "\nuntil tappable " + Table("Category_GEM/Table/UIL_ShopItem0") +
                "\ntap " + Table("Category_GEM/Table/UIL_ShopItem0") + "\nuntil tappable " + simple +
                "Button_OK\ndump\ntap " + simple + "Button_OK\nuntil text " + std::string(kBoxText) +
                " This can only be set on a mobile device.\ndump\nuntil tappable "
                "UI_Global/UIG_MessageBox/Button/BTN_OK\n"
                "tap UI_Global/UIG_MessageBox/Button/BTN_OK\nuntil gone " +
                std::string(kBoxText) + "\nuntil gone " + simple + "Sprite_Black\n";
    // From the item tab, the bar's gem "+" opens the gem tab.
    commands += "tap " + Tab("BTN_Item") + "\nuntil shown " + Tab("BTN_Item") + "/Selected\nuntil tappable " +
                std::string(kGemPlus) + "\ntap " + std::string(kGemPlus) + "\nuntil shown " + Tab("BTN_IAP") +
                "/Selected\nuntil shown " + Table("Category_GEM/Table/UIL_ShopItem0") + "\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(ShopRoadProgram, TheFeaturedTabTheSkinFilterAndAStorePackAsAPlayerMeetsThem)
{
    vh_test::TempFolder folder;
    const std::chrono::sys_seconds start = PinnedStart();
    Road road(folder / "player", "90",
              {"--dev", "--content", "characters,shop", "--start-time", InstantText(start)}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(FeaturedCommands());
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The strip with a dot per banner, and the daily block counting down to midnight in Korea.
    const auto featured = first(pictures.begin(), [](const Picture& p)
                                { return Text(p, Banner("Label_Title")) == "Beginner's pack"; });
    ASSERT_NE(featured, pictures.end()) << "the featured tab shows no strip";
    EXPECT_FALSE(LabelLine(*featured, Table("Category_DAILY/Timer/Label_Time")).empty());
    // Hours while an hour or more is left, minutes in the last hour: fourteen hours from the
    // calendar's start, less the run's few minutes.
    const long long now = start.time_since_epoch().count();
    const long long toMidnight = 86400 - (now + 9 * 3600) % 86400;
    EXPECT_EQ(toMidnight, 14 * 3600);
    const std::string timer = LabelLine(*featured, Table("Category_DAILY/Timer/Label_Time"));
    if (toMidnight > 3600 + 120)
    {
        EXPECT_TRUE(Has(timer, " h ")) << timer;
    }
    else if (toMidnight < 3600 - 120)
    {
        EXPECT_TRUE(Has(timer, " min ")) << timer;
    }
    EXPECT_EQ(Text(*featured, Table("Category_DAILY/Label_Title")), "Daily deals");
    // Today's daily gold, bought: its picture grey under the cover; the other daily goods neither.
    const std::string daily = Table("Category_DAILY/Table/UIL_ShopItem");
    EXPECT_TRUE(Has(WidgetLine(*featured, "Sprite", daily + "1/Sprite_Goods"), "Daily_Gold grey"))
        << WidgetLine(*featured, "Sprite", daily + "1/Sprite_Goods");
    EXPECT_FALSE(WidgetLine(*featured, "Sprite", daily + "1/FadeLock").empty()) << "the cover is drawn";
    for (const char* other : {"0", "2"})
    {
        EXPECT_FALSE(Has(WidgetLine(*featured, "Sprite", daily + other + "/Sprite_Goods"), " grey")) << other;
        EXPECT_TRUE(WidgetLine(*featured, "Sprite", daily + other + "/FadeLock").empty()) << other;
    }
    EXPECT_FALSE(WidgetLine(*featured, "Sprite", Table("Category_BANNER/DotGrid/UI_Dot1")).empty())
        << "a dot per banner";
    EXPECT_TRUE(std::find(featured->begin(), featured->end(),
                          "tap " + Table("Category_BANNER/Btn_RightCursor")) != featured->end());

    // The filter chosen lists the two skins to buy; the first is bought in the dialog and leaves.
    const auto buyable =
        first(featured,
              [](const Picture& p)
              {
                  return Text(p, std::string(kWrapTitle) + "DropDownBox/Button_DropDown/Label_DropDown") ==
                         "Skins you can buy";
              });
    ASSERT_NE(buyable, pictures.end()) << "the skin tab's filter did not change";
    EXPECT_EQ(Text(*buyable, SkinCell(0) + "/Label_GoodsName"), "Brin at night");
    EXPECT_EQ(Text(*buyable, SkinCell(1) + "/Label_GoodsName"), "Jory at night");
    EXPECT_EQ(Text(*buyable, std::string(kWrapTitle) + "Label_Title"), "Skins");
    const auto dialog =
        first(buyable, [](const Picture& p)
              { return !LabelLine(p, std::string(kDialog) + "Button_Purchase/Price/Label").empty(); });
    ASSERT_NE(dialog, pictures.end()) << "the skin's cell opens no buy dialog";
    EXPECT_EQ(Text(*dialog, std::string(kDialog) + "Button_Purchase/Price/Label"), "180") << "the sale price";
    const auto bought = first(dialog, [](const Picture& p)
                              { return Text(p, SkinCell(0) + "/Label_GoodsName") == "Jory at night"; });
    ASSERT_NE(bought, pictures.end()) << "the bought skin stays in the list";
    EXPECT_TRUE(LabelLine(*bought, SkinCell(1) + "/Label_GoodsName").empty());
    EXPECT_EQ(Text(*bought, kGem), "820");
    EXPECT_EQ(Text(*bought, std::string(kWrapTitle) + "DropDownBox/Button_DropDown/Label_DropDown"),
              "Skins you can buy")
        << "the filter stays after the purchase";
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/promotion/skin_102/1/102"), 2u)
        << "one purchase at the promotion's price, sent once";

    // The store pack: its confirmation, then the phone-only box; nothing is bought.
    const auto phoneOnly = first(bought, [](const Picture& p)
                                 { return Text(p, kBoxText) == "This can only be set on a mobile device."; });
    ASSERT_NE(phoneOnly, pictures.end()) << "the store pack's confirmation shows no phone-only box";
    EXPECT_EQ(Text(*phoneOnly, Table("Category_GEM/Table/UIL_ShopItem0/Label_GoodsName")), "80 Gems")
        << "the gem block's fixed order leads with the smallest pack";
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/normal/gem_80"), 0u);
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/promotion/gem_80"), 0u);

    // The bar's gem "+" from the item tab: the gem tab.
    const auto items = first(phoneOnly, [](const Picture& p)
                             { return Text(p, Ticket() + "/Label_GoodsName") == "Name change ticket"; });
    ASSERT_NE(items, pictures.end()) << "the item tab did not open";
    const auto plus =
        first(items, [](const Picture& p)
              { return Text(p, Table("Category_GEM/Table/UIL_ShopItem0/Label_GoodsName")) == "80 Gems"; });
    ASSERT_NE(plus, pictures.end()) << "the bar's gem plus opens no gem tab";
    EXPECT_TRUE(LabelLine(*plus, Ticket() + "/Label_GoodsName").empty())
        << "the item tab's blocks are hidden";
}

namespace
{

// The player's number: the one the answers of the log name most (others' records name theirs).
std::optional<int64_t> UserNumber(const std::vector<std::string>& out)
{
    static constexpr std::string_view kKey = "\"unm\":";
    std::map<int64_t, size_t> seen;
    for (const std::string& line : out)
    {
        if (!Has(line, "[RequestDelegate] RESULT"))
            continue;
        for (size_t at = line.find(kKey); at != std::string::npos; at = line.find(kKey, at + 1))
        {
            int64_t number = 0;
            const char* first = line.data() + at + kKey.size();
            const auto [end, error] = std::from_chars(first, line.data() + line.size(), number);
            if (error == std::errc() && end != first && number > 0)
                ++seen[number];
        }
    }
    const auto most = std::max_element(seen.begin(), seen.end(),
                                       [](const auto& x, const auto& y) { return x.second < y.second; });
    return most == seen.end() ? std::nullopt : std::optional<int64_t>(most->first);
}

} // namespace

TEST(ShopRoadProgram, ABoosterShortOfGemsOnTheGameReadyScreenOffersTheGemTab)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "characters,shop"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    ASSERT_TRUE(road.Send(kIntoTheLobby));
    ASSERT_TRUE(road.ReadUntil("reached gone UI_Root/Camera/UIL_NoticePopup/Button_Close"));
    ASSERT_TRUE(road.Send(kPastTheResearchTour));
    const std::optional<int64_t> player = UserNumber(road.out);
    ASSERT_TRUE(player.has_value()) << "no answer names the player";
    // The server's gems fall below the boosters' 30; the next answer tells the client, on the draw
    // screen.
    vhtest::ControlAt(*port, "POST", "game/lobby/account/balance", {{"userNum", *player}, {"gem", 10}});

    const std::string ready = "UI_Root/Camera/UIL_GameReady/";
    const std::string classic = ready + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    const std::string booster =
        ready + "UIL_GameReadySetting/MatchingSetting/Booster/ScrollView/Grid/UIL_GameReady_Booster_Item1";
    const std::string ok = "UI_Global/UIG_MessageBox/Button/BTN_OK";
    // The draw screen's first answer brings the new balance after the screen has drawn its bar: the
    // bar shows it there, with no screen change.
    std::string commands = "tap UI_Root/Camera/UIL_Lobby/BTN_Technology\nuntil tappable "
                           "UI_Root/Camera/UIL_Technology/Grid_Tab/UIL_Technology_Tab_Credit\nuntil text " +
                           std::string(kGem) + " 10\ndump\ntap UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Home\n"
                           "until tappable UI_Root/Camera/UIL_Lobby/Btn_GameReady\n";
    commands += "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " + classic + "\ntap " + classic +
                "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " + classic +
                "/Grid_Btns/Btn_NomalMode\nuntil text " + std::string(kGem) + " 10\nuntil tappable " +
                booster + "\ntap " + booster + "\nuntil text " + std::string(kBoxText) +
                " Not enough gems.\nuntil tappable " + ok + "\ndump\n";
    commands += "tap " + ok + "\nuntil shown " + Tab("BTN_IAP") + "/Selected\nuntil shown " +
                std::string(kShop) +
                "TableScrollViewAnchor/ScrollView/Table/Category_GEM/Table/UIL_ShopItem0\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);

    const auto shortage =
        std::find_if(pictures.begin(), pictures.end(),
                     [](const Picture& p) { return Text(p, kBoxText) == "Not enough gems."; });
    ASSERT_NE(shortage, pictures.end()) << "the booster's tick shows no shortage box";
    EXPECT_EQ(Text(*shortage, "UI_Global/UIG_MessageBox/Button/BTN_OK/Label"), "Buy");
    EXPECT_EQ(Text(*shortage, kGem), "10");
    EXPECT_EQ(CountLogged(road.out, "[Currency] GEM: [1000] => [10]"), 1u)
        << "the server's balance reached the client";
    const auto onDraws =
        std::find_if(pictures.begin(), shortage,
                     [](const Picture& p)
                     {
                         return Text(p, kGem) == "10" &&
                                std::find(p.begin(), p.end(),
                                          "tap UI_Root/Camera/UIL_Technology/Grid_Tab/UIL_Technology_Tab_Credit") !=
                                    p.end();
                     });
    EXPECT_NE(onDraws, shortage) << "the draw screen's bar does not show the balance its answer brought";
    const auto shop =
        std::find_if(shortage, pictures.end(),
                     [](const Picture& p)
                     {
                         return Text(p, std::string(kShop) +
                                            "TableScrollViewAnchor/ScrollView/Table/"
                                            "Category_GEM/Table/UIL_ShopItem0/Label_GoodsName") == "80 Gems";
                     });
    ASSERT_NE(shop, pictures.end()) << "the shortage box's Buy opens no gem tab";
    EXPECT_EQ(CountLogged(road.out, "/products/purchase/"), 0u) << "nothing is bought";
}
