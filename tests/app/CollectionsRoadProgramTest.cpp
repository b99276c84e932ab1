// The skin collections and the encyclopedia as a person takes them at the command line, with a
// fresh data folder and the test server's characters and collections content (`--content
// characters,collections`): the hamburger menu's collection entry lists the account's collections,
// the complete one first; its claim shows the reward popup, raises the gem counter and turns both
// red dots off; the rewarded collection's story plays; a cell of the character tab opens the
// detail screen. Back in the lobby the
// encyclopedia opens on its item part; a cell opens the item page, a tree node the material's page,
// back and the right arrow step along, and the back key closes the page; an area and an animal
// open their popups. Read from the screen pictures, the client's log and the server's record.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <cstring>

using namespace road_program;

namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_SkinCollection/";
constexpr const char* kTheme = "UI_Root/Camera/UIL_SkinCollection/Part_ThemeCollection/";
constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Collection";
constexpr const char* kGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";
constexpr const char* kReward = "UI_Root/Camera/UIL_RewardPopup/";
constexpr const char* kDetail = "UI_Root/Camera/UIL_CharacterDetail/DetailView/";
constexpr const char* kBook = "UI_Root/Camera/UIL_Dictionary/";
constexpr const char* kItemPage = "UI_Root/Camera/UIL_Dictionary_ItemDetailPopup/";
constexpr const char* kAreaPage = "UI_Root/Camera/UIL_Dictionary_AreaDetailPopup/";
constexpr const char* kAnimalPage = "UI_Root/Camera/UIL_Dictionary_WildAnimalsDetailPopup/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

std::string ThemeCell(int index)
{
    return std::string(kTheme) + "ScrollView/Grid/UIL_SkinCollection_ThemeItem" + std::to_string(index);
}

size_t CountSent(const std::vector<std::string>& out, std::string_view url)
{
    return std::count_if(out.begin(), out.end(),
                         [url](const std::string& line)
                         { return Has(line, "[RequestDelegate] SEND: ") && Has(line, url); });
}

std::string Commands()
{
    const std::string screen = kScreen;
    const std::string book = kBook;
    const std::string item = book + "Part_Item/";
    const std::string page = kItemPage;
    const std::string menu = kMenu;
    std::string commands = std::string(kIntoTheLobby) + kPastTheResearchTour;
    // The collection screen from the hamburger menu: the complete collection first, claimed.
    commands += "tap UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger\nuntil tappable " + menu +
                "\ndump\ntap " + menu + "\nuntil text " + ThemeCell(0) +
                "/Label_ThemaName First Companions\nuntil tappable " + ThemeCell(0) +
                "/Reward/Button_Get\ndump\n";
    commands += "tap " + ThemeCell(0) + "/Reward/Button_Get\nuntil text " + std::string(kReward) +
                "MessagePivot/Label_Desc You received 100.\nuntil tappable " + std::string(kReward) +
                "BTN_OK\ndump\n";
    commands += "tap " + std::string(kReward) + "BTN_OK\nuntil gone " + std::string(kReward) +
                "BTN_OK\nuntil text " + ThemeCell(2) + "/Label_ThemaName First Companions\ndump\n";
    // The rewarded collection's story, read to its end.
    commands +=
        "until tappable " + ThemeCell(3) + "/Scenario\ntap " + ThemeCell(3) +
        "/Scenario\nuntil text Quillmere/Dialogue sea.\ndump\ntap Quillmere/Dialogue/Continue\nuntil text "
        "Quillmere/Dialogue standing.\ntap Quillmere/Dialogue/Continue\nuntil gone Quillmere/Dialogue\nuntil "
        "tappable " +
        screen + "BTN_CharacterCollection\n";
    // The character tab: its first cell opens the detail screen; back to the collections.
    commands += "tap " + screen + "BTN_CharacterCollection\nuntil tappable " + screen +
                "Part_CharacterCollection/ScrollView/Grid/UIL_SkinCollection_CharacterItem0\ndump\ntap " +
                screen +
                "Part_CharacterCollection/ScrollView/Grid/UIL_SkinCollection_CharacterItem0\nuntil text " +
                std::string(kDetail) + "Stat/Label_Name Brin\ndump\n";
    commands += "key Escape\nuntil tappable " + screen +
                "BTN_ThemaCollection\nkey Escape\nuntil tappable "
                "UI_Root/Camera/UIL_Lobby/BTN_Dictionary\ndump\n";
    // The encyclopedia: the fist weapons, a cell, a tree node, back, the right arrow, the back key.
    commands += "tap UI_Root/Camera/UIL_Lobby/BTN_Dictionary\nuntil text " + item +
                "Grid_SubTab/SubTab_6/Label Fist\nuntil tappable " + item + "Grid_SubTab/SubTab_6\ndump\n";
    // The fists sort by grade and attack: the steel knuckles, wired gloves and sharpened knuckle
    // stand before the spiked glove, the work gloves after it.
    commands += "tap " + item + "Grid_SubTab/SubTab_6\nuntil tappable " + item +
                "Grid_SearchItem/SearchItem_3\ndump\ntap " + item +
                "Grid_SearchItem/SearchItem_3\nuntil text " + page +
                "Label_CurrentItemName Spiked glove\nuntil tappable " + page +
                "TreeUI/Middle_ItemSet_1\ndump\n";
    commands += "tap " + page + "TreeUI/Middle_ItemSet_1\nuntil text " + page +
                "Label_CurrentItemName Crude glove\nuntil tappable " + page + "Btn_Return\ndump\n";
    commands += "tap " + page + "Btn_Return\nuntil text " + page +
                "Label_CurrentItemName Spiked glove\nuntil gone " + page + "Btn_Return\nuntil tappable " +
                page + "Btn_Right\ndump\n";
    commands += "tap " + page + "Btn_Right\nuntil text " + page + "Label_CurrentItemName Work gloves\ndump\n";
    commands += "key Escape\nuntil gone " + page.substr(0, page.size() - 1) + "\nuntil tappable " + book +
                "Btn_Area\ndump\n";
    // An area and an animal.
    commands += "tap " + book + "Btn_Area\nuntil tappable " + book + "Part_Area/TarskMap/1\ntap " + book +
                "Part_Area/TarskMap/1\nuntil text " + std::string(kAreaPage) +
                "Label_Title Harbor\nuntil text " + std::string(kAreaPage) + "ItemView Bread\ndump\n";
    commands += "key Escape\nuntil gone " + std::string(kAreaPage, std::strlen(kAreaPage) - 1) +
                "\nuntil tappable " + book + "Btn_WildAnimals\ntap " + book +
                "Btn_WildAnimals\nuntil tappable " + book + "Part_WildAnimals/Grid/WildAnimalsItem_7\ntap " +
                book + "Part_WildAnimals/Grid/WildAnimalsItem_7\nuntil text " + std::string(kAnimalPage) +
                "Stats/Label_Health 400\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(CollectionsRoadProgram, TheCompleteCollectionIsClaimedAndTheEncyclopediaPagesOpen)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "characters,collections"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string theme = kTheme;

    // The menu's red dot: collection 11 is complete and unclaimed.
    const auto menu = first(pictures.begin(), [](const Picture& p)
                            { return !WidgetLine(p, "Sprite", std::string(kMenu)).empty(); });
    ASSERT_NE(menu, pictures.end()) << "the hamburger menu never opens";
    EXPECT_FALSE(WidgetLine(*menu, "Sprite", std::string(kMenu) + "/Sprite_RedDot").empty());

    // Claimable first, then the two in progress by code, the rewarded one last.
    const auto listed = first(menu, [](const Picture& p)
                              { return Text(p, ThemeCell(0) + "/Label_ThemaName") == "First Companions"; });
    ASSERT_NE(listed, pictures.end()) << "the collection screen lists nothing";
    EXPECT_EQ(Text(*listed, ThemeCell(1) + "/Label_ThemaName"), "Sky Voyage");
    EXPECT_EQ(Text(*listed, ThemeCell(2) + "/Label_ThemaName"), "Night Garden");
    EXPECT_EQ(Text(*listed, ThemeCell(3) + "/Label_ThemaName"), "Arden's Start");
    EXPECT_EQ(Text(*listed, ThemeCell(0) + "/Label_Gauge"), "2 / 2");
    EXPECT_EQ(Text(*listed, ThemeCell(0) + "/Reward/Button_Get/Label_GetReward"), "Claim");
    EXPECT_EQ(Text(*listed, ThemeCell(1) + "/Reward/Button_Get/Label_GetReward"), "In progress");
    EXPECT_TRUE(Has(WidgetLine(*listed, "Sprite", ThemeCell(1) + "/Reward/Button_Get"), " grey"));
    EXPECT_FALSE(WidgetLine(*listed, "Sprite", ThemeCell(3) + "/Sprite_Clear").empty()) << "the rewarded one";
    EXPECT_EQ(Text(*listed, theme + "Label_Count"), "2/4");
    EXPECT_EQ(Text(*listed, theme + "Label_Percentage"), "50%");
    EXPECT_FALSE(
        WidgetLine(*listed, "Sprite", std::string(kScreen) + "BTN_ThemaCollection/Sprite_RedDot").empty());
    EXPECT_EQ(Text(*listed, kGem), "1,000");

    // The claim: one request for the player's number and the code, the popup, the gems.
    const auto claimed =
        first(listed, [](const Picture& p)
              { return Text(p, std::string(kReward) + "MessagePivot/Label_Desc") == "You received 100."; });
    ASSERT_NE(claimed, pictures.end()) << "the claim shows no reward popup";
    EXPECT_EQ(CountSent(road.out, "/api/colletions/reward/"), 1u);
    EXPECT_EQ(CountLogged(road.out, "I [Currency] GEM: [1000] => [1100]"), 1u);

    // Claimed: behind the two in progress, the red dots off, the counter risen.
    const auto resorted = first(claimed, [](const Picture& p)
                                { return Text(p, ThemeCell(2) + "/Label_ThemaName") == "First Companions"; });
    ASSERT_NE(resorted, pictures.end()) << "the claimed collection keeps its place";
    EXPECT_EQ(Text(*resorted, ThemeCell(0) + "/Label_ThemaName"), "Sky Voyage");
    EXPECT_FALSE(WidgetLine(*resorted, "Sprite", ThemeCell(2) + "/Sprite_Clear").empty());
    EXPECT_TRUE(
        WidgetLine(*resorted, "Sprite", std::string(kScreen) + "BTN_ThemaCollection/Sprite_RedDot").empty());
    EXPECT_EQ(Text(*resorted, kGem), "1,100");
    EXPECT_EQ(CountSent(road.out, "/api/colletions/list"), 2u) << "the lobby's request and the screen's";

    // The rewarded collection's story.
    const auto story =
        first(resorted, [](const Picture& p)
              { return std::find(p.begin(), p.end(), "tap Quillmere/Dialogue/Continue") != p.end(); });
    ASSERT_NE(story, pictures.end()) << "the story button plays nothing";

    // The character tab and the detail screen its cell opens.
    const auto characters = first(
        resorted,
        [](const Picture& p)
        {
            return !WidgetLine(p, "Texture",
                               std::string(kScreen) + "Part_CharacterCollection/ScrollView/Grid/"
                                                      "UIL_SkinCollection_CharacterItem0/Texture_Character")
                        .empty();
        });
    ASSERT_NE(characters, pictures.end()) << "the character tab lists nothing";
    const auto detail = first(characters, [](const Picture& p)
                              { return Text(p, std::string(kDetail) + "Stat/Label_Name") == "Brin"; });
    ASSERT_NE(detail, pictures.end()) << "the character cell opens no detail screen";

    // The lobby's menu: the collection's red dot is off now.
    const auto back =
        first(detail,
              [](const Picture& p)
              {
                  return !WidgetLine(p, "Sprite", "UI_Root/Camera/UIL_Lobby/BTN_Dictionary").empty() &&
                         !ShowsPanel(p, "UI_Root/Camera/UIL_SkinCollection");
              });
    ASSERT_NE(back, pictures.end()) << "the back key never returns to the lobby";

    // The encyclopedia: the item part on weapons and blades; the spiked glove's page and tree.
    const std::string page = kItemPage;
    const auto spiked = first(back, [&](const Picture& p)
                              { return Text(p, page + "Label_CurrentItemName") == "Spiked glove"; });
    ASSERT_NE(spiked, pictures.end()) << "the cell opens no item page";
    EXPECT_EQ(Text(*spiked, page + "TreeUI/Middle_ItemSet_1/Label_MakeTreeName"), "Crude glove");
    EXPECT_EQ(Text(*spiked, page + "TreeUI/Middle_ItemSet_2/Label_MakeTreeName"), "Nail");
    EXPECT_FALSE(WidgetLine(*spiked, "Sprite", page + "TreeUI/LineTop").empty());
    EXPECT_TRUE(WidgetLine(*spiked, "Sprite", page + "TreeUI/LineLeft").empty())
        << "the glove's materials are plain";
    EXPECT_TRUE(WidgetLine(*spiked, "Sprite", page + "Btn_Return").empty());
    const auto crude = first(spiked, [&](const Picture& p)
                             { return Text(p, page + "Label_CurrentItemName") == "Crude glove"; });
    ASSERT_NE(crude, pictures.end()) << "the tree node opens nothing";
    EXPECT_FALSE(WidgetLine(*crude, "Sprite", page + "Btn_Return").empty()) << "the way back";
    EXPECT_FALSE(Text(*crude, page + "Label_NoMake").empty()) << "the crude glove is not crafted";
    EXPECT_EQ(Text(*crude, page + "ScrollView_HighRank/Grid/EquipmentItem0/Label_EquipmentItemName"),
              "Spiked glove");

    // The area and the animal popups.
    const auto area = first(crude, [](const Picture& p)
                            { return Text(p, std::string(kAreaPage) + "Label_Title") == "Harbor"; });
    ASSERT_NE(area, pictures.end()) << "the area button opens no popup";
    EXPECT_FALSE(WidgetLine(*area, "Sprite", std::string(kAreaPage) + "Button_Day").empty());
    const auto animal = first(area, [](const Picture& p)
                              { return Text(p, std::string(kAnimalPage) + "Stats/Label_Health") == "400"; });
    ASSERT_NE(animal, pictures.end()) << "the animal button opens no popup";
    EXPECT_TRUE(Has(WidgetLine(*animal, "Texture", std::string(kAnimalPage) + "Texture_Mob"), "MobFull_007"));
}
