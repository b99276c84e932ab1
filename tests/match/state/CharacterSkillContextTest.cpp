/*
 * Tests the context that tracks one skill of the player: its duration and cool-down timers, its
 * charges, the status shown for it and the variant class chosen by skill id. Skills are added to
 * one player context, then driven either by direct calls, by stepped frames or by fight events on
 * the bus. Those routes meet in skillStatus, which is reported on the bus for the HUD. The context
 * holds subscriptions to the bus and to the frame ticks, so the last tests also check that
 * destroying the player releases them.
 */
#include "match/state/CharacterSkillContext.h"

#include "data/tables/CharacterDB.h"
#include "match/state/CharacterSkillContextVariants.h"
#include "match/state/IngameProgress.h"
#include "match/state/SkillFixture.h"
#include "model/records/FieldType.h"

#include <gtest/gtest.h>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

using namespace skilltest;
using Varnholt::Model::VarietyLocation;

namespace
{

// Carries no class of its own. The class check derives it from the skin through GameDB::character,
// so a test on classes has to fill that table as well.
BattleUserInfo PlayerNamed(const std::string& nickname, int32_t skin)
{
    Varnholt::Model::EnemyInfomation enemy;
    enemy.userNickname = nickname;
    enemy.activeCharacterSkinType = skin;
    return BattleUserInfo(enemy);
}

BattleUserInfo Animal(int32_t monsterClass)
{
    Varnholt::Model::MonsterInfomation monster;
    monster.monsterClass = monsterClass;
    return BattleUserInfo(monster);
}

class CharacterSkillContextTest : public SkillWorld
{
protected:
    // The first call creates the player and later calls add to the same one. The local pointer
    // ends with this function, so the returned reference is valid only as long as the player keeps
    // the context, that is until player.reset(). Each id can be added once per player, since a
    // second context for it comes back null.
    CharacterSkillContext& Add(const SkillData& row)
    {
        skills->skillData.push_back(row);
        PlayerContext& me = player ? *player : MakePlayer();
        // The harbor is an area where skills are allowed. Without a known area the status checks
        // would depend on the default field type.
        me.currentFieldType = static_cast<int32_t>(FieldType::HARBOR);
        std::shared_ptr<CharacterSkillContext> context = me.AddSkillContext(row);
        EXPECT_NE(context, nullptr);
        return *context;
    }
    // Every shown state the context reported, in order.
    std::vector<QeE_SkillStatus> shown;
    engine::Subscription watching;
    // Records from the moment of the call on, and for every skill on the bus. Tests that look at a
    // single step clear the list just before it.
    void Watch()
    {
        watching = bus->OnUpdateSkillStatus.Subscribe([this](CharacterSkillContext* context)
                                                      { shown.push_back(context->skillStatus); });
    }
};

TEST_F(CharacterSkillContextTest, AStartWithBothTimersRunsTheDurationOnly)
{
    CharacterSkillContext& skill = Add(Row(2005));
    // Both timers are given, 5 s of duration and 20 s of cool-down, yet only the duration may
    // start. Its end leaves the cool-down unstarted too.
    const auto status = Status(2005, 5.0f, 20.0f);
    skill.Init(&status);
    EXPECT_TRUE(skill.isDurationRunning);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Activate);

    // The duration has to run out by the frames alone, since no deactivation is sent here.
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
    // 0.5 and 0.25 are exact in binary, so two frames take the cool-down to exactly 0 and the test
    // can ask for the end on that very frame.
    Step(0.25);
    EXPECT_TRUE(skill.isCoolTimeRunning);
    EXPECT_FLOAT_EQ(skill.cooltime, 0.25f);
    Step(0.25);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    EXPECT_EQ(skill.cooltime, 0.0f);
}

// The remaining duration decides the outcome. 8 s run as a duration even though a cool-down of 30
// s came along; with 0 s the same 30 s start as a cool-down at once; with both at 0 the skill is
// ready.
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
        // A new id for each case, 2101 to 2103, because the cases share one player and an id can
        // be added only once.
        CharacterSkillContext& skill = Add(Row(++id));
        // The new status has to replace this timer: to 8 s in the first case, and to no duration
        // at all in the other two.
        skill.StartDuration(0, 3.0f); // an older duration still running
        skill.Activate(Status(id, c.duration, c.coolTime));
        // Asks for isActivate only where a duration runs; the other cases leave the flag open.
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
    // Only the CHARGE stack type turns a count into usable charges, as the plain skill at the end
    // shows.
    row.stackType = StackType::CHARGE;
    CharacterSkillContext& skill = Add(row);
    Watch();
    skill.StartCoolTime(10.0f);
    // Two of three charges are left, so the skill can be used again even though its cool-down of
    // 10 s is still running.
    skill.SetStack(2, 3);
    shown.clear();
    // Refreshed twice without a change in between. RemainStack is reported both times, unlike the
    // other states, so a listener must cope with repeats.
    skill.UpdateStatus();
    skill.UpdateStatus();
    EXPECT_EQ(shown,
              (std::vector<QeE_SkillStatus>{QeE_SkillStatus::RemainStack, QeE_SkillStatus::RemainStack}))
        << "raised on every refresh, changed or not";

    // A running duration wins over the charges.
    skill.StartDuration(2, 4.0f);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Activate);

    // Ends the duration with no cool-down to follow and all 3 charges back. With nothing running
    // and the charges full, the skill shows Enable and no longer RemainStack.
    skill.Deactivate(Status(3030, 0.0f, 0.0f, 3, 3));
    skill.SetStack(3, 3);
    shown.clear();
    skill.UpdateStatus();
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Enable);
    skill.UpdateStatus();
    // The first refresh reported Enable and the second found it unchanged, so it stayed silent.
    EXPECT_EQ(shown.size(), 1u) << "an unchanged state is raised once";

    // Charges on a skill of another stack type are no remaining stack.
    CharacterSkillContext& plain = Add(Row(3031, SkillType::COMBAT));
    plain.SetStack(1, 3);
    EXPECT_FALSE(plain.isAvailableStack);
}

// Readiness is asked in two ways: CheckEnable takes a target and returns the answer directly,
// while the shown status follows the opponent announced on the bus. Both have to agree on the same
// rules.
TEST_F(CharacterSkillContextTest, ReadinessByAreaTargetAndClass)
{
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData own;
    own.characterNum = 5;
    // Class 5 owns skins 501 and 502 and class 6 owns 601. Bram's skin 502 therefore makes him a
    // player of the own class, and Ola's 601 does not.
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
    // Possible only after Add, which creates the player. The field character is optional and has
    // to exist before its class can be set.
    player->fieldCharacter.emplace();
    player->fieldCharacter->characterClass = 5;

    const BattleUserInfo monster = Animal(4);
    const BattleUserInfo otherClass = PlayerNamed("Ola", 601);
    const BattleUserInfo sameClass = PlayerNamed("Bram", 502);
    struct Case
    {
        const char* name;
        const CharacterSkillContext* skill;
        const BattleUserInfo* target;
        bool ready;
    };
    // The strict skill works on characters only and refuses the own class; the lenient one has
    // neither limit. A null target skips both rules, which leaves the skill usable outside a
    // fight.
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
    bus->StartBattle(BattleMode::NormalAttack, &monster);
    EXPECT_EQ(strict.skillStatus, QeE_SkillStatus::Disable);
    bus->EndBattle(BattleMode::NormalAttack, &monster);
    EXPECT_EQ(strict.skillStatus, QeE_SkillStatus::Enable);

    // The POW camp refuses every skill; a running timer refuses it anywhere.
    player->currentFieldType = static_cast<int32_t>(FieldType::POWCAMP);
    // Writing the field type raises no event, so the status has to be refreshed by hand.
    strict.UpdateStatus();
    EXPECT_EQ(strict.skillStatus, QeE_SkillStatus::Disable);
    player->currentFieldType = static_cast<int32_t>(FieldType::HARBOR);
    lenient.StartCoolTime(5.0f);
    // Called without a target, so the running cool-down is the only thing left that can refuse.
    EXPECT_FALSE(lenient.CheckEnable());
}

TEST_F(CharacterSkillContextTest, ACoolDownIsRetriedOnlyWhenNoneRuns)
{
    CharacterSkillContext& skill = Add(Row(2005));
    // A cool-down of 0 starts no timer.
    skill.RetryCoolTime(0.0f);
    EXPECT_FALSE(skill.isCoolTimeRunning);
    skill.RetryCoolTime(10.0f);
    EXPECT_FLOAT_EQ(skill.cooltime, 10.0f);
    RunFor(1.0);
    // After one second 9 s are left. The retry with 10 s must not restart the timer, or a repeated
    // server answer would lengthen the wait.
    skill.RetryCoolTime(10.0f);
    EXPECT_FLOAT_EQ(skill.cooltime, 9.0f) << "a running cool-down is kept";
}

// Every row of the factory's table: the class, its family, what it reveals on the mini-map,
// whether it works on the map and whether it opens the field skill panel.
TEST_F(CharacterSkillContextTest, TheVariantFollowsTheSkillId)
{
    using Location = VarietyLocation;
    // One expected row per skill id. usesPanel defaults to false, so only the skills that open the
    // panel name it.
    struct Case
    {
        int32_t skillId;
        std::type_index type;
        Location location;
        bool usesMap;
        bool usesPanel = false;
    };
// Stores the class as a value, so that it can sit in the table and be compared with the dynamic
// type of the created context.
#define VARIANT(T) std::type_index(typeid(T))
    const Case cases[] = {
        {1013, VARIANT(CharacterSkillContext_Justice), Location::None, false},
        {1018, VARIANT(CharacterSkillContext_DrunkenMaster), Location::None, false},
        {1023, VARIANT(CharacterSkillContext_KeepPain), Location::None, false},
        {1025, VARIANT(CharacterSkillContext_Adjusting), Location::None, false},
        {1027, VARIANT(CharacterSkillContext_SilentCleaner), Location::None, false},
        {1028, VARIANT(CharacterSkillContext_ArtisticMaterial), Location::ArtisticMaterial, false},
        {1528, VARIANT(CharacterSkillContext_ArtisticMaterial_Parent), Location::ArtisticMaterial, false},
        {2001, VARIANT(CharacterSkillContext_PeaceZone), Location::PublicMark, false},
        {2501, VARIANT(CharacterSkillContext_PeaceZone), Location::PublicMark, false},
        {2002, VARIANT(CharacterSkillContext_FieldMinimapPublic), Location::PublicMark, false},
        {2018, VARIANT(CharacterSkillContext_FieldMinimapPublic), Location::PublicMark, false},
        {2003, VARIANT(CharacterSkillContext_FieldMinimap), Location::Corpse, true},
        {2004, VARIANT(CharacterSkillContext_Clairvoyance), Location::Monster, true},
        {2504, VARIANT(CharacterSkillContext_Clairvoyance), Location::Monster, true},
        {2006, VARIANT(CharacterSkillContext_HideAndSeek), Location::Seeker, true},
        {2013, VARIANT(CharacterSkillContext_Drone), Location::None, false, true},
        {2513, VARIANT(CharacterSkillContext_Drone), Location::None, false, true},
        {2016, VARIANT(CharacterSkillContext_PassiveReference), Location::None, false},
        {2017, VARIANT(CharacterSkillContext_Promotion), Location::None, false},
        {2019, VARIANT(CharacterSkillContext_TimeTrail), Location::TimeTrail, false},
        {2519, VARIANT(CharacterSkillContext_TimeTrail), Location::TimeTrail, false},
        {2020, VARIANT(CharacterSkillContext_Fishing), Location::None, false},
        {2520, VARIANT(CharacterSkillContext_Fishing), Location::None, false},
        {2022, VARIANT(CharacterSkillContext_HauteCoutue), Location::None, false},
        {2026, VARIANT(CharacterSkillContext_UseStamina), Location::None, true},
        {2029, VARIANT(CharacterSkillContext_StuntAction), Location::None, false},
        {2030, VARIANT(CharacterSkillContext_CallOfVirovo), Location::None, false, true},
        {2032, VARIANT(CharacterSkillContext_Marionette), Location::Install_Doll, true},
        {2033, VARIANT(CharacterSkillContext_Consencration), Location::None, false, true},
        {2503, VARIANT(CharacterSkillContext_OpenMapSkill), Location::None, true},
        {3001, VARIANT(CharacterSkillContext_BreakingBall), Location::None, false},
        {3003, VARIANT(CharacterSkillContext_RevengePlay), Location::None, false},
        {3011, VARIANT(CharacterSkillContext_ExceptThrow), Location::None, false},
        {3511, VARIANT(CharacterSkillContext_ExceptThrow), Location::None, false},
        {3012, VARIANT(CharacterSkillContext_DoubleBarreled), Location::None, false},
        {3014, VARIANT(CharacterSkillContext_FirstContact), Location::None, false},
        {3026, VARIANT(CharacterSkillContext_FirstContact), Location::None, false},
        {3016, VARIANT(CharacterSkillContext_MissileWeapon), Location::None, false},
        {3024, VARIANT(CharacterSkillContext_MissileWeapon), Location::None, false},
        {3022, VARIANT(CharacterSkillContext_HotBloodCombination), Location::None, false},
        {3027, VARIANT(CharacterSkillContext_UseHealth), Location::None, false},
        {3031, VARIANT(CharacterSkillContext_BloodyHands), Location::None, false},
        {3033, VARIANT(CharacterSkillContext_Sermon), Location::None, true},
        {6001, VARIANT(CharacterSkillContext_FindBread), Location::None, false},
        {6006, VARIANT(CharacterSkillContext_Bullet_Refill), Location::None, false},
        {6007, VARIANT(CharacterSkillContext_Arrow_Refill), Location::None, false},
        // Anything else is the plain context.
        {1024, VARIANT(CharacterSkillContext), Location::None, false},
        {2005, VARIANT(CharacterSkillContext), Location::None, false},
    };
#undef VARIANT
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skillId);
        // All contexts go to the same player and stay there, which the family checks below need to
        // find them by id.
        CharacterSkillContext& skill = Add(Row(c.skillId));
        // typeid on a reference to a polymorphic class gives the type of the actual object. The
        // comparison is exact, so a context of a derived or base class does not pass.
        EXPECT_EQ(std::type_index(typeid(skill)), c.type);
        EXPECT_EQ(skill.GetVarietyLocation(), c.location);
        EXPECT_EQ(skill.isUsingMap, c.usesMap);
        EXPECT_EQ(skill.IsUsePanel(), c.usesPanel);
        EXPECT_EQ(skill.IsSpecialSound(), false);
        EXPECT_EQ(skill.GetActivatedSkillId(), c.skillId);
    }

    // The families: what the field panels and the HUD reach through Casting.
    const auto family = [&](int32_t id) -> CharacterSkillContext& { return *player->FindSkillContext(id); };
    // The lookup dereferences what FindSkillContext returns, so only ids from the table above may
    // be used here.
    for (int32_t id : {2013, 2513, 2030, 2033})
        EXPECT_NE(family(id).Casting<CharacterSkillContext_UseItem>(), nullptr) << id;
    // Skills of other classes are reached as their shared base: 2004 is a Clairvoyance and 3033 a
    // Sermon, but a caller can ask both for their stamina cost.
    for (int32_t id : {2026, 2004, 3033})
        EXPECT_NE(family(id).Casting<CharacterSkillContext_UseStamina>(), nullptr) << id;
    // The plain stamina context costs 1, while the other two bring amounts of their own.
    EXPECT_FLOAT_EQ(family(2026).Casting<CharacterSkillContext_UseStamina>()->StaminaAmount(), 1.0f);
    EXPECT_FLOAT_EQ(family(2004).Casting<CharacterSkillContext_UseStamina>()->StaminaAmount(), 20.0f);
    EXPECT_FLOAT_EQ(family(3033).Casting<CharacterSkillContext_UseStamina>()->StaminaAmount(), 10.0f);
    // These are the skills that reveal something on the mini-map and also work on the map. 2006
    // and 2032 have classes of their own but still cast to the common one.
    for (int32_t id : {2003, 2006, 2032})
        EXPECT_NE(family(id).Casting<CharacterSkillContext_FieldMinimap>(), nullptr) << id;
    for (int32_t id : {1028, 1528})
        EXPECT_NE(family(id).Casting<CharacterSkillContext_ArtisticMaterial_Parent>(), nullptr) << id;
    ASSERT_NE(family(6001).Casting<CharacterSkillContext_FindItem>(), nullptr);
    EXPECT_EQ(family(6001).Casting<CharacterSkillContext_FindItem>()->GetFindItem(), 31007);
    // A cast to a family that the skill does not belong to gives null, so callers have to test the
    // result before using it.
    EXPECT_EQ(family(1024).Casting<CharacterSkillContext_UseItem>(), nullptr);
    EXPECT_EQ(family(2006).Casting<CharacterSkillContext_UseItem>(), nullptr);

    // The turret's panel wants a gun from the bag; the other item skills name nothing.
    const auto* turret = family(2013).Casting<CharacterSkillContext_UseItem>();
    EXPECT_EQ(turret->RequireItemType(), ItemType::WEAPON);
    EXPECT_EQ(turret->RequireWeaponType(), QeE_WEAPON_TYPE::GUN);
    EXPECT_EQ(turret->GetMapIcon(), "Ingame_Skillpop_Icon_Turret");
    const auto* consecration = family(2033).Casting<CharacterSkillContext_UseItem>();
    EXPECT_EQ(consecration->RequireItem(), 0);
    EXPECT_EQ(consecration->RequireItemType(), ItemType::NONE);
    EXPECT_EQ(consecration->RequireWeaponType(), QeE_WEAPON_TYPE::NONE);
    EXPECT_EQ(consecration->GetMapIcon(), "");

    // A second context of a skill is refused.
    EXPECT_EQ(player->AddSkillContext(Row(2013)), nullptr);
    EXPECT_TRUE(logs->Contains("[PlayerContext] Duplciated specialty"));
}

// The fight view announces its opponent on the bus; every skill follows it for as long as the
// context lives, and the opponent is kept as a copy.
TEST_F(CharacterSkillContextTest, ACombatSkillFollowsTheOpponentOfTheRunningFight)
{
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData own;
    own.characterNum = 5;
    own.skins = {501};
    CharacterClassData other;
    other.characterNum = 6;
    other.skins = {601};
    characters->characterClasses = {own, other};
    GameDB::character = characters;

    // Limited to characters, so the status changes both for an animal and for a player of the own
    // class.
    SkillData onPlayers = Row(3040, SkillType::COMBAT);
    onPlayers.skillActiveTarget = SkillActiveTarget::CHARACTER;
    CharacterSkillContext& skill = Add(onPlayers);
    player->fieldCharacter.emplace();
    player->fieldCharacter->characterClass = 5;
    Watch();
    skill.UpdateStatus();
    // The skill was already ready before this refresh, so nothing is reported for it and the
    // recorded list starts with the bear.
    ASSERT_EQ(skill.skillStatus, QeE_SkillStatus::Enable);

    {
        // Lives only until the closing brace, before the checks. Reading the opponent afterwards
        // works only because the context holds a copy and not the pointer.
        const BattleUserInfo bear = Animal(7);
        bus->StartBattle(BattleMode::NormalAttack, &bear);
    }
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Disable);
    ASSERT_TRUE(skill.currentEnemy.has_value());
    EXPECT_TRUE(skill.currentEnemy->isMonster);
    // A refresh during the fight still sees the (copied) animal.
    bus->UpdateBattle();
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Disable);
    // The end of the fight clears the opponent although no opponent is passed with it.
    bus->EndBattle(BattleMode::NormalAttack, nullptr);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Enable);
    EXPECT_FALSE(skill.currentEnemy.has_value());

    const BattleUserInfo stranger = PlayerNamed("Ola", 601);
    const BattleUserInfo twin = PlayerNamed("Bram", 501);
    bus->StartBattle(BattleMode::SurpriseAttack, &stranger);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Enable);
    // Follows the last fight without an end in between. A new start has to replace the opponent
    // already held.
    bus->StartBattle(BattleMode::CounterAttack, &twin);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Disable) << "a player of the own class";
    // A null opponent clears the previous one, so the own class rule from the fight before no
    // longer applies.
    bus->StartBattle(BattleMode::NormalAttack, nullptr);
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Enable) << "a fight without a known opponent";

    // Something else changed during the fight: the refresh asks again.
    bus->StartBattle(BattleMode::NormalAttack, &stranger);
    // The opponent stays acceptable and only the area changes. The refresh has to check all the
    // conditions again, not just the target.
    player->currentFieldType = static_cast<int32_t>(FieldType::POWCAMP);
    bus->UpdateBattle();
    EXPECT_EQ(skill.skillStatus, QeE_SkillStatus::Disable);
    // Only changes are in the list. The bear disables, the end enables, the stranger changes
    // nothing, the twin disables, the null opponent enables, the second stranger changes nothing
    // and the camp disables: five entries for these steps.
    EXPECT_EQ(shown, (std::vector<QeE_SkillStatus>{QeE_SkillStatus::Disable, QeE_SkillStatus::Enable,
                                                   QeE_SkillStatus::Disable, QeE_SkillStatus::Enable,
                                                   QeE_SkillStatus::Disable}));

    // The subscriptions end with the context.
    EXPECT_EQ(bus->OnStartBattle.HandlerCount(), 1u);
    EXPECT_EQ(bus->OnUpdateBattle.HandlerCount(), 1u);
    EXPECT_EQ(bus->OnEndBattle.HandlerCount(), 1u);
    // Destroys the context together with the player. The reference skill is dangling from here on
    // and must not be used.
    player.reset();
    EXPECT_FALSE(bus->OnStartBattle.HasHandlers());
    EXPECT_FALSE(bus->OnUpdateBattle.HasHandlers());
    EXPECT_FALSE(bus->OnEndBattle.HasHandlers());
    // Raised once more with no handler left, which would reach a destroyed context if a
    // subscription had stayed behind.
    bus->StartBattle(BattleMode::NormalAttack, &stranger);
}

TEST_F(CharacterSkillContextTest, TheTimersStopWithTheContextAndSurviveASceneLoad)
{
    CharacterSkillContext& skill = Add(Row(2005));
    skill.StartCoolTime(2.0f);
    // Running timers are ticked by this component, so it has to exist once a cool-down has
    // started. Its owner is kept across scene loads, which lets the timers go on through them.
    ASSERT_NE(IngameProgress::Existing(), nullptr);
    EXPECT_TRUE(IngameProgress::Existing()->Owner()->IsKeptAcrossLoads());
    EXPECT_EQ(IngameProgress::Existing()->UpdateObservers.HandlerCount(), 1u);
    // The cool-down of 2 s is still running here. Its tick has to be unsubscribed by the
    // destruction itself, because the timer has not ended.
    player.reset();
    EXPECT_EQ(IngameProgress::Existing()->UpdateObservers.HandlerCount(), 0u);
    RunFor(3.0); // nothing left to tick
}

} // namespace
