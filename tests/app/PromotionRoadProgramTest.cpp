// A character's promotion as a person takes it at the command line, with a fresh data folder and
// the test server's characters and shop content (`--content characters,shop`: the entry character
// Brin bought at one star with 50 of its 100 adaptation, two boosts owned): the lobby's figure
// opens the detail screen, the promotion button the boost popup, plus twice and use fill the
// adaptation (the result reads 50 and 100, no gold spent); the button then reads "Promote", and
// the promotion plays the result scene and leaves the screen with one star more. Read from the
// screen pictures, the client's log and the requests it sent.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

constexpr const char* kStat = "UI_Root/Camera/UIL_CharacterDetail/DetailView/Stat/";
constexpr const char* kBoosts = "UI_Root/Camera/UIL_CharacterDetail_Promotion_Popup/";
constexpr const char* kScene = "UI_Root/Camera/UIL_CharacterDetail_Promotion_Ani_Popup";
constexpr const char* kFigure = "UI_Root/Camera/UIL_Lobby/MainCharacter/UIL_SkinRenderer";
constexpr const char* kGold = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_1/Label_Count";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The grade stars the stat part draws.
size_t Stars(const Picture& picture)
{
    const std::string star = "  Sprite " + std::string(kStat) + "Grid_Star/Sprite_Star ";
    return std::count_if(picture.begin(), picture.end(),
                         [&](const std::string& line) { return line.rfind(star, 0) == 0; });
}

size_t CountSent(const std::vector<std::string>& out, std::string_view url)
{
    return std::count_if(out.begin(), out.end(),
                         [url](const std::string& line)
                         { return Has(line, "[RequestDelegate] SEND: ") && Has(line, url); });
}

std::string Commands()
{
    const std::string stat = kStat;
    const std::string boosts = kBoosts;
    const std::string button = stat + "Promotion/Button_Promotion";
    std::string commands = std::string(kIntoTheLobby) + kPastTheResearchTour + "until tappable " + kFigure +
                           "\ntap " + kFigure + "\nuntil text " + stat + "Label_Name Brin\nuntil text " +
                           stat + "Promotion/Label_PromotionPercent Adaptation : 50%\nuntil tappable " +
                           button + "\ndump\n";
    commands += "tap " + button + "\nuntil tappable " + boosts + "Use/Button_Plus\ndump\n";
    commands += "tap " + boosts + "Use/Button_Plus\nuntil text " + boosts +
                "Use/Label_Count 1\nuntil tappable " + boosts + "Use/Button_Plus\ntap " + boosts +
                "Use/Button_Plus\nuntil text " + boosts +
                "Use/Label_Count 2\nuntil tappable " + boosts + "Use/Button_Use\ndump\n";
    commands += "tap " + boosts + "Use/Button_Use\nuntil text " + boosts +
                "Result/Label_ToValue 100\nuntil tappable " + boosts + "Result/Button_Confirm\ndump\n";
    commands += "tap " + boosts + "Result/Button_Confirm\nuntil gone " + boosts +
                "Result/Button_Confirm\nuntil text " + button +
                "/Label_PromotionDesc Promote\nuntil tappable " + button + "\ndump\n";
    commands += "tap " + button + "\nuntil shown " + kScene + "\ndump\nuntil gone " + kScene +
                "\nuntil tappable " + button + "\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(PromotionRoadProgram, TwoOwnedBoostsFillTheAdaptationAndThePromotionAddsAStar)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "characters,shop"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string stat = kStat;
    const std::string boosts = kBoosts;

    // The detail screen: half the adaptation, one star, the boost icon on the button.
    const auto half =
        first(pictures.begin(), [&](const Picture& p)
              { return Text(p, stat + "Promotion/Label_PromotionPercent") == "Adaptation : 50%"; });
    ASSERT_NE(half, pictures.end()) << "the figure opens no detail screen with the promotion row";
    EXPECT_EQ(Stars(*half), 1u);
    EXPECT_FALSE(WidgetLine(*half, "Sprite", stat + "Promotion/Button_Promotion/Sprite_Icon").empty());
    const std::string gold = Text(*half, kGold);

    // Two owned boosts chosen: nothing to pay.
    const auto two =
        first(half, [&](const Picture& p) { return Text(p, boosts + "Use/Label_Count") == "2"; });
    ASSERT_NE(two, pictures.end()) << "plus never reaches two";
    EXPECT_EQ(Text(*two, boosts + "Use/Label_State"), "100 / 100 (100%)");
    EXPECT_EQ(Text(*two, boosts + "Use/Button_Use/Label_Use"), "Administer");
    EXPECT_EQ(Text(*two, kGold), gold) << "owned boosts preview no gold";

    // Used: the adaptation before and after.
    const auto result =
        first(two, [&](const Picture& p) { return Text(p, boosts + "Result/Label_ToValue") == "100"; });
    ASSERT_NE(result, pictures.end()) << "the boosts are never administered";
    EXPECT_EQ(Text(*result, boosts + "Result/Label_FromValue"), "50");
    EXPECT_EQ(CountSent(road.out, "/api/characters/purchaseExp/1/2"), 1u);

    // Full: the button promotes; the scene plays, then the screen shows a second star.
    const auto full =
        first(result, [&](const Picture& p)
              { return Text(p, stat + "Promotion/Button_Promotion/Label_PromotionDesc") == "Promote"; });
    ASSERT_NE(full, pictures.end()) << "the full adaptation offers no promotion";
    EXPECT_EQ(Stars(*full), 1u);
    const auto scene = first(full, [](const Picture& p) { return ShowsPanel(p, kScene); });
    ASSERT_NE(scene, pictures.end()) << "the promotion plays no result scene";
    EXPECT_EQ(CountSent(road.out, "/api/characters/enhance/1"), 1u);
    const auto after = first(scene + 1, [](const Picture& p) { return !ShowsPanel(p, kScene); });
    ASSERT_NE(after, pictures.end()) << "the result scene never closes";
    EXPECT_EQ(Stars(pictures.back()), 2u) << "one star more";
    EXPECT_EQ(Text(pictures.back(), stat + "Promotion/Label_PromotionPercent"), "Adaptation : 0%");
}
