// The quest screen as a person takes it at the command line, with a fresh data folder and the test
// server's quests content (`--content quests`): the lobby's quest button opens the daily tab with
// its rows, their receive labels, the tabs' red dots and the period's countdown, loaded by one
// request of each source; a cleared row is received (the reward popup, the row done, the bar's
// currency raised), then the weekly award; on the pass tab receive-all moves the step and the bar,
// and the info button opens the pass detail's first form; a growth card opens its league's detail
// and the help popup, and the back key closes the popup, the detail and the screen; the lobby's
// pass button opens the same first form. Read from the screen pictures, the client's log and
// the requests it sent.

#include "RoadProgram.h"
#include "ShotPixels.h"
#include "support/TempFolder.h"

using namespace road_program;

namespace
{

constexpr const char* kQuest = "UI_Root/Camera/UIL_Quest/";
constexpr const char* kReward = "UI_Root/Camera/UIL_RewardPopup/";
constexpr const char* kDetail = "UI_Root/Camera/UIL_IlvennePass/";
constexpr const char* kHelp = "UI_Root/Camera/UIL_Quest_Help_Popup/";
constexpr const char* kBarCount = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_0/Label_Count";

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

std::string Row(int index)
{
    return std::string(kQuest) + "ScrollView/Grid/UIL_Quest_Item" + std::to_string(index);
}

std::string PassRow(int index)
{
    return std::string(kQuest) + "Part_Ilvenne/Info/ScrollView/Grid/UIL_Quest_Ilvenne_Item" +
           std::to_string(index);
}

bool Shows(const Picture& picture, const std::string& path)
{
    return std::any_of(picture.begin(), picture.end(),
                       [&](const std::string& line) { return Has(line, " " + path + " "); });
}

// The requests the client sent whose URL holds the text, from the line `from` on.
size_t CountSent(const std::vector<std::string>& out, std::string_view url, size_t from = 0)
{
    return std::count_if(out.begin() + static_cast<std::ptrdiff_t>(std::min(from, out.size())), out.end(),
                         [url](const std::string& line)
                         { return Has(line, "[RequestDelegate] SEND: ") && Has(line, url); });
}

size_t LineOf(const std::vector<std::string>& out, std::string_view text)
{
    const auto found =
        std::find_if(out.begin(), out.end(), [text](const std::string& line) { return Has(line, text); });
    return static_cast<size_t>(found - out.begin());
}

std::string Commands(const std::string& dailyShot)
{
    const std::string quest = kQuest;
    const std::string reward = kReward;
    const std::string detail = kDetail;
    const std::string help = kHelp;
    const std::string info = quest + "Part_Ilvenne/Info/Btn_IpassInfo";
    const std::string growth = quest + "Part_Growth/";
    std::string commands = std::string(kIntoTheLobby) +
                           "until tappable UI_Root/Camera/UIL_Lobby/BTN_Quest\n" +
                           "tap UI_Root/Camera/UIL_Lobby/BTN_Quest\nuntil text " + Row(1) +
                           "/Btn_Receive/Label Take\nuntil tappable " + Row(1) + "/Btn_Receive\ndump\n" +
                           // The screen takes taps while it still comes up out of black.
                           "wait 60\nshot " + dailyShot + "\n";
    // The cleared sign-in quest, received.
    commands += "tap " + Row(1) + "/Btn_Receive\nuntil text " + reward +
                "MessagePivot/Label_Desc You received 50.\nuntil tappable " + reward + "BTN_OK\ndump\n";
    commands += "tap " + reward + "BTN_OK\nuntil gone " + reward + "BTN_OK\nuntil text " + Row(2) +
                "/Label_Quest Sign in to the game\nuntil tappable " + quest + "Tab_Weekly\ndump\n";
    // The weekly award earned by the two weekly quests received.
    const std::string award = quest + "Part_Weekly/Award/Award_01/";
    commands += "tap " + quest + "Tab_Weekly\nuntil tappable " + award + "Btn_Receive\ndump\n";
    commands += "tap " + award + "Btn_Receive\nuntil text " + reward +
                "MessagePivot/Label_Desc You received 30.\nuntil tappable " + reward + "BTN_OK\ntap " +
                reward + "BTN_OK\nuntil gone " + reward + "BTN_OK\nuntil shown " + award +
                "Sprite_Clear\nuntil tappable " + quest + "Tab_Ilvenne\ndump\n";
    // The pass tab: receive-all, then the info button into the pass detail.
    commands += "tap " + quest + "Tab_Ilvenne\nuntil text " + info +
                "/Sprite_Condition/Label_Lv 1\nuntil tappable " + quest + "Button_AllReceive\ndump\n";
    commands += "tap " + quest + "Button_AllReceive\nuntil text " + info +
                "/Sprite_Condition/Label_Lv 3\nuntil tappable " + info + "\ndump\n";
    commands += "tap " + info + "\nuntil text " + detail + "Label_Ep Ep. 1\nuntil tappable " + detail +
                "Btn_Story\ndump\n";
    // Back in the lobby; the quest screen again, on its growth tab.
    commands += "key Escape\nuntil tappable UI_Root/Camera/UIL_Lobby/BTN_Quest\ntap "
                "UI_Root/Camera/UIL_Lobby/BTN_Quest\n"
                "until tappable " +
                quest + "Tab_Growth\ntap " + quest + "Tab_Growth\nuntil tappable " + growth +
                "Home/ScrollView/Table/League_01\ndump\n";
    commands += "tap " + growth + "Home/ScrollView/Table/League_01\nuntil text " + growth +
                "Detail/Label_Title Mouse league\nuntil tappable " + growth + "Detail/Btn_Help\ndump\n";
    commands +=
        "tap " + growth + "Detail/Btn_Help\nuntil text " + help + "Entry/Grid/Next/Label Rabbit 5\ndump\n";
    commands += "key Escape\nuntil gone " + help + "Btn_Close\nkey Escape\nuntil tappable " + growth +
                "Home/ScrollView/Table/League_01\ndump\n";
    commands += "key Escape\nuntil tappable UI_Root/Camera/UIL_Lobby/Btn_IPass\ndump\ntap "
                "UI_Root/Camera/UIL_Lobby/Btn_IPass\nuntil tappable " +
                detail + "Btn_Story\ndump\nquit\n";
    return commands;
}

} // namespace

TEST(QuestRoadProgram, QuestsOfEveryTabAreReceivedAndThePassAndGrowthDetailsOpen)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "quests"}, true, "");
    const std::string dailyShot = folder / "daily.png";
    const std::vector<Picture> pictures = road.RunChecked(Commands(dailyShot));
    auto first = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string quest = kQuest;

    // The daily tab: the daily event quest first, then the cleared sign-in quest to take; every
    // tab's dot; the countdown of the first row's period. One request of each source.
    const auto daily = first(pictures.begin(), [](const Picture& p)
                             { return Text(p, Row(1) + "/Btn_Receive/Label") == "Take"; });
    ASSERT_NE(daily, pictures.end()) << "the quest button opens no daily tab";
    EXPECT_EQ(Text(*daily, quest + "Title/Label_Title"), "Daily quests");
    EXPECT_EQ(Text(*daily, Row(0) + "/Label_Quest"), "Finish normal matches");
    EXPECT_TRUE(Shows(*daily, Row(0) + "/Sprite_Event")) << "the daily event quest carries its tag";
    EXPECT_EQ(Text(*daily, Row(1) + "/Label_Quest"), "Sign in to the game");
    EXPECT_TRUE(Shows(*daily, Row(1) + "/Btn_Receive/Sprite_RedDot"));
    EXPECT_EQ(Text(*daily, Row(2) + "/Btn_Receive/Label"), "In progress");
    EXPECT_EQ(Text(*daily, Row(3) + "/Btn_Receive/Label"), "Done");
    EXPECT_TRUE(Shows(*daily, Row(3) + "/Clear"));
    for (const char* tab : {"Tab_Daily", "Tab_Weekly", "Tab_Ilvenne", "Tab_Growth"})
        EXPECT_TRUE(Shows(*daily, quest + tab + "/Sprite_RedDot")) << tab;
    // Each row's bar is filled as far as its count: one light strip per row with something done,
    // as long as the share done of the bar's length (that of a full one: two rows are done), none
    // for a row at 0.
    const std::vector<shot_pixels::Strip> strips = shot_pixels::LightStrips(shot_pixels::Decoded(dailyShot), 60);
    std::vector<double> shares;
    for (int index = 0; index < 4; ++index)
    {
        const std::string count = Text(*daily, Row(index) + "/Label_Progress");
        const size_t slash = count.find('/');
        ASSERT_NE(slash, std::string::npos) << count;
        const double share = std::stod(count.substr(0, slash)) / std::stod(count.substr(slash + 1));
        if (share > 0.0)
            shares.push_back(share);
    }
    ASSERT_EQ(strips.size(), shares.size()) << "a bar at 0 is filled, or a filled one is missing";
    const int full = std::max_element(strips.begin(), strips.end(), [](const auto& a, const auto& b)
                                      { return a.length < b.length; })->length;
    for (size_t index = 0; index < strips.size(); ++index)
        EXPECT_NEAR(static_cast<double>(strips[index].length) / full, shares[index], 0.05) << index;
    EXPECT_TRUE(Has(Text(*daily, quest + "Title/Label_Time"), " left"));
    EXPECT_EQ(Text(*daily, kBarCount), "40");
    // From the wait before the quest button's tap to the wait before the first receive.
    const size_t opened = LineOf(road.out, "reached tappable UI_Root/Camera/UIL_Lobby/BTN_Quest");
    const size_t received = LineOf(road.out, "reached tappable " + Row(1) + "/Btn_Receive");
    ASSERT_LT(opened, received);
    std::vector<std::string> loading(road.out.begin() + static_cast<std::ptrdiff_t>(opened),
                                     road.out.begin() + static_cast<std::ptrdiff_t>(received));
    EXPECT_EQ(CountSent(loading, "/api/quest/all"), 1u);
    EXPECT_EQ(CountSent(loading, "/api/quest/clear/check"), 1u);
    EXPECT_EQ(CountSent(loading, "/api/ilvenne/pass/progress/all/"), 1u);

    // Received: one request, the reward popup, the row done and the daily dot gone, the bar raised.
    EXPECT_EQ(CountSent(road.out, "/api/quest/clear/") - CountSent(road.out, "/api/quest/clear/check"), 2u)
        << "the sign-in quest and the weekly award, each once, and no other";
    const auto taken = first(daily, [](const Picture& p)
                             { return Text(p, Row(2) + "/Label_Quest") == "Sign in to the game"; });
    ASSERT_NE(taken, pictures.end()) << "the received row is not redrawn";
    EXPECT_EQ(Text(*taken, Row(2) + "/Btn_Receive/Label"), "Done");
    EXPECT_FALSE(Shows(*taken, quest + "Tab_Daily/Sprite_RedDot"));
    EXPECT_EQ(Text(*taken, kBarCount), "90");

    // The weekly award: receivable after two received weekly quests, then received.
    const auto weekly = first(taken, [&](const Picture& p)
                              { return Shows(p, quest + "Part_Weekly/Award/Award_01/Btn_Receive"); });
    ASSERT_NE(weekly, pictures.end()) << "the first weekly award cannot be received";
    EXPECT_FALSE(Shows(*weekly, quest + "Part_Weekly/Award/Award_02/Btn_Receive")) << "its goal is three";
    const auto awarded = first(weekly, [&](const Picture& p)
                               { return Shows(p, quest + "Part_Weekly/Award/Award_01/Sprite_Clear"); });
    ASSERT_NE(awarded, pictures.end());
    EXPECT_EQ(Text(*awarded, "UI_Global/UIL_LobbyGlobalUI/NaviBar/Tb_MainGoods/GoodsItem_1/Label_Count"),
              "120");

    // The pass tab: step 1 at 150 points; receive-all of the free quests adds 190 (step 3 of the
    // table's hundred points a step).
    const std::string info = quest + "Part_Ilvenne/Info/Btn_IpassInfo/";
    const auto pass =
        first(awarded, [&](const Picture& p) { return Text(p, info + "Sprite_Condition/Label_Lv") == "1"; });
    ASSERT_NE(pass, pictures.end()) << "the pass tab shows no step";
    EXPECT_EQ(Text(*pass, info + "Label_Progress"), "50/100");
    EXPECT_EQ(Text(*pass, PassRow(0) + "/Label_Quest"), "Spend 1000 gold") << "the paid tier's quest first";
    EXPECT_EQ(Text(*pass, quest + "Part_Ilvenne/Info/VHPass/Label_VHPass"),
              "With VHPass the quests give 200 more points.");
    const auto raised =
        first(pass, [&](const Picture& p) { return Text(p, info + "Sprite_Condition/Label_Lv") == "3"; });
    ASSERT_NE(raised, pictures.end()) << "receive-all does not move the step";
    EXPECT_EQ(Text(*raised, info + "Label_Progress"), "40/100");
    EXPECT_EQ(CountSent(road.out, "/api/quest/allClear/100"), 1u);
    EXPECT_EQ(CountSent(road.out, "/api/quest/allClear/"), 1u);

    // The pass detail's first form, asked for its episode.
    const auto passDetail =
        first(raised, [](const Picture& p) { return Text(p, std::string(kDetail) + "Label_Ep") == "Ep. 1"; });
    ASSERT_NE(passDetail, pictures.end()) << "the info button opens no pass detail";
    size_t episodeAsked = 0;
    for (const std::string& line : road.out)
        if (Has(line, "[RequestDelegate] SEND: ") && Has(line, "/api/ilvenne/pass/progress/") &&
            !Has(line, "/progress/all/") && line.size() >= 2 && line.compare(line.size() - 2, 2, "/1") == 0)
            ++episodeAsked;
    EXPECT_EQ(episodeAsked, 1u) << "the episode once; the lobby's pass button takes it from the cache";

    // Growth: six cards, the mouse league's detail, its help, and back out step by step.
    const std::string growth = quest + "Part_Growth/";
    const auto cards =
        first(passDetail, [&](const Picture& p)
              { return Text(p, growth + "Home/ScrollView/Table/League_01/Label_Progress") == "2/3"; });
    ASSERT_NE(cards, pictures.end()) << "the growth tab shows no cards";
    EXPECT_EQ(Text(*cards, growth + "Home/ScrollView/Table/League_06/Label_Progress"), "0/1");
    EXPECT_TRUE(Shows(*cards, growth + "Home/ScrollView/Table/League_01/Sprite_RedDot"));
    EXPECT_FALSE(Shows(*cards, growth + "Home/ScrollView/Table/League_02/Sprite_RedDot"));
    EXPECT_TRUE(Text(*cards, quest + "Title/Label_Time").empty()) << "no countdown on the growth tab";
    const auto league = first(cards, [&](const Picture& p)
                              { return Text(p, growth + "Detail/Label_Title") == "Mouse league"; });
    ASSERT_NE(league, pictures.end());
    EXPECT_FALSE(Shows(*league, growth + "Detail/Btn_Prev")) << "no league before the mouse league";
    EXPECT_TRUE(Shows(*league, growth + "Detail/Btn_Next"));
    EXPECT_EQ(Text(*league, growth + "Detail/ScrollView/Grid/UIL_Quest_Item0/Btn_Receive/Label"), "Take");
    const auto helped =
        first(league, [](const Picture& p)
              { return Text(p, std::string(kHelp) + "Entry/Grid/Next/Label") == "Rabbit 5"; });
    ASSERT_NE(helped, pictures.end()) << "the help button opens no help popup";
    EXPECT_EQ(Text(*helped, std::string(kHelp) + "Entry/Grid/Cur/Label"), "Mouse 1");
    EXPECT_EQ(Text(*helped, std::string(kHelp) + "Promotion/Grid/Sprite_Rank_01/Label"), "Mouse 5");
    const auto home = first(helped,
                            [&](const Picture& p)
                            {
                                return !ShowsPanel(p, "UI_Root/Camera/UIL_Quest_Help_Popup") &&
                                       Shows(p, growth + "Home/ScrollView/Table/League_01");
                            });
    ASSERT_NE(home, pictures.end()) << "back does not close the popup and the detail";
    const auto lobby = first(
        home, [](const Picture& p)
        { return ShowsPanel(p, "UI_Root/Camera/UIL_Lobby") && !ShowsPanel(p, "UI_Root/Camera/UIL_Quest"); });
    ASSERT_NE(lobby, pictures.end()) << "back does not close the quest screen";
    const auto again =
        first(lobby, [](const Picture& p) { return ShowsPanel(p, "UI_Root/Camera/UIL_IlvennePass"); });
    ASSERT_NE(again, pictures.end()) << "the lobby's pass button opens no pass detail";
}
