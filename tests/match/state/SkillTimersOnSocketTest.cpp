// The ends of the skill, item-skill and status-effect timers against the test server's match
// socket: what is sent when a timer runs out, and what each kind does with the answer.

#include "match/session/SkillNotificationFixture.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/StatusEffectContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace match_test
{
namespace
{

namespace M = Varnholt::Model;

constexpr int32_t kSilentCleaner = 1027;
constexpr int32_t kDuende = 12011;
constexpr int32_t kBloodDrop = 13530;
constexpr int32_t kVitalCrash = 13517;

class SkillTimersOnSocket : public SkillNotificationFixture
{
protected:
    void SetUp() override
    {
        SkillNotificationFixture::SetUp();
        auto table = std::make_shared<SkillDB>(*GameDB::skill);
        table->skillData.push_back(Row(kSilentCleaner, SkillType::FIELD, SkillHolder::CHARACTER));
        for (int32_t id : {kDuende, kBloodDrop, kVitalCrash})
            table->skillData.push_back(Row(id, SkillType::EFFECT, SkillHolder::NONE));
        GameDB::skill = table;
        ended = Ingame::inst->eventManager().OnStatusEffectDeactivated.Subscribe([this](int32_t id)
                                                                                 { endedIds.push_back(id); });
    }
    void TearDown() override
    {
        ended = {};
        SkillNotificationFixture::TearDown();
    }
    static M::SkillStatus Status(int32_t skillId, float duration, float coolTime, int32_t stack = 0)
    {
        M::SkillStatus status;
        status.skillId = skillId;
        status._duration = duration;
        status._coolTime = coolTime;
        status.initialDuration = duration;
        status.initialCoolTime = coolTime;
        status.stackCount = stack;
        status.maxStack = 3;
        return status;
    }
    static int FinishRequests()
    {
        int count = 0;
        for (const std::string& method : ReceivedMethods())
            count += method == "finishSkillDuration" ? 1 : 0;
        return count;
    }

    std::vector<int32_t> endedIds;
    engine::Subscription ended;
};

// A cool-down of half a second at quarter-second frames ends on the second frame and asks once.
TEST_F(SkillTimersOnSocket, ACoolDownAsksOnceOnTheFrameItReachesZero)
{
    Scenario({{"finishSkillDuration", {{"result", {{"skillStatus", StatusJson(kField, 0.0f, 0.0f)}}}}}});
    CharacterSkillContext& skill = Context(kField);
    skill.StartCoolTime(0.5f);
    Step(0.25);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FinishRequests(), 0);
    Step(0.25);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PumpUntil([&] { return skill.skillStatus == QeE_SkillStatus::Enable; }));
    RunFor(1.0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FinishRequests(), 1);
    EXPECT_EQ(Received().front()["param"]["skillId"], kField);
}

// A refused end request leaves the timers at 0 and still refreshes the shown state.
TEST_F(SkillTimersOnSocket, ARefusedEndRequestStillRefreshesTheShownState)
{
    Scenario({{"finishSkillDuration", {{"code", 4000}}}});
    CharacterSkillContext& skill = Context(kField);
    skill.StartDuration(1, 0.5f);
    ASSERT_EQ(skill.skillStatus, QeE_SkillStatus::Activate);
    RunFor(0.5);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PumpUntil([&] { return skill.skillStatus == QeE_SkillStatus::Enable; }));
    EXPECT_FALSE(skill.isDurationRunning);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    EXPECT_FALSE(skill.isActivate);
    EXPECT_EQ(FinishRequests(), 1);
}

// The silent cleaner's answer to the end of its cool-down sets its stack but starts no cool-down;
// any other skill starts the cool-down the answer carries.
TEST_F(SkillTimersOnSocket, TheSilentCleanerTakesTheStackButNotTheCoolDownOfTheAnswer)
{
    Scenario({{"finishSkillDuration",
               {{{"result", {{"skillStatus", StatusJson(kSilentCleaner, 0.0f, 15.0f, 2)}}}},
                {{"result", {{"skillStatus", StatusJson(kField, 0.0f, 15.0f, 2)}}}}}}});
    CharacterSkillContext& cleaner = *player().AddSkillContext(*GameDB::skill->Find(kSilentCleaner));
    cleaner.StartCoolTime(0.25f);
    RunFor(0.25);
    ASSERT_TRUE(PumpUntil([&] { return cleaner.stack == 2; }));
    EXPECT_FALSE(cleaner.isCoolTimeRunning);
    EXPECT_EQ(cleaner.skillStatus, QeE_SkillStatus::Enable);
    EXPECT_TRUE(LogHas("OnFinishCooltime"));

    CharacterSkillContext& plain = Context(kField);
    plain.StartCoolTime(0.25f);
    RunFor(0.25);
    ASSERT_TRUE(PumpUntil([&] { return plain.isCoolTimeRunning; }));
    EXPECT_EQ(plain.stack, 2);
    EXPECT_EQ(plain.skillStatus, QeE_SkillStatus::Cooldown);
    EXPECT_EQ(FinishRequests(), 2);
}

// An item skill's duration and cool-down count at the same time, and each asks when it ends.
TEST_F(SkillTimersOnSocket, AnItemSkillAsksAtTheEndOfEachTimer)
{
    Scenario({{"finishSkillDuration",
               {{{"result", {{"skillStatus", StatusJson(kItemSkill, 0.0f, 7.0f, 1)}}}},
                {{"result", {{"skillStatus", StatusJson(kItemSkill, 0.0f, 0.0f, 1)}}}}}}});
    std::vector<int32_t> updates;
    auto updated = Ingame::inst->eventManager().OnItemSkillUpdated.Subscribe(
        [&](ItemSkillContext* context) { updates.push_back(context->stackCount); });
    player().AddItemSkillContext(Status(kItemSkill, 3.0f, 10.0f));
    ItemSkillContext* item = player().FindItemSkillContext(kItemSkill);
    ASSERT_NE(item, nullptr);

    RunFor(3.0);
    ASSERT_TRUE(PumpUntil([&] { return updates.size() == 1; }));
    EXPECT_EQ(FinishRequests(), 1);
    EXPECT_EQ(item->duration, 0.0f);
    EXPECT_NEAR(item->cooltime, 7.0f, 0.05f) << "the answer's cool-down";

    RunFor(7.0);
    ASSERT_TRUE(PumpUntil([&] { return updates.size() == 2; }));
    EXPECT_EQ(FinishRequests(), 2);
    EXPECT_EQ(item->cooltime, 0.0f);
    for (const auto& envelope : Received())
        EXPECT_EQ(envelope["param"]["skillId"], kItemSkill);
}

// An effect that ends on the server's word is deactivated by any answer, a refusal too, and also
// while stacks remain.
TEST_F(SkillTimersOnSocket, ARequestDataEffectEndsOnEveryAnswer)
{
    // The refusal is held back a moment of real time, so the frames of the virtual clock up to
    // the request cannot have read it yet.
    Scenario({{"finishSkillDuration",
               {{{"code", 4000}, {"delayMs", 300}},
                {{"result", {{"skillStatus", StatusJson(kBloodDrop, 0.0f, 0.0f, 2)}}}}}}});
    player().UpdateEffectContext(M::StatusEffect(kDuende, 1, 1, 1.0f, true));
    RunFor(1.0);
    const StatusEffectContext* duende = player().FindStatusEffect(kDuende);
    ASSERT_NE(duende, nullptr) << "waits for the answer";
    EXPECT_EQ(duende->duration, 0.0f);
    EXPECT_TRUE(endedIds.empty()) << "waits for the answer";
    ASSERT_TRUE(PumpUntil([&] { return !endedIds.empty(); }));
    EXPECT_EQ(endedIds, std::vector<int32_t>{kDuende});
    EXPECT_TRUE(LogHas("SkillId: 12011 || TotalDura: 0 || Duration: 0"));

    player().UpdateEffectContext(M::StatusEffect(kBloodDrop, 2, 5, 1.0f, true));
    RunFor(1.0);
    ASSERT_TRUE(PumpUntil([&] { return endedIds.size() == 2; }));
    EXPECT_EQ(endedIds.back(), kBloodDrop);
    EXPECT_EQ(player().FindStatusEffect(kBloodDrop), nullptr);
    EXPECT_EQ(FinishRequests(), 2);
}

// A transformation asks at the end of its time but stays until the server deactivates it.
TEST_F(SkillTimersOnSocket, ATransformationWaitsForTheServersDeactivation)
{
    Scenario({{"finishSkillDuration", {{"result", {{"skillStatus", StatusJson(kVitalCrash, 0.0f, 0.0f)}}}}}});
    player().UpdateEffectContext(M::StatusEffect(kVitalCrash, 1, 1, 1.0f, true));
    StatusEffectContext* transform = player().FindStatusEffect(kVitalCrash);
    ASSERT_NE(transform, nullptr);
    RunFor(1.0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(FinishRequests(), 1);
    EXPECT_TRUE(transform->IsActiveTransform());
    EXPECT_TRUE(endedIds.empty());

    PushNotification("statusEffectDeactivated", {{"skillId", kVitalCrash}},
                     [&] { return player().FindStatusEffect(kVitalCrash) == nullptr; });
}

} // namespace
} // namespace match_test
