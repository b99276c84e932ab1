#pragma once

#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"
#include "model/records/BattleHistory.h"
#include "net/api/ApiResultContainer.h"
#include "net/api/BattleApi.h"
#include "net/api/UserApi.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// The held results of the player's statistics cache.
VH_ENUM(QeE_STATISTICS_TYPE, int32_t, NONE = 0, PLAY_COUNT = 1, PREVIOUS_SEASON_BATTLE_RECORD = 2,
        CURRENT_SEASON_BATTLE_RECORD = 3, BATTLE_HISTORY = 4)

// The signed-in player's statistics, held for a few minutes after each fetch so that the profile's
// tabs do not repeat requests: play counts, the previous and the current season's battle records and
// the recent battles, with the time each was fetched. The lobby empties it whenever a lobby summary
// arrives. Callers get the held objects themselves and must not change them. Main thread only.
class QeStatisticsManager : public QeSingleton<QeStatisticsManager>
{
public:
    static constexpr double MIN_REQUEST_MINUTES = 5.0;

    // Exactly one of the two is set when a callback runs. A failure that the central error handling
    // keeps never reaches it (the loading overlay then closes by itself).
    using PlayCountCallback = std::function<void(const CharacterPlayCount*, const RequestDelegateError*)>;
    using SeasonRecordCallback =
        std::function<void(std::shared_ptr<BattleApi::AllBattleRecordResult>, const RequestDelegateError*)>;
    using HistoryCallback = std::function<void(std::shared_ptr<std::vector<Varnholt::Model::BattleHistory>>,
                                               const RequestDelegateError*)>;

    // Each answers from memory while its kind is fresh, else fetches with the loading overlay shown.
    // Two requests of a kind sent before the first answer are both sent; each answer replaces the
    // held result. A failed fetch leaves the held result and its time as they were.
    void RequestCharacterPlayCount(PlayCountCallback callback);
    // type: PREVIOUS_SEASON_BATTLE_RECORD or CURRENT_SEASON_BATTLE_RECORD.
    void RequestSeasonBattleRecord(QeE_STATISTICS_TYPE type, SeasonRecordCallback callback);
    void RequestBattleHistory(HistoryCallback callback);

    // The season of the build's version (0 for an empty version), and the one before it (at least 1).
    [[nodiscard]] static int32_t GetCurrentSeason();
    [[nodiscard]] static int32_t GetPreviousSeason();
    // The season a version text names: its number before the first "."; 0 for an empty text.
    [[nodiscard]] static int32_t SeasonOfVersion(std::string_view version);

    // Drops the four results and every fetch time; the held history list is emptied in place, so a
    // caller still holding it sees it empty.
    void ClearCaching();
    // Forgets every fetch time (each kind is fetched again on its next request); the results stay.
    void ClearRequestTimeTable();
    // The kind has no fetch time, more than `minutes` have passed since it, or it lies ahead of
    // now: a device clock set back would otherwise keep a result fresh until it caught up.
    [[nodiscard]] bool IsSpanOverMinutes(QeE_STATISTICS_TYPE type, double minutes) const;
    // Records now as the kind's fetch time.
    void SetLastRequestTime(QeE_STATISTICS_TYPE type);

    [[nodiscard]] const std::optional<CharacterPlayCount>& p_characterPlayCount() const
    {
        return _characterPlayCount;
    }
    [[nodiscard]] const std::shared_ptr<BattleApi::AllBattleRecordResult>& p_previousSeasonRecord() const
    {
        return _previousSeasonRecord;
    }
    [[nodiscard]] const std::shared_ptr<BattleApi::AllBattleRecordResult>& p_currentSeasonRecord() const
    {
        return _currentSeasonRecord;
    }
    [[nodiscard]] const std::shared_ptr<std::vector<Varnholt::Model::BattleHistory>>&
    p_battleHistoryList() const
    {
        return _battleHistoryList;
    }

    // What the fetches store; each records the kind's time as a successful fetch does.
    void StoreCharacterPlayCount(const CharacterPlayCount& playCount);
    void StoreSeasonBattleRecord(QeE_STATISTICS_TYPE type,
                                 std::shared_ptr<BattleApi::AllBattleRecordResult> record);
    void StoreBattleHistory(std::vector<Varnholt::Model::BattleHistory> histories);

private:
    friend class QeSingleton<QeStatisticsManager>;
    QeStatisticsManager() = default;

    void RequestAllSeasonBattleRecord(QeE_STATISTICS_TYPE type, SeasonRecordCallback callback);
    void SwitchCallback(QeE_STATISTICS_TYPE type, const SeasonRecordCallback& callback) const;

    std::optional<CharacterPlayCount> _characterPlayCount;
    std::shared_ptr<BattleApi::AllBattleRecordResult> _previousSeasonRecord;
    std::shared_ptr<BattleApi::AllBattleRecordResult> _currentSeasonRecord;
    std::shared_ptr<std::vector<Varnholt::Model::BattleHistory>> _battleHistoryList;
    std::map<QeE_STATISTICS_TYPE, std::chrono::system_clock::time_point> _requestTimeTable;
};
