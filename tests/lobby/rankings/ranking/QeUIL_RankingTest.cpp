// The ranking screen on the virtual clock against the test server's "community" content: places
// with ties and the own row, the season steps, the running list trimmed to 100, the honour and
// beta lists, and the rows' places by league, season and the player's own league.

#include "lobby/rankings/ranking/QeUIL_Ranking.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/rankings/RankingComponents.h"
#include "model/TextRows.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIScrollView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using json = nlohmann::json;
namespace M = Varnholt::Model;

constexpr const char* kDevice = "5b1f2c8e-0d4a-4e7b-9a61-2c3d4e5f6a7b";

// The points also make the nickname, so rows with equal points differ only in rank and league.
// Rank 0, the default, stands for no place, which a bound row shows as "-".
M::Ranking Row(int32_t points, int32_t rank = 0, M::League league = M::League::LION1)
{
    M::Ranking ranking;
    ranking.rankPoint = points;
    ranking.rank = rank;
    ranking.league = league;
    ranking.nickname = "P" + std::to_string(points);
    return ranking;
}

std::vector<int32_t> Ranks(const std::vector<M::Ranking>& list)
{
    std::vector<int32_t> ranks;
    for (const M::Ranking& ranking : list)
        ranks.push_back(ranking.rank);
    return ranks;
}

TEST(RankingPlaces, TiesShareThePlaceOfTheFirstAndTheOwnRowTakesItsEqual)
{
    // The places going in are all 9, so the expected ones have to come from the points. A tie uses
    // up as many places as it has rows: 500 gets 1, both 400s get 2, and 300 gets 4 because three
    // rows stand before it.
    std::vector<M::Ranking> list{Row(500, 9), Row(400, 9), Row(400, 9), Row(300, 9)};
    EXPECT_EQ(Ranks(QeUIL_Ranking::SortRank(list)), (std::vector<int32_t>{1, 2, 2, 4}));
    std::vector<M::Ranking> ties{Row(7), Row(7), Row(7), Row(6), Row(6), Row(1)};
    EXPECT_EQ(Ranks(QeUIL_Ranking::SortRank(ties)), (std::vector<int32_t>{1, 1, 1, 4, 4, 6}));

    // The own row looks for its own points in the list. With 400 it meets the tied rows and takes
    // their place 2 over the server's 57; 350 matches no row and an empty list has none to match,
    // so 57 stays.
    struct Case
    {
        const char* what;
        int32_t ownPoints;
        int32_t serverRank;
        std::vector<M::Ranking> listed;
        int32_t shown;
    } cases[] = {
        {"equal points lend their place", 400, 57, list, 2},
        {"no equal points keep the server's place", 350, 57, list, 57},
        {"an empty list keeps the record as sent", 400, 57, {}, 57},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QeUIL_Ranking::SortMyRank(c.listed, Row(c.ownPoints, c.serverRank)).rank, c.shown)
            << c.what;
}

TEST(RankingPlaces, SeasonsStepThroughTwoPointFive)
{
    // Season 2.5 is kept as the integer 25 between 2 and 3, so a step is not plain arithmetic
    // there: 2 goes on to 25 and 25 to 3, and back the same way. Elsewhere it is one up or down,
    // as 7 shows with 6 and 8.
    struct Case
    {
        int32_t from;
        int32_t prev;
        int32_t next;
    } cases[] = {{2, 1, 25}, {25, 2, 3}, {3, 25, 4}, {1, 0, 2}, {7, 6, 8}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(QeUIL_Ranking::PrevSeason(c.from), c.prev) << c.from;
        EXPECT_EQ(QeUIL_Ranking::NextSeason(c.from), c.next) << c.from;
    }
}

class RankingScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    // Components, templates and the app version are set before the lobby is entered. If the entry
    // fails, the assertion leaves SetUp and GoogleTest skips the test body, so the tests need not
    // check for a missing player.
    void SetUp() override
    {
        SetUpLobby();
        RegisterRankingComponents();
        for (const char* name : {"UIL_Ranking", "UIL_Ranking_Item"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        // A build of season 3: Prev and Next have seasons on both sides.
        services.Device().SetAppVersion("3.1.0");
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"community"}}}, kDevice))
            << logs->Text();
        // Ten games count as a finished placement; with 4 the own row says that placement is still
        // going on. Setting this after the entry puts it over whatever the entry left in the
        // shared player info.
        SetOwnLeague(M::League::WOLF3, 10);
        LoadTextRows(kSeasonTexts);
    }
    void TearDown() override
    {
        LocalizationDB::ResetForTests();
        LobbyOnServerFixture::TearDown();
    }
    // {0} takes the season number, so 3 reads 시즌3, while 25 needs a row of its own to read 시즌2.5.
    // The first two rows map a key to itself; the beta row is the one that proves a text was
    // looked up.
    static inline const std::vector<std::pair<std::string, std::string>> kSeasonTexts{
        {"시즌{0}", "시즌{0}"}, {"시즌2.5", "시즌2.5"}, {"베타", "Beta"}};

    static void SetOwnLeague(M::League league, int32_t placementGames)
    {
        QePlayerInfo::Instance().p_user()->league = league;
        QePlayerInfo::Instance().p_carnivorousTenPlay = placementGames;
    }

    // The list need not be filled when this returns, so callers wait with Bound before they read
    // it. A missing screen is reported with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    QeUIL_Ranking* Open()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Ranking);
        Step();
        QeUIL_Ranking* screen = UI().p_ranking();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Waits for the list of `season` to be bound with `rows` rows.
    bool Bound(QeUIL_Ranking* screen, size_t rows)
    {
        // The row count and the loading cover are all that is checked. After a switch between two
        // lists of 100 rows this could be true for the old one, so such tests wait for the request
        // or for a row's points instead.
        return PumpUntil([&] { return screen->p_boundList().size() == rows && !presenter->LoadingShown(); });
    }
    static std::string Text(engine::SceneObject* root, std::string_view name)
    {
        auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, name, false);
        return label != nullptr ? label->Text() : "<no label " + std::string(name) + ">";
    }
    // A hidden parent makes the object count as hidden, and so does a name that is not found. An
    // EXPECT_FALSE on this therefore does not prove that the object exists.
    static bool Shown(engine::SceneObject* root, std::string_view name)
    {
        engine::SceneObject* found = QeObjectFinder::FindChild(root, name);
        return found != nullptr && found->ActiveInHierarchy();
    }
};

TEST_F(RankingScreenTest, TheRunningSeasonShowsAHundredOfItsRowsAndTheOwnRowByEqualPoints)
{
    QeUIL_Ranking* screen = Open();
    ASSERT_TRUE(Bound(screen, 100)) << logs->Text();
    EXPECT_EQ(screen->p_curSeason(), 3);
    EXPECT_EQ(Text(screen->Owner(), "Label_Season"), "시즌3");
    EXPECT_TRUE(Shown(screen->Owner(), "Btn_Prev"));
    EXPECT_FALSE(Shown(screen->Owner(), "Btn_Next")) << "the running season is the last";
    const auto& bound = screen->p_boundList();
    EXPECT_EQ(bound[1].ranking.rank, 2);
    EXPECT_EQ(bound[2].ranking.rank, 2) << "the third row ties the second";
    EXPECT_EQ(bound[3].ranking.rank, 4);

    QeUIL_Ranking_Item* own = screen->p_myRankingItem();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return own->Owner()->ActiveInHierarchy(); }));
    ASSERT_TRUE(own->p_info());
    EXPECT_TRUE(own->p_info()->isMyRanking);
    // The server places the own row 151st; the list's 70th and 71st rows share its points.
    EXPECT_EQ(own->p_info()->ranking.rank, 70);
    EXPECT_EQ(Text(own->Owner(), "Label_Rank"), "-") << "WOLF3 places are not told in the running season";
    EXPECT_EQ(Text(own->Owner(), "Label_Point"), "RP : 3400");
    EXPECT_EQ(own->Owner()->FindDescendant("Pivot")->LocalScale().x, 0.85f);
    ASSERT_NE(screen->p_scrollView(), nullptr);
    EXPECT_EQ(screen->p_scrollView()->ElementCount(), 100);
}

TEST_F(RankingScreenTest, PrevAndNextWalkThePastSeasonsAndHideTheOwnRow)
{
    QeUIL_Ranking* screen = Open();
    ASSERT_TRUE(Bound(screen, 100)) << logs->Text();
    QeUIL_Ranking_Item* own = screen->p_myRankingItem();
    ASSERT_TRUE(PumpUntil([&] { return own->Owner()->ActiveInHierarchy(); }));

    screen->OnClick_Btn_PrevSeason();
    // The click itself changes the selected season, the label and the own row, so these are
    // checked without pumping; the rows come later with the answer.
    EXPECT_EQ(screen->p_selectedSeason(), 25);
    EXPECT_EQ(Text(screen->Owner(), "Label_Season"), "시즌2.5");
    EXPECT_FALSE(own->Owner()->ActiveSelf()) << "no own row outside the running season";
    ASSERT_TRUE(
        PumpUntil([&] { return Sent("GET", "/rankings/honor/25") == 1 && !presenter->LoadingShown(); }));
    ASSERT_EQ(screen->p_boundList().size(), 100u) << "120 honours, trimmed";
    EXPECT_TRUE(Shown(screen->Owner(), "Btn_Next"));

    screen->OnClick_Btn_PrevSeason();
    EXPECT_EQ(Text(screen->Owner(), "Label_Season"), "시즌2");
    screen->OnClick_Btn_NextSeason();
    EXPECT_EQ(screen->p_selectedSeason(), 25);
    screen->OnClick_Btn_NextSeason();
    EXPECT_EQ(screen->p_selectedSeason(), 3);
    ASSERT_TRUE(PumpUntil([&] { return own->Owner()->ActiveSelf() && !presenter->LoadingShown(); }));
}

TEST_F(RankingScreenTest, TheBetaSeasonReadsItsHundredRowsFromTheTextTableOrNothing)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // A text holds nickname and points with an underscore between them. Row n gets 3100 - n
    // points, so row 1 reads Hero1_3099; row 2 breaks the falling order with 3000, the same points
    // as row 100.
    for (int n = 1; n <= 100; ++n)
        rows.push_back({"Hall_Of_Fame/Nick_Point/" + std::to_string(n),
                        "Hero" + std::to_string(n) + "_" + std::to_string(n == 2 ? 3000 : 3100 - n)});
    // The season texts go at the end, which keeps row n at index n - 1 for the broken-row cases
    // below.
    rows.insert(rows.end(), kSeasonTexts.begin(), kSeasonTexts.end());
    LoadTextRows(rows);
    QeUIL_Ranking* screen = Open();
    ASSERT_TRUE(Bound(screen, 100)) << logs->Text();
    // Season 0 is the beta list. It is read from the loaded texts during the call, with no request
    // to wait for, so the checks follow at once.
    screen->SetSeason(0);
    EXPECT_EQ(Text(screen->Owner(), "Label_Season"), "Beta");
    EXPECT_FALSE(Shown(screen->Owner(), "Btn_Prev"));
    const auto& beta = screen->p_boundList();
    ASSERT_EQ(beta.size(), 100u);
    EXPECT_EQ(beta[0].ranking.nickname, "Hero1");
    EXPECT_EQ(beta[0].ranking.rankPoint, 3099);
    EXPECT_EQ(beta[3].ranking.rank, 4);

    // One broken row leaves the list as it was and says so.
    struct Case
    {
        const char* what;
        const char* text;
    } cases[] = {{"no points field", "Solo"}, {"points that are no number", "Solo_12a"}};
    for (const Case& c : cases)
    {
        // Index 56 is row 57, in the middle of the list: the good rows before it must not be bound
        // either. "Solo_12a" starts with digits, so a parse that stops at the first letter and
        // takes 12 would be caught here.
        rows[56].second = c.text;
        LoadTextRows(rows);
        screen->SetSeason(3);
        // Both lists have 100 rows, so the count cannot tell them apart. 3099 is what the beta
        // list's first row carries, and any other value there means that the running season's list
        // is bound.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return !presenter->LoadingShown() && screen->p_boundList().size() == 100 &&
                       screen->p_boundList()[0].ranking.rankPoint != 3099;
            }));
        logs->Clear();
        screen->SetSeason(0);
        EXPECT_TRUE(logs->Contains("[LeagueView.Top100.GetBetaRank] GetTextData is not found")) << c.what;
        EXPECT_NE(screen->p_boundList()[0].ranking.rankPoint, 3099) << c.what;
    }
}

TEST_F(RankingScreenTest, TheShippedHallOfFameHasAHundredRowsThatRead)
{
    std::vector<std::pair<std::string, std::string>> rows(kSeasonTexts.begin(), kSeasonTexts.end());
    const json table = ReadTemplate("content/common/Text/LocalizationData");
    // The search from position 0 that must also match at 0 is a starts-with test on the key. The
    // size check below then demands exactly 100 such rows in the shipped table.
    for (const json& row : table["components"][0]["rawDataList"])
        if (row["key"].get<std::string>().rfind("Hall_Of_Fame/Nick_Point/", 0) == 0)
            rows.push_back({row["key"].get<std::string>(), row["value"][1].get<std::string>()});
    EXPECT_EQ(rows.size(), kSeasonTexts.size() + 100);
    LoadTextRows(rows);
    QeUIL_Ranking* screen = Open();
    ASSERT_TRUE(Bound(screen, 100)) << logs->Text();
    logs->Clear();
    screen->SetSeason(0);
    EXPECT_FALSE(logs->Contains("GetTextData is not found")) << logs->Text();
    const auto& beta = screen->p_boundList();
    ASSERT_EQ(beta.size(), 100u);
    // Starts at the second row because each is compared with the one before it. Equal points are
    // allowed, and the message counts rows from 1.
    for (size_t i = 1; i < beta.size(); ++i)
        EXPECT_LE(beta[i].ranking.rankPoint, beta[i - 1].ranking.rankPoint) << "row " << i + 1;
}

TEST_F(RankingScreenTest, APlaceIsToldByLeagueSeasonAndThePlayersOwnLeague)
{
    QeUIL_Ranking* screen = Open();
    ASSERT_TRUE(Bound(screen, 100)) << logs->Text();
    QeUIL_Ranking_Item* row = screen->p_myRankingItem();
    ASSERT_NE(row, nullptr);
    // Binds any ranking to the own row's widget and reads both labels back as one string. The
    // season and the player's league must be set before the call, as the texts depend on them at
    // binding time.
    const auto show = [&](M::Ranking ranking, bool own)
    {
        row->SetInfo({std::move(ranking), own});
        return Text(row->Owner(), "Label_Rank") + "|" + Text(row->Owner(), "Label_Point");
    };
    // The running season hides place 57 for WOLF1 but tells it for LION5; a past season tells it
    // for WOLF1 too. Rank 0 gives "-" in both.
    struct Case
    {
        const char* what;
        int32_t season;
        int32_t rank;
        M::League league;
        std::string shown;
    } cases[] = {
        {"WOLF1 in the running season", 3, 57, M::League::WOLF1, "-|RP : 500"},
        {"LION5 in the running season", 3, 57, M::League::LION5, "57|RP : 500"},
        {"WOLF1 in a past season", 2, 57, M::League::WOLF1, "57|RP : 500"},
        {"no place in the running season", 3, 0, M::League::LION1, "-|RP : 500"},
        {"no place in a past season", 2, 0, M::League::LION1, "-|RP : 500"},
    };
    for (const Case& c : cases)
    {
        screen->SetSeason(c.season);
        EXPECT_EQ(show(Row(500, c.rank, c.league), false), c.shown) << c.what;
    }
    screen->SetSeason(3);
    // The answer binds the own row first; the cases bind it after.
    ASSERT_TRUE(PumpUntil([&] { return row->Owner()->ActiveSelf() && !presenter->LoadingShown(); }));
    // For the own row the player's league and placement games decide, not the league in the
    // ranking: place 2 in LION1 would earn a medal, yet ELEPHANT1 gets "-" with the herbivore
    // text, and 4 placement games give "-" with the placement text.
    SetOwnLeague(M::League::ELEPHANT1, 0);
    EXPECT_EQ(show(Row(500, 2, M::League::LION1), true), "-|초식 리그");
    SetOwnLeague(M::League::WOLF3, 4);
    EXPECT_EQ(show(Row(500, 2, M::League::LION1), true), "-|배치중입니다");
    EXPECT_FALSE(Shown(row->Owner(), "Sprite_Rank"));
    SetOwnLeague(M::League::WOLF3, 10);
    // The returned text is not used here, because for place 2 the medal sprite takes over from the
    // number label.
    show(Row(500, 2, M::League::LION1), true);
    EXPECT_TRUE(Shown(row->Owner(), "Sprite_Rank")) << "a medal for second place";
    EXPECT_FALSE(Shown(row->Owner(), "Label_Rank"));
    EXPECT_EQ(row->Owner()->FindDescendant("Pivot")->LocalScale().x, 0.85f) << "the own row keeps its size";
}

TEST_F(RankingScreenTest, AFailedAnswerLeavesTheListAndTheOwnRowAsTheyWere)
{
    QeUIL_Ranking* screen = Open();
    ASSERT_TRUE(Bound(screen, 100)) << logs->Text();
    const int32_t first = screen->p_boundList()[0].ranking.rankPoint;
    // The failure is ordered before the season changes, so that the request sent by SetSeason
    // already meets it.
    server->Control("POST", "game/lobby/fail",
                    {{"route", "/rankings/honor/{season}"}, {"cod", 500}, {"msg", ""}});
    screen->SetSeason(2);
    ASSERT_TRUE(
        PumpUntil([&] { return Sent("GET", "/rankings/honor/2") == 1 && !presenter->LoadingShown(); }));
    // One more step gives a late binding the chance to show before the list is compared.
    Step();
    EXPECT_EQ(screen->p_boundList()[0].ranking.rankPoint, first) << "the failed list binds nothing";
}

} // namespace
