/*
 * Checks when the statistics manager answers from memory and when it goes to the server, by
 * counting the requests a scripted server received. Each test scripts an envelope for a route,
 * asks the manager, pumps until the callback has run and compares the request log with the
 * expected count. The fake wall clock ages the held answers, and the fake device's app version
 * decides the season in the record route: 12.0.3 leads to detailAll/12/41 and detailAll/11/41. The
 * manager is a singleton, so it is reset around each test; otherwise held answers would carry over
 * and change the counts.
 */
#include "engine/platform/FakeDevice.h"
#include "engine/platform/WallClock.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;

// The scripted routes spell this number out as 41, so both have to change together.
constexpr int64_t kUser = 41;

// The play count is the one value that varies, so a test can tell from it which scripted answer it
// received.
nlohmann::json SeasonRecord(int plays)
{
    // The inner braces build one row object and the braces around it the array that holds it; with
    // one level less the list would turn into an object.
    return {{"recordDetailList", {{{"chc", 1}, {"bmd", 30}, {"pcnt", plays}}}},
            {"userRadarInfoList", nlohmann::json::array()},
            {"myRadarInfoList", nlohmann::json::array()},
            {"battleRecord", {{"blp", 3300}}}};
}

class StatisticsCacheRequestsTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        // The reset runs after the base set-up here and before the base tear-down below, so the
        // manager comes and goes while the fixture is up.
        QeStatisticsManager::ResetInstanceForTests();
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUser;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{}, user);
        services.Device().SetAppVersion("12.0.3");
    }
    void TearDown() override
    {
        QeStatisticsManager::ResetInstanceForTests();
        ApiFixture::TearDown();
    }
    QeStatisticsManager& stats() { return QeStatisticsManager::Instance(); }
    // The whole url is compared, with the "/api" prefix added here, so a longer path or an added
    // query does not count.
    size_t RequestsTo(const std::string& path)
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url == "/api" + path ? 1 : 0;
        return count;
    }
    // Asks for the play counts and waits for the answer: whether it came without an error.
    bool PlayCount()
    {
        bool done = false;
        bool ok = false;
        stats().RequestCharacterPlayCount(
            [&](const CharacterPlayCount* counts, const RequestDelegateError* error)
            {
                EXPECT_NE(counts == nullptr, error == nullptr) << "exactly one of the two is set";
                ok = counts != nullptr;
                done = true;
            });
        // For an answer from memory the callback has already run inside the request call, and the
        // condition holds at once.
        EXPECT_TRUE(PumpUntil([&] { return done; }));
        return ok;
    }
};

TEST_F(StatisticsCacheRequestsTest, APlayCountIsHeldFiveMinutesAfterItsFetch)
{
    // Without a "times" entry the envelope goes on answering, which the three fetches of this test
    // need.
    Envelope("/users/playCount", {{"method", "GET"},
                                  {"cod", 200},
                                  {"rst", {{"characterPlayCount", {{"t", 20}, {"m", 12}, {"c", 1}}}}}});
    ASSERT_TRUE(PlayCount());
    EXPECT_EQ(stats().p_characterPlayCount()->totalPlayCount, 20);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));

    // Each step moves the clock on and asks again: 4 minutes after the fetch comes from memory,
    // 6 after it fetches, and 61 after that fetch fetches again.
    const struct
    {
        int advance;
        int sinceFetch;
        size_t requests;
    } cases[] = {{4, 4, 1}, {2, 6, 2}, {61, 61, 3}};
    for (const auto& step : cases)
    {
        presenter->calls.clear();
        // An answer from memory does not renew the held time. The second step comes 2 minutes
        // after the last question but 6 after the fetch; if asking renewed the time, its age would
        // be 2 and no second request would go out.
        services.WallClock().Advance(std::chrono::minutes(step.advance));
        ASSERT_TRUE(PlayCount());
        EXPECT_EQ(RequestsTo("/users/playCount"), step.requests) << step.sinceFetch << " minutes";
        // An answer from memory shows no overlay.
        EXPECT_EQ(presenter->calls.empty(), step.requests == 1) << step.sinceFetch << " minutes";
    }
}

TEST_F(StatisticsCacheRequestsTest, ForgettingTheTimesFetchesEveryKindAgainWithinFiveMinutes)
{
    Envelope("/users/playCount",
             {{"method", "GET"}, {"cod", 200}, {"rst", {{"characterPlayCount", {{"t", 1}}}}}});
    Envelope("/battle/record/detailAll/12/41", {{"method", "GET"}, {"cod", 200}, {"rst", SeasonRecord(3)}});
    Envelope("/users/41/histories",
             {{"method", "GET"}, {"cod", 200}, {"rst", {{"battleHistories", {{{"rak", 2}}}}}}});
    int answers = 0;
    // Errors are counted as well as results, so the counter tells only that each callback ran: one
    // round adds 3.
    const auto askAll = [&]
    {
        stats().RequestCharacterPlayCount([&](const CharacterPlayCount*, const RequestDelegateError*)
                                          { ++answers; });
        stats().RequestSeasonBattleRecord(QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
                                          [&](auto, const RequestDelegateError*) { ++answers; });
        stats().RequestBattleHistory([&](auto, const RequestDelegateError*) { ++answers; });
    };
    askAll();
    ASSERT_TRUE(PumpUntil([&] { return answers == 3; }));
    services.WallClock().Advance(std::chrono::minutes(1));
    askAll();
    // Nothing is pumped since the second round, so the callbacks must have run within the request
    // calls themselves.
    EXPECT_EQ(answers, 6) << "all three from memory, at once";
    // The answers are only a minute old here, so it is this call alone that makes the third round
    // fetch.
    stats().ClearRequestTimeTable();
    askAll();
    ASSERT_TRUE(PumpUntil([&] { return answers == 9; }));
    for (const char* path : {"/users/playCount", "/battle/record/detailAll/12/41", "/users/41/histories"})
        EXPECT_EQ(RequestsTo(path), 2u) << path;
}

TEST_F(StatisticsCacheRequestsTest, AFailedSeasonFetchReportsTheErrorKeepsTheHeldRecordAndIsTriedAgain)
{
    // With "times" 1 the first fetch uses the envelope up, and the refusal scripted below can
    // answer the next one.
    Envelope("/battle/record/detailAll/11/41",
             {{"method", "GET"}, {"times", 1}, {"cod", 200}, {"rst", SeasonRecord(4)}});
    std::shared_ptr<BattleApi::AllBattleRecordResult> held;
    stats().RequestSeasonBattleRecord(QeE_STATISTICS_TYPE::PREVIOUS_SEASON_BATTLE_RECORD,
                                      [&](auto record, const RequestDelegateError*) { held = record; });
    ASSERT_TRUE(PumpUntil([&] { return held != nullptr; }));
    // Without this the next question would be answered from memory and never meet the refusal.
    stats().ClearRequestTimeTable();

    Envelope("/battle/record/detailAll/11/41",
             {{"method", "GET"}, {"times", 1}, {"cod", 9300}, {"msg", "refused"}});
    bool failed = false;
    stats().RequestSeasonBattleRecord(QeE_STATISTICS_TYPE::PREVIOUS_SEASON_BATTLE_RECORD,
                                      [&](auto record, const RequestDelegateError* error)
                                      {
                                          EXPECT_EQ(record, nullptr);
                                          failed = error != nullptr;
                                      });
    ASSERT_TRUE(PumpUntil([&] { return failed; }));
    // Shared pointers are compared, so this asks for the very same object and not for one with
    // equal content.
    EXPECT_EQ(stats().p_previousSeasonRecord(), held) << "the held record stays";
    EXPECT_EQ(stats().p_currentSeasonRecord(), nullptr) << "the other season is untouched";

    Envelope("/battle/record/detailAll/11/41", {{"method", "GET"}, {"cod", 200}, {"rst", SeasonRecord(9)}});
    std::shared_ptr<BattleApi::AllBattleRecordResult> again;
    // The times are not cleared before this question: a failed fetch must not count as a fresh
    // one, or no third request would be sent.
    stats().RequestSeasonBattleRecord(QeE_STATISTICS_TYPE::PREVIOUS_SEASON_BATTLE_RECORD,
                                      [&](auto record, const RequestDelegateError*) { again = record; });
    ASSERT_TRUE(PumpUntil([&] { return again != nullptr; }));
    EXPECT_EQ(again->recordDetailList.at(0).playCount, 9);
    EXPECT_EQ(RequestsTo("/battle/record/detailAll/11/41"), 3u);
}

TEST_F(StatisticsCacheRequestsTest, TwoRequestsOfAKindBeforeTheAnswerAreBothSent)
{
    // The stall holds the first answer back, so the second question is put while the first is
    // still open.
    Envelope("/users/41/histories", {{"method", "GET"},
                                     {"cod", 200},
                                     {"stallSeconds", 0.3},
                                     {"rst", {{"battleHistories", nlohmann::json::array()}}}});
    int answers = 0;
    for (int i = 0; i < 2; ++i)
        stats().RequestBattleHistory([&](auto list, const RequestDelegateError*)
                                     { answers += list ? 1 : 0; });
    ASSERT_TRUE(PumpUntil([&] { return answers == 2; }));
    EXPECT_EQ(RequestsTo("/users/41/histories"), 2u);
}

TEST_F(StatisticsCacheRequestsTest, TheSeasonsComeFromTheVersion)
{
    // The current season is the version's first number. The previous one is one less but not below
    // 1: 12 gives 11, 7 gives 6, and 1 stays 1.
    const struct
    {
        const char* version;
        int32_t current;
        int32_t previous;
    } cases[] = {{"12.0.3", 12, 11}, {"1.0.0", 1, 1}, {"", 0, 1}, {"7.2.1", 7, 6}};
    for (const auto& c : cases)
    {
        services.Device().SetAppVersion(c.version);
        EXPECT_EQ(QeStatisticsManager::GetCurrentSeason(), c.current) << c.version;
        EXPECT_EQ(QeStatisticsManager::GetPreviousSeason(), c.previous) << c.version;
    }
}

} // namespace
