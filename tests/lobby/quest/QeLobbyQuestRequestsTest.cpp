/*
 * Runs the quest manager's list, clear and clear-all requests against prepared answers and checks
 * what they do to the quest list, the pass points and the raised events. A request test seeds the
 * manager through Refresh, registers an answer with Envelope, sends the request and pumps until a
 * callback or a recorded event shows that it was handled. Events are kept as strings in heard so
 * their order can be compared, and are cleared after seeding because Refresh raises them too. The
 * last two tests need no request and check the refresh rule and the counts.
 */
#include "data/GameDB.h"
#include "data/tables/QuestDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::QuestProgress;
using Varnholt::Model::QuestRenewalType;

// Negative spans give a time in the past. The result is in milliseconds since the epoch, the form
// the ed field of a record carries.
long long EpochMs(std::chrono::seconds left)
{
    const auto at = engine::Services::WallClock()->UtcNow() + left;
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

// Builds a quest as the server answers it. Progress takes the same arguments in the same order and
// builds the matching model object, so a test can seed one state and answer with the next.
nlohmann::json Record(long long qpid, int qd, int rt, bool cleared, bool rewarded,
                      std::chrono::seconds left = std::chrono::hours(24))
{
    return {{"qpid", qpid}, {"qd", qd},           {"pg", 0}, {"c", cleared}, {"r", rewarded},
            {"rt", rt},     {"ed", EpochMs(left)}};
}

QuestProgress Progress(long long qpid, int qd, int rt, bool cleared, bool rewarded,
                       std::chrono::seconds left = std::chrono::hours(24))
{
    QuestProgress quest;
    quest.questProgressId = qpid;
    quest.questId = qd;
    quest.renewalType = static_cast<QuestRenewalType>(rt);
    quest.cleared = cleared;
    quest.rewarded = rewarded;
    quest.expireDtm = engine::Services::WallClock()->UtcNow() + left;
    return quest;
}

std::vector<int32_t> Ids(const std::optional<QeLobbyQuestManager::QuestList>& list)
{
    std::vector<int32_t> ids;
    if (list)
        for (const auto& quest : *list)
            ids.push_back(quest->questId);
    return ids;
}

class QeLobbyQuestRequestsTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the managers are reset before the subscriptions below,
        // which would otherwise hang on an instance that is then dropped.
        ApiFixture::SetUp();
        QeLobbyQuestManager::ResetInstanceForTests();
        QeIlvennePassManager::ResetInstanceForTests();
        QuestDB::Model model;
        const auto row = [](int qid, int rt, Goods reward, std::optional<Goods> bonus = std::nullopt)
        {
            QuestData data;
            data.questId = qid;
            data.questRenewalType = static_cast<QuestRenewalType>(rt);
            data.rewardGoods = std::move(reward);
            data.bonusGoods = std::move(bonus);
            return data;
        };
        // Only 20601 has a bonus, so clearing both quests is worth 50 + 20 + 50 = 120 points.
        // Other quest ids have no row.
        model.questData = {row(20601, 100, Goods(GoodsType::ILVENNE_PASS, "POINT", 50),
                               Goods(GoodsType::ILVENNE_PASS, "POINT", 20)),
                           row(20602, 100, Goods(GoodsType::ILVENNE_PASS, "POINT", 50))};
        GameDB::quest = std::make_shared<const QuestDB>(std::move(model));
        // On the fresh manager.
        onQuest = quests().AddOnUpdateQuest([this] { heard.events.push_back("quest"); });
        // Each reward event becomes one string of expired mark, goods code and amount, such as
        // "rewards - 24-POINT x300", or ends in "none" when no goods came with it.
        onRewards = quests().AddOnGetRewards(
            [this](bool expired, const std::optional<Goods>& reward)
            {
                heard.events.push_back(
                    std::string("rewards ") + (expired ? "expired" : "-") + " " +
                    (reward ? reward->goodsCode.value_or("?") + " x" + std::to_string(reward->amount)
                            : std::string("none")));
            });
    }
    void TearDown() override
    {
        GameDB::quest.reset();
        QeLobbyQuestManager::ResetInstanceForTests();
        QeIlvennePassManager::ResetInstanceForTests();
        ApiFixture::TearDown();
    }
    QeLobbyQuestManager& quests() { return QeLobbyQuestManager::Instance(); }
    // Compares the whole url, so a request counts only when it matches the path exactly after the
    // /api prefix.
    size_t RequestsTo(const std::string& path)
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url == "/api" + path ? 1 : 0;
        return count;
    }
    struct Heard
    {
        std::vector<std::string> events;
    };
    Heard heard;
    engine::Subscription onQuest;
    engine::Subscription onRewards;
};

TEST_F(QeLobbyQuestRequestsTest, TheListReplacesTheQuestListWithoutTheEventFamiliesAndReportsGrantedRewards)
{
    quests().Refresh(std::vector<QuestProgress>{Progress(9, 3001, 10, true, false)});
    heard.events.clear();
    // This answer serves one request, which leaves the refusal registered further down for the
    // second. Of its records, types 1 and 101 reach the quest list, while 10 and 0 do not.
    Envelope("/quest/all", {{"method", "GET"},
                            {"times", 1},
                            {"cod", 200},
                            {"rst",
                             {{"isExistExpiredReward", true},
                              {"progressList",
                               {Record(1, 1101, 1, true, false), Record(2, 3002, 10, false, false),
                                Record(3, 0, 0, false, false), Record(4, 20601, 101, false, false)}}}}});
    std::optional<bool> success;
    quests().RequestQuest([&](bool ok) { success = ok; });
    ASSERT_TRUE(PumpUntil([&] { return success.has_value(); }));
    EXPECT_TRUE(*success);
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{1101, 20601}));
    ASSERT_TRUE(quests().gemEventList().has_value());
    EXPECT_EQ(quests().gemEventList()->size(), 1u) << "the event list is left as it was";
    EXPECT_EQ(heard.events, (std::vector<std::string>{"rewards expired none", "quest"}));
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));

    // A failed list keeps everything and says so.
    Envelope("/quest/all", {{"method", "GET"}, {"cod", 9300}, {"msg", "refused"}});
    // Without the reset the wait below would end at once on the first request's result.
    success.reset();
    heard.events.clear();
    quests().RequestQuest([&](bool ok) { success = ok; });
    ASSERT_TRUE(PumpUntil([&] { return success.has_value(); }));
    EXPECT_FALSE(*success);
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{1101, 20601}));
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(QeLobbyQuestRequestsTest, AClearReplacesTheRecordAtTheEndAndPassPointsStopAtTheWholeEpisode)
{
    // The points start 100 below 6000, so a reward of 300 is cut down: 5900 + 300 = 6200 becomes
    // 6000.
    Varnholt::Model::IlvennePassProgress running;
    running.episode = 1;
    running.point = 5900;
    running.status = 1;
    QeIlvennePassManager::Instance().p_activeIlvennePass = running;
    quests().Refresh(std::vector<QuestProgress>{Progress(11, 20601, 101, true, false),
                                                Progress(12, 1101, 1, true, false)});
    // The row a screen holds is the manager's record, and stays valid when the answer replaces it.
    const std::shared_ptr<QuestProgress> shown = quests().questProgresses()->front();
    heard.events.clear();
    Envelope("/quest/clear/11", {{"method", "GET"},
                                 {"cod", 200},
                                 {"rst",
                                  {{"reward", {{"c", "24-POINT"}, {"a", 300}}},
                                   {"progress", Record(11, 20601, 101, true, true)}}}});
    quests().Clear(*shown);
    // Both events must have arrived before the checks: the changed list is announced first, then
    // the reward.
    ASSERT_TRUE(PumpUntil([&] { return heard.events.size() == 2; }));
    // The answered record moves from the front to the end, so 1101 is now at the front, and the
    // second clear takes it from there.
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{1101, 20601}));
    EXPECT_TRUE(quests().questProgresses()->back()->rewarded);
    EXPECT_FALSE(shown->rewarded) << "the replaced record lives on for its holder";
    EXPECT_EQ(QeIlvennePassManager::Instance().p_activeIlvennePass->point, 6000);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"quest", "rewards - 24-POINT x300"}));

    // With a callback the reward goes there instead of the event.
    Envelope("/quest/clear/12",
             {{"method", "GET"},
              {"cod", 200},
              {"rst",
               {{"reward", {{"c", "1-GOLD"}, {"a", 100}}}, {"progress", Record(12, 1101, 1, true, true)}}}});
    std::optional<Goods> handed;
    heard.events.clear();
    quests().Clear(*quests().questProgresses()->front(), [&](const Goods& reward) { handed = reward; });
    ASSERT_TRUE(PumpUntil([&] { return handed.has_value(); }));
    EXPECT_EQ(handed->amount, 100);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"quest"}));
}

TEST_F(QeLobbyQuestRequestsTest, AnAlreadyReceivedQuestLeavesTheListAndOtherRefusalsChangeNothing)
{
    quests().Refresh(
        std::vector<QuestProgress>{Progress(21, 1101, 1, true, false), Progress(22, 1102, 1, true, false)});
    heard.events.clear();
    // The two refusals differ in their effect: 9113 takes the quest off the list and raises the
    // quest event without a reward, while 9112 leaves list and events alone.
    Envelope("/quest/clear/21", {{"method", "GET"}, {"cod", 9113}, {"msg", "already rewarded"}});
    Envelope("/quest/clear/22", {{"method", "GET"}, {"cod", 9112}, {"msg", "not cleared"}});
    quests().Clear(*quests().questProgresses()->front());
    ASSERT_TRUE(PumpUntil([&] { return !heard.events.empty(); }));
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{1102}));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"quest"}));

    quests().Clear(*quests().questProgresses()->front());
    PumpUntil([&] { return RequestsTo("/quest/clear/22") == 1u; });
    // A refusal that changes nothing gives no signal to wait for. Once the server has the request,
    // twenty more frames give the answer time to be handled, so the checks do not pass merely
    // because it was still on its way.
    for (int frame = 0; frame < 20; ++frame)
        Step(0.0);
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{1102}));
    EXPECT_EQ(heard.events.size(), 1u);
}

TEST_F(QeLobbyQuestRequestsTest, ReceivingAllPassQuestsAddsTheirRewardsAndBonusesFromTheTable)
{
    Varnholt::Model::IlvennePassProgress running;
    running.episode = 1;
    running.point = 250;
    running.status = 1;
    QeIlvennePassManager::Instance().p_activeIlvennePass = running;
    quests().Refresh(std::vector<QuestProgress>{Progress(31, 20601, 100, true, false),
                                                Progress(32, 20602, 100, true, false),
                                                Progress(33, 1101, 1, true, false)});
    heard.events.clear();
    Envelope("/quest/allClear/100",
             {{"method", "GET"},
              {"cod", 200},
              {"rst",
               {{"isExistExpiredReward", true},
                {"progressList",
                 {Record(31, 20601, 100, true, true), Record(32, 20602, 100, true, true),
                  Record(34, 99999, 100, true, true)}}}}});
    quests().AllClear(QuestRenewalType::ILVENNE_PASS);
    ASSERT_TRUE(PumpUntil([&] { return heard.events.size() == 2; }));
    // 50 + 20 and 50; the answered quest without a table row adds nothing and is logged.
    EXPECT_EQ(QeIlvennePassManager::Instance().p_activeIlvennePass->point, 370);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "99999"));
    // Answered quests are replaced at the end in answer order, and 99999 is added although it was
    // not listed before. 1101 is not in the answer and stays.
    EXPECT_EQ(Ids(quests().questProgresses()), (std::vector<int32_t>{1101, 20601, 20602, 99999}));
    // The answer sets isExistExpiredReward, yet the event here carries neither the expired mark
    // nor goods; in the list request the same field does set the mark.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"quest", "rewards - none"}));
    EXPECT_EQ(RequestsTo("/quest/allClear/100"), 1u);
}

TEST_F(QeLobbyQuestRequestsTest, RefreshIsRequiredForAMissingOrEmptyListOrAQuestEndingWithinAMinute)
{
    // The first check sees no list at all, the second an empty one; both ask for a refresh.
    EXPECT_TRUE(quests().isRefershRequired());
    quests().Refresh(std::vector<QuestProgress>{});
    EXPECT_TRUE(quests().isRefershRequired());
    // The limit is strict: 60 seconds left is still enough, 59 is not, and a quest already over
    // asks for a refresh too. The 60 case needs a clock that does not advance between building the
    // quest and asking.
    const struct
    {
        int secondsLeft;
        bool required;
    } cases[] = {{3600, false}, {60, false}, {59, true}, {0, true}, {-30, true}};
    for (const auto& c : cases)
    {
        quests().Refresh(
            std::vector<QuestProgress>{Progress(1, 1, 1, false, false, std::chrono::hours(5)),
                                       Progress(2, 2, 2, false, false, std::chrono::seconds(c.secondsLeft))});
        EXPECT_EQ(quests().isRefershRequired(), c.required) << c.secondsLeft << " s left";
    }
}

TEST_F(QeLobbyQuestRequestsTest, TheDailyCountsTakeTheEventAndWeeklyQuestsToo)
{
    EXPECT_EQ(quests().totalQuestCount(QuestRenewalType::DAILY), 0);
    quests().Refresh(std::vector<QuestProgress>{
        Progress(1, 1, 1, true, false), Progress(2, 2, 1, false, false), Progress(3, 3, 4, false, true),
        Progress(4, 4, 2, false, false), Progress(5, 5, 3, true, true), Progress(6, 6, 100, false, false)});
    // DAILY takes quests 1 to 4, of types 1, 1, 4 and 2, which makes 4. Two are complete: quest 1
    // is cleared, and quest 3 is rewarded though not cleared, so either flag suffices. The weekly
    // quest is counted again under WEEKLY.
    const struct
    {
        QuestRenewalType type;
        int total;
        int complete;
    } cases[] = {{QuestRenewalType::DAILY, 4, 2},
                 {QuestRenewalType::WEEKLY, 1, 0},
                 {QuestRenewalType::TUTORIAL, 1, 1},
                 {QuestRenewalType::ILVENNE_PASS, 1, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(quests().totalQuestCount(c.type), c.total) << engine::Enum<QuestRenewalType>::Name(c.type);
        EXPECT_EQ(quests().completeQuestCount(c.type), c.complete)
            << engine::Enum<QuestRenewalType>::Name(c.type);
    }
    // A type is complete when its two counts meet: 1 of 1 for the tutorial, but only 2 of 4 for
    // the daily quests.
    EXPECT_TRUE(quests().questComplete(QuestRenewalType::TUTORIAL));
    EXPECT_FALSE(quests().questComplete(QuestRenewalType::DAILY));
}

} // namespace
