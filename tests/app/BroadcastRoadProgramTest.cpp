// The live screen as a person takes it at the command line, with a fresh data folder and the test
// server's lobby content (`--content lobby`): the menu's live entry opens the list with the banner
// row first and the streamers' rooms with their language, platform, age and tags; the Thai filter
// leaves only the Thai rooms; a room's watch button, confirmed, hands its address to the shell,
// which without a display logs what it would open; the registration button opens the popup on the
// player's own room, whose new title and two concepts are registered as an update and listed; the
// release removes the room from the list. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_VHLive/";
constexpr const char* kPopup = "UI_Root/Camera/UIL_VHLive_SettingPopup/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kLiveEntry = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_LiveTV";
constexpr const char* kNewTitle = "Evening ranked run";

std::string S(const std::string& path)
{
    return kScreen + path;
}
std::string P(const std::string& path)
{
    return kPopup + path;
}
std::string Row(int index, const std::string& path = "")
{
    return S("Part_VHLive/ScrollView/Grid/UIL_VHLive_Item" + std::to_string(index)) +
           (path.empty() ? "" : "/" + path);
}
std::string Language(int index)
{
    return S("Part_VHLive/DropDownBox/UIL_DropDown_View/Grid/UIL_DropDown_Item" + std::to_string(index));
}

std::string Commands()
{
    const std::string dropDown = S("Part_VHLive/DropDownBox/Button_DropDown");
    const std::string registration = S("Part_VHLive/Button_Registration");
    std::string c = kIntoTheLobby;
    // The live screen from the menu: the banner row and the rooms of every language.
    c += std::string("tap UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger\nuntil tappable ") + kLiveEntry +
         "\ntap " + kLiveEntry + "\nuntil text " + Row(0, "Label_NickName") +
         " Varnholt channel\nuntil text " + Row(1, "Scale/ItemTitle/Label") +
         " Late-night squads\nuntil text " + Row(3, "Scale/ItemTitle/Label") + " live\ndump\n";
    // Thai only (a second request within 6 s waits 5 s).
    c += "until tappable " + dropDown + "\ntap " + dropDown + "\nuntil tappable " + Language(6) + "\ntap " +
         Language(6) + "\nuntil text " + Row(1, "Scale/ItemTitle/Label") + " Thai noon\nuntil gone " +
         Row(3) + "\ndump\n";
    // Watching the first Thai stream: asked, then handed to the shell.
    c += "until tappable " + Row(1, "Button_Watching") + "\ntap " + Row(1, "Button_Watching") +
         "\nuntil tappable " + kBoxOk + "\ndump\ntap " + kBoxOk + "\nuntil gone " + kBoxOk + "\n";
    // Back to every language, then the registration of the own room under a new title.
    c += "until tappable " + dropDown + "\ntap " + dropDown + "\nuntil tappable " + Language(0) + "\ntap " +
         Language(0) + "\nuntil text " + Row(3, "Scale/ItemTitle/Label") + " live\nuntil tappable " +
         registration + "\ntap " + registration + "\nuntil text " + P("Title/Input_Title") +
         " live\nuntil tappable " + P("Btn_Register") + "\ndump\n";
    c += "type " + P("Title/Input_Title") + " " + kNewTitle + "\ntap " + P("Concept/Grid/Concept_1") +
         "\nwait 3\ntap " + P("Concept/Grid/Concept_8") + "\nuntil shown " +
         P("Concept/Grid/Concept_8/Sprite_Check") + "\ndump\ntap " + P("Btn_Register") + "\nuntil text " +
         kBoxText + " Your broadcast is updated\ndump\ntap " + kBoxOk + "\nuntil gone " + P("Btn_Register") +
         "\nuntil text " + Row(3, "Scale/ItemTitle/Label") + " " + kNewTitle + "\ndump\n";
    // Released: the box, then the list without the room.
    c += "until tappable " + registration + "\ntap " + registration + "\nuntil tappable " + P("Btn_Release") +
         "\ntap " + P("Btn_Release") + "\nuntil text " + kBoxText + " removed\ndump\ntap " + kBoxOk +
         "\nuntil gone " + P("Btn_Release") + "\nuntil text " + Row(3, "Label_NickName") +
         " Hanul\ndump\nquit\n";
    return c;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

// The titles of the rows a picture shows, in row order.
std::vector<std::string> RowTitles(const Picture& picture)
{
    std::vector<std::string> titles;
    for (int index = 0; index < 12; ++index)
    {
        const std::string line = LabelLine(picture, Row(index, "Scale/ItemTitle/Label"));
        if (!line.empty())
            titles.push_back(QuotedText(line));
    }
    return titles;
}

} // namespace

TEST(BroadcastRoadProgram, TheLiveListFiltersWatchesRegistersAndReleasesAsAPlayerTakesIt)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "180", {"--dev", "--content", "lobby"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());
    for (const std::string& line : road.out)
        if (Has(line, "error: "))
            ADD_FAILURE() << line;
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // Every language: the banner first, then the rooms, each with language, platform, age and tags.
    const auto listed = from(pictures.begin(), [](const Picture& p)
                             { return Has(Text(p, Row(3, "Scale/ItemTitle/Label")), " live"); });
    ASSERT_NE(listed, pictures.end()) << "the live entry lists no rooms";
    EXPECT_EQ(Text(*listed, Row(0, "Label_NickName")), "Varnholt channel");
    EXPECT_EQ(Text(*listed, Row(0, "Scale/ItemLanguage/Label")), "All languages");
    EXPECT_EQ(Text(*listed, Row(0, "Scale/ItemTime/Label")), "");
    // The viewer reads English: its rooms lead, newest first, then Korean with the player's own.
    EXPECT_EQ(RowTitles(*listed).size(), 4u) << "as many rows as the list's view shows";
    EXPECT_EQ(Text(*listed, Row(1, "Label_NickName")), "Rafa");
    EXPECT_EQ(Text(*listed, Row(1, "Scale/ItemLanguage/Label")), "Other")
        << "stored as etc, listed as English";
    EXPECT_EQ(Text(*listed, Row(1, "Scale/ItemPlatform/Label")), "Flick");
    // The content is timed from the account's making, some seconds before the picture.
    EXPECT_EQ(Text(*listed, Row(1, "Scale/ItemTime/Label")).rfind("0h 4", 0), 0u);
    EXPECT_EQ(Text(*listed, Row(2, "Label_NickName")), "Maple");
    EXPECT_EQ(Text(*listed, Row(2, "Scale/ItemTime/Label")).rfind("2h ", 0), 0u);
    EXPECT_FALSE(LabelLine(*listed, Row(2, "Scale/ItemConceptTag/Table/UIL_VHLive_Item_Tag0/Label")).empty())
        << "the walkthrough room shows its tags";

    // Thai only, in the reverse of the server's order.
    const auto thai = from(listed, [](const Picture& p)
                           { return Text(p, Row(1, "Scale/ItemTitle/Label")) == "Thai noon"; });
    ASSERT_NE(thai, pictures.end()) << "the Thai filter shows no Thai room first";
    EXPECT_EQ(RowTitles(*thai), (std::vector<std::string>{"Every channel streaming Varnholt, in one place.",
                                                          "Thai noon", "Thai dawn"}));

    // The watch button asks first; the shell, without a display, logs the address it would open.
    const auto asked = from(thai, [](const Picture& p) { return Has(Text(p, kBoxText), "Kanya"); });
    ASSERT_NE(asked, pictures.end()) << "the watch button asks nothing";
    EXPECT_EQ(CountLogged(road.out, "[Shell] no display; would open https://live.example.invalid"), 1u);

    // The popup on the own room, then the update with the new title and two concepts.
    const auto popup =
        from(asked, [](const Picture& p) { return Has(Text(p, P("Title/Input_Title/Label")), " live"); });
    ASSERT_NE(popup, pictures.end()) << "the registration button shows no popup on the own room";
    EXPECT_EQ(Text(*popup, P("Info/Input_Address/Label")).rfind("https://live.example.invalid/", 0), 0u);
    const auto updated =
        from(popup, [](const Picture& p) { return Has(Text(p, kBoxText), "Your broadcast is updated"); });
    ASSERT_NE(updated, pictures.end()) << "the update was not confirmed";
    const auto relisted = from(updated,
                               [](const Picture& p)
                               {
                                   // Typed at the end of the own room's title, as a keyboard does.
                                   return Has(Text(p, Row(3, "Scale/ItemTitle/Label")), kNewTitle);
                               });
    ASSERT_NE(relisted, pictures.end()) << "the list shows no room under the new title";

    // Released: the box, then no row of the room.
    const auto removed = from(relisted, [](const Picture& p) { return Has(Text(p, kBoxText), "removed"); });
    ASSERT_NE(removed, pictures.end()) << "the release was not confirmed";
    ASSERT_FALSE(pictures.empty());
    for (const std::string& title : RowTitles(pictures.back()))
        EXPECT_FALSE(Has(title, kNewTitle)) << title;
    EXPECT_EQ(Text(pictures.back(), Row(3, "Label_NickName")), "Hanul") << "the next Korean room moves up";
}
