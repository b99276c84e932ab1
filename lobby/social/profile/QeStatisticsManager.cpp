/*
 * Answers requests for play counts, season battle records and battle history from memory while
 * they are at most five minutes old, and by a fetch otherwise. A successful fetch stores its
 * result in the singleton, runs the caller's callback and then records the time in
 * _requestTimeTable, which IsSpanOverMinutes reads on the next request. Emptying that table is
 * enough to make every kind fetch again. The season requests take their season number from the app
 * version.
 */
#include "lobby/social/profile/QeStatisticsManager.h"

#include "core/QeLogger.h"
#include "core/VhConstants.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"

#include <algorithm>
#include <string>
#include <utility>

void QeStatisticsManager::ClearCaching()
{
    // Ends the object whose address RequestCharacterPlayCount gave to its callers, so such a
    // pointer must not be used after this call. The season records are shared, and a caller's own
    // copy keeps them alive.
    _characterPlayCount.reset();
    _previousSeasonRecord.reset();
    _currentSeasonRecord.reset();
    if (_battleHistoryList)
        _battleHistoryList->clear();
    // The emptied history list is still a non-null pointer and would pass the first test in
    // RequestBattleHistory; it is the missing time that makes the next request fetch.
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
    // The span counts minutes in a double, so parts of a minute are kept. With a limit of 5, a
    // result aged 4 min 30 s gives 4.5 and is fresh, exactly 5 min gives 5.0 and is still fresh,
    // and 5 min 3 s gives 5.05 and is over.
    const std::chrono::duration<double, std::ratio<60>> span =
        engine::Services::WallClock()->UtcNow() - found->second;
    return span.count() < 0.0 || span.count() > minutes;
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
    // Any type other than CURRENT_SEASON_BATTLE_RECORD lands in the previous season's slot, while
    // the time is kept under the type as given.
    if (type == QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD)
        _currentSeasonRecord = std::move(record);
    else
        _previousSeasonRecord = std::move(record);
    SetLastRequestTime(type);
}

void QeStatisticsManager::StoreBattleHistory(std::vector<Varnholt::Model::BattleHistory> histories)
{
    // A new list replaces the pointer, so a caller still holding the earlier list keeps its
    // contents, unlike in ClearCaching.
    _battleHistoryList = std::make_shared<std::vector<Varnholt::Model::BattleHistory>>(std::move(histories));
    SetLastRequestTime(QeE_STATISTICS_TYPE::BATTLE_HISTORY);
}

// ---- The cache-first requests ----

namespace
{

void LogFailure(const char* operation, const RequestDelegateError& error)
{
    QeLogger::LogError(std::string("[QeStatisticsManager.") + operation + "] " + error.message);
}

// Gives 0 when no user is held; the season and history requests are then built with 0 as the user
// number.
int64_t SignedInUserNum()
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    return user ? user->userNum : 0;
}

// A request that could not even be made fails as a fetch does, so the caller hears of it.
RequestDelegateError NotSent()
{
    return RequestDelegateError::CreateByException("the request could not be made");
}

} // namespace

void QeStatisticsManager::RequestCharacterPlayCount(PlayCountCallback callback)
{
    // Both tests are needed: ClearRequestTimeTable leaves a value without a time, and
    // SetLastRequestTime can record a time without a value.
    if (_characterPlayCount && !IsSpanOverMinutes(QeE_STATISTICS_TYPE::PLAY_COUNT, MIN_REQUEST_MINUTES))
    {
        // From memory the callback runs before this method returns, so the caller must have its
        // own state ready before it asks.
        if (callback)
            callback(&*_characterPlayCount, nullptr);
        return;
    }
    std::shared_ptr<Morwick::Http::HttpRequest> request = UserApi::characterPlayCount();
    if (!request)
    {
        // The callback gets the address of this local, so it must copy the error if it needs it
        // after returning.
        const RequestDelegateError error = NotSent();
        LogFailure("RequestCharacterPlayCount", error);
        if (callback)
            callback(nullptr, &error);
        return;
    }
    // Shown only once a request exists, so the early return above leaves no overlay behind. The
    // answer handler hides it before it looks at the outcome, on success and failure alike.
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<UserApi::CharacterPlayCountResult>(
        std::move(request),
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<UserApi::CharacterPlayCountResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            QeStatisticsManager& self = Instance();
            if (error || !result)
            {
                // An answer with neither an error nor a result counts as a failure and gets its
                // own message, so the callback is not called with two nulls.
                const RequestDelegateError failure =
                    error ? *error : RequestDelegateError::CreateByException("no result");
                LogFailure("RequestCharacterPlayCount", failure);
                if (callback)
                    callback(nullptr, &failure);
                return;
            }
            self._characterPlayCount = result->characterPlayCount;
            // The held copy, not the answer's: the caller keeps the cache's object.
            if (callback)
                callback(&*self._characterPlayCount, nullptr);
            // Recorded after the callback, so while the callback runs the kind still carries its
            // earlier time, or none.
            self.SetLastRequestTime(QeE_STATISTICS_TYPE::PLAY_COUNT);
        });
}

// The two seasons have separate times, so a fresh current season does not hold back a fetch of the
// previous one.
void QeStatisticsManager::RequestSeasonBattleRecord(QeE_STATISTICS_TYPE type, SeasonRecordCallback callback)
{
    if (!IsSpanOverMinutes(type, MIN_REQUEST_MINUTES))
    {
        SwitchCallback(type, callback);
        return;
    }
    RequestAllSeasonBattleRecord(type, std::move(callback));
}

// Hands over the shared pointer, so the caller's copy keeps the record alive when a later fetch or
// ClearCaching drops the cache's own.
void QeStatisticsManager::SwitchCallback(QeE_STATISTICS_TYPE type, const SeasonRecordCallback& callback) const
{
    if (!callback)
        return;
    callback(type == QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD ? _currentSeasonRecord
                                                                       : _previousSeasonRecord,
             nullptr);
}

void QeStatisticsManager::RequestAllSeasonBattleRecord(QeE_STATISTICS_TYPE type,
                                                       SeasonRecordCallback callback)
{
    const int32_t season =
        type == QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD ? GetCurrentSeason() : GetPreviousSeason();
    std::shared_ptr<Morwick::Http::HttpRequest> request =
        BattleApi::SeasonAllBattleRecord(season, SignedInUserNum());
    if (!request)
    {
        const RequestDelegateError error = NotSent();
        LogFailure("RequestSeasonBattleRecord", error);
        if (callback)
            callback(nullptr, &error);
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<BattleApi::AllBattleRecordResult>(
        std::move(request),
        [type, callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                               std::shared_ptr<BattleApi::AllBattleRecordResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            QeStatisticsManager& self = Instance();
            if (error || !result)
            {
                const RequestDelegateError failure =
                    error ? *error : RequestDelegateError::CreateByException("no result");
                LogFailure("RequestSeasonBattleRecord", failure);
                if (callback)
                    callback(nullptr, &failure);
                return;
            }
            // The captured type picks the slot, so the answers for the two seasons may arrive in
            // either order.
            if (type == QeE_STATISTICS_TYPE::CURRENT_SEASON_BATTLE_RECORD)
                self._currentSeasonRecord = result;
            else
                self._previousSeasonRecord = result;
            if (callback)
                callback(result, nullptr);
            self.SetLastRequestTime(type);
        });
}

void QeStatisticsManager::RequestBattleHistory(HistoryCallback callback)
{
    if (_battleHistoryList && !IsSpanOverMinutes(QeE_STATISTICS_TYPE::BATTLE_HISTORY, MIN_REQUEST_MINUTES))
    {
        if (callback)
            callback(_battleHistoryList, nullptr);
        return;
    }
    std::shared_ptr<Morwick::Http::HttpRequest> request = UserApi::histories(SignedInUserNum());
    if (!request)
    {
        const RequestDelegateError error = NotSent();
        LogFailure("RequestBattleHistory", error);
        if (callback)
            callback(nullptr, &error);
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<UserApi::HistoriesResult>(
        std::move(request),
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<UserApi::HistoriesResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            QeStatisticsManager& self = Instance();
            if (error || !result)
            {
                const RequestDelegateError failure =
                    error ? *error : RequestDelegateError::CreateByException("no result");
                LogFailure("RequestBattleHistory", failure);
                if (callback)
                    callback(nullptr, &failure);
                return;
            }
            // The battles are moved out of the answer, so result->battleHistories must not be read
            // after this. Callers share the new list with the cache.
            self._battleHistoryList = std::make_shared<std::vector<Varnholt::Model::BattleHistory>>(
                std::move(result->battleHistories));
            if (callback)
                callback(self._battleHistoryList, nullptr);
            self.SetLastRequestTime(QeE_STATISTICS_TYPE::BATTLE_HISTORY);
        });
}

// ---- Seasons ----

int32_t QeStatisticsManager::SeasonOfVersion(std::string_view version)
{
    // An empty text is settled here and does not reach SeasonOf.
    if (version.empty())
        return 0;
    return VhConstants::SeasonOf(version);
}

int32_t QeStatisticsManager::GetCurrentSeason()
{
    return SeasonOfVersion(VhConstants::appVersion());
}

int32_t QeStatisticsManager::GetPreviousSeason()
{
    // The floor keeps the request on a real season number: season 7 gives 6, season 1 gives max(1,
    // 0) = 1, and an empty version, season 0, also gives 1. In the last two cases the result is
    // not below the current season.
    return std::max(1, GetCurrentSeason() - 1);
}
