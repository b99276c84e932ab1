// The lobby's first visit as a person sees it at the command line on a fresh data folder whose
// account the test server gives first-visit content (`--content first-visit`): the promotion
// notice popup with its two tabs and their new marks, the event popup with today's attendance
// reward, the note on rewards sent on, the dormancy note and the offer pages, each opened by the
// close of the one before; then a match, after which the lobby opens without the notice and the
// events opened from the menu announce no reward again. Read from the screen pictures and the
// client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kNotice = "UI_Root/Camera/UIL_NoticePopup/";
constexpr const char* kEvent = "UI_Root/Camera/UIL_EventPopup/";
constexpr const char* kReward = "UI_Root/Camera/UIL_RewardPopup/";
constexpr const char* kOffer = "UI_Root/Camera/UIL_EventBannerPopupViewer/";
constexpr const char* kBox = "UI_Global/UIG_MessageBox/";
constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kClassic =
    "UI_Root/Camera/UIL_GameReady/Part_MultiPlay/Table_MultiPlay/Btn_ClassicGame";

// A label's text with the lines its width broke joined again.
std::string Text(const Picture& picture, const std::string& path)
{
    std::string text = QuotedText(LabelLine(picture, path));
    for (size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;)
        text.replace(at, 2, " ");
    return text;
}

bool Tappable(const Picture& picture, const std::string& path)
{
    return std::find(picture.begin(), picture.end(), "tap " + path) != picture.end();
}

// The notice tabs that show their new mark.
std::vector<std::string> NewMarks(const Picture& picture)
{
    std::vector<std::string> tabs;
    for (const std::string tab : {"Promosion_0", "Promosion_1", "Promosion_2"})
        if (!WidgetLine(picture, "Sprite", std::string(kNotice) + "Grid/" + tab + "/NewIcon").empty())
            tabs.push_back(tab);
    return tabs;
}

// The days the welcome attendance tab shows attended.
size_t AttendedDays(const Picture& picture)
{
    const std::string cells = std::string(kEvent) + "UIL_EventPopup_Attendance/Table_Item/";
    return std::count_if(picture.begin(), picture.end(),
                         [&](const std::string& line) {
                             return line.rfind("  Sprite " + cells, 0) == 0 &&
                                    Has(line, "/Complete/Sprite_check ");
                         });
}

// The title of the offer page the viewer shows, or empty.
std::string OfferTitle(const Picture& picture)
{
    const std::string pages = std::string(kOffer) + "Center/";
    for (const std::string& line : picture)
        if (line.rfind("  Label " + pages, 0) == 0)
        {
            const size_t page = line.find('/', 8 + pages.size());
            if (page != std::string::npos && line.compare(page, 13, "/Label_Title ") == 0)
                return QuotedText(line);
        }
    return {};
}

} // namespace

TEST(LobbyFirstVisitRoadProgram, TheFirstVisitsPopupsFollowOneAnotherAndAMatchLaterBringsNoNotice)
{
    vh_test::TempFolder folder;
    // The server's queue and the waiting room's count-down are set short: the road plays the
    // match for what comes after it.
    Road road(
        folder / "player", "60",
        {"--dev", "--content", "first-visit", "--matching-seconds", "0.5", "--countdown-seconds", "0.5"},
        true, "");

    const std::string notice = kNotice;
    const std::string event = kEvent;
    const std::string offer = kOffer;
    const std::string box = kBox;
    // The box's OK, once it takes a tap: the same button answers one note after another.
    const std::string ok = "until tappable " + box + "Button/BTN_OK\ntap " + box + "Button/BTN_OK\n";
    const std::string message = box + "MessagePivot/Label_Message ";
    // The notice popup with both new marks; its second tab; its close.
    std::string commands = "until lobby\nuntil tappable " + notice + "Grid/Promosion_1\nuntil shown " +
                           notice + "Grid/Promosion_1/NewIcon\ndump\ntap " + notice +
                           "Grid/Promosion_1\nuntil gone " + notice + "Grid/Promosion_1/NewIcon\ndump\n";
    commands += "tap " + notice + "Button_Close\nuntil tappable " + std::string(kReward) + "BTN_OK\ndump\n";
    // Today's attendance reward; then the welcome tab again, past the half second of its mark.
    commands += "tap " + std::string(kReward) + "BTN_OK\nuntil shown " + event +
                "Grid_Tab/Tab_FIRST_INAPP/Selected\ndump\ntap " + event +
                "Grid_Tab/Tab_NEW_USER\nuntil shown " + event +
                "Grid_Tab/Tab_NEW_USER/Selected\nwait 40\ndump\n";
    // The event popup's close, the reward note, the dormancy note and the offers one by one.
    commands += "tap " + event + "Button_Close\nuntil text " + message + "Rewards you had not\ndump\n" + ok +
                "until text " + message + "You have been away\ndump\n" + ok + "until gone " + box +
                "MessagePivot/Label_Message\nuntil tappable " + offer + "Button_Close\ndump\n";
    for (const char* next : {"Horse league-up pack", "Daily packs"})
        commands += "tap " + offer + "Button_Close\nuntil text " + offer + "Center " + next +
                    "\nuntil tappable " + offer + "Button_Close\ndump\n";
    commands += "tap " + offer + "Button_Close\nuntil gone " + offer + "Button_Close\ndump\n";
    // A normal match won, and back to the lobby.
    const std::string classic = kClassic;
    const std::string hud = std::string(kHud);
    commands += "tap UI_Root/Camera/UIL_Lobby/Btn_GameReady\nuntil tappable " + classic + "\ntap " + classic +
                "\nuntil tappable " + classic + "/Grid_Btns/Btn_NomalMode\ntap " + classic +
                "/Grid_Btns/Btn_NomalMode\nuntil tappable " + std::string(kReady) +
                "Grid_Btn_Limited/Btn_Main_01\ntap " + std::string(kReady) + "Grid_Btn_Limited/Btn_Main_01\n";
    commands += "until ingame\nuntil tappable " + hud + "SearchCollider\nuntil text " + hud +
                "ActionLog/ActionLog The passage is open.\ntap " + hud +
                "SearchCollider\nuntil text UI_Root/Camera/UIB_Battle/Ingame_EnemyInfo/Anchor_R/Spr_MainBG/"
                "Obj_EnemyInfo_Status/Obj_Name/Label_Name Bram\nuntil tappable " +
                hud + "CombatCommand/Button_01\ntap " + hud +
                "CombatCommand/Button_01\nuntil tappable UI_Root/Camera/UIB_Battle/GameWinEffect/Button\n"
                "tap UI_Root/Camera/UIB_Battle/GameWinEffect/Button\n";
    commands += "until tappable UI_Root/Camera/UIB_Battle/Ingame_Result/Buttons/End\n"
                "tap UI_Root/Camera/UIB_Battle/Ingame_Result/Buttons/End\nuntil lobby\n";
    // Nothing of the chain may open after the lobby is back: two pictures a second and a half apart.
    commands += "wait 90\ndump\nwait 90\ndump\n";
    // The events again, from the menu: the day was counted at the first visit, so no reward comes;
    // the unclaimed first purchase still chooses its tab, and the welcome tab shows today attended.
    const std::string menu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/";
    commands += "until gone " + notice + "Button_Close\ntap " + menu + "BTN_Hamburger\nuntil tappable " + menu +
                "HamburgerWindow/Entries/BTN_Evnet\ntap " + menu + "HamburgerWindow/Entries/BTN_Evnet\nuntil shown " +
                event + "Grid_Tab/Tab_FIRST_INAPP/Selected\nuntil tappable " + event + "Grid_Tab/Tab_NEW_USER\ntap " +
                event + "Grid_Tab/Tab_NEW_USER\nuntil shown " + event + "Grid_Tab/Tab_NEW_USER/Selected\nwait 40\ndump\nquit\n";
    EXPECT_EQ(road.Run(commands), 0);
    EXPECT_EQ(std::count(road.out.begin(), road.out.end(), "reached LobbyScene"), 2)
        << "into the lobby and back";
    ASSERT_TRUE(road.Reached("reached Ingame"));
    EXPECT_EQ(CountLogged(road.out, "error: "), 0u) << "every command of the road reaches its object";
    const std::vector<Picture> pictures = Pictures(road.out);
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The notice popup: two tabs, both new until read; the second read by its tap.
    const auto notices =
        first(pictures.begin(), [&](const Picture& p) { return Tappable(p, notice + "Grid/Promosion_0"); });
    ASSERT_NE(notices, pictures.end()) << "the lobby opens no notice popup with tabs";
    EXPECT_TRUE(Tappable(*notices, notice + "Grid/Promosion_1"));
    EXPECT_FALSE(Tappable(*notices, notice + "Grid/Promosion_2"));
    EXPECT_EQ(NewMarks(*notices), (std::vector<std::string>{"Promosion_0", "Promosion_1"}));
    const auto read = first(notices, [&](const Picture& p) { return NewMarks(p).size() < 2; });
    ASSERT_NE(read, pictures.end()) << "the second tab's tap leaves its new mark";
    EXPECT_EQ(NewMarks(*read), std::vector<std::string>{"Promosion_0"});
    EXPECT_TRUE(Tappable(*read, notice + "Button_Close")) << "the tab's tap closed the popup";

    // Its close opens the event popup with today's attendance reward over the welcome tab.
    const auto reward =
        first(read, [&](const Picture& p) { return Tappable(p, std::string(kReward) + "BTN_OK"); });
    ASSERT_NE(reward, pictures.end()) << "no reward popup follows the notice";
    EXPECT_FALSE(ShowsPanel(*reward, "UI_Root/Camera/UIL_NoticePopup"));
    EXPECT_TRUE(ShowsPanel(*reward, "UI_Root/Camera/UIL_EventPopup"));
    const size_t before = AttendedDays(*reward);
    // The reward's OK goes on to the first-purchase record queued after it: that tab is shown, and
    // the welcome tab, shown again, has today's day attended.
    const auto purchase =
        first(reward, [&](const Picture& p)
              { return !WidgetLine(p, "Sprite", event + "Grid_Tab/Tab_FIRST_INAPP/Selected").empty(); });
    ASSERT_NE(purchase, pictures.end()) << "the reward's OK leads nowhere";
    EXPECT_FALSE(ShowsPanel(*purchase, "UI_Root/Camera/UIL_RewardPopup"));
    const auto welcome =
        first(purchase, [&](const Picture& p)
              { return !WidgetLine(p, "Sprite", event + "Grid_Tab/Tab_NEW_USER/Selected").empty(); });
    ASSERT_NE(welcome, pictures.end()) << "the welcome tab does not show again";
    EXPECT_EQ(AttendedDays(*welcome), before + 1) << "today's day is not marked attended";

    // The event popup's close: the note on rewards sent on, then the dormancy note over the first offer.
    const std::string messageLabel = std::string(kBox) + "MessagePivot/Label_Message";
    const auto sentOn = first(welcome, [&](const Picture& p) { return !Text(p, messageLabel).empty(); });
    ASSERT_NE(sentOn, pictures.end()) << "the event popup's close shows no note";
    EXPECT_EQ(Text(*sentOn, messageLabel), "Rewards you had not collected were sent to your mailbox.");
    EXPECT_FALSE(ShowsPanel(*sentOn, "UI_Root/Camera/UIL_EventPopup"));
    const auto dormancy =
        first(sentOn, [&](const Picture& p) { return Text(p, messageLabel) != Text(*sentOn, messageLabel); });
    ASSERT_NE(dormancy, pictures.end());
    EXPECT_EQ(Text(*dormancy, messageLabel),
              "You have been away a while: after 30 days away your rank points start to drop.");

    // The offers, one page at a time, until the last close.
    std::vector<std::string> offers;
    for (auto p = dormancy; p != pictures.end() && !ShowsPanel(*p, "UI_Root/Camera/UIL_GameReady"); ++p)
        if (const std::string title = OfferTitle(*p);
            !title.empty() && (offers.empty() || offers.back() != title))
            offers.push_back(title);
    EXPECT_EQ(offers,
              (std::vector<std::string>{"First purchase reward", "Horse league-up pack", "Daily packs"}));
    const auto ready =
        first(dormancy, [&](const Picture& p) { return ShowsPanel(p, "UI_Root/Camera/UIL_GameReady"); });
    ASSERT_NE(ready, pictures.begin());
    EXPECT_FALSE(ShowsPanel(*std::prev(ready), "UI_Root/Camera/UIL_EventBannerPopupViewer"))
        << "the offers never end";

    // Back from the match the lobby opens without the notice or any other popup of the chain.
    const auto menuOpened = std::find(road.out.begin(), road.out.end(), "reached gone " + notice + "Button_Close");
    ASSERT_NE(menuOpened, road.out.end());
    const auto picturesBack = static_cast<size_t>(std::count_if(
        road.out.begin(), menuOpened, [](const std::string& line) { return line.rfind("screen at frame", 0) == 0; }));
    ASSERT_GE(picturesBack, 2u);
    for (const Picture* back : {&pictures[picturesBack - 2], &pictures[picturesBack - 1]})
    {
        EXPECT_TRUE(ShowsPanel(*back, "UI_Root/Camera/UIL_Lobby"));
        for (const char* popup : {"UI_Root/Camera/UIL_NoticePopup", "UI_Root/Camera/UIL_EventPopup",
                                  "UI_Root/Camera/UIL_EventBannerPopupViewer", "UI_Global/UIG_MessageBox"})
            EXPECT_FALSE(ShowsPanel(*back, popup)) << popup;
    }
    // Opened from the menu after the match, the events announce no reward again, and the welcome
    // tab shows today attended.
    const auto again = std::find_if(pictures.begin() + static_cast<std::ptrdiff_t>(picturesBack), pictures.end(),
                                    [&](const Picture& p)
                                    { return !WidgetLine(p, "Sprite", event + "Grid_Tab/Tab_NEW_USER/Selected").empty(); });
    ASSERT_NE(again, pictures.end()) << "the menu's events never open";
    EXPECT_EQ(AttendedDays(pictures.back()), AttendedDays(*welcome));
    EXPECT_TRUE(std::none_of(pictures.begin() + static_cast<std::ptrdiff_t>(picturesBack), pictures.end(),
                             [](const Picture& p) { return ShowsPanel(p, "UI_Root/Camera/UIL_RewardPopup"); }))
        << "the day's reward is announced again";
    // Nor does it ask for the promotion notices again.
    const auto match = std::find(road.out.begin(), road.out.end(), "reached Ingame");
    EXPECT_EQ(std::count_if(match, road.out.end(),
                            [](const std::string& line) {
                                return Has(line, "[RequestDelegate] SEND: ") &&
                                       Has(line, "/api/notices/PROMOTION/");
                            }),
              0);
}
