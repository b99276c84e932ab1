// The community screen as a person takes it at the command line, with a fresh data folder and the
// test server's community content (`--content community`): the bar menu's community entry lists
// the four friends; one is chosen and deleted (one request, three left); on the add tab a nickname
// is typed, searched and sent a request from the card, which the sent list shows until its cancel;
// on the request tab a friend request is accepted and leaves the list, and Ilse's invitation opens
// the game-ready screen on its together mode, whose start joins her room and shows her greeting in
// the room chat. Read from the screen pictures and the client's log.
//
// The community set's ranking and mini league as a person takes them at the command line, with a
// fresh data folder and the test server's community content (`--content community`): the bar's
// ranking entry lists the season's hundred of the server's 150 players with the own row placed by
// equal points, and the lobby's mini-league button joins a group of ten, counts its ten seconds
// down to the end and takes the reward into the reward popup. Read from the screen pictures and
// the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <algorithm>

using namespace road_program;

namespace friends_road
{
namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_Community/";
constexpr const char* kReady = "UI_Root/Camera/UIL_GameReady/";
constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kEntry = "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Community";

std::string S(const std::string& path)
{
    return kScreen + path;
}

const std::string kFriends = S("Part_Friend/ScrollView/Grid/UIL_Community_FriendItem");
const std::string kSent = S("Part_Add/ScrollView/Grid/UIL_Community_AddFriendItem");
const std::string kReceived = S("Part_Request/ScrollView/Grid/UIL_Community_RequestItem");
const std::string kRoom = std::string(kReady) + "UIL_GameReady_TeamRoom/";
const std::string kStart = std::string(kReady) + "Grid_Btn_Normal/Btn_Main_01";

std::string TapWhenTappable(const std::string& path)
{
    return "until tappable " + path + "\ntap " + path + "\n";
}

std::string Commands()
{
    std::string c = std::string(kIntoTheLobby) + kPastTheResearchTour;
    // The bar menu's entry: the four friends.
    c += TapWhenTappable(kMenu) + TapWhenTappable(kEntry) + "until text " + S("Part_Friend/Label_ListTitle") +
         " Friends (4)\ndump\n";
    // One chosen, then deleted.
    c += TapWhenTappable(kFriends + "1") + "until shown " + S("Part_Friend/InfoBox/UserInfo/Info") +
         "\ndump\n" + TapWhenTappable(S("Part_Friend/InfoBox/UserInfo/Button_Delete")) + "until text " +
         S("Part_Friend/Label_ListTitle") + " Friends (3)\ndump\n";
    // The add tab: a search, a request from the card, then its cancel.
    c += TapWhenTappable(S("Btn_TabAdd")) + "until shown " + kSent + "0/Label_NicName\ndump\ntype " +
         S("Part_Add/Input") + " Zinnia\n" + TapWhenTappable(S("Part_Add/Btn_Search")) + "until shown " +
         S("Part_Add/UserInfo") + "\ndump\n" + TapWhenTappable(S("Part_Add/UserInfo/Button_Apply")) +
         "until text " + kSent + "0/Label_NicName Zinnia\ndump\n" + TapWhenTappable(kSent + "0/Btn_Cancel") +
         "until gone " + kSent + "1/Label_NicName\ndump\n";
    // The request tab: Rook's friend request accepted, then Ilse's invitation.
    c += TapWhenTappable(S("Btn_TabRequest")) + "until shown " + kReceived + "2/Label_Desc\ndump\n" +
         TapWhenTappable(kReceived + "1/Btn_Y") + "until gone " + kReceived + "2/Label_Desc\ndump\n" +
         TapWhenTappable(kReceived + "0/Btn_Y") + "until shown " + kStart + "\ndump\n" +
         TapWhenTappable(kStart) + "until text " + kRoom +
         "Chat/ScrollView/Grid Welcome to my room!\ndump\nquit\n";
    return c;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

size_t Sent(const std::vector<std::string>& out, const std::string& route)
{
    return static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                             [&route](const std::string& line)
                                             { return Has(line, "[API: SEND] ") && Has(line, route); }));
}

} // namespace

TEST(CommunityRoad, FriendsRequestsAndInvitation)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--content", "community"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The friend list: four friends, newest friendship first.
    const auto listed = from(pictures.begin(), [](const Picture& p)
                             { return Text(p, S("Part_Friend/Label_ListTitle")) == "Friends (4)"; });
    ASSERT_NE(listed, pictures.end()) << "the community entry lists no friends";
    EXPECT_EQ(Text(*listed, kFriends + "0/Label_NicName"), "Ilse");
    EXPECT_EQ(Text(*listed, kFriends + "3/Label_NicName"), "Quen");
    EXPECT_EQ(Text(*listed, kFriends + "3/Label_FinalConnection"), "9 days ago");

    // Odo chosen: the details, his placement games shown as "-".
    const auto chosen =
        from(listed, [](const Picture& p)
             { return Text(p, S("Part_Friend/InfoBox/UserInfo/Info/Table/Label_NicName")) == "Odo"; });
    ASSERT_NE(chosen, pictures.end()) << "the chosen friend's details never show";
    EXPECT_EQ(Text(*chosen, S("Part_Friend/InfoBox/UserInfo/Info/Label_RPCount")), "-");
    EXPECT_EQ(Sent(road.out, "/community/friend/delete/"), 1u);
    const auto left = from(chosen, [](const Picture& p)
                           { return Text(p, S("Part_Friend/Label_ListTitle")) == "Friends (3)"; });
    ASSERT_NE(left, pictures.end());
    EXPECT_EQ(Text(*left, kFriends + "1/Label_NicName"), "Pell") << "Odo is gone";

    // The search card, the sent list with the new request, and the cancel.
    const auto card = from(left, [](const Picture& p)
                           { return Text(p, S("Part_Add/UserInfo/Table/Label_NicName")) == "Zinnia"; });
    ASSERT_NE(card, pictures.end()) << "the search shows no card";
    const auto requested =
        from(card, [](const Picture& p) { return Text(p, kSent + "0/Label_NicName") == "Zinnia"; });
    ASSERT_NE(requested, pictures.end()) << "the sent list never shows the request";
    EXPECT_EQ(Text(*requested, kSent + "1/Label_NicName"), "Tamsin");
    EXPECT_EQ(Sent(road.out, "/community/friend/add/"), 1u);
    EXPECT_EQ(Sent(road.out, "/community/friend/cancel/"), 1u);
    const auto cancelled = from(requested,
                                [](const Picture& p)
                                {
                                    return Text(p, kSent + "0/Label_NicName") == "Tamsin" &&
                                           LabelLine(p, kSent + "1/Label_NicName").empty();
                                });
    EXPECT_NE(cancelled, pictures.end()) << "the cancel leaves the request listed";

    // The received requests: Ilse's invitation, Rook's and Saffa's friend requests; Rook accepted.
    const auto received =
        from(cancelled, [](const Picture& p) { return !LabelLine(p, kReceived + "2/Label_Desc").empty(); });
    ASSERT_NE(received, pictures.end()) << "the request tab lists nothing";
    EXPECT_EQ(Text(*received, kReceived + "1/Label_Desc"), "Rook would like to be your friend.");
    EXPECT_EQ(Text(*received, kReceived + "0/Sprite_Tag/Label_Tag"), "Invitation");
    const auto accepted =
        from(received,
             [](const Picture& p)
             {
                 return LabelLine(p, kReceived + "2/Label_Desc").empty() &&
                        Text(p, kReceived + "1/Label_Desc") == "Saffa would like to be your friend.";
             });
    EXPECT_NE(accepted, pictures.end()) << "the accepted request stays listed";

    // The invitation: the game-ready screen on its together mode, then Ilse's room and greeting.
    EXPECT_EQ(Sent(road.out, "/community/game/accept/ILSE-"), 1u);
    EXPECT_TRUE(road.Reached("reached shown " + kStart));
    EXPECT_EQ(CountLogged(road.out, "\"method\":\"PrepareMatching\""), 1u);
    const auto greeted = from(
        pictures.begin(), [](const Picture& p)
        { return Has(Text(p, kRoom + "Chat/ScrollView/Grid/UIL_Chat_Item0/Label"), "Welcome to my room!"); });
    ASSERT_NE(greeted, pictures.end()) << "the room chat never shows Ilse's greeting";
    EXPECT_EQ(Text(*greeted, kRoom + "Chat/ScrollView/Grid/UIL_Chat_Item0/Label"),
              "Ilse : Welcome to my room!");
}
} // namespace friends_road

namespace ranking_road
{
namespace
{

constexpr const char* kRanking = "UI_Root/Camera/UIL_Ranking/";
constexpr const char* kMockTest = "UI_Root/Camera/UIL_MockTest/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kMenu = "UI_Global/UIL_LobbyGlobalUI/NaviBar/BTN_Hamburger";
constexpr const char* kRankingEntry =
    "UI_Global/UIL_LobbyGlobalUI/NaviBar/HamburgerWindow/Entries/BTN_Ranking";
constexpr const char* kMockTestButton = "UI_Root/Camera/UIL_Lobby/Table_LeftButton/BTN_MockTest";
constexpr const char* kReward = "UI_Root/Camera/UIL_RewardPopup/";

std::string R(const std::string& path)
{
    return kRanking + path;
}
std::string M(const std::string& path)
{
    return kMockTest + path;
}

std::string RankingAndMiniLeague()
{
    const std::string ok = kBoxOk;
    std::string c = std::string(kIntoTheLobby) + kPastTheResearchTour;
    // The ranking, from the bar's menu: the list and the own row.
    c += std::string("until tappable ") + kMenu + "\ntap " + kMenu + "\nuntil tappable " + kRankingEntry +
         "\ntap " + kRankingEntry + "\nuntil text " + R("UIL_Ranking_Item/Pivot/Label_Point") +
         " RP : 3400\ndump\n";
    // A finger swipes the list up from its fourth row: the later rows come into the window.
    c += "until tappable " + R("ScrollView/Grid/UIL_Ranking_Item3") + "\ndrag " +
         R("ScrollView/Grid/UIL_Ranking_Item3") + " 0 300\nwait 90\ndump\n";
    // Back to the lobby, and into the mini league: free to join.
    c += std::string("key Escape\nuntil tappable ") + kMockTestButton + "\ntap " + kMockTestButton +
         "\nuntil text " + M("MyInfo/Btn_Reward/Label") + " Join\ndump\n";
    // The join, its box, the countdown to the end and the reward.
    c += "until tappable " + M("MyInfo/Btn_Reward") + "\ntap " + M("MyInfo/Btn_Reward") + "\nuntil text " +
         kBoxText + " You joined the mock test.\ndump\nuntil tappable " + ok + "\ntap " + ok +
         "\nuntil text " + M("MyInfo/Label_Time") + " left\ndump\nuntil text " + M("MyInfo/Label_Time") +
         " Expired\ndump\nuntil tappable " + M("MyInfo/Btn_Reward") + "\ntap " + M("MyInfo/Btn_Reward") +
         "\nuntil tappable " + kReward + "BTN_OK\ndump\ntap " + kReward + "BTN_OK\nuntil text " +
         M("MyInfo/Btn_Reward/Label") + " Join\ndump\nquit\n";
    return c;
}

std::string Text(const Picture& picture, const std::string& path)
{
    return QuotedText(LabelLine(picture, path));
}

size_t Sent(const std::vector<std::string>& out, const std::string& route)
{
    return static_cast<size_t>(std::count_if(out.begin(), out.end(),
                                             [&route](const std::string& line)
                                             { return Has(line, "[API: SEND] ") && Has(line, route); }));
}

} // namespace

TEST(CommunityRoad, RankingAndMiniLeague)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "90", {"--dev", "--content", "community"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(RankingAndMiniLeague());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The ranking: the server's 150 players trimmed to 100, the own row placed 70th by the points
    // it shares with the 70th and 71st rows (the server placed it 151st); WOLF3 tells no place in
    // the running season.
    const auto ranking = from(pictures.begin(), [](const Picture& p)
                              { return Text(p, R("UIL_Ranking_Item/Pivot/Label_Point")) == "RP : 3400"; });
    ASSERT_NE(ranking, pictures.end()) << "the bar's ranking entry opens no ranking";
    EXPECT_EQ(Text(*ranking, R("Label_Title")), "TOP 100");
    EXPECT_EQ(Text(*ranking, R("UIL_Ranking_Item/Pivot/Label_Rank")), "-");
    EXPECT_FALSE(Text(*ranking, R("UIL_Ranking_Item/Pivot/Label_Nickname")).empty());
    EXPECT_EQ(Sent(road.out, "/rankings/top"), 1u);
    EXPECT_EQ(CountLogged(road.out, "[QeUIL_Ranking] season 0 lists 100 rows"), 1u)
        << "the running season's hundred rows";
    // A build of version 0.0.0 runs the beta season: no season before it.
    EXPECT_TRUE(WidgetLine(*ranking, "Sprite", R("Btn_Prev")).empty());
    // The list's window shows its first eight rows; the rest lie outside it, drawn nowhere and
    // taking no tap, until the swipe brings them in and takes the first ones out.
    const auto row = [](int index) { return R("ScrollView/Grid/UIL_Ranking_Item" + std::to_string(index)); };
    const auto lists = [](const Picture& p, const std::string& line)
    { return std::find(p.begin(), p.end(), line) != p.end(); };
    for (int index = 0; index < 8; ++index)
        EXPECT_TRUE(lists(*ranking, "tap " + row(index))) << index;
    for (int index : {8, 9, 20, 99})
    {
        EXPECT_FALSE(lists(*ranking, "tap " + row(index))) << index;
        EXPECT_TRUE(LabelLine(*ranking, row(index) + "/Pivot/Label_Nickname").empty()) << index;
    }
    const auto swiped = from(ranking, [&](const Picture& p) { return lists(p, "tap " + row(9)); });
    ASSERT_NE(swiped, pictures.end()) << "the swipe brings no later row into the window";
    EXPECT_FALSE(lists(*swiped, "tap " + row(0))) << "the first row, scrolled out, still takes a tap";
    EXPECT_FALSE(LabelLine(*swiped, row(9) + "/Pivot/Label_Nickname").empty());

    // The mini league: free to join, joined into a group of ten in three standing blocks.
    const auto free =
        from(ranking, [](const Picture& p) { return Text(p, M("MyInfo/Btn_Reward/Label")) == "Join"; });
    ASSERT_NE(free, pictures.end()) << "the lobby's mini-league button opens no mini league";
    EXPECT_EQ(Text(*free, M("MyInfo/Label_UserRank")), "Unranked");
    const auto joined =
        from(free, [](const Picture& p) { return Has(Text(p, M("MyInfo/Label_Time")), " left"); });
    ASSERT_NE(joined, pictures.end());
    EXPECT_EQ(Sent(road.out, "/miniLeague/join"), 1u);
    EXPECT_EQ(Text(*joined, M("MyInfo/Btn_Reward/Label")), "Claim");
    const auto expired =
        from(joined, [](const Picture& p) { return Text(p, M("MyInfo/Label_Time")) == "Expired"; });
    ASSERT_NE(expired, pictures.end()) << "the countdown does not reach its end";

    // The reward: the popup with the gems, then free to join again.
    const auto reward =
        from(expired, [](const Picture& p)
             { return !LabelLine(p, kReward + std::string("MessagePivot/Label_Desc")).empty(); });
    ASSERT_NE(reward, pictures.end()) << "the reward opens no reward popup";
    EXPECT_TRUE(Has(Text(*reward, kReward + std::string("MessagePivot/Label_Desc")), "50")) << "fifty gems";
    EXPECT_EQ(Text(*ranking, R("ScrollView/Grid/UIL_Ranking_Item2/Pivot/Label_Point")), "RP : 4420");
    EXPECT_FALSE(
        WidgetLine(*ranking, "Sprite", R("ScrollView/Grid/UIL_Ranking_Item2/Pivot/Sprite_Rank")).empty())
        << "the tie of the second place shows the second medal";
    EXPECT_EQ(Sent(road.out, "/miniLeague/reward"), 1u);
}
} // namespace ranking_road
