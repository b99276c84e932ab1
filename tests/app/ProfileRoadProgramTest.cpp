// The profile as a person takes it at the command line, with a fresh data folder and the test
// server's profile content (`--content profile`): the bar's profile button opens the card with the
// most-played character, the level, the nickname and the solo record cells; the change button and
// the ticket's box open the nickname popup, where a name another player holds is refused (the
// server's box, then the popup's own, then the popup again, empty) and a free one, confirmed, is
// changed once: its box, the card's new name and the inventory asked again, as the ticket is used;
// then the league info tab opens. Read from the screen pictures and the client's log.

#include "RoadProgram.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>

using namespace road_program;

namespace
{

constexpr const char* kScreen = "UI_Root/Camera/UIL_Profile/";
constexpr const char* kPopup = "UI_Root/Camera/UIL_NickChangePopup/";
constexpr const char* kBoxOk = "UI_Global/UIG_MessageBox/Button/BTN_OK";
constexpr const char* kBoxText = "UI_Global/UIG_MessageBox/MessagePivot/Label_Message";
constexpr const char* kProfileButton = "UI_Global/UIL_LobbyGlobalUI/NaviBar/Btn_Profile";

std::string S(const std::string& path)
{
    return kScreen + path;
}
std::string P(const std::string& path)
{
    return kPopup + path;
}

std::string Commands()
{
    const std::string ok = kBoxOk;
    const std::string box = kBoxText;
    std::string c = std::string(kIntoTheLobby) + kPastTheResearchTour;
    c += std::string("until tappable ") + kProfileButton + "\ntap " + kProfileButton + "\nuntil text " +
         S("Profile/Grid_RecordItem") + " 20\nuntil text " + S("Profile/Label_Lv") + " 1\ndump\n";
    // The ticket's box, then the popup.
    c += "until tappable " + S("Profile/Btn_Change") + "\ntap " + S("Profile/Btn_Change") +
         "\nuntil tappable " + ok + "\ndump\ntap " + ok + "\nuntil tappable " + P("ConfirmButton") + "\n";
    // A name another player holds: the server's refusal, then the popup's box, then the popup.
    c += "type " + P("NameInput") + " Brisk\ntap " + P("ConfirmButton") + "\nuntil text " + box +
         " That nickname is taken.\ndump\nuntil tappable " + ok + "\ntap " + ok + "\nuntil text " + box +
         " That nickname is in use.\ndump\nuntil tappable " + ok + "\ntap " + ok + "\nuntil tappable " +
         P("ConfirmButton") + "\ndump\n";
    // A free name, confirmed: the change, its box, the card's new name.
    c += "type " + P("NameInput") + " Quillon\ntap " + P("ConfirmButton") + "\nuntil text " + box +
         " Quillon is free.\ndump\nuntil tappable " + ok + "\ntap " + ok + "\nuntil text " + box +
         " Nickname changed\ndump\nuntil tappable " + ok + "\ntap " + ok + "\nuntil text " +
         S("Profile/Table/Label_NickName") + " Quillon\ndump\n";
    // League info.
    c += "until tappable " + S("BTN_LeagueInfo") + "\ntap " + S("BTN_LeagueInfo") + "\nuntil text " +
         S("LeagueInfo/Label_CurrentRP") + " Current RP\ndump\nquit\n";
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

// The index of the first output line holding the text after line `from`, or the end.
size_t LineAfter(const std::vector<std::string>& out, size_t from, std::string_view text)
{
    for (size_t i = from; i < out.size(); ++i)
        if (Has(out[i], text))
            return i;
    return out.size();
}

} // namespace

TEST(ProfileRoadProgram, TheCardTheNicknameChangeAndLeagueInfoAsAPlayerTakesThem)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "profile"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(Commands());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };

    // The card: the most-played character, the level and its progress, the nickname, the solo cells.
    const auto card =
        from(pictures.begin(), [](const Picture& p) { return Text(p, S("Profile/Label_Lv")) == "1"; });
    ASSERT_NE(card, pictures.end()) << "the profile button opens no card";
    EXPECT_FALSE(Text(*card, S("Profile/PlayCharacter/Label_Name")).empty()) << "the most-played character";
    EXPECT_EQ(Text(*card, S("Profile/PlayCharacter/Label_Count")), "12 times");
    EXPECT_EQ(Text(*card, S("Profile/Label_Ex")), "50/100");
    const std::string nickname = Text(*card, S("Profile/Table/Label_NickName"));
    EXPECT_EQ(nickname.rfind("Player", 0), 0u) << nickname;
    const size_t cells = static_cast<size_t>(
        std::count_if(card->begin(), card->end(),
                      [](const std::string& line) {
                          return line.rfind("  Label " + S("Profile/Grid_RecordItem/"), 0) == 0 &&
                                 Has(line, "/Label_Title ");
                      }));
    EXPECT_EQ(cells, 4u) << "the solo tab's four cells";

    // The taken name: the server's box, the popup's, and the popup again with an empty input.
    const auto refused =
        from(card, [](const Picture& p) { return Has(Text(p, kBoxText), "That nickname is in use."); });
    ASSERT_NE(refused, pictures.end());
    const auto reopened =
        from(refused, [](const Picture& p)
             { return Text(p, kBoxText).empty() && !WidgetLine(p, "Sprite", P("ConfirmButton")).empty(); });
    ASSERT_NE(reopened, pictures.end()) << "the popup is not open again";
    EXPECT_EQ(Text(*reopened, P("NameInput/Label")), "") << "the input emptied";

    // The free name: confirmed, changed once, its box, the card's new name, the inventory asked.
    EXPECT_EQ(Sent(road.out, "/nickname/duplicationCheck"), 2u);
    size_t changes = 0;
    for (const std::string& line : road.out)
        if (Has(line, "[API: SEND] ") && Has(line, "/nickname") && !Has(line, "duplicationCheck"))
            ++changes;
    EXPECT_EQ(changes, 1u) << "one change request";
    const auto renamed = from(reopened, [](const Picture& p)
                              { return Text(p, S("Profile/Table/Label_NickName")) == "Quillon"; });
    ASSERT_NE(renamed, pictures.end()) << "the card shows the new name";
    const size_t changeLine = [&]
    {
        for (size_t i = 0; i < road.out.size(); ++i)
            if (Has(road.out[i], "[API: SEND] ") && Has(road.out[i], "/nickname") &&
                !Has(road.out[i], "duplicationCheck"))
                return i;
        return road.out.size();
    }();
    ASSERT_LT(changeLine, road.out.size());
    EXPECT_LT(LineAfter(road.out, changeLine, "/inven"), road.out.size())
        << "the inventory is asked after the change";

    // League info opens on the player's carnivore standing.
    const auto league = from(renamed, [](const Picture& p)
                             { return Text(p, S("LeagueInfo/Label_CurrentRP")) == "Current RP"; });
    ASSERT_NE(league, pictures.end()) << "league info does not open";
    EXPECT_FALSE(WidgetLine(*league, "Sprite", S("LeagueInfo/Sprite_RankIcon")).empty());
}

namespace
{

constexpr const char* kReview = "UI_Root/Camera/UIL_SeasonalReview/";
constexpr const char* kRecordDetail = "UI_Root/Camera/UIL_Profile_RankRecord_Detail/";

std::string R(const std::string& path)
{
    return kReview + path;
}

std::string RecordCommands()
{
    const std::string row = S("RecentGames/ScrollView/Table/UIL_Profile_RecentGamesItem/");
    const std::string rank = S("RankRecord/ScrollView/Grid/UIL_Profile_RankRecord_CharacterItem0");
    const std::string wedge = S("RankStatistics/UIL_RadarChart_My/Wedge_01");
    std::string c = std::string(kIntoTheLobby) + kPastTheResearchTour;
    c += std::string("until tappable ") + kProfileButton + "\ntap " + kProfileButton + "\nuntil text " +
         S("Profile/Label_Lv") + " 1\n";
    // Recent games: the first row unfolds on a tap.
    c += "until tappable " + S("BTN_RecentGames") + "\ntap " + S("BTN_RecentGames") + "\nuntil tappable " +
         row + "Btn_Default\ndump\ntap " + row + "Btn_Default\nuntil shown " + row +
         "Selected/Label_UserNumber\nwait 30\ndump\n";
    // Rank records: a row's tap opens its popup, whose close closes it.
    c += "until tappable " + S("BTN_RankRecord") + "\ntap " + S("BTN_RankRecord") + "\nuntil tappable " +
         rank + "\ndump\ntap " + rank + "\nuntil tappable " + kRecordDetail + "Btn_Close\ndump\ntap " +
         kRecordDetail + "Btn_Close\nuntil gone " + kRecordDetail + "Btn_Close\n";
    // Statistics: the radars grow between two pictures a second apart.
    c += "until tappable " + S("BTN_RankStatistics") + "\ntap " + S("BTN_RankStatistics") + "\nuntil shown " +
         wedge + "\ndump\nwait 60\ndump\n";
    // The season review, its tip, and two back keys.
    c += "until tappable " + S("RankStatistics/Btn_Main") + "\ntap " + S("RankStatistics/Btn_Main") +
         "\nuntil tappable " + R("TopRight/Tip") + "\ndump\ntap " + R("TopRight/Tip") + "\nuntil shown " +
         R("TopRight/TipLabel/Label") + "\ndump\nkey Escape\nuntil gone " + R("TopRight/TipLabel/Label") +
         "\ndump\nkey Escape\nuntil gone " + R("TopRight/Tip") + "\ndump\nquit\n";
    return c;
}

// The width of a widget in the picture ("... depth 5 120x80 ..."), or -1 when it is not shown.
int WidthOf(const Picture& picture, const std::string& kind, const std::string& path)
{
    const std::string line = WidgetLine(picture, kind, path);
    const size_t depth = line.find(" depth ");
    if (depth == std::string::npos)
        return -1;
    const size_t size = line.find(' ', depth + 7);
    return size == std::string::npos ? -1 : std::atoi(line.c_str() + size + 1);
}

} // namespace

TEST(ProfileRoadProgram, RecentGamesRankRecordsStatisticsAndTheSeasonReviewAsAPlayerTakesThem)
{
    vh_test::TempFolder folder;
    Road road(folder / "player", "60", {"--dev", "--content", "profile"}, true, "");
    ASSERT_TRUE(road.ReadServerPort().has_value()) << "scripts/run names no test server";
    const std::vector<Picture> pictures = road.RunChecked(RecordCommands());
    const auto from = [&](auto begin, auto test) { return std::find_if(begin, pictures.end(), test); };
    const std::string row = S("RecentGames/ScrollView/Table/UIL_Profile_RecentGamesItem/");

    // The first recent game: a solo rank game that unfolds to its figures.
    const auto listed =
        from(pictures.begin(), [&](const Picture& p) { return !Text(p, row + "Label_Time").empty(); });
    ASSERT_NE(listed, pictures.end()) << "no recent games";
    EXPECT_TRUE(Text(*listed, row + "Selected/Label_UserNumber").empty()) << "folded at first";
    const auto unfolded = from(listed, [&](const Picture& p)
                               { return Text(p, row + "Selected/Label_UserNumber") == "18 players"; });
    ASSERT_NE(unfolded, pictures.end()) << "the tapped row does not unfold";
    EXPECT_EQ(Text(*unfolded, row + "Selected/Label_PlayerKill"), "Player kills: 4");
    EXPECT_EQ(Sent(road.out, "/histories"), 1u);

    // Rank records: the server's first rank row, then its popup.
    const auto detail =
        from(unfolded, [](const Picture& p)
             { return !Text(p, std::string(kRecordDetail) + "Label_ParticipationCount").empty(); });
    ASSERT_NE(detail, pictures.end()) << "the row opens no record popup";
    EXPECT_EQ(Text(*detail, std::string(kRecordDetail) + "Label_ParticipationCount"), "5 times");
    EXPECT_EQ(Text(*detail, std::string(kRecordDetail) + "Label_ProficiencyRank"), "B+");

    // Statistics: the player's radar is larger a second later.
    const std::string wedge = S("RankStatistics/UIL_RadarChart_My/Wedge_01");
    const auto growing = from(detail, [&](const Picture& p) { return WidthOf(p, "Texture", wedge) > 0; });
    ASSERT_NE(growing, pictures.end()) << "no radar drawn";
    const int first = WidthOf(*growing, "Texture", wedge);
    const auto grown = from(growing, [&](const Picture& p) { return WidthOf(p, "Texture", wedge) > first; });
    EXPECT_NE(grown, pictures.end()) << "the radar does not grow between the two pictures";
    EXPECT_EQ(Sent(road.out, "/battle/record/detailAll/0/"), 1u)
        << "the season's records asked once, then held";

    // The review: its tip, hidden by the first back key; the second closes the popup.
    const auto tip =
        from(growing, [](const Picture& p) { return !Text(p, R("TopRight/TipLabel/Label")).empty(); });
    ASSERT_NE(tip, pictures.end()) << "the review's tip does not show";
    EXPECT_EQ(Text(*tip, R("Box_01/Data/Label_02")), "8 times") << "the previous season's games";
    EXPECT_EQ(Text(*tip, R("Box_02/Data/Label_01")), "38%") << "3 wins in 8 games";
    const auto hidden =
        from(tip, [](const Picture& p) { return Text(p, R("TopRight/TipLabel/Label")).empty(); });
    ASSERT_NE(hidden, pictures.end()) << "the first back key does not hide the tip";
    EXPECT_FALSE(WidgetLine(*hidden, "Sprite", R("TopRight/Tip")).empty()) << "and keeps the review open";
    const auto closed =
        from(hidden, [](const Picture& p) { return WidgetLine(p, "Sprite", R("TopRight/Tip")).empty(); });
    EXPECT_NE(closed, pictures.end()) << "the second back key does not close the review";
}
