// The lobby's home screen as a person sees it at the command line on a fresh data folder whose
// account the test server fills with something for every block (`--content lobby`): the dead
// character in grey with its mark counting to its revival, the pass button, the buffs and the
// locked mock test, the bar's menu window opened by its button and closed by a tap elsewhere, and
// a tap on the pass button while a queue the server holds keeps the player waiting. Read from the
// screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <cstdio>

using namespace road_program;

namespace
{

constexpr const char* kLobby = "UI_Root/Camera/UIL_Lobby/";
constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

bool Tappable(const Picture& picture, const std::string& path)
{
    return std::find(picture.begin(), picture.end(), "tap " + path) != picture.end();
}

// "hh:mm:ss" as seconds; none for any other text.
std::optional<int> Seconds(const std::string& text)
{
    int h = 0, m = 0, s = 0;
    char tail = 0;
    if (text.size() != 8 || std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3)
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

} // namespace

TEST(LobbyHomeRoadProgram, TheLobbysBlocksShowTheAccountAndItsDeadCharacterRevivesAtItsTime)
{
    vh_test::TempFolder folder;
    // The dead character revives 20 s after the account is made, not a minute: time enough for the
    // lobby to show its mark counting.
    Road road(folder / "player", "60", {"--dev", "--content", "lobby", "--revival-seconds", "20"}, true, "");
    const std::optional<std::uint16_t> port = road.ReadServerPort();
    ASSERT_TRUE(port.has_value()) << "scripts/run names no test server";
    // A queue that the server holds: the player stays waiting for as long as the road needs.
    (void)vhtest::ControlAt(*port, "POST", "matching/play", {{"afterMs", 600000}});

    const std::string lobby = kLobby;
    const std::string classic = std::string(kReady) + "Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";
    // The lobby, and again at its character's revival (20 s after the account was made).
    const std::string bar = "UI_Global/UIL_LobbyGlobalUI/NaviBar/";
    const std::string buffs = bar + "BuffUI/Table_Buff/";
    const std::string mark = lobby + "MainCharacter/DeadMark/Label_Time";
    std::string commands = std::string(kIntoTheLobby) + "dump\n";
    // The menu's window, then a tap outside it (on a buff, which only shows its tooltip). The
    // window, the buff's tip and the goods list's tip fade in and out: the road keeps the frames of
    // those fades between its taps, as a person's taps would be spaced, since a tip asked for while
    // another one fades waits for it.
    commands += "tap " + bar + "BTN_Hamburger\nwait 30\ndump\ntap " + buffs +
                "BuffItem_0/Sprite_Icon\nwait 30\ndump\n";
    // The goods list's tip on the credits, then the list closed again. (A tip asked for while
    // another is shown waits for that one to close.)
    const std::string goods = bar + "GoodsList/GoodsListWindow/";
    commands += "tap " + bar + "BTN_GoodsList\nwait 30\ntap " + goods +
                "ScrollView/Table_GoodsList/Btn_TabButton_5/Btn_Purchase\nwait 40\ndump\ntap " + goods +
                "Btn_GoodsListClose\nwait 40\n";
    // The mark a second later, then its revival and the character's picture after the update.
    commands += "wait 60\ndump\nuntil gone " + mark + "\n";
    // A normal queue, then the pass button while it waits, at the pace of the taps before (the
    // credits' tip, waiting for the buff's to close, shows along the way).
    std::string queue = "dump\ntap " + lobby + "Btn_GameReady\nwait 60\ntap " + classic + "\nwait 60\ntap " +
                        classic + "/Grid_Btns/Btn_NomalMode\nwait 60\ntap " + std::string(kReady) +
                        "Grid_Btn_Limited/Btn_Main_01\nwait 120\n";
    queue += "dump\ntap " + lobby + "Btn_IPass\nwait 30\ndump\nquit\n";
    // The revival's user update answered, the picture shows what it changed.
    ASSERT_TRUE(road.Send(commands));
    ASSERT_TRUE(road.ReadUntil("reached gone " + mark, 60s)) << "the dead character's mark never goes";
    // The update goes out in the frame in which the mark goes, before the wait's line; its answer
    // may come later.
    const auto update =
        std::find_if(road.out.rbegin(), road.out.rend(),
                     [](const std::string& line)
                     { return Has(line, "[RequestDelegate] SEND: ") && Has(line, "/api/users/"); });
    ASSERT_NE(update, road.out.rend()) << "the revival sends no user update";
    if (std::none_of(road.out.rbegin(), update,
                     [](const std::string& line) { return Has(line, "[RequestDelegate] RESULT:"); }))
    {
        ASSERT_TRUE(road.ReadUntil("[RequestDelegate] RESULT:", 20s)) << "the user update is not answered";
    }
    EXPECT_EQ(road.Run(queue), 0);
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The credits' tip opens the tooltip box with its text.
    const std::string tipText = "UI_Global/UIG_TooltipBox/Box/Table/Label_Message";
    EXPECT_NE(first(pictures.begin(), [&](const Picture& p)
                    { return Text(p, tipText) == "Credits: spent on draws in the workshop."; }),
              pictures.end())
        << "the goods list's tip shows no tooltip";

    // The dead character's mark counts down in whole seconds.
    std::vector<int> counted;
    for (const Picture& p : pictures)
        if (const auto left = Seconds(Text(p, mark)); left && (counted.empty() || counted.back() != *left))
            counted.push_back(*left);
    ASSERT_GE(counted.size(), 2u) << "the dead character's mark does not count";
    EXPECT_LE(counted.front(), 60);
    EXPECT_TRUE(std::is_sorted(counted.rbegin(), counted.rend())) << testing::PrintToString(counted);

    // The pass button: the running episode and its points; the buffs in the bar.
    // (Read once the server's promotion notice has closed: the popup covers the bar's buttons.)
    const auto shown = first(pictures.begin(),
                             [&](const Picture& p)
                             {
                                 return !Text(p, lobby + "Btn_IPass/IPass_Activated/Label_Title").empty() &&
                                        !ShowsPanel(p, "UI_Root/Camera/UIL_NoticePopup");
                             });
    ASSERT_NE(shown, pictures.end()) << "the pass button shows no episode";
    EXPECT_EQ(Text(*shown, lobby + "Btn_IPass/IPass_Activated/Label_Title"), "EP1. First Light");
    EXPECT_EQ(Text(*shown, lobby + "Btn_IPass/IPass_Activated/Label_Count"), "50/100");
    EXPECT_TRUE(Tappable(*shown, buffs + "BuffItem_2/Sprite_Icon")) << "the bar shows fewer than three buffs";
    EXPECT_FALSE(Tappable(*shown, buffs + "BuffItem_3/Sprite_Icon"));
    // Gold, gorrin points and quest experience, in the order the buffs began.
    for (const auto& [item, icon] : {std::pair{"BuffItem_0", "Lobby_Icon_EventGRP"},
                                     {"BuffItem_1", "Lobby_Icon_EventGold"},
                                     {"BuffItem_2", "Lobby_Icon_Quest"}})
        EXPECT_TRUE(
            Has(WidgetLine(*shown, "Sprite", buffs + item + "/Sprite_Icon"), std::string("Common/") + icon))
            << item;
    // A new account's league is not placed yet: the mock test is dimmed behind its lock.
    EXPECT_TRUE(Has(WidgetLine(*shown, "Sprite", lobby + "Table_LeftButton/BTN_MockTest/Sprite_Lock"),
                    "Common/Common_Lock"));
    const std::string character = lobby + "MainCharacter/UIL_SkinRenderer/TextureSkin";
    EXPECT_TRUE(Has(WidgetLine(*shown, "Texture", character), " grey"))
        << "the dead character is not in grey";

    // The menu's window opens on its button and closes on a tap elsewhere.
    const auto inWindow = [&](const Picture& p)
    {
        return std::any_of(p.begin(), p.end(),
                           [&](const std::string& line) { return Has(line, bar + "HamburgerWindow/"); });
    };
    const auto open = first(pictures.begin(), inWindow);
    ASSERT_NE(open, pictures.end()) << "the menu button opens no window";
    EXPECT_EQ(Text(*open, bar + "HamburgerWindow/Entries/BTN_Setting/Label"), "Settings");
    EXPECT_NE(first(open, [&](const Picture& p) { return !inWindow(p); }), pictures.end())
        << "a tap outside the window leaves it open";

    // At its time the character revives: the mark goes and the user update goes out.
    const auto revived =
        first(shown, [&](const Picture& p)
              { return Text(p, mark).empty() && !Text(p, lobby + "Btn_IPass/Label").empty(); });
    ASSERT_NE(revived, pictures.end()) << "the mark never goes";
    EXPECT_TRUE(Has(WidgetLine(*revived, "Texture", character), "CharFull_00101.png"));
    EXPECT_FALSE(Has(WidgetLine(*revived, "Texture", character), " grey"))
        << "the revived character stays grey";
    const size_t updates = std::count_if(road.out.begin(), road.out.end(),
                                         [](const std::string& line)
                                         {
                                             static constexpr std::string_view kSent =
                                                 "[RequestDelegate] SEND: ";
                                             const size_t at = line.find(kSent);
                                             const size_t users = line.rfind("/api/users/");
                                             return at != std::string::npos && users != std::string::npos &&
                                                    AllDigits(line.substr(users + 11));
                                         });
    EXPECT_EQ(updates, 2u) << "one update at sign-in and one at the revival";

    // While the queue waits, the pass button only says why not.
    EXPECT_EQ(Text(pictures.back(), "UI_Global/UIG_MessageBox/MessagePivot/Label_Message"),
              "Not available while\\nlooking for a Normal match.");
}
