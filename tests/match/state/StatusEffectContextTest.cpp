/*
 * Drives status effects, item skills and ability records through a player context on a virtual
 * clock with no match socket, and checks the resulting state and the events raised on the bus.
 * Calls on the player create, renew or drop contexts, RunFor lets their timers count down, and the
 * fixture's subscriptions write ends, activations and transformations into lists that the tests
 * compare whole. An effect needs a row in the skill table before an update can create it, while
 * one handed over in the player's start data is kept without a row.
 */
#include "match/state/StatusEffectContext.h"

#include "engine/sound/RecordingSoundEngine.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/SkillFixture.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

using namespace skilltest;
using Varnholt::Model::StatusEffect;

namespace
{

// Records ends and activations by id, in the order they are raised, and counts transformations, so
// a missing, repeated or misplaced event fails a comparison.
class StatusEffectContextTest : public SkillWorld
{
protected:
    void SetUp() override
    {
        // The base creates the skill table and the bus, so it has to run before rows are added or
        // handlers subscribed.
        SkillWorld::SetUp();
        // Ids from 5000 to 5999 become item rows and the rest get no holder: 5030 is ITEM, 11503
        // is NONE. Ids left out here, such as 4242 and 7777, serve as unknown ones.
        for (int32_t id : {11503, 13517, 13528, 12011, 5029, 5030})
            skills->skillData.push_back(
                Row(id, SkillType::EFFECT, id >= 5000 && id < 6000 ? SkillHolder::ITEM : SkillHolder::NONE));
        // Publishes the table as a shared object, so a test may still add or replace rows through
        // skills afterwards.
        MakePlayer();
        subscriptions.push_back(
            bus->OnStatusEffectDeactivated.Subscribe([this](int32_t id) { ended.push_back(id); }));
        subscriptions.push_back(bus->OnStatusEffectActivated.Subscribe(
            [this](StatusEffectContext* c) { activated.push_back(c->GetSkillId()); }));
        subscriptions.push_back(
            bus->OnStatusEffectTransform.Subscribe([this](StatusEffectContext*) { ++transforms; }));
    }
    std::vector<int32_t> ended;
    std::vector<int32_t> activated;
    int transforms = 0;
    // Holds the handles for as long as the fixture lives. Declared after the lists, so the handles
    // are destroyed before the members their handlers write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(StatusEffectContextTest, AnUpdateRenewsTheEffectAndItsEndDropsIt)
{
    player->UpdateEffectContext(StatusEffect(11503, 1, 3, 4.0f, true));
    StatusEffectContext* slow = player->FindStatusEffect(11503);
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(slow->isActivating);
    EXPECT_EQ(activated, std::vector<int32_t>{11503});

    // Leaves about 1 of the 4 seconds, so the 8 expected below can only be a fresh start and not
    // the rest added on top, which would give 9.
    RunFor(3.0);
    player->UpdateEffectContext(StatusEffect(11503, 2, 3, 8.0f, true));
    EXPECT_EQ(player->FindStatusEffect(11503), slow) << "the same context";
    EXPECT_FLOAT_EQ(slow->duration, 8.0f);
    EXPECT_FLOAT_EQ(slow->initialDuration, 8.0f);
    EXPECT_EQ(slow->stackCount, 2) << "the server's count, not a sum";
    // Renewing a held effect changes it in place and announces no second activation.
    EXPECT_EQ(activated.size(), 1u);
    // One held id in the list is enough: 9999 is not held, 11503 is.
    EXPECT_TRUE(player->IsContainEffectAtLeast({9999, 11503}));

    RunFor(8.0);
    EXPECT_EQ(ended, std::vector<int32_t>{11503});
    // The player keeps the ended effect, no longer counting, until the status strip takes its
    // icon away and drops it (as below).
    ASSERT_EQ(player->FindStatusEffect(11503), slow);
    EXPECT_FALSE(slow->isActivating);
    // The context leaves the player here, so slow is not read again.
    player->RemoveEffectContext(11503);
    EXPECT_EQ(player->FindStatusEffect(11503), nullptr) << "a dropped effect no longer bars anything";
    EXPECT_FALSE(player->IsContainEffectAtLeast({11503}));
    // An empty list matches nothing, so the answer is false and not vacuously true.
    EXPECT_FALSE(player->IsContainEffectAtLeast({}));
}

TEST_F(StatusEffectContextTest, UnknownIdsAreIgnoredAndRemovingRaisesNothing)
{
    // The table has no row 4242, so the update creates no context; removing the same id next must
    // also do nothing.
    player->UpdateEffectContext(StatusEffect(4242, 1, 1, 5.0f, true));
    EXPECT_EQ(player->p_effectContexts().size(), 0u);
    player->RemoveEffectContext(4242);

    player->UpdateEffectContext(StatusEffect(11503, 1, 1, 5.0f, true));
    player->RemoveEffectContext(11503);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(player->FindStatusEffect(11503), nullptr);
    // One second longer than the removed effect's 5, so a timer still running would have reported
    // its end.
    RunFor(6.0);
    EXPECT_TRUE(ended.empty()) << "a removed effect no longer ticks";
}

TEST_F(StatusEffectContextTest, VariantsByEffectId)
{
    // Filled at the start of the match without being announced: the transform shows on ReActivate.
    Varnholt::Model::MyInfoData data;
    data.statusEffects = std::vector<StatusEffect>{StatusEffect(13517, 1, 1, 10.0f, true)};
    // Replaces the fixture's player but keeps its bus, so the recorders also hear the new one.
    player = std::make_unique<PlayerContext>(bus, data);
    StatusEffectContext* transform = player->FindStatusEffect(13517);
    ASSERT_NE(transform, nullptr);
    EXPECT_FALSE(transform->isActivating);
    EXPECT_TRUE(activated.empty());
    transform->ReActivate();
    EXPECT_EQ(transforms, 1);
    player->UpdateEffectContext(StatusEffect(13517, 1, 1, 10.0f, true));
    EXPECT_EQ(transforms, 1) << "an update is no activation";

    player->UpdateEffectContext(StatusEffect(13528, 1, 1, 10.0f, true));
    ASSERT_NE(player->FindStatusEffect(13528), nullptr);
    EXPECT_FALSE(player->FindStatusEffect(13528)->isShowStatusIcon());
    EXPECT_TRUE(transform->isShowStatusIcon());

    // An activated transform reports itself; ReActivate then does nothing more.
    player->RemoveEffectContext(13517);
    // The old context was dropped just before, so this call creates a new one and counts as an
    // activation, unlike the same call on the held effect above.
    player->UpdateEffectContext(StatusEffect(13517, 1, 1, 10.0f, true));
    EXPECT_EQ(transforms, 2);
    EXPECT_TRUE(player->FindStatusEffect(13517)->IsActiveTransform());
    player->FindStatusEffect(13517)->ReActivate();
    EXPECT_EQ(transforms, 2);

    // Effects that would ask the server at their end have nobody to ask without a match socket:
    // they end with their time.
    ended.clear();
    player->UpdateEffectContext(StatusEffect(12011, 1, 1, 1.0f, true));
    RunFor(2.0);
    ASSERT_NE(player->FindStatusEffect(12011), nullptr);
    EXPECT_FALSE(player->FindStatusEffect(12011)->isActivating);
    // 13517 is still held with about 8 of its 10 seconds left, and the update cuts that to 1, so a
    // renewal can shorten an effect too.
    player->UpdateEffectContext(StatusEffect(13517, 1, 1, 1.0f, true));
    ASSERT_TRUE(player->FindStatusEffect(13517)->IsActiveTransform());
    RunFor(2.0);
    EXPECT_FALSE(player->FindStatusEffect(13517)->IsActiveTransform());
    // 13528 is held as well, but only 4 of its 10 seconds have passed, so it is not listed.
    EXPECT_EQ(ended, (std::vector<int32_t>{12011, 13517}));
}

// The factory's table, and what every effect answers the status icons.
TEST_F(StatusEffectContextTest, TheVariantFollowsTheEffectId)
{
#define VARIANT(T) std::type_index(typeid(T))
    const struct
    {
        int32_t skillId;
        std::type_index type;
    } cases[] = {
        {12005, VARIANT(StatusEffectContext_RequestData)},
        {12011, VARIANT(StatusEffectContext_RequestData)},
        {13510, VARIANT(StatusEffectContext_RequestData)},
        {13530, VARIANT(StatusEffectContext_RequestData)},
        {13531, VARIANT(StatusEffectContext_RequestData)},
        {13511, VARIANT(StatusEffectContext_PlaySound)},
        {13513, VARIANT(StatusEffectContext_PlaySound)},
        {13813, VARIANT(StatusEffectContext_PlaySound)},
        {13514, VARIANT(StatusEffectContext_PlaySound_Loop)},
        {13814, VARIANT(StatusEffectContext_PlaySound_Loop)},
        {14001, VARIANT(StatusEffectContext_PlaySound_Loop)},
        {13517, VARIANT(StatusEffectContext_Transform)},
        {13528, VARIANT(StatusEffectContext_InvisibleStatusIcon)},
        {11503, VARIANT(StatusEffectContext)},
        {4242, VARIANT(StatusEffectContext)},
    };
#undef VARIANT
    for (const auto& c : cases)
    {
        // Adds the skill id to a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.skillId);
        // Declared before the effect, so the row outlives the context that is given its address.
        const SkillData row = Row(c.skillId, SkillType::EFFECT, SkillHolder::NONE);
        std::shared_ptr<StatusEffectContext> effect =
            StatusEffectContextFactory::Create(bus, &row, c.skillId);
        ASSERT_NE(effect, nullptr);
        // typeid gives the dynamic type only for the object itself; applied to the shared pointer
        // it would name the pointer's type.
        const StatusEffectContext& made = *effect;
        EXPECT_EQ(std::type_index(typeid(made)), c.type);
        EXPECT_EQ(effect->isShowStatusIcon(), c.skillId != 13528);
        EXPECT_EQ(effect->IsActiveTransform(), false) << "not activated";
        EXPECT_EQ(effect->GetRenewType(), 0);
        EXPECT_FALSE(effect->isShowPlusMinus());
        EXPECT_EQ(effect->GetSkillId(), c.skillId);
    }
    // The transformation is a request-data effect with more to it.
    const SkillData crash = Row(13517, SkillType::EFFECT, SkillHolder::NONE);
    // The exact type compared in the table cannot show inheritance, so a cast checks it. The
    // temporary pointer lives until the whole comparison is done.
    EXPECT_NE(dynamic_cast<StatusEffectContext_RequestData*>(
                  StatusEffectContextFactory::Create(bus, &crash, 13517).get()),
              nullptr);
}

// An effect whose id the table lacks (filled at the start of the match) still counts and ends,
// without a name or icon.
TEST_F(StatusEffectContextTest, AnEffectWithoutARowIsATimerWithoutANameAndIcon)
{
    Varnholt::Model::MyInfoData data;
    data.statusEffects = std::vector<StatusEffect>{StatusEffect(4242, 1, 2, 2.0f, true)};
    player = std::make_unique<PlayerContext>(bus, data);
    ASSERT_EQ(player->p_effectContexts().size(), 1u);
    StatusEffectContext& unknown = *player->p_effectContexts().front();
    EXPECT_EQ(unknown.data, nullptr);
    EXPECT_EQ(unknown.GetSkillName(), "");
    EXPECT_EQ(unknown.GetSkillIcon(), "");
    EXPECT_EQ(unknown.GetAtlasType(), QeE_ATLAS_TYPE::None);
    // The first number of each pair comes from the effect and the second from the row. Without a
    // row the second is 0, even though a maximum stack of 2 was sent.
    EXPECT_EQ(unknown.GetInfo(), "SkillId: 4242 || Dura: 2/0 || Stack: 1/0");
    RunFor(2.0);
    EXPECT_EQ(unknown.duration, 0.0f);
    EXPECT_EQ(ended, std::vector<int32_t>{4242});

    // With a row, the description shows the row's duration and maximum stack.
    SkillData slow = Row(11503, SkillType::EFFECT, SkillHolder::NONE);
    slow.duration = 8;
    slow.maxStack = 5;
    // Row 11503 is the first one the fixture added, so replacing the front leaves a single row for
    // that id.
    skills->skillData.front() = slow;
    player->UpdateEffectContext(StatusEffect(11503, 2, 3, 4.0f, true));
    ASSERT_NE(player->FindStatusEffect(11503), nullptr);
    // The effect brings 4 seconds and 2 stacks, the row 8 and 5; the maximum of 3 sent with the
    // effect is not shown.
    EXPECT_EQ(player->FindStatusEffect(11503)->GetInfo(), "SkillId: 11503 || Dura: 4/8 || Stack: 2/5");
    EXPECT_EQ(player->FindStatusEffect(11503)->GetAtlasType(), QeE_ATLAS_TYPE::StatusIcons);
}

// The sound effects play when announced; a looping one fades out however it goes, and says so
// on the bus also when it is removed.
TEST_F(StatusEffectContextTest, SoundEffectsPlayAndTheLoopStopsWhenRemoved)
{
    SoundRig sound(world);
    sound.Engine().AddEvent("event:/SFX/Skill_13513");
    sound.Engine().AddEvent("event:/SFX/Skill_13514");
    // The fixture has no rows for these two ids, and without them the updates below would be
    // ignored.
    for (int32_t id : {13513, 13514})
        skills->skillData.push_back(Row(id, SkillType::EFFECT, SkillHolder::NONE));

    player->UpdateEffectContext(StatusEffect(13513, 1, 1, 30.0f, true));
    const auto* once = sound.Engine().Last("event:/SFX/Skill_13513");
    ASSERT_NE(once, nullptr);
    EXPECT_TRUE(once->playing);
    player->RemoveEffectContext(13513);
    EXPECT_TRUE(ended.empty()) << "a plain sound effect leaves quietly";

    player->UpdateEffectContext(StatusEffect(13514, 1, 1, 30.0f, true));
    const auto* loop = sound.Engine().Last("event:/SFX/Skill_13514");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->playing);
    player->RemoveEffectContext(13514);
    // Asks for the instance again to read its state after the removal.
    loop = sound.Engine().Last("event:/SFX/Skill_13514");
    EXPECT_FALSE(loop->playing);
    EXPECT_EQ(loop->lastStop, engine::sound::StopMode::AllowFadeOut);
    EXPECT_EQ(ended, std::vector<int32_t>{13514});
    EXPECT_EQ(player->FindStatusEffect(13514), nullptr);
    // Runs past the loop's 30 seconds: its end was already reported on removal and must not come a
    // second time.
    RunFor(31.0);
    EXPECT_EQ(ended, std::vector<int32_t>{13514}) << "a removed effect no longer counts";
}

TEST_F(StatusEffectContextTest, ItemSkillsCountBothTimersAndLeaveWhenRemoved)
{
    std::vector<std::string> seen;
    // The handlers write to seen by reference, and the handles, declared after it, are destroyed
    // first.
    auto on = bus->OnItemSkillActivated.Subscribe(
        [&](ItemSkillContext* c) { seen.push_back("on " + std::to_string(c->GetSkillId())); });
    auto up = bus->OnItemSkillUpdated.Subscribe([&](ItemSkillContext* c)
                                                { seen.push_back("up " + std::to_string(c->GetSkillId())); });
    auto off = bus->OnItemSkillDeactivated.Subscribe(
        [&](ItemSkillContext* c) { seen.push_back("off " + std::to_string(c->GetSkillId())); });

    player->AddItemSkillContext(Status(5030, 3.0f, 10.0f, 1, 2));
    // Added with both timers and the stack at zero, and reported as disposable below, unlike 5030.
    player->AddItemSkillContext(Status(5029, 0.0f, 0.0f));
    player->AddItemSkillContext(Status(7777, 1.0f, 1.0f)); // no row: nothing
    ASSERT_EQ(player->p_itemSkillContexts().size(), 2u);
    ItemSkillContext* item = player->FindItemSkillContext(5030);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->disposable());
    EXPECT_TRUE(player->FindItemSkillContext(5029)->disposable());

    // Uses up the 3 seconds of duration and takes the cool-down from 10 to 7; counted one after
    // the other, it would still be 10.
    RunFor(3.0);
    EXPECT_EQ(item->duration, 0.0f);
    EXPECT_FLOAT_EQ(item->cooltime, 7.0f) << "both count at once";

    player->UpdateItemSkillContext(Status(5030, 0.0f, 4.0f, 2, 2));
    player->UpdateItemSkillContext(Status(6000, 0.0f, 4.0f)); // unknown: ignored
    EXPECT_EQ(item->stackCount, 2);
    player->RemoveItemSkillContext(5030);
    EXPECT_FALSE(player->IsExistItemSkill(5030));
    // The ids without a context, 7777 and 6000, leave no entry, and the end of the duration and
    // the update of 5030 together give a single "up".
    EXPECT_EQ(seen, (std::vector<std::string>{"on 5030", "on 5029", "up 5030", "off 5030"}));
}

TEST_F(StatusEffectContextTest, AbilityUpdatesApplyOnceAndHealthNeverPassesItsMaximum)
{
    std::vector<float> health;
    std::vector<float> stamina;
    std::vector<bool> levelUps;
    auto h = bus->OnUpdateCharacterHealth.Subscribe(
        [&](float delta, float now, float max) {
            // Flattens each event to three numbers (change, new value, maximum), so one vector
            // comparison covers the values, their order and the number of events.
            health.insert(health.end(), {delta, now, max});
        });
    auto s = bus->OnUpdateCharacterStamina.Subscribe(
        [&](float delta, float now, float max) {
            stamina.insert(stamina.end(), {delta, now, max});
        });
    auto l =
        bus->OnUpdateCharacterLevelAndExp.Subscribe([&](int32_t, float, bool up) { levelUps.push_back(up); });

    Varnholt::Model::CharacterAbility ability;
    ability.level = 3;
    ability.exp = 40.0f;
    ability.health = 80.0f;
    ability.maxHealth = 100.0f;
    ability.stamina = 50.0f;
    ability.maxStamina = 60.0f;
    ability.offence = 12.0f;
    ability.defence = 7.0f;
    player->UpdateCharacterAbility(ability);
    EXPECT_EQ(player->GetLevel(), 3);
    EXPECT_FLOAT_EQ(player->GetOffence(), 12.0f);
    ASSERT_TRUE(player->fieldCharacter && player->fieldCharacter->characterAbility);
    EXPECT_TRUE(player->fieldCharacter->characterAbility->isAlreadyUsed);
    // The stored record is already marked as used, so passing it back raises no level, health or
    // stamina event.
    player->UpdateCharacterAbility(*player->fieldCharacter->characterAbility);
    EXPECT_EQ(levelUps, std::vector<bool>{true}) << "the stored ability is not applied again";

    // The second argument raises the maximum: 0 leaves health at 100, and 5 takes stamina from 60
    // to 65.
    player->AddHealth(30.0f, 0.0f);
    player->AddStamina(30.0f, 5.0f);
    EXPECT_FLOAT_EQ(player->GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(player->GetStamina(), 80.0f) << "stamina may pass its maximum until the next record";
    // 80 plus 30 would be 110 and is held at 100, yet the event carries the full 30 asked for and
    // not the 20 gained.
    EXPECT_EQ(health, (std::vector<float>{80.0f, 80.0f, 100.0f, 30.0f, 100.0f, 100.0f}));
    // 50 plus 30 gives 80, above the new maximum of 65.
    EXPECT_EQ(stamina, (std::vector<float>{50.0f, 50.0f, 60.0f, 30.0f, 80.0f, 65.0f}));
}

} // namespace
