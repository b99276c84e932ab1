/*
 * Drives the broadcast, ranking, tournament and mini league endpoints against the fixture's test
 * server, then checks the answers that rank results and summaries compute. SetUp gives the server
 * one set of canned lobby data, so the expected numbers in the endpoint tests come from there.
 * Each of those tests sends a request, pumps frames until its callback or awaited result arrives,
 * and compares the result, the request and sometimes the recorded boxes or overlay calls. The
 * plain tests at the end need no server: they build results by hand through two small helpers and
 * walk tables of edge cases.
 */
#include "ApiFixture.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "model/records/LeagueExtension.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/BroadcastApi.h"
#include "net/api/MiniLeagueApi.h"
#include "net/api/RankingApi.h"
#include "net/api/TournamentApi.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;
using Varnholt::Model::LeagueBorder;
using Varnholt::Model::LeagueBorderLookups;
using Varnholt::Model::TournamentEntry;

// This is 2^32 + 5, so a user number cut down to 32 bits anywhere on the way would turn into 5 and
// the path check for the created room would fail.
constexpr int64_t kUserNum = 4294967301;

// Stands in for the account's screens and keeps a line of text for each box in the order shown, so
// a test can compare both the wording and the sequence. The lobby hooks do nothing.
class RecordingScreens final : public IAccountScreens
{
public:
    std::vector<std::string> boxes;
    // The close callback is dropped, so nothing that a caller chains behind a box runs in these
    // tests.
    void ShowGameTextBox(const std::string& key, std::function<void()>) override
    {
        boxes.push_back("game " + key);
    }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()>) override
    {
        // The text reads type, space, title, bar, message. With an empty title the space and the
        // bar meet, which is why an expected entry starts with "ERROR_OK |".
        boxes.push_back(std::string(engine::Enum<QeE_MESSAGE_BOX_TYPE>::Name(type)) + " " + title + "|" +
                        message);
    }
    bool IsLobbyScreenShown() const override { return false; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override {}
};

// Builds one ranking row from its rank alone, so a row shows which place it came from: rank 21
// gives user 1021, nickname "P21" and score 210.
nlohmann::json RankRow(int rank)
{
    return {
        {"un", 1000 + rank}, {"nn", "P" + std::to_string(rank)}, {"lg", 2}, {"rk", rank}, {"sc", 10 * rank}};
}

class CompetitionEndpointsTest : public ApiFixture
{
protected:
    // The base set-up comes first because the rest relies on the server it provides. The screens
    // and the signed-in user are in place before the test body sends anything.
    void SetUp() override
    {
        ApiFixture::SetUp();
        AccountSeams::InstallScreens(screens);
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);

        nlohmann::json rows = nlohmann::json::array();
        // Ranks run from 1 to 35, which makes three full pages of ten and a short fourth of five.
        for (int rank = 1; rank <= 35; ++rank)
            rows.push_back(RankRow(rank));
        // The rows are filed under "2", the number WOLF has in the rank paths. The other values
        // are picked up again by the tests below, for example rank 3 of 4 participants, ticket
        // type 1 with 3 tickets, and the purchase answer filed under a product id that contains a
        // slash.
        server().Control(
            "POST", "game/lobby",
            {{"prefix", "/api"},
             {"myRanking", {{"rank", 4}, {"rankPoint", 1200}, {"nickname", "Mira"}, {"league", 7}}},
             {"rankings", {{{"rank", 1}, {"rankPoint", 3000}, {"nickname", "Top"}}}},
             {"miniLeague",
              {{"u", {{"tier", 2}, {"groupId", 0}}}, {"m", {{"nickname", "Mira"}, {"rank", 3}}}}},
             {"reward", {{"c", "1-Gold"}, {"a", 50}}},
             {"broadcastInfo", {{"userNum", kUserNum}, {"grade", 2}}},
             {"tournament",
              {{"summary",
                {{"tournament", {{"md", 1}, {"sd", 1700000000000}}},
                 {"rank", 3},
                 {"totalParticipant", 4},
                 {"userEntryList", {{{"stg", 1}, {"rk", 2}, {"lb", 2}}}},
                 {"typeTicketMap", {{"1", 3}}}}},
               {"enter",
                {{"isChatRestricted", true},
                 {"ingameServerInfo", {{"a", "ws://m:1"}, {"t", "seat"}, {"rk", "R1"}}}}},
               {"entry", {{"stg", 2}, {"rk", 0}, {"lb", 3}}},
               {"rankEntries", {{"2", rows}}},
               {"purchases", {{"a/b", {{"titleCode", 77}}}}}}}});
    }
    // The base is torn down before the seams are reset, so the recording screens stay installed
    // while the fixture shuts down.
    void TearDown() override
    {
        ApiFixture::TearDown();
        AccountSeams::Reset();
    }

    // Gives the newest request as "METHOD url". Before any request it returns an empty string, so
    // a comparison fails with a readable message instead of calling back() on an empty vector.
    std::string LastRequest()
    {
        const auto requests = server().Requests();
        return requests.empty() ? std::string() : requests.back().method + " " + requests.back().url;
    }

    // Created with the fixture object, so it already exists when SetUp installs it, and shared, so
    // the test can still read the boxes after handing it over.
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
};

// The steps build on each other: the room created first is the one listed, then removed, and the
// second removal is refused because nothing is left. Reordering them changes which answers the
// server gives.
TEST_F(CompetitionEndpointsTest, ALiveRoomIsRegisteredListedAndRemovedAndTheTwoRefusalsShowTheirBoxes)
{
    Varnholt::Model::BroadcastRoom room;
    room.userNum = kUserNum;
    room.nickname = "Mira";
    room.title = "Night run";
    room.webAddress = "https://stream.test/mira";
    room.concept_ = "chill";
    room.isBanner = true;

    std::shared_ptr<BroadcastApi::BroadcastResult> created;
    BroadcastApi::RequestCreateLiveRoom(room, [&](auto result) { created = std::move(result); });
    // The pointer stays null until the callback runs, so it serves as the signal that the answer
    // has arrived.
    ASSERT_TRUE(PumpUntil([&] { return created != nullptr; }));
    ASSERT_TRUE(created->broadcastRoom.has_value());
    EXPECT_EQ(created->broadcastRoom->concept_, "chill");
    {
        const auto requests = server().Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method + " " + requests[0].url,
                  "POST /api/broadcast/addRoomInfo/" + std::to_string(kUserNum));
        // The full key list is compared, so a field added to or lost from the request body fails
        // here even when the server would accept it.
        const auto body = nlohmann::json::parse(requests[0].body);
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<std::string>{"conc", "eddtm", "isBanner", "lanc", "leg", "lrp", "nnm",
                                                  "pft", "stdtm", "ttl", "unm", "wbad"}));
        EXPECT_EQ(body.at("wbad"), "https://stream.test/mira");
    }

    // Both requests are under way together and the wait needs both answers, so the test does not
    // depend on which comes back first.
    std::shared_ptr<BroadcastApi::BroadcastResult> all, mine;
    BroadcastApi::RequestAllLiveRoom([&](auto result) { all = std::move(result); });
    BroadcastApi::RequestStreamerLiveRoom([&](auto result) { mine = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return all != nullptr && mine != nullptr; }));
    ASSERT_TRUE(all->broadcastRoomList.has_value());
    ASSERT_EQ(all->broadcastRoomList->size(), 1u);
    EXPECT_EQ((*all->broadcastRoomList)[0].title, "Night run");
    // The streamer's own answer carries the room and the broadcast info together. Grade 2 is the
    // value given to the server in SetUp.
    ASSERT_TRUE(mine->broadcastRoom && mine->broadcastInfo);
    EXPECT_EQ(mine->broadcastInfo->grade, 2);

    bool removed = false;
    BroadcastApi::RequestDestroyLiveRoom([&](auto) { removed = true; });
    ASSERT_TRUE(PumpUntil([&] { return removed; }));
    // None of the accepted requests may show a box. This also sets the starting count of zero for
    // the two waits below.
    EXPECT_TRUE(screens->boxes.empty());

    // 9350: the room is gone already. 9351: an address the server refuses.
    bool calledBack = false;
    // Clears the overlay calls of the accepted requests, so the list compared below holds just
    // those of the two refusals.
    presenter->calls.clear();
    BroadcastApi::RequestDestroyLiveRoom([&](auto) { calledBack = true; });
    // A refused request does not run its callback, so the wait watches the box count instead.
    ASSERT_TRUE(PumpUntil([&] { return screens->boxes.size() == 1; }));
    room.webAddress = "ftp://stream.test";
    BroadcastApi::RequestCreateLiveRoom(room, [&](auto) { calledBack = true; });
    ASSERT_TRUE(PumpUntil([&] { return screens->boxes.size() == 2; }));
    // The missing room shows an ERROR_OK box with a finished sentence, while the refused address
    // shows an OK box whose message is a text key. Both have an empty title.
    EXPECT_EQ(screens->boxes, (std::vector<std::string>{"ERROR_OK |방이 존재하지 않습니다.",
                                                        "OK |VHBC_VHLive_BCSetting_Popup_Rejected_URL2"}));
    // One flag covers both refusals: neither the destroy nor the create callback may run.
    EXPECT_FALSE(calledBack);
    // The overlay is hidden before each box.
    EXPECT_EQ(presenter->calls,
              (std::vector<std::string>{"ShowLoading 10", "HideLoading", "ShowLoading 10", "HideLoading"}));

    // Any other refusal shows nothing of its own.
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/addRoomInfo/{n}"}, {"cod", 9300}});
    // The accepted address is put back, so the 9300 set on the route is the one reason left for a
    // refusal.
    room.webAddress = "https://stream.test/mira";
    BroadcastApi::RequestCreateLiveRoom(room, [&](auto) { calledBack = true; });
    // Four overlay calls are already recorded and this request adds a show and a hide, making six.
    // With no box and no callback, that count is the sign that the request has ended.
    ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 6; }));
    EXPECT_EQ(screens->boxes.size(), 2u);
    EXPECT_FALSE(calledBack);
}

// Unlike the live room requests, this one runs its callback on failure too, with a null result, so
// a caller has to check the pointer before using it.
TEST_F(CompetitionEndpointsTest, TopRankingsCallBackOnceWithOrWithoutAResult)
{
    std::vector<std::shared_ptr<RankingApi::RankingResult>> answers;
    RankingApi::RequestTopRankings([&](auto result) { answers.push_back(std::move(result)); });
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 1; }));
    ASSERT_NE(answers[0], nullptr);
    ASSERT_TRUE(answers[0]->myRanking.has_value());
    EXPECT_EQ(answers[0]->myRanking->rank, 4);
    EXPECT_EQ(answers[0]->myRanking->league, Varnholt::Model::League(7));
    ASSERT_EQ(answers[0]->rankings.size(), 1u);
    EXPECT_EQ(answers[0]->rankings[0].nickname, "Top");

    // The two failures differ in kind: a refusal code inside the answer, and a plain HTTP status
    // of 500. Both have to end in the same single null.
    for (const nlohmann::json& failure : {nlohmann::json{{"route", "/rankings/top"}, {"cod", 9300}},
                                          nlohmann::json{{"route", "/rankings/top"}, {"status", 500}}})
    {
        SCOPED_TRACE(failure.dump());
        answers.clear();
        server().Control("POST", "game/lobby/fail", failure);
        RankingApi::RequestTopRankings([&](auto result) { answers.push_back(std::move(result)); });
        ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
        // The wait stops at the first callback. Five more frames give a second one the chance to
        // show up before the count is checked.
        RunFrames(5);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], nullptr);
    }
}

// Page numbers start at 1 while the server takes an offset. Page 3 with 10 rows gives offset 20,
// so the answer holds ranks 21 to 30.
TEST_F(CompetitionEndpointsTest, RankPagesAskOffsetAndLimitAndGetThoseRows)
{
    const int32_t page = 3, rows = 10;
    const auto answer = Await<TournamentApi::TournamentRankAllResult>(TournamentApi::getTournamentRankAll(
        LeagueBorder::WOLF, TournamentApi::RankPageOffset(page, rows), rows));
    // The segments after "rank" are the league, the offset and the limit, in that order.
    EXPECT_EQ(LastRequest(), "GET /api/tournament/rank/2/20/10");
    ASSERT_TRUE(answer && answer->rankEntryList);
    ASSERT_EQ(answer->rankEntryList->size(), 10u);
    // Checking the first and last row pins both ends of the page: an offset wrong by one would
    // show 20 or 22 in front.
    EXPECT_EQ(answer->rankEntryList->front().ranking, 21);
    EXPECT_EQ(answer->rankEntryList->back().nickname, "P30");

    // The last, short page of the accumulated ranking (none kept for it: an empty page).
    const auto accrued =
        Await<TournamentApi::TournamentRankAllResult>(TournamentApi::getTournamentAccrueRankAll(
            LeagueBorder::WOLF, TournamentApi::RankPageOffset(4, rows), rows));
    // Page 4 gives offset 30. The ranking rows from SetUp do not appear under the accrued path,
    // and the list is present but empty rather than missing.
    EXPECT_EQ(LastRequest(), "GET /api/tournament/rank/accrue/2/30/10");
    ASSERT_TRUE(accrued && accrued->rankEntryList);
    EXPECT_TRUE(accrued->rankEntryList->empty());
}

// Follows a tournament visit through its calls: the summary, entering, the check of the entry and
// a purchase. The values come from SetUp, so this covers how keys and numbers are read and
// written.
TEST_F(CompetitionEndpointsTest, SummaryEntryAndShopPurchaseTravelAsTheServerWritesThem)
{
    const auto summary = Await<TournamentApi::TournamentSummary>(TournamentApi::getTournamentSummery());
    ASSERT_TRUE(summary && summary->tournament);
    EXPECT_EQ(summary->tournament->mode, Varnholt::Model::TournamentMode::BETA1);
    // Rank 3 of 4 participants is 3 / 4 * 100 = 75, so a smaller percentage means a better place.
    EXPECT_FLOAT_EQ(summary->GetRankPercent(), 75.0f);
    EXPECT_TRUE(summary->IsParticipated());
    // The single entry is of stage 1 with rank 2, so asking for stage 1 succeeds and asking for
    // stage 2 does not.
    EXPECT_TRUE(summary->IsParticipated(1));
    EXPECT_FALSE(summary->IsParticipated(2));
    ASSERT_TRUE(summary->typeTicketMap);
    // JSON object keys are strings, so the "1" sent by the server has to become the integer key 1.
    EXPECT_EQ(summary->typeTicketMap->at(1), 3);

    Varnholt::Model::TournamentEnter enter;
    enter.tournamentType = 1;
    enter.leagueBorder = LeagueBorder::LION;
    enter.stage = 2;
    const auto seat = Await<IngameRequestResult>(TournamentApi::enterTournament(enter));
    ASSERT_TRUE(seat);
    EXPECT_TRUE(seat->isChatRestricted);
    EXPECT_EQ(seat->ingameServerInfo.address, "ws://m:1");
    EXPECT_EQ(seat->ingameServerInfo.battleSeatKey, "seat");
    EXPECT_EQ(seat->ingameServerInfo.roomKey, "R1");
    // Reads back the body as the server received it. The at() calls throw when a key is missing,
    // which also fails the test.
    const nlohmann::json sent = server().Control("GET", "game/lobby").at("enterBodies").at(0);
    EXPECT_EQ(sent.at("t"), 1);
    // LION travels as its number, 3, not as a name.
    EXPECT_EQ(sent.at("lb"), 3);
    EXPECT_EQ(sent.at("s"), 2);
    // The test sets nothing for this key, yet it has to be sent as an object and not as null.
    EXPECT_TRUE(sent.at("bp").is_object());

    std::shared_ptr<TournamentEntry> entry;
    TournamentApi::RequestCheckEnterTournament(enter, [&](auto result) { entry = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return entry != nullptr; }));
    // The check reuses the same enter data but goes to its own path. The answer is the entry with
    // stage 2 and league 3 from SetUp.
    EXPECT_EQ(LastRequest(), "POST /api/tournament/lastUpdate");
    EXPECT_EQ(entry->stage, 2);
    EXPECT_EQ(entry->leagueBorder, LeagueBorder::LION);

    // A product id is one path segment.
    const auto bought = Await<ProductApi::TournamentPurchaseResult>(TournamentApi::purchase("a/b"));
    // The slash in "a/b" has to be escaped as %2F. Left as it is, it would split the id into two
    // segments and the path would no longer match.
    EXPECT_EQ(LastRequest(), "GET /api/tournament/shop/purchase/a%2Fb");
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->titleCode, 77);
}

TEST_F(CompetitionEndpointsTest, TheMiniLeagueAnswersCarryTheLeagueAndTheReward)
{
    std::shared_ptr<MiniLeagueApi::GetCurrentLeagueResult> current;
    std::shared_ptr<MiniLeagueApi::JoinResult> joined;
    std::shared_ptr<MiniLeagueApi::TakeRewardResult> reward;
    MiniLeagueApi::RequestCurrentLeague([&](auto result) { current = std::move(result); });
    MiniLeagueApi::RequestJoinGroup([&](auto result) { joined = std::move(result); });
    MiniLeagueApi::RequestTakeReward([&](auto result) { reward = std::move(result); });
    // Three requests run side by side, and the wait ends once each has filled its own pointer.
    ASSERT_TRUE(PumpUntil([&] { return current && joined && reward; }));
    ASSERT_TRUE(current->miniLeague);
    // A group id of 0 is a group.
    EXPECT_TRUE(current->miniLeague->IsInGroup());
    EXPECT_EQ(current->miniLeague->myEntry.rank, 3);
    ASSERT_TRUE(joined->miniLeague);
    ASSERT_TRUE(reward->reward);
    // The amount is the 50 given as "a" in the reward of SetUp.
    EXPECT_EQ(reward->reward->amount, 50);
}

// ---- The rank result's answers ----

TournamentApi::TournamentRankResult RankResult(int32_t ranking, LeagueBorder own,
                                               std::optional<std::vector<TournamentEntry>> entries,
                                               std::optional<std::map<LeagueBorder, int32_t>> counts)
{
    // Wraps the values in a result whose rank entry is present. A nullopt for the entries or
    // counts stays a missing field, which the tests keep apart from an empty one.
    TournamentApi::TournamentRankResult result;
    TournamentApi::TournamentRankEntry mine;
    mine.ranking = ranking;
    mine.leagueBorder = own;
    mine.tournamentEntryList = std::move(entries);
    result.rankEntry = mine;
    result.rankEntryCount = std::move(counts);
    return result;
}

// The league defaults to WOLF, so tests that care only about stage and rank can leave it out.
TournamentEntry Entry(int64_t stage, int32_t ranking, LeagueBorder league = LeagueBorder::WOLF)
{
    TournamentEntry entry;
    entry.stage = stage;
    entry.ranking = ranking;
    entry.leagueBorder = league;
    return entry;
}

// The page count is rounded up and never falls below 1: 10 places fill one page of ten, 11 need a
// second, and a count of 0 or no count at all still gives page 1.
TEST(TournamentRankAnswers, LastPagesForTheLeaguesCount)
{
    struct Case
    {
        std::optional<std::map<LeagueBorder, int32_t>> counts;
        int32_t expected;
    };
    const Case cases[] = {
        {std::map<LeagueBorder, int32_t>{{LeagueBorder::WOLF, 0}}, 1},
        {std::map<LeagueBorder, int32_t>{{LeagueBorder::WOLF, 1}}, 1},
        {std::map<LeagueBorder, int32_t>{{LeagueBorder::WOLF, 10}}, 1},
        {std::map<LeagueBorder, int32_t>{{LeagueBorder::WOLF, 11}}, 2},
        {std::map<LeagueBorder, int32_t>{{LeagueBorder::LION, 50}}, 1}, // no count for the league
        {std::nullopt, 1},
    };
    // The ranking and own league passed here are fillers, since the page depends on the league and
    // page size given in the call.
    for (const Case& c : cases)
        EXPECT_EQ(RankResult(1, LeagueBorder::WOLF, std::nullopt, c.counts)
                      .GetRankingLastPage(LeagueBorder::WOLF, 10),
                  c.expected);
}

// The two percentages divide the same ranking by different counts. The real-time one takes the
// league of the entries, the accumulated one the player's own league.
TEST(TournamentRankAnswers, PercentagesOfTheParticipatedAndTheOwnLeague)
{
    // In the first case the rank is 3: against WOLF's 4 that is 75, against BEAR's 12 it is 25.
    const std::vector<TournamentEntry> inWolf{Entry(1, 3)};
    const std::map<LeagueBorder, int32_t> counts{{LeagueBorder::WOLF, 4}, {LeagueBorder::BEAR, 12}};
    struct Case
    {
        const char* name;
        TournamentApi::TournamentRankResult result;
        float realTime, accumulate;
    };
    // Whatever cannot be placed comes out as 100: a rank of 0, a rank of 5 among 4, or a league
    // without a count.
    const Case cases[] = {
        {"3 of 4, own league 12", RankResult(3, LeagueBorder::BEAR, inWolf, counts), 75.0f, 25.0f},
        {"no ranking", RankResult(0, LeagueBorder::BEAR, inWolf, counts), 100.0f, 100.0f},
        {"above the count", RankResult(5, LeagueBorder::WOLF, inWolf, counts), 100.0f, 100.0f},
        // Not participated: the real-time page counts in DRAGON, which has no count.
        {"no entries", RankResult(3, LeagueBorder::BEAR, std::nullopt, counts), 100.0f, 25.0f},
        {"no counts", RankResult(3, LeagueBorder::BEAR, inWolf, std::nullopt), 100.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure message, as the checks in the loop share the same two lines.
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.result.GetRankPercentForRealTime(), c.realTime);
        EXPECT_FLOAT_EQ(c.result.GetRankPercentForAccumulate(), c.accumulate);
    }
}

TEST(TournamentRankAnswers, ParticipationLeagueAndData)
{
    // An entry list that is present but empty counts as no participation. The league then falls
    // back to DRAGON, not to the BEAR of the rank entry, and its name is empty.
    const auto none = RankResult(1, LeagueBorder::BEAR, std::vector<TournamentEntry>{}, std::nullopt);
    EXPECT_FALSE(none.IsParticipated());
    EXPECT_EQ(none.GetParticipatedLeague(), LeagueBorder::DRAGON);
    EXPECT_EQ(none.GetParticipatedLeagueName(), "");
    EXPECT_FALSE(none.IsExistData());

    const auto some =
        RankResult(1, LeagueBorder::BEAR, std::vector<TournamentEntry>{Entry(1, 2, LeagueBorder::FOX)},
                   std::map<LeagueBorder, int32_t>{{LeagueBorder::FOX, 0}, {LeagueBorder::WOLF, 2}});
    EXPECT_TRUE(some.IsParticipated());
    // The league comes from the entry, FOX, although the player's own league is BEAR.
    EXPECT_EQ(some.GetParticipatedLeague(), LeagueBorder::FOX);
    EXPECT_EQ(some.GetParticipatedLeagueName(),
              LeagueBorderLookups::GetName(LeagueBorder::FOX));
    // WOLF's count of 2 is enough for data to exist even though FOX, the participated league, has
    // 0. With FOX's 0 alone there is none.
    EXPECT_TRUE(some.IsExistData());
    EXPECT_FALSE(RankResult(1, LeagueBorder::BEAR, std::nullopt,
                            std::map<LeagueBorder, int32_t>{{LeagueBorder::FOX, 0}})
                     .IsExistData());
}

// With one entry, stage and rank decide: by default it has to be stage 1 with a rank other than 0.
// With two entries the player counts as participating whatever their stages and ranks, as the last
// case shows with two ranks of 0.
TEST(TournamentSummaryAnswers, ParticipationAndPercent)
{
    struct Case
    {
        const char* name;
        std::optional<std::vector<TournamentEntry>> entries;
        bool participated;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", std::vector<TournamentEntry>{}, false},
        {"one of stage 1 ranked 0", std::vector<TournamentEntry>{Entry(1, 0)}, false},
        {"one of stage 1 ranked 2", std::vector<TournamentEntry>{Entry(1, 2)}, true},
        {"one of stage 2 ranked 2", std::vector<TournamentEntry>{Entry(2, 2)}, false},
        {"two of any stage", std::vector<TournamentEntry>{Entry(3, 0), Entry(4, 0)}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TournamentApi::TournamentSummary summary;
        // Only the entry list is set, so participation has to follow from it without a rank or a
        // participant total.
        summary.userEntryList = c.entries;
        EXPECT_EQ(summary.IsParticipated(), c.participated);
    }
    TournamentApi::TournamentSummary summary;
    // A summary with no rank or total filled in gives 100 rather than dividing by zero.
    EXPECT_FLOAT_EQ(summary.GetRankPercent(), 100.0f);
    summary.rank = 1;
    summary.totalParticipant = 3;
    // The expected value is worked out in double and narrowed at the end, about 33.33.
    // EXPECT_FLOAT_EQ allows the small rounding difference this may leave.
    EXPECT_FLOAT_EQ(summary.GetRankPercent(), static_cast<float>(1.0 / 3.0 * 100.0));
}

} // namespace
