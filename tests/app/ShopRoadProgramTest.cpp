// The shop as a person takes it at the command line, with a fresh data folder and the test
// server's characters content (`--content characters`, 1,000 gems): the lobby's shop button opens
// the shop on its first tab, the tab row names every tab, and on the item tab the name change
// ticket is bought for gems: the confirmation, the server's purchase, the box that says so and
// the bar's gems falling by the price; then the
// potential tab's block for normal play. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

constexpr const char* kShop = "UI_Root/Camera/UIL_Shop/";
constexpr const char* kSimple = "UI_Root/Camera/UIL_Simple_Purchase_Popup/";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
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
                Potential("NORMAL") + "/Label_GoodsName Detection\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(ShopRoadProgram, TheShopOpensOnItsTabsAndTheNameTicketIsBoughtForGems)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "characters"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    EXPECT_EQ(road.Run(Commands()), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    EXPECT_EQ(CountLogged(road.out, "E [LocalizationDB]"), 0u) << "every text of the road has its row";
    const std::vector<Picture> pictures = Pictures(road.out);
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
}
