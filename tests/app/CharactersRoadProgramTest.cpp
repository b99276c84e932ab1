// The roster and the character detail screen as a person takes them at the command line, with a
// fresh data folder and the test server's characters content (`--content characters`): the roster
// lists the owned characters first with the entry mark and the dead one's countdown; the character
// for sale is bought with gold, a gem skin of the entry character is bought in the buy dialog and
// made the entry skin; the arrows reach the dead character, grey, whose revival costs gold and
// plays the recovery popup; back in the lobby its figure shows the revived character in colour,
// and the figure opens the detail screen on it. Read from the screen pictures, the client's log
// and the server's record of what it received.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

using namespace road_program;

namespace
{

constexpr const char* kRoster = "UI_Root/Camera/UIL_Character/";
constexpr const char* kDetail = "UI_Root/Camera/UIL_CharacterDetail/DetailView/";
constexpr const char* kSimple = "UI_Root/Camera/UIL_Simple_Purchase_Popup/";
constexpr const char* kDialog = "UI_Root/Camera/UIL_Purchase_Popup/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kGem = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";
constexpr const char* kGold = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_1/Label_Count";
constexpr const char* kFigure = "UI_Root/Camera/UIL_Lobby/MainCharacter/UIL_SkinRenderer";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

std::string Cell(int index)
{
    return std::string(kRoster) + "ScrollView/Grid/UIL_Character_Item" + std::to_string(index);
}

std::string SkinCell(int index)
{
    return std::string(kDetail) + "Skin/ScrollView/Grid/UIL_CharacterDetail_Item" + std::to_string(index);
}

// How many requests the client sent to a URL holding that text.
size_t CountSent(const std::vector<std::string>& out, std::string_view url)
{
    return std::count_if(out.begin(), out.end(),
                         [url](const std::string& line)
                         { return Has(line, "[RequestDelegate] SEND: ") && Has(line, url); });
}

// The texture line of the widget at `path` (its picture's name and "grey" when grey), or empty.
std::string TextureLine(const Picture& picture, const std::string& path)
{
    return WidgetLine(picture, "Texture", path);
}

std::string Commands()
{
    const std::string detail = kDetail;
    const std::string simple = kSimple;
    const std::string dialog = kDialog;
    const std::string boxOk = kBoxOk;
    const std::string boxText = kBoxText;
    const std::string name = detail + "Stat/Label_Name";
    std::string commands = std::string(kIntoTheLobby) + kPastTheResearchTour +
                           "tap UI_Root/Camera/UIL_Lobby/BTN_Character\nuntil text " + Cell(3) +
                           "/Label_CharacterName Hale\nuntil tappable " + Cell(3) + "\ndump\n";
    // The character for sale, bought with gold.
    commands += "tap " + Cell(3) + "\nuntil text " + detail +
                "Purchase/Button_PurchaseGold/Label_Gold 2000\nuntil tappable " + detail +
                "Purchase/Button_PurchaseGold\ndump\n";
    commands += "tap " + detail + "Purchase/Button_PurchaseGold\nuntil tappable " + simple +
                "Button_Purchase\ndump\n";
    commands += "tap " + simple +
                "Button_Purchase\nuntil text UI_Root/Camera/UIL_RewardPopup/MessagePivot/Label_Desc You "
                "bought the character.\nuntil tappable UI_Root/Camera/UIL_RewardPopup/BTN_OK\ndump\n";
    commands += "tap UI_Root/Camera/UIL_RewardPopup/BTN_OK\nuntil text " + detail +
                "Grid_Buttons/Button_Entry/Label_Title Deploy\nuntil tappable " + detail +
                "Button_PrevCharacter\n";
    // Back to the entry character (the first of the list): its gem skin bought, then entered.
    commands += "tap " + detail + "Button_PrevCharacter\nuntil text " + name + " Jory\nuntil tappable " +
                detail + "Button_PrevCharacter\ntap " + detail + "Button_PrevCharacter\nuntil text " + name +
                " Brin\nuntil text " + SkinCell(0) + "/Label_State In use\nuntil tappable " + SkinCell(1) +
                "\ndump\n";
    commands += "tap " + SkinCell(1) + "\nuntil tappable " + dialog + "Button_Purchase\ndump\n";
    commands += "tap " + dialog + "Button_Purchase\nuntil tappable " + boxOk + "\ndump\n";
    commands += "tap " + boxOk + "\nuntil text " + SkinCell(1) + "/Label_State Owned\nuntil tappable " +
                SkinCell(1) + "\ndump\n";
    commands += "tap " + SkinCell(1) + "\nuntil text " + detail +
                "Grid_Buttons/Button_Entry/Label_Title Change skin\nuntil tappable " + detail +
                "Grid_Buttons/Button_Entry\ndump\n";
    commands += "tap " + detail + "Grid_Buttons/Button_Entry\nuntil text " + boxText +
                " Skin and entry character changed.\nuntil tappable " + boxOk + "\ndump\n";
    commands += "tap " + boxOk + "\nuntil text " + SkinCell(1) + "/Label_State In use\nuntil tappable " +
                detail + "Button_NextCharacter\n";
    // The dead character, revived for gold; its advert button follows once the user's record has
    // been asked again.
    commands += "tap " + detail + "Button_NextCharacter\nuntil text " + name + " Jory\nuntil text " + detail +
                "Grid_Buttons/Button_Revival_Ads/Label_Count 3 / 10\nuntil tappable " + detail +
                "Grid_Buttons/Button_Revival_Gold\ndump\n";
    commands += "tap " + detail + "Grid_Buttons/Button_Revival_Gold\nuntil tappable " + simple +
                "Button_Purchase\ndump\n";
    // The recovery popup plays to its end; then back to the lobby and into the detail screen again.
    const std::string recovery = "UI_Root/Camera/UIL_CharacterDetail_Recover_Ani_Popup";
    commands += "tap " + simple + "Button_Purchase\nuntil shown " + recovery + "\nuntil gone " + recovery +
                "\ndump\n";
    commands += "key Escape\nuntil gone " + detail.substr(0, detail.size() - 1) + "\nuntil tappable " +
                Cell(0) + "\nkey Escape\nuntil tappable " + std::string(kFigure) + "\ndump\n";
    commands += "tap " + std::string(kFigure) + "\nuntil text " + name + " Jory\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(CharactersRoadProgram, ACharacterAndASkinAreBoughtTheSkinEnteredAndTheDeadCharacterRevived)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "characters"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";

    const std::vector<Picture> pictures = road.RunChecked(Commands());
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string detail = kDetail;

    // The roster: owned characters first (the entry one marked), the dead one grey with its
    // countdown, then the trial one and the one for sale.
    const auto roster = first(pictures.begin(), [](const Picture& p)
                              { return Text(p, Cell(3) + "/Label_CharacterName") == "Hale"; });
    ASSERT_NE(roster, pictures.end()) << "the character button opens no roster";
    EXPECT_EQ(Text(*roster, Cell(0) + "/Label_CharacterName"), "Brin");
    EXPECT_EQ(Text(*roster, Cell(1) + "/Label_CharacterName"), "Jory");
    EXPECT_EQ(Text(*roster, Cell(2) + "/Label_CharacterName"), "Yara");
    EXPECT_FALSE(WidgetLine(*roster, "Sprite", Cell(0) + "/Sprite_Selected").empty()) << "the entry mark";
    EXPECT_TRUE(WidgetLine(*roster, "Sprite", Cell(1) + "/Sprite_Selected").empty());
    EXPECT_TRUE(Has(TextureLine(*roster, Cell(1) + "/Texture_Character"), " grey")) << "the dead one is grey";
    const std::optional<int> left = [&]() -> std::optional<int>
    {
        const std::string time = Text(*roster, Cell(1) + "/Sprite_DeadMark/Label_Time");
        int h = 0, m = 0, s = 0;
        if (std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) != 3)
            return std::nullopt;
        return h * 3600 + m * 60 + s;
    }();
    ASSERT_TRUE(left.has_value()) << "the dead cell shows no countdown";
    EXPECT_GT(*left, 48 * 60) << "dead for ten minutes: about 50 minutes left";
    EXPECT_LE(*left, 50 * 60);
    EXPECT_FALSE(WidgetLine(*roster, "Sprite", Cell(3) + "/NotHave").empty()) << "the character for sale";
    EXPECT_FALSE(WidgetLine(*roster, "Sprite", Cell(2) + "/Sprite_FreeTrial").empty()) << "the trial mark";

    // The character for sale: gold and the struck gem price with its promotion, no entry.
    const auto forSale =
        first(roster, [&](const Picture& p)
              { return Text(p, detail + "Purchase/Button_PurchaseGold/Label_Gold") == "2000"; });
    ASSERT_NE(forSale, pictures.end()) << "the cell opens no detail screen with the gold price";
    EXPECT_EQ(Text(*forSale, detail + "Purchase/Label_PurchaseTitle"), "Do you want to buy Hale?");
    EXPECT_EQ(Text(*forSale, detail + "Purchase/Button_PurchaseGem/Label_Gem"), "300 240")
        << "the list price struck through, then the sale price";
    EXPECT_EQ(Text(*forSale, detail + "Grid_Buttons/Button_Entry/Label_Title"), "Cannot enter");
    EXPECT_TRUE(Has(WidgetLine(*forSale, "Sprite", detail + "Grid_Buttons/Button_Entry"), " grey"));
    EXPECT_EQ(Text(*forSale, kGold), "3,000");

    // Bought with gold: the confirmation's price, the reward popup, the bar's gold.
    const auto confirm =
        first(forSale, [](const Picture& p)
              { return Text(p, std::string(kSimple) + "Button_Purchase/Table/Label") == "2000"; });
    ASSERT_NE(confirm, pictures.end()) << "the gold button asks nothing";
    const auto bought = first(confirm,
                              [](const Picture& p) {
                                  return Text(p, "UI_Root/Camera/UIL_RewardPopup/MessagePivot/Label_Desc") ==
                                         "You bought the character.";
                              });
    ASSERT_NE(bought, pictures.end()) << "the purchase never completes";
    EXPECT_EQ(CountLogged(road.out, "I [Currency] GOLD: [3000] => [1000]"), 1u);
    const auto entered =
        first(bought, [&](const Picture& p)
              { return Text(p, detail + "Grid_Buttons/Button_Entry/Label_Title") == "Deploy"; });
    ASSERT_NE(entered, pictures.end()) << "the bought character cannot enter";
    EXPECT_EQ(Text(*entered, kGold), "1,000");

    // The entry character's strip: in use, a gem price, a limited skin, and one sold only in the
    // tournament's point shop, which the detail screen names limited too.
    const auto strip =
        first(entered, [&](const Picture& p) { return Text(p, SkinCell(0) + "/Label_State") == "In use"; });
    ASSERT_NE(strip, pictures.end()) << "the arrows never reach the entry character";
    EXPECT_EQ(Text(*strip, detail + "Stat/Label_Name"), "Brin");
    EXPECT_EQ(Text(*strip, SkinCell(1) + "/Label_Price"), "200");
    EXPECT_EQ(Text(*strip, SkinCell(2) + "/Label_State"), "Limited skin");
    EXPECT_EQ(Text(*strip, SkinCell(3) + "/Label_State"), "Limited skin");
    EXPECT_EQ(Text(*strip, detail + "Grid_Buttons/Button_Entry/Label_Title"), "Entered");

    // The gem skin in the buy dialog, bought: it reads "Owned".
    const auto dialog =
        first(strip, [](const Picture& p)
              { return Text(p, std::string(kDialog) + "Button_Purchase/Price/Label") == "200"; });
    ASSERT_NE(dialog, pictures.end()) << "the gem skin opens no buy dialog";
    EXPECT_EQ(Text(*dialog, std::string(kDialog) + "Label_Info"), "Buy Brin at night?");
    const auto owned =
        first(dialog, [](const Picture& p) { return Text(p, SkinCell(1) + "/Label_State") == "Owned"; });
    ASSERT_NE(owned, pictures.end()) << "the bought skin never reads owned";
    EXPECT_EQ(Text(*owned, kGem), "800");

    // Chosen and entered: one activeSkin request, the box, the lobby figure in that skin.
    const auto change =
        first(owned, [&](const Picture& p)
              { return Text(p, detail + "Grid_Buttons/Button_Entry/Label_Title") == "Change skin"; });
    ASSERT_NE(change, pictures.end()) << "choosing the owned skin offers no skin change";
    const auto changed = first(change, [](const Picture& p)
                               { return Text(p, kBoxText) == "Skin and entry character changed."; });
    ASSERT_NE(changed, pictures.end()) << "the entry button changes nothing";
    EXPECT_EQ(CountSent(road.out, "/api/characters/activeSkin/102"), 1u);
    EXPECT_EQ(CountSent(road.out, "/api/characters/activeSkin/"), 1u) << "one activeSkin PUT in all";
    const auto reentered =
        first(changed, [&](const Picture& p) { return Text(p, SkinCell(1) + "/Label_State") == "In use"; });
    ASSERT_NE(reentered, pictures.end());
    EXPECT_TRUE(Has(TextureLine(*reentered, detail + "UIL_SkinRenderer/TextureSkin"), "CharFull_00102"));

    // The dead character: grey, its countdown, the gold revival with its price and the advert one.
    const auto dead =
        first(reentered, [&](const Picture& p) { return Text(p, detail + "Stat/Label_Name") == "Jory"; });
    ASSERT_NE(dead, pictures.end()) << "the arrows never reach the dead character";
    EXPECT_TRUE(Has(TextureLine(*dead, detail + "UIL_SkinRenderer/TextureSkin"), " grey"));
    EXPECT_FALSE(Text(*dead, detail + "DeadMark/Label_Time").empty());
    EXPECT_EQ(Text(*dead, detail + "Grid_Buttons/Button_Revival_Gold/Label_Price"), "200");
    EXPECT_EQ(Text(*dead, detail + "Stat/Promotion/Button_Promotion/Label_PromotionDesc"), "Dead")
        << "the promotion button names the character's state, not a count";
    // The advert button follows once the user's record has been asked again.
    const auto ads =
        first(dead, [&](const Picture& p)
              { return Text(p, detail + "Grid_Buttons/Button_Revival_Ads/Label_Count") == "3 / 10"; });
    EXPECT_NE(ads, pictures.end()) << "the advert revival never shows its three of ten";
    EXPECT_TRUE(Text(*dead, detail + "Grid_Buttons/Button_Entry/Label_Title").empty())
        << "a dead one cannot enter";

    // Revived for the revive product's gold: the recovery popup plays and the grey goes.
    const auto revive =
        first(dead, [](const Picture& p)
              { return Text(p, std::string(kSimple) + "Button_Purchase/Table/Label") == "200"; });
    ASSERT_NE(revive, pictures.end()) << "the gold revival asks nothing";
    const auto recovery =
        first(revive, [](const Picture& p)
              { return ShowsPanel(p, "UI_Root/Camera/UIL_CharacterDetail_Recover_Ani_Popup"); });
    ASSERT_NE(recovery, pictures.end()) << "the revival plays no recovery popup";
    EXPECT_EQ(CountSent(road.out, "/api/characters/recover/9"), 1u);
    EXPECT_EQ(CountLogged(road.out, "I [Currency] GOLD: [1000] => [800]"), 1u);
    const auto alive = first(recovery,
                             [&](const Picture& p)
                             {
                                 const std::string line =
                                     TextureLine(p, detail + "UIL_SkinRenderer/TextureSkin");
                                 return Text(p, detail + "Stat/Label_Name") == "Jory" &&
                                        Has(line, "CharFull_00901") && !Has(line, " grey");
                             });
    ASSERT_NE(alive, pictures.end()) << "the revived character stays grey";

    // The lobby's figure: the revived character, now the entry one, in colour; it opens the screen.
    const auto lobby =
        first(alive, [](const Picture& p)
              { return Has(TextureLine(p, std::string(kFigure) + "/TextureSkin"), "CharFull_00901"); });
    ASSERT_NE(lobby, pictures.end()) << "the lobby figure does not show the revived character";
    EXPECT_FALSE(Has(TextureLine(*lobby, std::string(kFigure) + "/TextureSkin"), " grey"));
    const auto reopened =
        first(lobby, [&](const Picture& p) { return Text(p, detail + "Stat/Label_Name") == "Jory"; });
    ASSERT_NE(reopened, pictures.end()) << "the figure does not open the detail screen on its character";
}
