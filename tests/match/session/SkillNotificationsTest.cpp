/*
 * Calls the match's notification handlers with hand-made records and checks what they leave in the
 * player's skill contexts, the action log, the cut-in and the event bus. Most tests call the
 * handler directly, so the result can be read on the next line. The last two work through the test
 * server's socket, where a result exists only after frames have run. A test picks the behaviour it
 * wants by skill id, because the rows of the fixture's skill table differ in type, holder and
 * notice type. The action log and the cut-in count add up within a test, so a step either clears
 * the log first or expects the running total.
 */
#include "SkillNotificationFixture.h"
#include "data/lookups/MatchEnumLookups.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/TeamRecords.h"

#include <gtest/gtest.h>

namespace M = Varnholt::Model;

namespace match_test
{
namespace
{

// Builds a status that looks freshly started: each time fills both its remaining and its initial
// value. The add count is fixed at 2, and the passive's text prints it through {4}, so a test that
// needs another count must set it afterwards.
M::SkillStatusNoti Noti(int32_t skillId, float duration, float coolTime, int32_t stack = 1)
{
    M::SkillStatusNoti noti;
    M::SkillStatus status;
    status.skillId = skillId;
    status._duration = duration;
    status.initialDuration = duration;
    status._coolTime = coolTime;
    status.initialCoolTime = coolTime;
    status.stackCount = stack;
    status.maxStack = 3;
    noti.skillStatus = status;
    noti.resultItemAddCount = 2;
    return noti;
}

class SkillNotifications : public SkillNotificationFixture
{
protected:
    // The handlers take a pointer. A temporary passed in by a test lives until the full call
    // expression ends, so the address is valid while the handler runs but not afterwards.
    void Activate(const M::SkillStatusNoti& noti) { notification->SpecialtyActivated(&noti); }
    void Update(const M::SkillStatusNoti& noti) { notification->SpecialtyUpdated(&noti); }
};

TEST_F(SkillNotifications, ASpecialtyStartsByTheKindOfItsSkill)
{
    // An item's skill gets an item-skill context and no passive line.
    Activate(Noti(kItemSkill, 6.0f, 0.0f));
    // Item skills are looked up apart from character skills: this one is found through
    // IsExistItemSkill, while FindSkillContext serves the character's own.
    EXPECT_TRUE(player().IsExistItemSkill(kItemSkill));
    EXPECT_TRUE(actionLog.empty());

    // A skill that is only an effect writes the passive line alone, without a skill name.
    Activate(Noti(kEffectSkill, 6.0f, 0.0f));
    // The text for this id is "[{0}] the effect took hold". The name slot is filled with nothing,
    // which leaves the bare "[]", and the whole line is wrapped in a colour tag that "[-]" closes.
    EXPECT_EQ(actionLog, std::vector<std::string>{"[C9C9C9][] the effect took hold[-]"});
    // The skill is in the table but StartMatch never gave it to the player, and the activation
    // does not add a context for it.
    EXPECT_EQ(player().FindSkillContext(kEffectSkill), nullptr);

    // A character skill: the player it saw becomes known, the line, its cut-in, and the context
    // takes the status and runs.
    actionLog.clear();
    // Stack and add count are both 2 here, so the "2 things" below does not tell which of them was
    // printed. The socket test further down sends stack 1 with add count 4 and gets "4 things",
    // which settles it as the add count.
    M::SkillStatusNoti seen = Noti(kPassive, 6.0f, 0.0f, 2);
    seen.enemyInformation.emplace();
    seen.enemyInformation->userNickname = "Brisk";
    Activate(seen);
    EXPECT_NE(Ingame::inst->game().GetEnemyInfomation("Brisk"), nullptr);
    EXPECT_EQ(actionLog, std::vector<std::string>{"[C9C9C9]Keen Eye noticed 2 things[-]"});
    // The passive is the one row in the table whose skillActiveNotiType is Activated, and that is
    // what brings up the cut-in.
    EXPECT_EQ(cutIn->Plays(), 1);
    EXPECT_EQ(cutIn->Shown(), "[b]Keen Eye[/b]");
    CharacterSkillContext& passive = Context(kPassive);
    EXPECT_TRUE(passive.isDurationRunning);
    EXPECT_FLOAT_EQ(passive.duration, 6.0f);
    EXPECT_EQ(passive.stack, 2);
    EXPECT_EQ(passive.skillStatus, QeE_SkillStatus::Activate);
    EXPECT_TRUE(LogHas("SpecialtyActivated: Keen Eye, stack 2, duration 6"));

    // Without a remaining duration the activation ends it and starts its cool-down; a skill whose
    // notice type does not ask for it shows no cut-in.
    Activate(Noti(kField, 0.0f, 12.0f));
    // With 0 seconds of duration and 12 of cool-down, the context goes straight to Cooldown within
    // the one call. The play count below is still the 1 left by the passive, since it is never
    // reset.
    CharacterSkillContext& field = Context(kField);
    EXPECT_FALSE(field.isDurationRunning);
    EXPECT_TRUE(field.isCoolTimeRunning);
    EXPECT_EQ(field.skillStatus, QeE_SkillStatus::Cooldown);
    EXPECT_EQ(cutIn->Plays(), 1);
}

TEST_F(SkillNotifications, MissingPayloadsAreLoggedAndChangeNothing)
{
    // A record that is present but carries no skillStatus takes a different branch from a null
    // pointer, and each branch logs its own line.
    M::SkillStatusNoti empty;
    notification->SpecialtyActivated(nullptr);
    notification->SpecialtyActivated(&empty);
    notification->SpecialtyUpdated(nullptr);
    notification->SpecialtyUpdated(&empty);
    notification->SpecialtyDeactivated(nullptr);
    notification->CharacterAbilityUpdated(nullptr);
    // The prefixes differ from handler to handler, so each line is spelled out in full. Changing a
    // log text in a handler means changing it here too.
    for (const char* line :
         {"[Ingame_Socket_Notification.SpecialtyActivated] skillStatusNoti is Null",
          "[Ingame_Socket_Notification.SpecialtyActivated] skillStatus is Null",
          "[Ingame_Socket.Notifications.SpecialtyUpdated] skillStatusNoti is null",
          "[Ingame_Socket.Notifications.SpecialtyUpdated] skillStatusNoti.skillStatus is null",
          "Error! [IngameSocket.Notification] SpecialtyDeactivated : Result is Null",
          "[Notification.CharacterAbilityUpdated] result is null"})
        EXPECT_TRUE(LogHas(line)) << line;
    // Enable is the state the passive still has from StartMatch, so none of the six calls touched
    // it.
    EXPECT_EQ(Context(kPassive).skillStatus, QeE_SkillStatus::Enable);
    EXPECT_TRUE(actionLog.empty());
}

TEST_F(SkillNotifications, UpdatesAndEndsOfCharacterAndItemSkills)
{
    Activate(Noti(kItemSkill, 6.0f, 0.0f));
    Update(Noti(kItemSkill, 4.0f, 0.0f, 3));
    EXPECT_EQ(player().FindItemSkillContext(kItemSkill)->stackCount, 3);
    // The whole log is compared, so this also shows that the activation wrote nothing and the
    // update wrote its line once.
    EXPECT_EQ(actionLog, std::vector<std::string>{"The lantern flickers"});

    // The field skill was never activated in this test: an update alone is enough to start its
    // duration and set its stack.
    Update(Noti(kField, 5.0f, 20.0f, 2));
    EXPECT_TRUE(Context(kField).isDurationRunning);
    EXPECT_EQ(Context(kField).stack, 2);
    EXPECT_TRUE(LogHas("SpecialtyUpdated: Sprint, stack 2, cooltime 20"));

    // The result names the skill twice, once by its own skillId and once inside the status. The
    // status supplies the times: 0 seconds left and 20 of cool-down end the duration and start the
    // cool-down.
    M::DeactivatedSkillResult ended;
    ended.skillId = kField;
    ended.skillStatus = Noti(kField, 0.0f, 20.0f).skillStatus;
    notification->SpecialtyDeactivated(&ended);
    EXPECT_FALSE(Context(kField).isDurationRunning);
    EXPECT_TRUE(Context(kField).isCoolTimeRunning);

    // The status inside still belongs to the field skill. The item's context is removed all the
    // same, so the outer id decides which skill ends.
    ended.skillId = kItemSkill;
    notification->SpecialtyDeactivated(&ended);
    EXPECT_FALSE(player().IsExistItemSkill(kItemSkill));

    // Failures inside are caught and logged with the skill id.
    ended.skillId = kPassive;
    // The player does have skill 1007, so the failure comes from the missing status. Id and reason
    // are joined without a separator, hence "1007skillStatus".
    ended.skillStatus.reset();
    notification->SpecialtyDeactivated(&ended);
    EXPECT_TRUE(LogHas("Error! [IngameSocket.Notification] SpecialtyDeactivated : 1007skillStatus is null"));
    // No row and no context exist for 4444. The handler still returns normally, and the log line
    // names the id.
    ended.skillId = 4444;
    notification->SpecialtyDeactivated(&ended);
    EXPECT_TRUE(LogHas("Error! [IngameSocket.Notification] SpecialtyDeactivated : 4444"));
}

TEST_F(SkillNotifications, ASpecialtyLogPlaysItsEffectByLogType)
{
    // Declared before the subscription, so that the vector outlives the handler object that writes
    // to it by reference.
    std::vector<int32_t> effects;
    auto watch = Ingame::inst->eventManager().OnSpecialtyLogEffect.Subscribe(
        [&](int32_t id, float duration, SkillLogNotiType type)
        {
            // The checks in this handler run only when the event is raised, so the id is recorded
            // as well; the comparison at the end proves that it ran.
            effects.push_back(id);
            EXPECT_FLOAT_EQ(duration, 2.5f);
            EXPECT_EQ(type, SkillLogNotiType::Cast_Effect);
        });
    M::SpecialtyEffects log;
    log.skillId = kCastEffect;
    log.enableEffect = true;
    log.duration = 2.5f;
    notification->SpecialtyLogActivated(&log);
    log.skillId = kPassive; // another log type: a sound, not the event
    notification->SpecialtyLogActivated(&log);
    // The id goes back to the one that raised the event before, so the cleared flag is the only
    // difference from the first call.
    log.enableEffect = false;
    log.skillId = kCastEffect;
    notification->SpecialtyLogActivated(&log);
    // Three calls leave one entry: the first passes, the second has the wrong log type and the
    // third is disabled.
    EXPECT_EQ(effects, std::vector<int32_t>{kCastEffect});
}

TEST_F(SkillNotifications, StatusEffectsAndTheEffectWithoutAnIcon)
{
    M::StatusEffectStatus status;
    // The second argument is the stack count, as the update below shows by raising it from 1 to 2.
    status.statusEffect = M::StatusEffect(kSlow, 1, 3, 10.0f, true);
    notification->StatusEffectActivated(&status);
    ASSERT_NE(player().FindStatusEffect(kSlow), nullptr);
    EXPECT_EQ(actionLog, std::vector<std::string>{"You feel slow"});

    status.statusEffect = M::StatusEffect(kSlow, 2, 3, 4.0f, true);
    notification->StatusEffectUpdated(&status);
    EXPECT_EQ(player().FindStatusEffect(kSlow)->stackCount, 2);
    EXPECT_EQ(actionLog.size(), 1u) << "an update writes no line";

    std::vector<int32_t> ended;
    auto watch = Ingame::inst->eventManager().OnStatusEffectDeactivated.Subscribe([&](int32_t id)
                                                                                  { ended.push_back(id); });
    M::DeactivateStatusEffect off;
    off.skillId = kSlow;
    notification->StatusEffectDeactivated(&off);
    EXPECT_EQ(ended, std::vector<int32_t>{kSlow});
    // This depends on the status strip that StartMatch builds: the handler announces the end, and
    // the strip then drops the context.
    EXPECT_EQ(player().FindStatusEffect(kSlow), nullptr);

    // The row for 5999 has the same type and holder as the one for kSlow, so neither of these
    // explains why it is turned away.
    status.statusEffect = M::StatusEffect(5999, 1, 1, 10.0f, true);
    off.skillId = 5999;
    notification->StatusEffectActivated(&status);
    notification->StatusEffectUpdated(&status);
    notification->StatusEffectDeactivated(&off);
    EXPECT_TRUE(LogHas("[StatusEffectActivated] can't show icon"));
    EXPECT_TRUE(LogHas("[StatusEffectUpdated] can't show icon"));
    EXPECT_TRUE(LogHas("[StatusEffectDeactivated] can't show icon"));
    EXPECT_EQ(player().FindStatusEffect(5999), nullptr);
    // Still the single entry from kSlow: ending the effect without an icon raises no event.
    EXPECT_EQ(ended.size(), 1u);

    // Without a match root each says so; the update's warning names the activation.
    Ingame::inst.reset();
    // The activation above may have logged similar text, so the log is emptied to leave only what
    // the update writes.
    logs->Clear();
    notification->StatusEffectUpdated(&status);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "StatusEffectActivated:: Ingame is null"));
    EXPECT_FALSE(LogHas("StatusEffectUpdated:: Ingame is null"));
}

TEST_F(SkillNotifications, AreaStatusesByWhereThePlayerStands)
{
    std::vector<std::string> events;
    IngameEventManager& bus = Ingame::inst->eventManager();
    auto a = bus.OnFieldStatusActivated.Subscribe([&](const M::FieldStatusNoti&)
                                                  { events.push_back("status on"); });
    auto b = bus.OnFieldStatusDeactivated.Subscribe([&](const M::FieldStatusNoti&)
                                                    { events.push_back("status off"); });
    auto c = bus.OnFieldEffectDeactivated.Subscribe([&](const M::FieldStatusNoti&)
                                                    { events.push_back("effect off"); });
    M::FieldStatusSet set;
    set.skillId = kBurn;
    set.fieldType = M::QeFieldStatus::BURN;
    M::FieldStatusNoti noti;
    noti.fieldType = static_cast<int32_t>(FieldType::HARBOR);
    noti.fieldStatusSet = set;

    // One area other than the notification's and one that stands for no area: both must be ignored
    // without an event or a line.
    for (FieldType ignored : {FieldType::POWCAMP, FieldType::NONE})
    {
        player().currentFieldType = static_cast<int32_t>(ignored);
        notification->FieldControlActivated(&noti);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(actionLog.empty());

    player().currentFieldType = static_cast<int32_t>(FieldType::HARBOR);
    notification->FieldControlActivated(&noti);
    notification->FieldControlDeactivated(&noti);
    // One activation raises one event, but one deactivation raises two, with the status event
    // before the effect event. The vector pins that order.
    EXPECT_EQ(events, (std::vector<std::string>{"status on", "status off", "effect off"}));
    EXPECT_EQ(actionLog, std::vector<std::string>{"The area burns"});
    // A request would reach the server only after the handler has returned, so the list is read
    // once things have settled; read at once, it could be empty for the wrong reason.
    Settle();
    EXPECT_TRUE(ReceivedMethods().empty()) << "no rest was running";
}

TEST_F(SkillNotifications, ABurningAreaEndsTheRest)
{
    casting->ShowUI(CastingType::HP_CURE, 30.0f, [] {});
    // Without a running rest nothing would be sent, as the test before this one shows, so the rest
    // has to be confirmed first.
    ASSERT_TRUE(casting->GetRestStatus(false));
    M::FieldStatusSet set;
    set.skillId = kBurn;
    // The notification's area and the set's field type are left at their defaults; the skill id is
    // the only value supplied, and the rest still ends.
    M::FieldStatusNoti noti;
    noti.fieldStatusSet = set;
    notification->FieldControlActivated(&noti);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ReceivedMethods(), std::vector<std::string>{"suspendRest"});
}

TEST_F(SkillNotifications, StatBuffLines)
{
    struct Case
    {
        M::BuffStatNoti buff;
        const char* line;
    };
    // The record's order is attack, defence, stamina, health, but the line prints health before
    // stamina: {5, 3, 20, 10} gives "Health +10, Stamina +20". Only values above zero are written,
    // so -2 attack is dropped, and four zeros leave empty brackets.
    const Case cases[] = {
        {{0, 0, 15, 0}, "Duende!\n(Stamina +15)"},
        {{0, 0, 0, 0}, "Duende!\n()"},
        {{5, 3, 20, 10}, "Duende!\n(Attack +5, Defence +3, Health +10, Stamina +20)"},
        {{-2, 0, 0, 7}, "Duende!\n(Health +7)"},
    };
    for (const Case& c : cases)
    {
        actionLog.clear();
        notification->StatUpdated(&c.buff);
        EXPECT_EQ(actionLog, std::vector<std::string>{c.line});
    }
    // One cut-in for each of the four cases, the one with empty brackets included. The player
    // holds no context for this skill.
    EXPECT_EQ(cutIn->Plays(), 4);
    EXPECT_EQ(cutIn->Shown(), "[b]Duende[/b]");
}

TEST_F(SkillNotifications, AbilityVeteranAndFilmLines)
{
    std::vector<float> health;
    // Each event appends three numbers, so back() is the maximum reported by the latest event.
    auto h = Ingame::inst->eventManager().OnUpdateCharacterHealth.Subscribe(
        [&](float delta, float now, float max) {
            health.insert(health.end(), {delta, now, max});
        });
    player().UpdateCharacterHealth(50.0f, 100.0f);
    M::CharacterAbilityUpdated update;
    M::CharacterAbility ability;
    ability.level = 4;
    ability.offence = 21.0f;
    update.characterAbility = ability;
    M::CharacterStatUpdate stat;
    // These are amounts to add, not new totals: 50 + 10 gives 60 health, and 100 + 5 gives a
    // maximum of 105.
    stat.health = 10.0f;
    stat.maxHealth = 5.0f;
    stat.stamina = 3.0f;
    update.characterStatUpdate = stat;
    notification->CharacterAbilityUpdated(&update);
    EXPECT_EQ(player().GetLevel(), 4);
    EXPECT_FLOAT_EQ(player().GetOffence(), 21.0f);
    // The ability is kept in two places, on the player and in its field character record, and both
    // must follow the update.
    EXPECT_EQ(player().fieldCharacter->characterAbility->level, 4);
    EXPECT_FLOAT_EQ(player().GetHealth(), 60.0f);
    EXPECT_FLOAT_EQ(player().GetMaxHealth(), 105.0f);
    EXPECT_EQ(health.back(), 105.0f);
    // With both halves missing, one call logs both lines, so the first gap does not stop the
    // handler from looking at the second.
    update.characterAbility.reset();
    update.characterStatUpdate.reset();
    notification->CharacterAbilityUpdated(&update);
    EXPECT_TRUE(LogHas("[Notification.CharacterAbilityUpdated] characterAbility is null"));
    EXPECT_TRUE(LogHas("[Notification.CharacterAbilityUpdated] characterStatUpdate is null"));

    M::VeteranNoti veteran;
    veteran.weaponType = static_cast<int32_t>(QeE_WEAPON_TYPE::GUN);
    veteran.veteranGrade = static_cast<int32_t>(VeteranGrade::C_PLUS);
    notification->VeteranUpdated(&veteran);
    // Guards the index below, and shows that the ability updates wrote nothing to the action log.
    ASSERT_EQ(actionLog.size(), 1u);
    const std::string weapon = WeaponTypeLookups::GetName(QeE_WEAPON_TYPE::GUN);
    EXPECT_EQ(actionLog[0],
              "[C9C9C9]" + VeteranGradeExtension::GetName(VeteranGrade::C_PLUS) + " in " + weapon + "[-]");

    // The film grade is drawn from the seeded source; the experience shows whole.
    actionLog.clear();
    // Copied by value, so drawing from it predicts the handler's number without advancing the real
    // source. Nothing may draw between the copy and TimeTrailExp, or the two would fall out of
    // step.
    engine::SeededRandom copy = *std::dynamic_pointer_cast<engine::SeededRandom>(engine::Services::Random());
    const int grade = copy.RangeInclusive(1, 4);
    M::TimeTrailResult film;
    // The fraction is cut off, not rounded: 12.9 shows as 12, where rounding would give 13.
    film.exp = 12.9f;
    notification->TimeTrailExp(&film);
    EXPECT_EQ(actionLog, std::vector<std::string>{"Grade " + std::to_string(grade) + " film: 12 exp"});
}

// The server's pushes reach the handlers through the catalogue and change the contexts.
TEST_F(SkillNotifications, PushesFromTheMatchSocketChangeTheContexts)
{
    PushNotification("specialtyActivated",
                     {{"skillStatus", StatusJson(kPassive, 3.0f, 9.0f, 1)}, {"resultItemAddCount", 4}},
                     [&] { return Context(kPassive).isDurationRunning; });
    EXPECT_EQ(actionLog, std::vector<std::string>{"[C9C9C9]Keen Eye noticed 4 things[-]"});

    PushNotification(
        "statusEffectActivated",
        {{"statusEffect", {{"ski", kSlow}, {"stk", 1}, {"stm", 2}, {"gdf", 5.0}, {"usd", true}}}},
        [&] { return player().FindStatusEffect(kSlow) != nullptr; });
    // A missing effect would satisfy this condition at once, so it means something only because
    // the push before it waited until the effect was there.
    PushNotification("statusEffectDeactivated", {{"skillId", kSlow}},
                     [&] { return player().FindStatusEffect(kSlow) == nullptr; });
    // Only the stamina is sent; the other three values add nothing to the line. Reading back() is
    // valid because the earlier pushes already wrote to the log.
    PushNotification("statUpdated", {{"maxStamina", 8}},
                     [&] { return actionLog.back() == "Duende!\n(Stamina +8)"; });
}

// The end of a duration asks the server, whose answer starts the cool-down.
TEST_F(SkillNotifications, TheEndOfADurationAsksTheServerForTheCoolDown)
{
    // Set before the skill starts, because the request goes out as soon as the duration has run
    // down and needs its answer ready.
    Scenario({{"finishSkillDuration", {{"result", {{"skillStatus", StatusJson(kField, 0.0f, 15.0f)}}}}}});
    // The activation carries no cool-down, so the one that runs later can only come from the 15
    // seconds in the server's answer.
    Activate(Noti(kField, 1.0f, 0.0f));
    ASSERT_TRUE(Context(kField).isDurationRunning);
    // Uses up the one second of duration. The answer takes further frames to arrive, which is what
    // the pump below waits for.
    RunFor(1.0);
    ASSERT_TRUE(PumpUntil([&] { return Context(kField).isCoolTimeRunning; }));
    EXPECT_EQ(ReceivedMethods(), std::vector<std::string>{"finishSkillDuration"});
    EXPECT_EQ(Received().front()["param"]["skillId"], kField);
    EXPECT_EQ(Context(kField).skillStatus, QeE_SkillStatus::Cooldown);
}

} // namespace
} // namespace match_test
