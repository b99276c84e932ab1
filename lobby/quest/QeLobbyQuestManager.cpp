/*
 * Keeps the player's quest records and carries out their reward claims. Records live in two lists,
 * one for ordinary and pass quests and one for the gem event family, each with its own update
 * event. Server answers change a list first and raise its event afterwards, so listeners that read
 * the manager see the new state. Answers look up Instance() on arrival and don't hold the manager
 * that sent the request. A list that was never loaded differs from an empty one, and code that
 * edits a list checks for it first.
 */
#include "lobby/quest/QeLobbyQuestManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/QuestDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/quest/QeUIL_Quest.h"
#include "lobby/quest/QeUIL_QuestParts.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ErrorType.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/QuestApi.h"
#include "net/api/RequestDelegate.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <chrono>

namespace
{

using Varnholt::Model::QuestRenewalType;

// The types that belong in _gemEventList; Refresh uses this test to split the records.
bool IsGemEventFamily(QuestRenewalType type)
{
    return type == QuestRenewalType::GEM_EVENT || type == QuestRenewalType::VOTE_SPEND_EVENT;
}

// The types that may enter _questList. NONE belongs to neither list.
bool IsListedFamily(QuestRenewalType type)
{
    return type != QuestRenewalType::NONE && !IsGemEventFamily(type);
}

// Pass points reach the pass progress the quest screen's pass tab holds (when it holds one) and
// the pass manager's active pass, both at most 6000.
void AddPassPoints(int32_t amount)
{
    if (QeUIL_Quest* screen = QeUIManager::Instance().p_quest())
        if (QeUIL_QuestPart_Ilvenne* part = screen->p_partIlvenne())
            part->AddPassPoint(amount);
    QeIlvennePassManager::Instance().AddActiveIlvennePassPoint(amount);
}

void LogFailure(const char* operation, const RequestDelegateError& error)
{
    QeLogger::LogError(std::string("[QeLobbyQuestManager.") + operation + "] " + error.message);
}

} // namespace

// Takes over the clear flags as given, except the pass flag, which is forced to false without an
// active pass. The expired-reward flag is stored on the player info, not here.
void QeLobbyQuestManager::UpdateQuest(bool dailyQuestClear, bool weeklyQuestClear, bool tutorialQuestClear,
                                      bool dailyEventQuestClear, bool iPassQuestClear,
                                      bool isExistExpiredReward)
{
    p_DailyQuestClear = dailyQuestClear;
    p_WeeklyQuestClear = weeklyQuestClear;
    p_TutorialQuestClear = tutorialQuestClear;
    p_DailyEventQuestClear = dailyEventQuestClear;
    // Pass quests only count while an episode runs; the lobby load sets the active pass after this.
    p_IPassQuestClear = QeIlvennePassManager::Instance().p_activeIlvennePass.has_value() && iPassQuestClear;
    QePlayerInfo::Instance().p_isExistExpiredReward = isExistExpiredReward;
}

// Only tells the listeners to read again; the lists stay as they are.
void QeLobbyQuestManager::UpdateQuest()
{
    _onUpdateQuest.Raise();
}

void QeLobbyQuestManager::UpdateGemEvent()
{
    _onUpdateGemEvent.Raise();
}

// Replaces both lists from one set of records. No value means there is nothing to apply and keeps
// the old lists, while an empty vector empties both. Given a DAILY, a VOTE_SPEND_EVENT and a NONE
// record, the first goes to the quest list, the second to the gem events and the third is dropped.
void QeLobbyQuestManager::Refresh(const std::optional<std::vector<QuestProgress>>& list)
{
    if (!list)
        return;
    QuestList quests;
    std::vector<QuestProgress> gemEvents;
    for (const QuestProgress& quest : *list)
    {
        if (IsGemEventFamily(quest.renewalType))
            gemEvents.push_back(quest);
        else if (quest.renewalType != QuestRenewalType::NONE)
            quests.push_back(std::make_shared<QuestProgress>(quest));
    }
    // Both lists are in place before the first event, so a listener of either event never sees one
    // new list beside one old one.
    _questList = std::move(quests);
    _gemEventList = std::move(gemEvents);
    _onUpdateQuest.Raise();
    _onUpdateGemEvent.Raise();
}

// Returns to the state of not being loaded: counts become 0 and isRefershRequired answers true. No
// event is raised.
void QeLobbyQuestManager::ResetQuestList()
{
    _questList.reset();
}

// Swaps in the server's record for a quest, adding it if the id is new. The list must exist, which
// both callers check, since it is dereferenced here without a test. The record moves to the end of
// the list, and null entries are removed along the way. It is a new object, so a holder of the old
// shared pointer keeps the old values.
void QeLobbyQuestManager::ReplaceEntry(const QuestProgress& record)
{
    const int32_t questId = record.questId;
    std::erase_if(*_questList, [questId](const std::shared_ptr<QuestProgress>& quest)
                  { return !quest || quest->questId == questId; });
    _questList->push_back(std::make_shared<QuestProgress>(record));
}

// Loads the quest list from the server. The callback, if given, gets false when the request can't
// be built or fails, and true once the new list is stored and its event raised. A failure leaves
// the previous list in place.
void QeLobbyQuestManager::RequestQuest(std::function<void(bool success)> callback)
{
    std::shared_ptr<Morwick::Http::HttpRequest> request = QuestApi::ListAll();
    if (!request)
    {
        if (callback)
            callback(false);
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<QuestApi::ListResult>(
        std::move(request),
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<QuestApi::ListResult> result)
        {
            // Hidden before the error check, so that a failed request doesn't leave the loading
            // display up.
            IApiErrorPresenter::Current().HideLoading();
            if (error || !result)
            {
                LogFailure("RequestQuest",
                           error ? *error : RequestDelegateError::CreateByException("no result"));
                if (callback)
                    callback(false);
                return;
            }
            QeLobbyQuestManager& self = Instance();
            // Expired rewards are announced without goods. The first argument is true here and
            // false in the other places that raise this event.
            if (result->isExistExpiredReward)
                self._onGetRewards.Raise(true, std::nullopt);
            QuestList quests;
            // Gem event records in the answer are skipped, and _gemEventList keeps what it had.
            for (const QuestProgress& quest : result->progressList)
                if (IsListedFamily(quest.renewalType))
                    quests.push_back(std::make_shared<QuestProgress>(quest));
            self._questList = std::move(quests);
            self._onUpdateQuest.Raise();
            if (callback)
                callback(true);
        });
}

// Claims the reward of one quest. On success the record is replaced, pass points are credited and
// listeners are told, and only then is the reward handed on: to the callback if there is one,
// otherwise through _onGetRewards.
void QeLobbyQuestManager::Clear(const QuestProgress& questProgress,
                                std::function<void(const Varnholt::Model::Goods&)> callback)
{
    const int32_t questId = questProgress.questId;
    QuestApi::RequestClear(
        questProgress,
        [callback = std::move(callback)](std::shared_ptr<QuestApi::ClearResult> result)
        {
            QeLobbyQuestManager& self = Instance();
            if (!result || !self._questList)
                return;
            self.ReplaceEntry(result->progress);
            const Varnholt::Model::Goods& reward = result->reward;
            // Credited before the update event, so a listener that redraws on it already reads the
            // new points.
            if (reward.goodsType() == Varnholt::Model::GoodsType::ILVENNE_PASS)
                AddPassPoints(reward.amount);
            self._onUpdateQuest.Raise();
            if (callback)
            {
                // The callback replaces the reward event. Raising both would report the same
                // reward twice.
                callback(reward);
                return;
            }
            if (reward.goodsType() != Varnholt::Model::GoodsType::NONE)
                self._onGetRewards.Raise(false, std::optional<Varnholt::Model::Goods>(reward));
        },
        [questId](const RequestDelegateError& error)
        {
            QeLobbyQuestManager& self = Instance();
            // Only the server's answer that the reward was already given is handled here; other
            // errors leave the list unchanged and raise no event.
            if (error.type != RequestDelegateError::Type::server ||
                error.errorType != static_cast<int32_t>(ErrorType::QUEST_ALREADY_REWARDED))
                return;
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText("이미 보상을 받았습니다.", QeE_MESSAGE_BOX_TYPE::OK);
            // The quest has nothing left to claim, so its entry goes. The list may have been reset
            // while the request was under way, hence the check.
            if (self._questList)
                std::erase_if(*self._questList, [questId](const std::shared_ptr<QuestProgress>& quest)
                              { return !quest || quest->questId == questId; });
            self._onUpdateQuest.Raise();
        });
}

// Claims the finished quests of one renewal type in a single request. Unlike Clear, it takes no
// callback and doesn't announce the individual rewards.
void QeLobbyQuestManager::AllClear(QuestRenewalType renewalType)
{
    std::shared_ptr<Morwick::Http::HttpRequest> request = QuestApi::ClearAll(renewalType);
    if (!request)
        return;
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<QuestApi::ClearAllResult>(
        std::move(request),
        [renewalType](const std::optional<RequestDelegateError>& error,
                      std::shared_ptr<QuestApi::ClearAllResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            if (error || !result)
            {
                LogFailure("AllClear", error ? *error : RequestDelegateError::CreateByException("no result"));
                return;
            }
            QeLobbyQuestManager& self = Instance();
            // The records are merged one by one, so quests the answer doesn't mention stay in the
            // list.
            if (self._questList)
                for (const QuestProgress& record : result->progressList)
                    self.ReplaceEntry(record);
            if (renewalType == QuestRenewalType::ILVENNE_PASS)
            {
                // The points are added up from the quest table: one row with reward 100 and bonus
                // 50 and another with reward 30 and no bonus make 180, credited in one step.
                int32_t sum = 0;
                for (const QuestProgress& record : result->progressList)
                {
                    const QuestData* row = GameDB::quest ? GameDB::quest->Find(record.questId) : nullptr;
                    if (row == nullptr)
                    {
                        // Every pass quest should have a row; one without adds no points.
                        QeLogger::LogError("[QeLobbyQuestManager.AllClear] no quest data for quest " +
                                           std::to_string(record.questId));
                        continue;
                    }
                    if (row->rewardGoods)
                        sum += row->rewardGoods->amount;
                    if (row->bonusGoods)
                        sum += row->bonusGoods->amount;
                }
                AddPassPoints(sum);
            }
            self._onUpdateQuest.Raise();
            if (result->isExistExpiredReward)
                self._onGetRewards.Raise(false, std::nullopt);
        });
}

// True when there is no list, when it is empty, or when a quest has less than a minute left. With
// 59 seconds left it is true, with exactly 60 it is false. A quest already past its expiry gives a
// negative difference and counts too.
bool QeLobbyQuestManager::isRefershRequired() const
{
    if (!_questList || _questList->empty())
        return true;
    const auto now = engine::Services::WallClock()->UtcNow();
    return std::any_of(_questList->begin(), _questList->end(),
                       [now](const std::shared_ptr<QuestProgress>& quest)
                       { return quest && quest->getExpireDtmInUTC() - now < std::chrono::seconds(60); });
}

// Counts the quests of a type, or just the complete ones. DAILY also takes in DAILY_EVENT and
// WEEKLY, but not the other way round: with 3 daily, 1 daily event and 2 weekly quests, DAILY
// gives 6 and WEEKLY gives 2.
int QeLobbyQuestManager::CountOf(QuestRenewalType renewalType, bool completeOnly) const
{
    if (!_questList)
        return 0;
    const auto counted = [renewalType](QuestRenewalType type)
    {
        if (type == renewalType)
            return true;
        return renewalType == QuestRenewalType::DAILY &&
               (type == QuestRenewalType::DAILY_EVENT || type == QuestRenewalType::WEEKLY);
    };
    return static_cast<int>(std::count_if(_questList->begin(), _questList->end(),
                                          [&](const std::shared_ptr<QuestProgress>& quest) {
                                              return quest && counted(quest->renewalType) &&
                                                     (!completeOnly || quest->IsComplete());
                                          }));
}

int QeLobbyQuestManager::totalQuestCount(QuestRenewalType renewalType) const
{
    return CountOf(renewalType, false);
}

int QeLobbyQuestManager::completeQuestCount(QuestRenewalType renewalType) const
{
    return CountOf(renewalType, true);
}

// Expired events may still be in the list, so a list that isn't empty is not enough; one event has
// to be still running.
bool QeLobbyQuestManager::IsExistGemEvent() const
{
    if (!_gemEventList)
        return false;
    return std::any_of(_gemEventList->begin(), _gemEventList->end(),
                       [](const QuestProgress& quest) { return !quest.isExpired(); });
}

// The counterpart of Clear for the gem event list. It has no callback and credits no pass points,
// so a reward goes out through _onGetRewards.
void QeLobbyQuestManager::Clear_GemEvent(const QuestProgress& questProgress)
{
    const int32_t questId = questProgress.questId;
    // The answers go to the manager of their arrival (tests make it anew).
    QuestApi::RequestClear(
        questProgress,
        [](std::shared_ptr<QuestApi::ClearResult> result)
        {
            QeLobbyQuestManager& self = Instance();
            if (!result || !self._gemEventList)
                return;
            // Here the reward is announced before the list changes, so a listener of this event
            // still finds the old record.
            if (result->reward.goodsType() != Varnholt::Model::GoodsType::NONE)
                self._onGetRewards.Raise(false, std::optional<Varnholt::Model::Goods>(result->reward));
            const int32_t answered = result->progress.questId;
            // Removing by id before appending keeps one record per quest; the answered one ends up
            // last.
            std::erase_if(*self._gemEventList,
                          [answered](const QuestProgress& quest) { return quest.questId == answered; });
            self._gemEventList->push_back(result->progress);
            self._onUpdateGemEvent.Raise();
        },
        [questId](const RequestDelegateError& error)
        {
            QeLobbyQuestManager& self = Instance();
            if (error.type != RequestDelegateError::Type::server ||
                error.errorType != static_cast<int32_t>(ErrorType::QUEST_ALREADY_REWARDED))
                return;
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText("이미 보상을 받았습니다.", QeE_MESSAGE_BOX_TYPE::OK);
            // As in Clear, a quest whose reward was already given is dropped, and the event after
            // it lets the screen follow.
            if (self._gemEventList)
                std::erase_if(*self._gemEventList,
                              [questId](const QuestProgress& quest) { return quest.questId == questId; });
            self._onUpdateGemEvent.Raise();
        });
}
