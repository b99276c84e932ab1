#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/Goods.h"
#include "model/records/QuestProgress.h"

#include <functional>
#include <optional>
#include <vector>

// The signed-in player's quests for the run: the quest list the quest screen shows, the separate
// list of gem-spend and vote-spend event quests, and one flag per quest family that holds a reward
// to receive (the lobby's and the quest screen's red dots read them). Both lists are missing until
// the first fill. Events are raised synchronously, in subscription order. Main thread only.
class QeLobbyQuestManager : public QeSingleton<QeLobbyQuestManager>
{
public:
    using QuestProgress = Varnholt::Model::QuestProgress;

    // The quest list: every family but NONE, GEM_EVENT and VOTE_SPEND_EVENT; missing before the
    // first fill.
    [[nodiscard]] const std::optional<std::vector<QuestProgress>>& questProgresses() const
    {
        return _questList;
    }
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
    // Drops the quest list (back to missing); the gem-event list stays.
    void ResetQuestList();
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
    std::optional<std::vector<QuestProgress>> _questList;
    std::optional<std::vector<QuestProgress>> _gemEventList;
};
