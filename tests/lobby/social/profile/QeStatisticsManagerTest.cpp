/*
 * Checks how a shared statistics cache keeps fetched results and decides when they are old enough
 * to request again. Each test stores a result, which also stamps a request time for its type, then
 * moves a fake clock or clears the cache and asks whether the minimum gap has passed. The cache is
 * one process-wide instance, so the fixture resets it around each test.
 */
#include "lobby/social/profile/QeStatisticsManager.h"

#include "engine/platform/FakeServices.h"
#include "engine/platform/WallClock.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

class QeStatisticsManagerTest : public ::testing::Test
{
protected:
    // The fake services are a member, so they exist before this reset and outlive the one in
    // TearDown; both resets run with the fakes in place.
    void SetUp() override { QeStatisticsManager::ResetInstanceForTests(); }
    void TearDown() override { QeStatisticsManager::ResetInstanceForTests(); }
    QeStatisticsManager& stats() { return QeStatisticsManager::Instance(); }

    engine::ScopedFakeServices services{5};
};

TEST_F(QeStatisticsManagerTest, ClearCachingDropsEveryResultAndTimeAndEmptiesAHeldHistoryInPlace)
{
    stats().StoreCharacterPlayCount(CharacterPlayCount{});
    stats().StoreSeasonBattleRecord(QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
                                    std::make_shared<BattleApi::AllBattleRecordResult>());
    stats().StoreSeasonBattleRecord(QeE_STATISTICS_TYPE::PREVIOUS_SEASON_BATTLE_RECORD,
                                    std::make_shared<BattleApi::AllBattleRecordResult>());
    stats().StoreBattleHistory(std::vector<Varnholt::Model::BattleHistory>(3));
    // Shares ownership of the list, so the later emptiness check passes only if ClearCaching
    // empties this very vector instead of swapping in a new one.
    const std::shared_ptr<std::vector<Varnholt::Model::BattleHistory>> held = stats().p_battleHistoryList();
    // Proves that storing stamped a time; without it, the stale results after clearing could be
    // true from the start.
    EXPECT_FALSE(stats().IsSpanOverMinutes(QeE_STATISTICS_TYPE::BATTLE_HISTORY,
                                           QeStatisticsManager::MIN_REQUEST_MINUTES));

    stats().ClearCaching();
    EXPECT_FALSE(stats().p_characterPlayCount().has_value());
    EXPECT_EQ(stats().p_currentSeasonRecord(), nullptr);
    EXPECT_EQ(stats().p_previousSeasonRecord(), nullptr);
    EXPECT_TRUE(held->empty());
    for (QeE_STATISTICS_TYPE type : {QeE_STATISTICS_TYPE::PLAY_COUNT, QeE_STATISTICS_TYPE::BATTLE_HISTORY,
                                     QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD,
                                     QeE_STATISTICS_TYPE::PREVIOUS_SEASON_BATTLE_RECORD})
        EXPECT_TRUE(stats().IsSpanOverMinutes(type, QeStatisticsManager::MIN_REQUEST_MINUTES));
}

TEST_F(QeStatisticsManagerTest, AResultIsFreshForFiveMinutesAfterItsFetchAndNeverBeforeIt)
{
    stats().StoreCharacterPlayCount(CharacterPlayCount{});
    services.WallClock().Advance(std::chrono::minutes(4));
    EXPECT_FALSE(
        stats().IsSpanOverMinutes(QeE_STATISTICS_TYPE::PLAY_COUNT, QeStatisticsManager::MIN_REQUEST_MINUTES));
    // 4 + 2 = 6 minutes since the fetch, past the limit; neither step lands on the limit itself.
    services.WallClock().Advance(std::chrono::minutes(2));
    EXPECT_TRUE(
        stats().IsSpanOverMinutes(QeE_STATISTICS_TYPE::PLAY_COUNT, QeStatisticsManager::MIN_REQUEST_MINUTES));

    // A clock set back behind the fetch time makes the result stale at once.
    stats().SetLastRequestTime(QeE_STATISTICS_TYPE::PLAY_COUNT);
    services.WallClock().Advance(-std::chrono::seconds(1));
    EXPECT_TRUE(
        stats().IsSpanOverMinutes(QeE_STATISTICS_TYPE::PLAY_COUNT, QeStatisticsManager::MIN_REQUEST_MINUTES));
    services.WallClock().Advance(std::chrono::seconds(1));
    EXPECT_FALSE(
        stats().IsSpanOverMinutes(QeE_STATISTICS_TYPE::PLAY_COUNT, QeStatisticsManager::MIN_REQUEST_MINUTES))
        << "no gap at all is fresh";

    // Makes the entry fresh again, so only the cleared time table can explain the stale answer
    // that follows.
    stats().SetLastRequestTime(QeE_STATISTICS_TYPE::PLAY_COUNT);
    stats().ClearRequestTimeTable();
    EXPECT_TRUE(
        stats().IsSpanOverMinutes(QeE_STATISTICS_TYPE::PLAY_COUNT, QeStatisticsManager::MIN_REQUEST_MINUTES));
    // Clearing the times leaves the stored result readable, unlike ClearCaching, which drops both.
    EXPECT_TRUE(stats().p_characterPlayCount().has_value());
}

} // namespace
