#include "match/state/CharacterSkillContext.h"

#include "data/tables/CharacterDB.h"
#include "match/state/IngameProgress.h"
#include "match/state/SkillFixture.h"
#include "model/records/FieldType.h"

#include <gtest/gtest.h>
#include <vector>

using namespace skilltest;
using Varnholt::Model::VarietyLocation;

namespace
{

class CharacterSkillContextTest : public SkillWorld
{
protected:
    CharacterSkillContext& Add(const SkillData& row)
    {
        skills->skillData.push_back(row);
        PlayerContext& me = player ? *player : MakePlayer();
        me.currentFieldType = static_cast<int32_t>(FieldType::HARBOR);
        std::shared_ptr<CharacterSkillContext> context = me.AddSkillContext(row);
        EXPECT_NE(context, nullptr);
        return *context;
    }
    // Every shown state the context reported, in order.
    std::vector<QeE_SkillStatus> shown;
    engine::Subscription watching;
    void Watch()
    {
        watching = bus->OnUpdateSkillStatus.Subscribe([this](CharacterSkillContext* context)
                                                      { shown.push_back(context->skillStatus); });
    }
};

TEST_F(CharacterSkillContextTest, AStartWithBothTimersRunsTheDurationOnly)
{
    CharacterSkillContext& skill = Add(Row(2005));
    const auto status = Status(2005, 5.0f, 20.0f);
    skill.Init(&status);
    EXPECT_TRUE(skill.isDurationRunning);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Activate);

    RunFor(5.0);
    EXPECT_FALSE(skill.isDurationRunning);
    EXPECT_FALSE(skill.isActivate);
    EXPECT_EQ(skill.duration, 0.0f);
    // The cool-down waits for the server's answer to the end of the duration.
    EXPECT_FALSE(skill.isCoolTimeRunning);

    // A null status changes nothing.
    skill.Init(nullptr);
    EXPECT_FALSE(skill.isDurationRunning);
}

TEST_F(CharacterSkillContextTest, ACoolDownEndsOnTheFrameItReachesZero)
{
    CharacterSkillContext& skill = Add(Row(2005));
    // Frames of a quarter second (the engine caps a frame at a third).
    skill.StartCoolTime(0.5f);
    ASSERT_EQ(skill.skillStatus, QeE_SkillStatus::Cooldown);
    Step(0.25);
    EXPECT_TRUE(skill.isCoolTimeRunning);
    EXPECT_FLOAT_EQ(skill.cooltime, 0.25f);
    Step(0.25);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    EXPECT_EQ(skill.cooltime, 0.0f);
}

TEST_F(CharacterSkillContextTest, ActivationWithAndWithoutRemainingDuration)
{
    struct Case
    {
        const char* name;
        float duration;
        float coolTime;
        QeE_SkillStatus shown;
        bool durationRuns;
        bool coolTimeRuns;
    };
    const Case cases[] = {
        {"a duration runs", 8.0f, 30.0f, QeE_SkillStatus::Activate, true, false},
        {"no duration: as a deactivation with its cool-down", 0.0f, 30.0f, QeE_SkillStatus::Cooldown, false,
         true},
        {"neither: ready again", 0.0f, 0.0f, QeE_SkillStatus::Enable, false, false},
    };
    int32_t id = 2100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CharacterSkillContext& skill = Add(Row(++id));
        skill.StartDuration(0, 3.0f); // an older duration still running
        skill.Activate(Status(id, c.duration, c.coolTime));
        EXPECT_TRUE(skill.isActivate || !c.durationRuns);
        EXPECT_EQ(skill.isDurationRunning, c.durationRuns);
        EXPECT_EQ(skill.isCoolTimeRunning, c.coolTimeRuns);
        EXPECT_EQ(skill.skillStatus, c.shown);
        if (c.durationRuns)
        {
            EXPECT_FLOAT_EQ(skill.duration, c.duration);
        }
    }
}

TEST_F(CharacterSkillContextTest, ChargesLeftShowAsRemainingStackEvenDuringACoolDown)
{
    SkillData row = Row(3030, SkillType::COMBAT);
    row.stackType = StackType::CHARGE;
    CharacterSkillContext& skill = Add(row);
    Watch();
    skill.StartCoolTime(10.0f);
    skill.SetStack(2, 3);
    shown.clear();
    skill.UpdateStatus();
    skill.UpdateStatus();
    EXPECT_EQ(shown,
              (std::vector<QeE_SkillStatus>{QeE_SkillStatus::RemainStack, QeE_SkillStatus::RemainStack}))
        << "raised on every refresh, changed or not";

    // A running duration wins over the charges.
    skill.StartDuration(2, 4.0f);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Activate);

    skill.Deactivate(Status(3030, 0.0f, 0.0f, 3, 3));
    skill.SetStack(3, 3);
    shown.clear();
    skill.UpdateStatus();
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Enable);
    skill.UpdateStatus();
    EXPECT_EQ(shown.size(), 1u) << "an unchanged state is raised once";

    // Charges on a skill of another stack type are no remaining stack.
    CharacterSkillContext& plain = Add(Row(3031, SkillType::COMBAT));
    plain.SetStack(1, 3);
    EXPECT_FALSE(plain.isAvailableStack);
}

TEST_F(CharacterSkillContextTest, ReadinessByAreaTargetAndClass)
{
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData own;
    own.characterNum = 5;
    own.skins = {501, 502};
    CharacterClassData other;
    other.characterNum = 6;
    other.skins = {601};
    characters->characterClasses = {own, other};
    GameDB::character = characters;

    SkillData onPlayers = Row(3040, SkillType::COMBAT);
    onPlayers.skillActiveTarget = SkillActiveTarget::CHARACTER;
    SkillData sameClassAllowed = Row(3041, SkillType::COMBAT);
    sameClassAllowed.allowSameCharacterClass = true;
    CharacterSkillContext& strict = Add(onPlayers);
    CharacterSkillContext& lenient = Add(sameClassAllowed);
    player->fieldCharacter.emplace();
    player->fieldCharacter->characterClass = 5;

    const SkillTarget monster{true, 0};
    const SkillTarget otherClass{false, 601};
    const SkillTarget sameClass{false, 502};
    struct Case
    {
        const char* name;
        const CharacterSkillContext* skill;
        const SkillTarget* target;
        bool ready;
    };
    const Case cases[] = {
        {"no opponent", &strict, nullptr, true},
        {"a monster, skill on characters", &strict, &monster, false},
        {"a monster, skill on anything", &lenient, &monster, true},
        {"a player of another class", &strict, &otherClass, true},
        {"a player of the own class", &strict, &sameClass, false},
        {"own class allowed", &lenient, &sameClass, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.skill->CheckEnable(c.target), c.ready);
    }

    // The opponent of the running fight decides the shown state.
    strict.OnStartBattle(monster);
    EXPECT_EQ(strict.skillStatus, QeE_SkillStatus::Disable);
    strict.OnEndBattle();
    EXPECT_EQ(strict.skillStatus, QeE_SkillStatus::Enable);

    // The POW camp refuses every skill; a running timer refuses it anywhere.
    player->currentFieldType = static_cast<int32_t>(FieldType::POWCAMP);
    strict.UpdateStatus();
    EXPECT_EQ(strict.skillStatus, QeE_SkillStatus::Disable);
    player->currentFieldType = static_cast<int32_t>(FieldType::HARBOR);
    lenient.StartCoolTime(5.0f);
    EXPECT_FALSE(lenient.CheckEnable());
}

TEST_F(CharacterSkillContextTest, ACoolDownIsRetriedOnlyWhenNoneRuns)
{
    CharacterSkillContext& skill = Add(Row(2005));
    skill.RetryCoolTime(0.0f);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    skill.RetryCoolTime(10.0f);
    EXPECT_FLOAT_EQ(skill.cooltime, 10.0f);
    RunFor(1.0);
    skill.RetryCoolTime(10.0f);
    EXPECT_FLOAT_EQ(skill.cooltime, 9.0f) << "a running cool-down is kept";
}

TEST_F(CharacterSkillContextTest, TheVariantFollowsTheSkillId)
{
    struct Case
    {
        int32_t skillId;
        bool usesItem;
        VarietyLocation location;
        bool usesMap;
    };
    const Case cases[] = {
        {1024, false, VarietyLocation::None, false},       {2013, true, VarietyLocation::None, false},
        {2513, true, VarietyLocation::None, false},        {2030, true, VarietyLocation::None, false},
        {2001, false, VarietyLocation::PublicMark, false}, {2018, false, VarietyLocation::PublicMark, false},
        {2003, false, VarietyLocation::Corpse, true},      {2504, false, VarietyLocation::Monster, true},
        {2519, false, VarietyLocation::TimeTrail, false},  {2032, false, VarietyLocation::Install_Doll, true},
        {2026, false, VarietyLocation::None, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skillId);
        CharacterSkillContext& skill = Add(Row(c.skillId));
        EXPECT_EQ(skill.Casting<CharacterSkillContext_UseItem>() != nullptr, c.usesItem);
        EXPECT_EQ(skill.IsUsePanel(), c.usesItem);
        EXPECT_EQ(skill.GetVarietyLocation(), c.location);
        EXPECT_EQ(skill.isUsingMap, c.usesMap);
        EXPECT_EQ(skill.GetActivatedSkillId(), c.skillId);
    }
    // A second context of a skill is refused.
    EXPECT_EQ(player->AddSkillContext(Row(2013)), nullptr);
    EXPECT_TRUE(logs->Contains("[PlayerContext] Duplciated specialty"));
}

TEST_F(CharacterSkillContextTest, TheTimersStopWithTheContextAndSurviveASceneLoad)
{
    CharacterSkillContext& skill = Add(Row(2005));
    skill.StartCoolTime(2.0f);
    ASSERT_NE(IngameProgress::Existing(), nullptr);
    EXPECT_TRUE(IngameProgress::Existing()->Owner()->IsKeptAcrossLoads());
    EXPECT_EQ(IngameProgress::Existing()->UpdateObservers.HandlerCount(), 1u);
    player.reset();
    EXPECT_EQ(IngameProgress::Existing()->UpdateObservers.HandlerCount(), 0u);
    RunFor(3.0); // nothing left to tick
}

} // namespace
