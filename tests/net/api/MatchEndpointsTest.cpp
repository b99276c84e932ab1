/*
 * Covers the battle, matching, ready-room and scenario endpoints from the outgoing path and body
 * to the callback, the loading overlay and the log. Tests that need an answer register it with
 * Answer first, send the request, and pump frames until the callback or the presenter shows that
 * it has arrived. The presenter records overlay calls and boxes in order, so the tests can state
 * exactly what the player would see. One test works on parsed records alone and needs no server.
 */
#include "ApiFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/RecordRead.h"
#include "net/api/BattleApi.h"
#include "net/api/IngameApi.h"
#include "net/api/ReadyRoomApi.h"
#include "net/api/ScenarioApi.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

class MatchEndpoints : public api_test::ApiFixture
{
protected:
    // Wraps rst in the envelope that the client unpacks: cod is the result code, 200 by default,
    // and msg its text. A test for a refusal passes another code and a null rst.
    static void Answer(const std::string& path, nlohmann::json rst, int cod = 200, const std::string& msg = "")
    {
        Envelope(path, {{"cod", cod}, {"msg", msg}, {"eac", 0}, {"rst", std::move(rst)}});
    }
    // The short keys are the wire names: rk is read back as roomKey and t as battleSeatKey. The
    // value of t is distinctive so that a log search for it cannot match by chance.
    static nlohmann::json Seat()
    {
        return {{"isChatRestricted", true},
                {"ingameServerInfo", {{"a", "ws://127.0.0.1:1/m"}, {"t", "SEAT-SECRET-77"}, {"rk", "RK1"}}}};
    }
};

TEST_F(MatchEndpoints, BuildersAddressTheirPaths)
{
    BattleOptionParam options;
    LatencyBattleResultModel latency;
    // The paths are written without the /api prefix, in the form that OnlyRequest returns.
    struct Case
    {
        const char* method;
        const char* path;
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> send;
    };
    // Play modes go out as numbers: TEAM_PRIVATE as 41, HIDDEN as 10, TUTORIAL as 60. Text
    // segments are percent-encoded, so the team key TR/9 becomes TR%2F9 and cannot add a segment.
    // An empty password is sent as 0, which keeps the join path at its full number of segments.
    // The user number 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would change its last digit.
    const std::vector<Case> cases{
        {"GET", "/pingServerList", [] { return BattleApi::GetPingServerList(); }},
        {"GET", "/battle/running/request", [] { return BattleApi::BattleRunning(); }},
        {"POST", "/battle/result", [&] { return BattleApi::BattleReward(latency); }},
        {"GET", "/battle/decisionStartGame", [] { return BattleApi::IsEnterableBetaMode(); }},
        // A user number beyond 32 bits keeps all its digits.
        {"GET", "/battle/record/all/7/9007199254740993/20",
         [] { return BattleApi::AllBattleRecord(7, 9007199254740993, 20); }},
        {"GET", "/battle/record/character/7/5000000000/30/4",
         [] { return BattleApi::CharacterBattleRecord(7, 5000000000, 30, 4); }},
        {"GET", "/battle/record/detailAll/7/5000000000", [] { return BattleApi::SeasonAllBattleRecord(7, 5000000000); }},
        {"POST", "/ingame/matching/normal", [&] { return IngameApi::RequestMatchingNormal(options); }},
        {"POST", "/ingame/matching/rank", [&] { return IngameApi::RequestMatchingRank(options); }},
        {"POST", "/ingame/matching/team", [&] { return IngameApi::RequestMatchingTeam(options); }},
        {"POST", "/ingame/matchingInfo/TR%2F9", [&] { return IngameApi::RequestJoinMatchingTeam(options, "TR/9"); }},
        {"POST", "/ingame/create/41", [&] { return IngameApi::RequestCreatePrivateRoom(options, PlayMode::TEAM_PRIVATE); }},
        {"POST", "/ingame/join/10/AB12", [&] { return IngameApi::RequestJoinPrivateRoom(options, PlayMode::HIDDEN, "AB12"); }},
        {"GET", "/gameplay/check/5000000000/60", [] { return IngameApi::RequestEnterable(5000000000, PlayMode::TUTORIAL); }},
        {"GET", "/broadcast/openRoomList", [] { return ReadyRoomApi::RequestAllReadyRoom(); }},
        {"POST", "/ingame/createOpen/41", [&] { return ReadyRoomApi::RequestCreateReadyRoom(options, PlayMode::TEAM_PRIVATE); }},
        {"POST", "/ingame/joinOpen/10/K1/0",
         [&] { return ReadyRoomApi::RequestJoinReadyRoom(options, PlayMode::HIDDEN, "K1", ""); }},
        // A "/" or "?" in the key or the password stays inside its own segment.
        {"POST", "/ingame/joinOpen/41/K%2F1/p%3Fw%2Fd",
         [&] { return ReadyRoomApi::RequestJoinReadyRoom(options, PlayMode::TEAM_PRIVATE, "K/1", "p?w/d"); }},
        {"GET", "/scenario/clearedScenario", [] { return ScenarioApi::GetTaskList(); }},
        {"GET", "/scenario/3/rewardAndClearedCount", [] { return ScenarioApi::GetTaskStatus(3); }},
        {"GET", "/scenario/3/start", [] { return ScenarioApi::ScenarioStart(3); }},
        {"GET", "/scenario/3/clear", [] { return ScenarioApi::ScenarioClear(3); }},
        {"GET", "/scenario/clearedTask", [] { return ScenarioApi::ScenarioClearedTask(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // OnlyRequest speaks of a single request, so those of earlier cases must be gone before
        // this one is sent.
        server().Reset();
        std::shared_ptr<Morwick::Http::HttpRequest> request = c.send();
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(OnlyRequest(), (std::pair<std::string, std::string>{c.method, c.path}));
    }
}

TEST_F(MatchEndpoints, BodiesUseTheShortKeys)
{
    BattleOptionParam options;
    // A single location still travels as a list: KR becomes ["KR"] under tll.
    options.SetLocation("KR").SetHost(true);
    options.SetPerkIds({3, 9});
    ASSERT_NE(IngameApi::RequestCreatePrivateRoom(options, PlayMode::HIDDEN), nullptr);
    // The returned pair is not needed here. The call comes before the body is read because at(0)
    // throws if no request has been recorded yet.
    OnlyRequest();
    const nlohmann::json body = nlohmann::json::parse(server().Requests().at(0).body);
    EXPECT_EQ(body.at("tll"), nlohmann::json::array({"KR"}));
    EXPECT_EQ(body.at("ht"), true);
    EXPECT_EQ(body.at("pl"), nlohmann::json::array({3, 9}));

    // Without this reset, at(0) below could still be the private-room request.
    server().Reset();
    LatencyBattleResultModel latency;
    latency.latencyMax = 90;
    latency.latencyCount = 4;
    ASSERT_NE(BattleApi::BattleReward(latency), nullptr);
    OnlyRequest();
    const nlohmann::json reward = nlohmann::json::parse(server().Requests().at(0).body);
    EXPECT_EQ(reward.at("lamx"), 90);
    EXPECT_EQ(reward.at("lacn"), 4);
}

TEST(MatchEndpointRecords, RadarAveragesPickTheirEntryOrAnEmptyRecord)
{
    // League 3 appears twice, with 11 and 12, to show that the first match wins. In the player's
    // own list only the last entry has both leg and chc at 0; the two before it each miss on one
    // of the keys, so 23 is the expected count.
    const auto parsed = engine::json::ReadText<BattleApi::AllBattleRecordResult>(R"({
        "userRadarInfoList":[{"leg":3,"pcnt":11},{"leg":3,"pcnt":12},{"leg":7,"pcnt":13}],
        "myRadarInfoList":[{"leg":2,"chc":0,"pcnt":21},{"leg":0,"chc":4,"pcnt":22},{"leg":0,"chc":0,"pcnt":23}],
        "recordDetailList":[{"unm":9007199254740993}]})");
    ASSERT_TRUE(parsed.HasValue()) << parsed.GetError().Message();
    const BattleApi::AllBattleRecordResult& result = parsed.Value();
    EXPECT_EQ(result.GetLeagueAverageRadarInfo(static_cast<Varnholt::Model::League>(3)).playCount, 11);
    EXPECT_EQ(result.GetLeagueAverageRadarInfo(static_cast<Varnholt::Model::League>(7)).playCount, 13);
    // No entry has league 9, so the getter returns an empty record with a play count of 0 and the
    // caller needs no null check.
    EXPECT_EQ(result.GetLeagueAverageRadarInfo(static_cast<Varnholt::Model::League>(9)).playCount, 0);
    EXPECT_EQ(result.GetMyAverageRadarInfo().playCount, 23);
    EXPECT_EQ(result.recordDetailList.at(0).userNum, 9007199254740993);

    // A list without a leg 0, chc 0 entry must not fall back to the entry it does have: the answer
    // is 0, not 21. A list that is missing altogether, as in the {} below, gives the same.
    const auto otherLeaguesOnly = engine::json::ReadText<BattleApi::AllBattleRecordResult>(
        R"({"myRadarInfoList":[{"leg":2,"chc":0,"pcnt":21}]})");
    ASSERT_TRUE(otherLeaguesOnly.HasValue());
    EXPECT_EQ(otherLeaguesOnly.Value().GetMyAverageRadarInfo().playCount, 0);
    const auto missing = engine::json::ReadText<BattleApi::AllBattleRecordResult>("{}");
    ASSERT_TRUE(missing.HasValue());
    EXPECT_EQ(missing.Value().GetMyAverageRadarInfo().playCount, 0);
}

TEST_F(MatchEndpoints, AReadyRoomCreatedLeavesTheOverlayUp)
{
    std::shared_ptr<IngameRequestResult> got;
    // The 10 in the path is HIDDEN, the mode passed to the request; the two must agree for the
    // answer to be found.
    Answer("/ingame/createOpen/10", Seat());
    ReadyRoomApi::RequestCreateReadyRoom(BattleOptionParam(), PlayMode::HIDDEN,
                                         [&](std::shared_ptr<IngameRequestResult> r) { got = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return got != nullptr; }));
    EXPECT_TRUE(got->isChatRestricted);
    EXPECT_EQ(got->ingameServerInfo.roomKey, "RK1");
    EXPECT_EQ(got->ingameServerInfo.battleSeatKey, "SEAT-SECRET-77");
    // A single call is expected: the overlay is shown and never hidden by the request itself, so
    // on success taking it down is left to whoever receives the seat.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10"}));
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(MatchEndpoints, AFailedReadyRoomJoinHidesTheOverlayAndShowsTheFailureBox)
{
    bool called = false;
    // The envelope arrives normally but carries code 4029 and a null rst, so this is a refusal by
    // the server, not a failed connection.
    Answer("/ingame/joinOpen/10/K1/secret-pw", nullptr, 4029, "the room is full");
    ReadyRoomApi::RequestJoinReadyRoom(BattleOptionParam(), PlayMode::HIDDEN, "K1", "secret-pw",
                                       [&](std::shared_ptr<IngameRequestResult>) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return !presenter->calls.empty() && presenter->calls.back() == "HideLoading"; }));
    // The wait ends as soon as HideLoading is seen. Two more frames give a late callback or a late
    // box time to appear before the checks.
    RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
    ASSERT_FALSE(presenter->boxes.empty());
    const ApiBox& box = presenter->boxes.back();
    EXPECT_EQ(box.kind, ApiBoxKind::ERROR_OK);
    EXPECT_EQ(box.title, LocalizationDB::Dynamic("실패"));
    // A refused seat reports its code as the error's message.
    EXPECT_EQ(box.message, "4029");
}

TEST_F(MatchEndpoints, SeatKeysAndPasswordsStayOutOfTheLog)
{
    // A release build writes no log lines, so the searches for secrets would pass without proving
    // anything. Turning the development build on makes them meaningful.
    engine::Logger::SetDevelopmentBuild(true);
    int answered = 0;
    // The four secrets take different ways in: one is part of a request path, the others come back
    // in answers under the keys t, battleSeatKey and pwd.
    Answer("/ingame/joinOpen/10/K1/pw-SECRET-91", Seat());
    ReadyRoomApi::RequestJoinReadyRoom(BattleOptionParam(), PlayMode::HIDDEN, "K1", "pw-SECRET-91",
                                       [&](std::shared_ptr<IngameRequestResult>) { ++answered; });
    Answer("/battle/running/request", {{"battleHost", "h"}, {"battleSeatKey", "RUN-SEAT-55"}, {"isStarted", true}});
    std::shared_ptr<BattleApi::BattleRunningResult> running;
    (void)RequestDelegate::request<BattleApi::BattleRunningResult>(
        BattleApi::BattleRunning(), false,
        [&](const std::optional<RequestDelegateError>&, std::shared_ptr<BattleApi::BattleRunningResult> r)
        { running = std::move(r); });
    Answer("/broadcast/openRoomList", {{"openRoomList", {{{"rky", "R"}, {"pwd", "LIST-PW-31"}}}}});
    std::shared_ptr<ReadyRoomApi::ReadyRoomResult> list;
    ReadyRoomApi::RequestAllReadyRoom([&](std::shared_ptr<ReadyRoomApi::ReadyRoomResult> r) { list = std::move(r); });
    // All three answers must be in before the log is searched, or a line written later would
    // escape the check.
    ASSERT_TRUE(PumpUntil([&] { return answered == 1 && running && list; }));
    // Masking concerns the log only: the callbacks still receive the real seat key and password.
    EXPECT_EQ(running->battleSeatKey, "RUN-SEAT-55");
    ASSERT_TRUE(list->openRoomList.has_value());
    ASSERT_EQ(list->openRoomList->size(), 1u);
    EXPECT_EQ((*list->openRoomList)[0].password, "LIST-PW-31");
    for (const char* secret : {"pw-SECRET-91", "SEAT-SECRET-77", "RUN-SEAT-55", "LIST-PW-31"})
        EXPECT_FALSE(logs->Contains(secret)) << secret;
    // The part of the path before the password is in the log, so the line was written and only its
    // last segment was held back.
    EXPECT_TRUE(logs->Contains("/ingame/joinOpen/10/K1/"));
}

TEST_F(MatchEndpoints, ScenarioListRunsWithoutTheOverlay)
{
    std::shared_ptr<ScenarioApi::TaskResult> got;
    Answer("/scenario/clearedScenario", {{"tasks", nlohmann::json::array()}});
    ScenarioApi::RequestGetTaskList([&](std::shared_ptr<ScenarioApi::TaskResult> r) { got = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return got != nullptr; }));
    // Not even ShowLoading is recorded, unlike the ready-room calls above.
    EXPECT_TRUE(presenter->calls.empty());
}

} // namespace
