// The pick-up draw and the bag as a person takes them at the command line, with a fresh data folder
// and the test server's draws and pickup content (`--content draws,pickup`): the draw button opens
// the pick-up tab with its board; the pull, confirmed, runs the roulette under its cover and shows
// the won lantern in the result popup, after whose OK the board marks its slot; back in the lobby
// the bag lists the lantern, and applying it says so, marks its cell applied and saves the owned
// lanterns once, without the client's own default lantern. Read from the screen pictures, the
// client's log and what the server received.
//
// The point draw as a person takes it at the command line, with a fresh data folder and the test
// server's draws content (`--content draws`: the free card waiting): the lobby's draw button, the
// point tab, whose one-draw button reads free; its confirmation leads to the reveal, where a card
// touched turns and the reward popup names the goods drawn; the popup's OK brings the OK button,
// and the back key returns to the point tab, its one-draw priced again. Read from the screen
// pictures and the client's log.

#include "RoadProgram.h"
#include "engine/crypto/Encoding.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <map>
#include <nlohmann/json.hpp>

using namespace road_program;

namespace
{

constexpr const char* kPickUpTab = "UI_Root/Camera/UIL_Technology/Part_ConfirmedPickUp/";
constexpr const char* kPickUpResult = "UI_Root/Camera/UIL_ConfirmedPickUp/";
constexpr const char* kPickUpBag = "UI_Root/Camera/UIL_Collection/";
constexpr const char* kPickUpBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kPickUpBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kPickUpGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";

std::string PickUpText(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// Into the bag with the lantern won; stops once the applied lantern's cell says so.
std::string PickUpCommands()
{
    const std::string tab = kPickUpTab;
    const std::string result = kPickUpResult;
    const std::string bag = kPickUpBag;
    const std::string ok = kPickUpBoxOk;
    std::string commands =
        std::string(kIntoTheLobby) + "tap UI_Root/Camera/UIL_Lobby/BTN_Technology\nuntil text " + tab +
        "Button_Gacha_One/Label_Money 100\nuntil tappable " + tab + "Button_Gacha_One\ndump\n";
    // The pull confirmed: the roulette under its cover, the result, its OK, the slot marked.
    commands += "tap " + tab + "Button_Gacha_One\nuntil tappable " + ok + "\ndump\ntap " + ok +
                "\nuntil shown " + tab + "Board/Slot_01/Sprite_Line\ndump\nuntil tappable " + result +
                "Button_Confirm\ndump\ntap " + result + "Button_Confirm\nuntil shown " + tab +
                "Board/Slot_01/Clear\nuntil gone " + tab + "Block\ndump\n";
    // Back in the lobby, the bag: every goods, then the lanterns; the won one applied.
    commands += "key Escape\nuntil tappable UI_Root/Camera/UIL_Lobby/BTN_Collection\ntap "
                "UI_Root/Camera/UIL_Lobby/BTN_Collection\nuntil tappable " +
                bag + "Grid_Tab/BTN_Lantern\ndump\ntap " + bag + "Grid_Tab/BTN_Lantern\nuntil tappable " +
                bag + "ScrollView/Grid/UIL_CollectionItem2\ntap " + bag +
                "ScrollView/Grid/UIL_CollectionItem2\nuntil text " + bag +
                "ItemInfo/Label_Name Moonlight lantern\nuntil tappable " + bag +
                "ItemInfo/ButtonTable/Button_Interaction\ndump\ntap " + bag +
                "ItemInfo/ButtonTable/Button_Interaction\nuntil text " + kPickUpBoxText +
                " Moonlight lantern\ndump\ntap " + ok + "\nuntil text " + bag +
                "ScrollView/Grid/UIL_CollectionItem2/Label_Desc Applied\ndump\n";
    return commands;
}

template <class Test>
std::vector<Picture>::const_iterator PickUpFirst(std::vector<Picture>::const_iterator begin,
                                                 const std::vector<Picture>& pictures, Test test)
{
    return std::find_if(begin, pictures.end(), test);
}

// The bodies of the requests the server received at a path.
std::vector<nlohmann::json> PickUpBodies(const nlohmann::json& received, std::string_view path)
{
    std::vector<nlohmann::json> bodies;
    for (const nlohmann::json& entry : received.at("requests"))
        if (Has(entry.at("url").get<std::string>(), path))
        {
            const auto bytes = engine::crypto::Base64Decode(entry.at("bodyBase64").get<std::string>());
            bodies.push_back(bytes.HasValue() ? nlohmann::json::parse(bytes.Value().begin(),
                                                                      bytes.Value().end(), nullptr, false)
                                              : nlohmann::json());
        }
    return bodies;
}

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

TEST(DrawsBagRoadProgram, APickUpPullWinsALanternThatTheBagListsAndApplies)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "draws,pickup"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    const std::string bag = kPickUpBag;
    ASSERT_TRUE(road.Send(PickUpCommands()));
    ASSERT_TRUE(
        road.ReadUntil("reached text " + bag + "ScrollView/Grid/UIL_CollectionItem2/Label_Desc \"Applied\""))
        << "the road never reached the applied lantern";
    const nlohmann::json received = vhtest::ControlAt(*port, "GET", "requests");
    EXPECT_EQ(road.Run("quit\n"), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    const std::string tab = kPickUpTab;
    const std::string result = kPickUpResult;

    // The pick-up tab: the board of ten, the first pull's price, the main prize's panel.
    const auto board = PickUpFirst(pictures.begin(), pictures,
                                   [&](const Picture& p)
                                   { return PickUpText(p, tab + "Button_Gacha_One/Label_Money") == "100"; });
    ASSERT_NE(board, pictures.end()) << "the draw button opens no pick-up board";
    EXPECT_EQ(PickUpText(*board, tab + "MainGoods/Label_SkinName"), "Brin at night");
    EXPECT_EQ(PickUpText(*board, tab + "Board/Slot_01/Label_GoodsName"), "Lanterns");
    EXPECT_EQ(PickUpText(*board, tab + "Board/Slot_02/Label_GoodsQuantity"), "500");
    EXPECT_TRUE(Has(WidgetLine(*board, "Texture", tab + "Board/Slot_10/Texture_Goods"), "CharProfile_00102"));
    EXPECT_TRUE(WidgetLine(*board, "Sprite", tab + "Board/Slot_01/Clear").empty());
    EXPECT_EQ(PickUpText(*board, kPickUpGem), "5,000");

    // The roulette under its cover, a slot lit; then the result popup with the lantern won.
    const auto lit =
        PickUpFirst(board, pictures,
                    [&](const Picture& p)
                    {
                        for (int slot = 1; slot <= 10; ++slot)
                            if (!WidgetLine(p, "Sprite",
                                            tab + "Board/Slot_" + std::string(slot < 10 ? "0" : "") +
                                                std::to_string(slot) + "/Sprite_Line")
                                     .empty())
                                return true;
                        return false;
                    });
    ASSERT_NE(lit, pictures.end()) << "the pull ran no roulette";
    const auto shown =
        PickUpFirst(lit, pictures,
                    [&](const Picture& p)
                    { return PickUpText(p, result + "Item_Normal/Label_Name") == "Moonlight lantern"; });
    ASSERT_NE(shown, pictures.end()) << "the result popup shows no lantern";
    EXPECT_TRUE(
        Has(WidgetLine(*shown, "Texture", result + "Item_Normal/Texture_Goods"), "GoodsTex_Lantern_Moon_01"));
    EXPECT_TRUE(WidgetLine(*shown, "Sprite", result + "Button_Confirm").empty())
        << "the OK waits for the animation";
    EXPECT_NE(PickUpFirst(shown, pictures,
                          [&](const Picture& p)
                          { return !WidgetLine(p, "Sprite", result + "Button_Confirm").empty(); }),
              pictures.end());
    EXPECT_EQ(PickUpBodies(received, "/api/event/pickup/11").size(), 1u) << "one pull, sent once";

    // After the OK the board marks the lantern's slot, the next pull's price, the gems less the first.
    const auto marked = PickUpFirst(
        shown, pictures,
        [&](const Picture& p) { return !WidgetLine(p, "Sprite", tab + "Board/Slot_01/Clear").empty(); });
    ASSERT_NE(marked, pictures.end()) << "the board does not mark the won slot";
    EXPECT_EQ(PickUpText(*marked, tab + "Button_Gacha_One/Label_Money"), "150");
    EXPECT_EQ(PickUpText(*marked, kPickUpGem), "4,900");

    // The bag lists the lantern won among every goods; applied, it says so and its cell reads applied.
    const auto listed =
        PickUpFirst(marked, pictures,
                    [&](const Picture& p)
                    {
                        for (const std::string& line : p)
                            if (Has(line, bag + "ScrollView/Grid/") && Has(line, "GoodsTex_Lantern_Moon_01"))
                                return true;
                        return false;
                    });
    ASSERT_NE(listed, pictures.end()) << "the bag does not list the lantern won";
    const auto told = PickUpFirst(listed, pictures,
                                  [&](const Picture& p) { return !PickUpText(p, kPickUpBoxText).empty(); });
    ASSERT_NE(told, pictures.end());
    EXPECT_EQ(PickUpText(*told, kPickUpBoxText), "Lanterns was changed to Moonlight lantern.");
    const auto applied = PickUpFirst(
        told, pictures,
        [&](const Picture& p)
        { return PickUpText(p, bag + "ScrollView/Grid/UIL_CollectionItem2/Label_Desc") == "Applied"; });
    ASSERT_NE(applied, pictures.end());
    // The lanterns by number: the client's default, the one the draws set gave, the one won.
    EXPECT_EQ(PickUpText(*applied, bag + "ScrollView/Grid/UIL_CollectionItem0/Label_Desc"), "Not applied");
    EXPECT_EQ(PickUpText(*applied, bag + "ScrollView/Grid/UIL_CollectionItem1/Label_Desc"), "Not applied");

    // The server received one save of the owned lanterns: the won one on, no client-made default.
    const std::vector<nlohmann::json> saves = PickUpBodies(received, "/api/inven/updateActive");
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(saves[0].is_array());
    std::map<std::string, bool> flags;
    for (const nlohmann::json& goods : saves[0])
    {
        EXPECT_NE(goods.value("n", 0), 0)
            << "the default lantern (num 0) is the client's own: " << goods.dump();
        flags[goods.value("c", "")] = goods.value("ia", false);
    }
    EXPECT_EQ(flags,
              (std::map<std::string, bool>{{"19-LANTERN_MOON_01", true}, {"19-LANTERN_STAR_01", false}}))
        << saves[0].dump();
}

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
