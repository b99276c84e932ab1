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
