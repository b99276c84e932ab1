#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/Goods.h"
#include "model/records/QuestProgress.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The signed-in player's quests for the run: the quest list the quest screen shows, the separate
// list of gem-spend and vote-spend event quests, and one flag per quest family that holds a reward
// to receive (the lobby's and the quest screen's red dots read them). Both lists are missing until
// the first fill. The quest list holds shared records: the rows and the weekly award track show
// the manager's own records (a field a screen writes is the manager's), and a record an answer
// replaces stays alive for whoever still holds it. Events are raised synchronously, in
// subscription order. Main thread only.
class QeLobbyQuestManager : public QeSingleton<QeLobbyQuestManager>
{
public:
    using QuestProgress = Varnholt::Model::QuestProgress;
    using QuestList = std::vector<std::shared_ptr<QuestProgress>>;

    // The quest list: every family but NONE, GEM_EVENT and VOTE_SPEND_EVENT; missing before the
    // first fill. Each questId occurs once after a clear.
    [[nodiscard]] const std::optional<QuestList>& questProgresses() const { return _questList; }
    // GEM_EVENT and VOTE_SPEND_EVENT quests; missing before the first fill.
    [[nodiscard]] const std::optional<std::vector<QuestProgress>>& gemEventList() const
    {
        return _gemEventList;
    }

    // The five flags; writing them raises nothing.
    bool p_DailyQuestClear = false;
    bool p_WeeklyQuestClear = false;
    bool p_TutorialQuestClear = false;
    bool p_DailyEventQuestClear = false;
    bool p_IPassQuestClear = false;

    // Stores the five flags; the pass flag only while the pass manager holds an active pass
    // (otherwise it becomes false). isExistExpiredReward goes to the player info. Raises nothing.
    void UpdateQuest(bool dailyQuestClear, bool weeklyQuestClear, bool tutorialQuestClear,
                     bool dailyEventQuestClear, bool iPassQuestClear, bool isExistExpiredReward);
    // Raises OnUpdateQuest.
    void UpdateQuest();
    // Raises OnUpdateGemEvent.
    void UpdateGemEvent();
    // Splits a full list into the quest list (renewal types other than 0, 10 and 12, unknown
    // numbers included) and the gem-event list (10 and 12), each in the order received, then
    // raises OnUpdateQuest and OnUpdateGemEvent. A missing list changes and raises nothing.
    void Refresh(const std::optional<std::vector<QuestProgress>>& list);
    // Asks for the quest list ("/quest/all" under the loading overlay). On success: OnGetRewards(true,
    // none) first when the answer reports granted unreceived rewards, then the quest list becomes
    // the answer's list without types 0, 10 and 12, OnUpdateQuest, callback(true). A failure is
    // logged and gives callback(false), changing nothing.
    void RequestQuest(std::function<void(bool success)> callback);
    // Receives one quest's reward ("/quest/clear/{questProgressId}"). The answer's record takes the
    // place of every entry of its questId (at the end); pass points reach the quest screen's pass
    // progress and the active pass (each at most 6000); OnUpdateQuest; then the callback gets the
    // reward, or without one OnGetRewards(false, reward). Code 9113 shows "이미 보상을 받았습니다.",
    // drops the quest's entries and raises OnUpdateQuest; other failures change nothing.
    void Clear(const QuestProgress& questProgress,
               std::function<void(const Varnholt::Model::Goods&)> callback = nullptr);
    // Receives every cleared quest of a family ("/quest/allClear/{type}"): each answered record takes
    // the place of its questId's entries; for the pass family the quest table's rewards plus bonuses
    // of the answered records are added as pass points; OnUpdateQuest; OnGetRewards(false, none)
    // when the answer reports unreceived rewards. A failure changes and raises nothing.
    void AllClear(Varnholt::Model::QuestRenewalType renewalType);
    // Drops the quest list (back to missing); the gem-event list stays.
    void ResetQuestList();
    // The list is missing or empty, or some entry has less than a minute left (expired ones too).
    [[nodiscard]] bool isRefershRequired() const;
    // 0 without a list; the entries of the family, for DAILY with DAILY_EVENT and WEEKLY added.
    [[nodiscard]] int totalQuestCount(Varnholt::Model::QuestRenewalType renewalType) const;
    // The same, counting completed entries only.
    [[nodiscard]] int completeQuestCount(Varnholt::Model::QuestRenewalType renewalType) const;
    [[nodiscard]] bool questComplete(Varnholt::Model::QuestRenewalType renewalType) const
    {
        return completeQuestCount(renewalType) >= totalQuestCount(renewalType);
    }
    // Some gem-event quest has not expired.
    [[nodiscard]] bool IsExistGemEvent() const;
    // Receives one gem-event quest's reward (a GET of "/quest/clear/{questProgressId}" under the
    // loading overlay). On success, with a gem-event list: OnGetRewards(false, reward) when the
    // answer carries a reward, then the answer's record replaces every entry of its questId (at
    // the end of the list) and OnUpdateGemEvent is raised. Code 9113 (already rewarded) shows the
    // OK box "이미 보상을 받았습니다.", drops the requested questId's entries and raises
    // OnUpdateGemEvent; any other failure changes and raises nothing. The quest list and the
    // pass point are never touched.
    void Clear_GemEvent(const QuestProgress& questProgress);

    [[nodiscard]] engine::Subscription AddOnUpdateQuest(std::function<void()> handler)
    {
        return _onUpdateQuest.Add(std::move(handler));
    }
    // expiredReward: rewards left unreceived were granted; rewards: the reward that arrived, if any.
    using GetRewardsHandler =
        std::function<void(bool expiredReward, const std::optional<Varnholt::Model::Goods>& rewards)>;
    [[nodiscard]] engine::Subscription AddOnGetRewards(GetRewardsHandler handler)
    {
        return _onGetRewards.Add(std::move(handler));
    }
    [[nodiscard]] engine::Subscription AddOnUpdateGemEvent(std::function<void()> handler)
    {
        return _onUpdateGemEvent.Add(std::move(handler));
    }

private:
    friend class QeSingleton<QeLobbyQuestManager>;
    QeLobbyQuestManager() = default;

    engine::ui::EventList<bool, const std::optional<Varnholt::Model::Goods>&> _onGetRewards;
    engine::ui::EventList<> _onUpdateQuest;
    engine::ui::EventList<> _onUpdateGemEvent;
    // Every entry of the record's questId out, the record in at the end.
    void ReplaceEntry(const QuestProgress& record);
    int CountOf(Varnholt::Model::QuestRenewalType renewalType, bool completeOnly) const;

    std::optional<QuestList> _questList;
    std::optional<std::vector<QuestProgress>> _gemEventList;
};
