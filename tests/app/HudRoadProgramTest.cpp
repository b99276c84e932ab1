// The match's main HUD on the road, used as a person uses it: what it shows after the rejoin, the
// search with the item popup of its find, the stance, the quick bag with a bread, the move button
// and the restriction clock's last seconds, read from the screen pictures, the client's log and
// the server's record.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

// The quoted text of a HUD label in the picture (path below the HUD), or empty.
std::string HudText(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, kHud + path));
}

// The quoted text of an item popup label in the picture (path below the popup), or empty.
std::string PopupText(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, kItemPopup + path));
}

// Whether any of the action log's slots shows the text.
bool LogShows(const Picture& picture, std::string_view text)
{
    for (int slot = 0; slot < 6; ++slot)
        if (Has(LabelLine(picture, kLog + ("Log_" + std::to_string(slot))), text))
            return true;
    return false;
}

// The seconds the clock shows ("m:ss"), or none.
std::optional<int> ClockSeconds(const Picture& picture)
{
    const std::string text = HudText(picture, "InfoCommand/LeftTime/Label_Time");
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() != colon + 3)
        return std::nullopt;
    const std::string minutes = text.substr(0, colon);
    const std::string seconds = text.substr(colon + 1);
    if (!AllDigits(minutes) || !AllDigits(seconds))
        return std::nullopt;
    return std::stoi(minutes) * 60 + std::stoi(seconds);
}

} // namespace

TEST(HudRoadProgram, TheHudShowsTheMatchAndItsCommandsReachTheServer)
{
    vh_test::TempFolder folder;
    const std::string data = folder / "player";
    Road road(data, "60", {"--dev"}, true);
    ASSERT_TRUE(road.WaitForTheRejoinBox()) << "the lobby's first request shows the rejoin box with its OK";

    const std::string hud = kHud;
    const std::string popup = kItemPopup;
    const std::string tap = "tap " + hud;
    const std::string clockLabel = hud + "InfoCommand/LeftTime/Label_Time";
    std::string commands = "until tappable UI_Global/UIG_MessageBox/Button/BTN_OK\n" +
                           std::string(kRejoinOk) + "\nuntil ingame\nuntil text " + hud +
                           "InfoCommand/LeftTime/Label_Place Fire station\n"
                           "until tappable " +
                           hud + "SearchCollider\ndump\n";
    // The search and its walk, the popup of the found nails and its close, the stance, the quick
    // bag and its first slot, then the move.
    commands += tap + "SearchCollider\nuntil tappable " + popup + "ItemFrameBasic/Btn_Close\nuntil text " +
                popup + "ItemFrameBasic/BasicInfo/Label_Name Nail\ndump\n";
    commands += "tap " + popup + "ItemFrameBasic/Btn_Close\nuntil gone " + popup +
                "ItemFrameBasic/Label_Title\ndump\n";
    const std::string log = std::string(kLog).substr(0, std::string(kLog).size() - 1);
    commands += tap + "FieldCommand/Button_03\nuntil text " + log + " Evasion stance!\ndump\n";
    commands += tap + "FieldCommand/Buttons/Button_Quick\nuntil tappable " + hud +
                "Inventory/InvenScroll/Inven_01\n" + tap + "Inventory/InvenScroll/Inven_01\nuntil text " +
                hud + "CharacterStatus/Container/HealthObject/Label_Point 100 / 100\ndump\n";
    commands += tap + "FieldCommand/Button_01\nuntil shown UI_Root/Camera/UIB_Battle/Ingame_MiniMap\ndump\n";
    // The clock's last seconds (it started at 40): the warning's, then past the siren's at ten.
    commands += "until text " + clockLabel + " 0:13\ndump\nuntil text " + clockLabel + " 0:09\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    ASSERT_TRUE(road.Reached("reached Ingame"));
    const std::vector<Picture> pictures = Pictures(road.out);
    ASSERT_GE(pictures.size(), 5u);

    // After the rejoin: the level, the health, the area, the clock and the players alive (the
    // player among them).
    const auto start = std::find_if(pictures.begin(), pictures.end(),
                                    [](const Picture& p)
                                    { return !HudText(p, "InfoCommand/LeftTime/Label_Place").empty(); });
    ASSERT_NE(start, pictures.end()) << "no picture shows the area's name";
    EXPECT_EQ(HudText(*start, "CharacterStatus/Container/LevelObject/Label_Level"), "3");
    EXPECT_EQ(HudText(*start, "CharacterStatus/Container/HealthObject/Label_Point"), "90 / 100");
    EXPECT_EQ(HudText(*start, "CharacterStatus/Container/StaminaObject/Label_Point"), "70 / 80");
    EXPECT_EQ(HudText(*start, "InfoCommand/LeftTime/Label_Place"), "Fire station");
    EXPECT_TRUE(ClockSeconds(*start).has_value()) << HudText(*start, "InfoCommand/LeftTime/Label_Time");
    EXPECT_EQ(HudText(*start, "InfoCommand/Buttons/Btn_Alive/label"), "8 alive");

    // The stance's line, the bread's line, the warning line before the siren.
    bool stanceLine = false;
    bool breadLine = false;
    bool warningLine = false;
    bool healthFull = false;
    std::vector<int> clock;
    for (const Picture& picture : pictures)
    {
        stanceLine = stanceLine || LogShows(picture, "Evasion stance!");
        breadLine = breadLine || LogShows(picture, "You ate: health +10");
        warningLine = warningLine || LogShows(picture, "New restricted areas will be named soon.");
        healthFull = healthFull ||
                     HudText(picture, "CharacterStatus/Container/HealthObject/Label_Point") == "100 / 100";
        if (const auto seconds = ClockSeconds(picture);
            seconds && (clock.empty() || clock.back() != *seconds))
            clock.push_back(*seconds);
    }
    EXPECT_TRUE(stanceLine) << "the stance reply's line is not in the action log";
    EXPECT_TRUE(breadLine) << "the bread's line is not in the action log";
    EXPECT_TRUE(healthFull) << "the bread's health is not shown";
    EXPECT_TRUE(warningLine) << "no warning line at 15 seconds";
    ASSERT_FALSE(clock.empty());
    EXPECT_TRUE(std::any_of(clock.begin(), clock.end(), [](int s) { return s >= 11 && s <= 15; }))
        << "no picture shows the warning's seconds";
    EXPECT_LE(clock.back(), 9) << "the pictures do not reach the siren";

    // The item popup of the found nails: a title, the nails' name and its take and leave buttons
    // (their words come from the text table); closed, the screen no longer shows it.
    const auto popupShown =
        std::find_if(pictures.begin(), pictures.end(),
                     [](const Picture& p) { return !PopupText(p, "ItemFrameBasic/Label_Title").empty(); });
    ASSERT_NE(popupShown, pictures.end()) << "no picture shows the item popup";
    EXPECT_EQ(PopupText(*popupShown, "ItemFrameBasic/BasicInfo/Label_Name"), "Nail 2 pcs");
    EXPECT_EQ(PopupText(*popupShown, "ItemFrameBasic/Label_Title"), "I found something");
    EXPECT_EQ(PopupText(*popupShown, "ItemFrameBasic/Btn_01/Label"), "Take");
    EXPECT_EQ(PopupText(*popupShown, "ItemFrameBasic/Btn_03/Label"), "Leave");
    const auto popupClosed =
        std::find_if(popupShown, pictures.end(),
                     [](const Picture& p) { return PopupText(p, "ItemFrameBasic/Label_Title").empty(); });
    EXPECT_NE(popupClosed, pictures.end()) << "the close button leaves the popup on the screen";

    // The log: the found nails open the item popup, the siren banner comes once, after the
    // warning's fifteen seconds.
    const auto logged = [&road](std::string_view text)
    {
        return std::count_if(road.out.begin(), road.out.end(),
                             [text](const std::string& line) { return Has(line, text); });
    };
    EXPECT_EQ(logged("[SearchResult] found road-nail: the item popup is open"), 1);
    EXPECT_EQ(logged("[EventEffect] show BAN_MAP_SIREN"), 1);

    // The server's record: one request per press, in the order pressed.
    std::vector<std::string> pressed;
    std::string eaten;
    std::vector<std::string> abandoned;
    for (const nlohmann::json& envelope : ReceivedEnvelopes(data))
    {
        const std::string method = envelope.value("method", "");
        if (method == "search" || method == "changeStance" || method == "useInventoryItem" ||
            method == "everythingLocation")
            pressed.push_back(method);
        if (method == "useInventoryItem")
            eaten = envelope.at("param").value("fieldItemCode", "");
        if (method == "abandonFieldItem")
            abandoned.push_back(envelope.at("param").value("fieldItemCode", ""));
    }
    EXPECT_EQ(pressed,
              (std::vector<std::string>{"search", "changeStance", "useInventoryItem", "everythingLocation"}));
    EXPECT_EQ(eaten, "road-bread");
    EXPECT_EQ(abandoned, (std::vector<std::string>{"road-nail"}))
        << "the closed popup leaves the nails, once";
}
