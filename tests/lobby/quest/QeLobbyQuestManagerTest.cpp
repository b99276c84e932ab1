/*
 * Exercises the quest manager without any requests: how it splits a quest list into quests and gem
 * events, when a gem event counts as present, and how the clear flags are taken over. The tests
 * feed it through Refresh and UpdateQuest and read the lists, flags and raised events back. The
 * manager works with two other singletons, the pass manager and the player info, so the fixture
 * resets all three before and after each test.
 */
#include "lobby/quest/QeLobbyQuestManager.h"

#include "engine/platform/FakeServices.h"
#include "engine/platform/WallClock.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "model/state/QePlayerInfo.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestRenewalType;

QuestProgress Quest(int32_t questId, int32_t renewalType, std::chrono::hours left = std::chrono::hours(24))
{
    QuestProgress quest;
    quest.questId = questId;
    quest.renewalType = static_cast<QuestRenewalType>(renewalType);
    // A negative span gives a quest that has already expired, which the gem event test relies on.
    quest.expireDtm = engine::Services::WallClock()->UtcNow() + left;
    return quest;
}

std::vector<int32_t> Ids(const std::optional<std::vector<QuestProgress>>& list)
{
    std::vector<int32_t> ids;
    if (list)
        for (const QuestProgress& quest : *list)
            ids.push_back(quest.questId);
    return ids;
}

// The manager's lists hold pointers to records. A missing list gives an empty vector here, so a
// check that must tell missing from empty asks has_value instead.
std::vector<int32_t> Ids(const std::optional<QeLobbyQuestManager::QuestList>& list)
{
    std::vector<int32_t> ids;
    if (list)
        for (const auto& quest : *list)
            ids.push_back(quest->questId);
    return ids;
}

class QeLobbyQuestManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget()
    {
        QeLobbyQuestManager::ResetInstanceForTests();
        QeIlvennePassManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }
    QeLobbyQuestManager& quests() { return QeLobbyQuestManager::Instance(); }

    // As a member it exists from before SetUp until after TearDown, so both resets run with the
    // fake services in place.
    engine::ScopedFakeServices services{3};
};

TEST_F(QeLobbyQuestManagerTest, RefreshSplitsTheFamiliesInTheirOrderAndRaisesBothEventsOnce)
{
    std::vector<std::string> raised;
    const engine::Subscription onQuest = quests().AddOnUpdateQuest([&] { raised.push_back("quest"); });
    const engine::Subscription onGem = quests().AddOnUpdateGemEvent([&] { raised.push_back("gem"); });

    // Renewal types 0, 1, 5 (no member), 10, 12 and 100.
    quests().Refresh(std::vector<QuestProgress>{Quest(1, 0), Quest(2, 1), Quest(3, 12), Quest(4, 5),
                                                Quest(5, 10), Quest(6, 100)});
    // Type 0 lands in neither list, types 10 and 12 go to the gem events, and the rest stay
    // quests, even 5, which has no enum member.
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_EQ(Ids(quests().gemEventList()), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(raised, (std::vector<std::string>{"quest", "gem"}));

    // A missing list keeps both lists and raises nothing.
    quests().Refresh(std::nullopt);
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_EQ(raised.size(), 2u);

    // Dropping the quest list leaves the gem events.
    quests().ResetQuestList();
    EXPECT_FALSE(quests().questProgresses().has_value());
    EXPECT_TRUE(quests().IsExistGemEvent());
}

TEST_F(QeLobbyQuestManagerTest, GemEventsCountOnlyWhileOneHasNotExpired)
{
    EXPECT_FALSE(quests().IsExistGemEvent());
    // Zero hours left already counts as expired, so a gem event needs an expiry later than now.
    quests().Refresh(std::vector<QuestProgress>{Quest(1, 10, std::chrono::hours(-1)),
                                                Quest(2, 12, std::chrono::hours(0))});
    EXPECT_FALSE(quests().IsExistGemEvent());
    quests().Refresh(std::vector<QuestProgress>{Quest(1, 10, std::chrono::hours(-1)),
                                                Quest(2, 12, std::chrono::hours(1))});
    EXPECT_TRUE(quests().IsExistGemEvent());
}

TEST_F(QeLobbyQuestManagerTest, UpdateQuestTakesThePassFlagOnlyWhileAnEpisodeRuns)
{
    bool raised = false;
    const engine::Subscription onQuest = quests().AddOnUpdateQuest([&] { raised = true; });

    // The fifth argument, the pass flag, is true here and in the second call; only the active pass
    // set in between lets it through. The sixth goes to the player info, not the manager.
    quests().UpdateQuest(true, false, true, false, true, true);
    EXPECT_TRUE(quests().p_DailyQuestClear);
    EXPECT_FALSE(quests().p_WeeklyQuestClear);
    EXPECT_TRUE(quests().p_TutorialQuestClear);
    EXPECT_FALSE(quests().p_DailyEventQuestClear);
    EXPECT_FALSE(quests().p_IPassQuestClear);
    EXPECT_TRUE(QePlayerInfo::Instance().p_isExistExpiredReward);
    EXPECT_FALSE(raised);

    QeIlvennePassManager::Instance().p_activeIlvennePass = Varnholt::Model::IlvennePassProgress{};
    quests().UpdateQuest(false, true, false, true, true, false);
    EXPECT_TRUE(quests().p_IPassQuestClear);
    EXPECT_TRUE(quests().p_WeeklyQuestClear);
    EXPECT_TRUE(quests().p_DailyEventQuestClear);
    EXPECT_FALSE(QePlayerInfo::Instance().p_isExistExpiredReward);

    // The form without arguments is the one that raises the event; the first call with flags left
    // raised false.
    quests().UpdateQuest();
    EXPECT_TRUE(raised);
}

} // namespace
