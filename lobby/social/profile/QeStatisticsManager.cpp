#include "lobby/social/profile/QeStatisticsManager.h"

#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

#include <utility>

void QeStatisticsManager::ClearCaching()
{
    _characterPlayCount.reset();
    _previousSeasonRecord.reset();
    _currentSeasonRecord.reset();
    if (_battleHistoryList)
        _battleHistoryList->clear();
    _requestTimeTable.clear();
}

void QeStatisticsManager::ClearRequestTimeTable()
{
    _requestTimeTable.clear();
}

bool QeStatisticsManager::IsSpanOverMinutes(QeE_STATISTICS_TYPE type, double minutes) const
{
    const auto found = _requestTimeTable.find(type);
    if (found == _requestTimeTable.end())
        return true;
    const std::chrono::duration<double, std::ratio<60>> span =
        engine::Services::WallClock()->UtcNow() - found->second;
    return span.count() > minutes;
}

void QeStatisticsManager::SetLastRequestTime(QeE_STATISTICS_TYPE type)
{
    _requestTimeTable[type] = engine::Services::WallClock()->UtcNow();
}

void QeStatisticsManager::StoreCharacterPlayCount(const CharacterPlayCount& playCount)
{
    _characterPlayCount = playCount;
    SetLastRequestTime(QeE_STATISTICS_TYPE::PLAY_COUNT);
}

void QeStatisticsManager::StoreSeasonBattleRecord(QeE_STATISTICS_TYPE type,
                                                  std::shared_ptr<BattleApi::AllBattleRecordResult> record)
{
    if (type == QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD)
        _currentSeasonRecord = std::move(record);
    else
        _previousSeasonRecord = std::move(record);
    SetLastRequestTime(type);
}

void QeStatisticsManager::StoreBattleHistory(std::vector<Varnholt::Model::BattleHistory> histories)
{
    _battleHistoryList = std::make_shared<std::vector<Varnholt::Model::BattleHistory>>(std::move(histories));
    SetLastRequestTime(QeE_STATISTICS_TYPE::BATTLE_HISTORY);
}
