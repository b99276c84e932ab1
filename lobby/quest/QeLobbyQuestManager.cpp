#include "lobby/quest/QeLobbyQuestManager.h"

#include "lobby/pass/QeIlvennePassManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ErrorType.h"
#include "net/api/QuestApi.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>

namespace
{

using Varnholt::Model::QuestRenewalType;

bool IsGemEventFamily(QuestRenewalType type)
{
    return type == QuestRenewalType::GEM_EVENT || type == QuestRenewalType::VOTE_SPEND_EVENT;
}

} // namespace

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

void QeLobbyQuestManager::UpdateQuest()
{
    _onUpdateQuest.Raise();
}

void QeLobbyQuestManager::UpdateGemEvent()
{
    _onUpdateGemEvent.Raise();
}

void QeLobbyQuestManager::Refresh(const std::optional<std::vector<QuestProgress>>& list)
{
    if (!list)
        return;
    std::vector<QuestProgress> quests;
    std::vector<QuestProgress> gemEvents;
    for (const QuestProgress& quest : *list)
    {
        if (IsGemEventFamily(quest.renewalType))
            gemEvents.push_back(quest);
        else if (quest.renewalType != QuestRenewalType::NONE)
            quests.push_back(quest);
    }
    _questList = std::move(quests);
    _gemEventList = std::move(gemEvents);
    _onUpdateQuest.Raise();
    _onUpdateGemEvent.Raise();
}

void QeLobbyQuestManager::ResetQuestList()
{
    _questList.reset();
}

bool QeLobbyQuestManager::IsExistGemEvent() const
{
    if (!_gemEventList)
        return false;
    return std::any_of(_gemEventList->begin(), _gemEventList->end(),
                       [](const QuestProgress& quest) { return !quest.isExpired(); });
}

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
            if (result->reward.goodsType() != Varnholt::Model::GoodsType::NONE)
                self._onGetRewards.Raise(false, std::optional<Varnholt::Model::Goods>(result->reward));
            const int32_t answered = result->progress.questId;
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
            if (self._gemEventList)
                std::erase_if(*self._gemEventList,
                              [questId](const QuestProgress& quest) { return quest.questId == questId; });
            self._onUpdateGemEvent.Raise();
        });
}
