/*
 * Checks the event bus of a match: each raising operation must reach its own event with its
 * arguments intact, and the handler lists must behave predictably while they change. A small probe
 * subscribes to one event, runs one operation and reports the number of calls and whether the
 * arguments matched; a table applies it to the operations of the bus. The later tests cover
 * handler order, double subscription, changes during a raise, throwing handlers and tokens that
 * outlive their bus. A last test, built only without NDEBUG, expects a raise from a second thread
 * to end the process.
 */
#include "match/state/IngameEventManager.h"
#include "model/records/TeamPlayer.h"
#include "model/records/TeamRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// What a handler's argument is compared by: numbers, enumerations, pointers and texts by value,
// records by identity (a raise passes the raiser's own object on, never a copy).
template <class T> auto Kept(const T& value)
{
    // The choice has to be made at compile time: the function returns auto, and the two branches
    // return different types, which an ordinary if could not combine. Identity works only when the
    // event hands the record on by reference, because a parameter taken by value would have an
    // address of its own and the comparison would fail.
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
                  std::is_same_v<T, std::string>)
        return value;
    else
        return static_cast<const void*>(&value);
}

// The defaults describe an event that was never raised, so an operation wired to the wrong event
// fails both checks in the table.
struct ProbeResult
{
    int calls = 0;
    bool sameArguments = false;
};

// Subscribes one handler to `event`, raises it through its raising operation and reports what
// the handler saw.
template <class... A, class Raise, class... E>
ProbeResult Probe(IngameEvent<A...>& event, Raise raise, const E&... expected)
{
    // Both the result and the expected values are captured by reference. That is sound because the
    // raise runs its handlers before it returns, while this frame is still alive.
    ProbeResult result;
    // The handler takes the event's own parameter types, so the arguments are seen just as a
    // subscriber would get them. The token is held until the function returns.
    auto token = event.Subscribe(
        [&](A... args)
        {
            ++result.calls;
            // Each call overwrites the flag, so it describes the last call. It is conclusive only
            // together with a call count of one.
            result.sameArguments = std::make_tuple(Kept(args)...) == std::make_tuple(Kept(expected)...);
        });
    raise();
    return result;
}

TEST(IngameEventManagerTest, EveryRaisingOperationReachesItsOwnEventWithItsArguments)
{
    IngameEventManager bus;
    const BattleUserInfo enemy;
    const M::Equipments equipments;
    const M::Inventory inventory;
    const std::vector<int32_t> restricted{3, 4};
    const std::vector<int32_t> reserved{5};
    const M::FieldStatusNoti noti;
    const M::UpdateTeamSearchResultNoti search;
    const M::ReviveProgressNoti revive;
    // The sizes of these lists do not matter, because vectors are compared by address. Even an
    // equal copy with the same number of elements would be reported as a mismatch.
    const std::vector<M::TeamInvenBox> boxes(2);
    const std::vector<M::SkillStatus> statuses(1);
    const std::vector<M::StatusEffect> effects(1);
    // These pointers borrow the address of the bus only to have a value that is not null and has
    // the right type. The test compares the addresses and never reads through them.
    const auto* item = reinterpret_cast<const ItemData*>(&bus);
    const auto* skill = reinterpret_cast<const SkillData*>(&bus);
    auto* itemSkill = reinterpret_cast<ItemSkillContext*>(&bus);
    // The two texts differ on purpose: operations that take both, such as ChangeSkillButton, would
    // be caught if they passed them in the wrong order.
    const std::string name = "Ansel";
    const std::string icon = "Icon_Skill";
    const auto slayer = true;
    const auto debuff = M::MonsterDebuffResult::MonsterDebuff::BEAR_30;
    const auto battle = BattleMode::SurpriseAttack;
    const auto health = M::HealthStatus::SERIOUS;
    const auto stance = CharacterStance::AVOID;
    const auto weapon = QeE_WEAPON_TYPE::GUN;
    const auto wound = WoundType::LEG;
    const auto logType = SkillLogNotiType::Cast_Effect;
    const auto line = AllLogType::EMOJI;
    // Values of the same type are all distinct so that a swap shows up. UpdateTeamScore(7, 9)
    // arriving as 9 and 7 fails the tuple comparison. The floats 1.5, 2.5 and 3.5 have exact
    // binary forms, so comparing them with == is reliable.
    const int32_t n = 7;
    const int32_t m = 9;
    const float f = 1.5f;
    const float g = 2.5f;
    const float h = 3.5f;

    // Contexts are described in traces, so the probe passes none rather than a fake one.
    StatusEffectContext* effect = nullptr;

    // Each row names the operation for the failure message and probes it at once, while the list
    // is being built. Expected null pointers are cast to the event's pointer type, because a bare
    // nullptr is not a pointer type for Kept and would be compared by its address. Some operations
    // and events have different names, for example UpdateField and OnFieldUpdate, so the pairs
    // have to be written out by hand.
    std::vector<std::pair<const char*, ProbeResult>> probes = {
        {"StartBattle", Probe(bus.OnStartBattle, [&] { bus.StartBattle(battle, &enemy); }, battle, &enemy)},
        {"EndBattle", Probe(bus.OnEndBattle, [&] { bus.EndBattle(battle, nullptr); }, battle,
                            static_cast<const BattleUserInfo*>(nullptr))},
        {"UpdateBattle", Probe(bus.OnUpdateBattle, [&] { bus.UpdateBattle(); })},
        {"UseItem", Probe(bus.OnUseItem, [&] { bus.UseItem(item, f, g); }, item, f, g)},
        {"UpdateCharacterLevelAndExp",
         Probe(bus.OnUpdateCharacterLevelAndExp, [&] { bus.UpdateCharacterLevelAndExp(n, f, true); }, n, f, true)},
        {"UpdateCharacterOffenceAndDeffence",
         Probe(bus.OnUpdateCharacterOffenceAndDeffence, [&] { bus.UpdateCharacterOffenceAndDeffence(f, g); }, f, g)},
        {"EquipmentsUpdated",
         Probe(bus.OnEquipmentsUpdated, [&] { bus.EquipmentsUpdated(&equipments); }, &equipments)},
        {"UpdateCharacterHealth",
         Probe(bus.OnUpdateCharacterHealth, [&] { bus.UpdateCharacterHealth(f, g, h); }, f, g, h)},
        {"UpdateCharacterStamina",
         Probe(bus.OnUpdateCharacterStamina, [&] { bus.UpdateCharacterStamina(f, g, h); }, f, g, h)},
        {"UpdateInventory", Probe(bus.OnUpdateInventory, [&] { bus.UpdateInventory(&inventory); }, &inventory)},
        {"UpdateHealthStatus", Probe(bus.OnUpdateHealthStatus, [&] { bus.UpdateHealthStatus(health); }, health)},
        {"UpdateBattleAbility", Probe(bus.OnUpdateBattleAbility, [&] { bus.UpdateBattleAbility(f, g); }, f, g)},
        {"UpdateCharacterStance",
         Probe(bus.OnUpdateCharacterStance, [&] { bus.UpdateCharacterStance(stance); }, stance)},
        {"EnemyUpdated", Probe(bus.OnEnemyUpdated, [&] { bus.EnemyUpdated(); })},
        {"MuteUpdate", Probe(bus.OnMuteUpdate, [&] { bus.MuteUpdate(); })},
        {"UpdateRestrictedField", Probe(bus.OnUpdateRestrictedField,
                                        [&] { bus.UpdateRestrictedField(restricted, reserved); }, restricted,
                                        reserved)},
        {"UpdateField", Probe(bus.OnFieldUpdate, [&] { bus.UpdateField(); })},
        {"UpdateFieldIcons", Probe(bus.OnFieldUpdateIcons, [&] { bus.UpdateFieldIcons(f); }, f)},
        {"StartSkillDuration",
         Probe(bus.OnStartSkillDuration, [&] { bus.StartSkillDuration(skill, n, f, g); }, skill, n, f, g)},
        {"StartSkillCoolTime",
         Probe(bus.OnStartSkillCooltime, [&] { bus.StartSkillCoolTime(skill, f, g, n, m); }, skill, f, g, n, m)},
        {"UpdateSkillStatus",
         Probe(bus.OnUpdateSkillStatus, [&] { bus.UpdateSkillStatus(nullptr); },
               static_cast<CharacterSkillContext*>(nullptr))},
        {"ChangeSkillButton",
         Probe(bus.OnChangeSkillButton, [&] { bus.ChangeSkillButton(skill, name, icon); }, skill, name, icon)},
        {"UpdateSkillStack", Probe(bus.OnUpdateSkillStack, [&] { bus.UpdateSkillStack(skill, n, m); }, skill, n, m)},
        {"ItemSkillActivated",
         Probe(bus.OnItemSkillActivated, [&] { bus.ItemSkillActivated(itemSkill); }, itemSkill)},
        {"ItemSkillUpdated", Probe(bus.OnItemSkillUpdated, [&] { bus.ItemSkillUpdated(itemSkill); }, itemSkill)},
        {"ItemSkillDeactivated",
         Probe(bus.OnItemSkillDeactivated, [&] { bus.ItemSkillDeactivated(itemSkill); }, itemSkill)},
        {"StatusEffectActivated",
         Probe(bus.OnStatusEffectActivated, [&] { bus.StatusEffectActivated(effect); }, effect)},
        {"StatusEffectUpdated", Probe(bus.OnStatusEffectUpdated, [&] { bus.StatusEffectUpdated(effect); }, effect)},
        {"StatusEffectDeactivated",
         Probe(bus.OnStatusEffectDeactivated, [&] { bus.StatusEffectDeactivated(n); }, n)},
        {"StatusEffectTransform",
         Probe(bus.OnStatusEffectTransform, [&] { bus.StatusEffectTransform(effect); }, effect)},
        {"FieldStatusActivated",
         Probe(bus.OnFieldStatusActivated, [&] { bus.FieldStatusActivated(noti); }, noti)},
        {"FieldStatusDeactivated",
         Probe(bus.OnFieldStatusDeactivated, [&] { bus.FieldStatusDeactivated(noti); }, noti)},
        {"FieldEffectDeactivated",
         Probe(bus.OnFieldEffectDeactivated, [&] { bus.FieldEffectDeactivated(noti); }, noti)},
        {"FieldEffectForceDeactivated",
         Probe(bus.OnFieldEffectForceDeactivated, [&] { bus.FieldEffectForceDeactivated(); })},
        {"MonsterEffectActivate",
         Probe(bus.OnMonsterEffectActivate, [&] { bus.MonsterEffectActivate(debuff); }, debuff)},
        {"SpecialtyLogEffect",
         Probe(bus.OnSpecialtyLogEffect, [&] { bus.SpecialtyLogEffect(n, f, logType); }, n, f, logType)},
        {"AddWound", Probe(bus.OnAddWound, [&] { bus.AddWound(wound); }, wound)},
        {"RemoveWound", Probe(bus.OnRemoveWound, [&] { bus.RemoveWound(wound); }, wound)},
        {"UpdateTopFamiliarity",
         Probe(bus.OnUpdateTopFamiliarity, [&] { bus.UpdateTopFamiliarity(weapon, f); }, weapon, f)},
        {"UpdateEquipFamiliarity",
         Probe(bus.OnUpdateEquipFamiliarity, [&] { bus.UpdateEquipFamiliarity(weapon, f); }, weapon, f)},
        {"DayAndNightUpdated", Probe(bus.OnDayAndNightUpdated, [&] { bus.DayAndNightUpdated(true); }, true)},
        {"AnimationUpdate", Probe(bus.OnAnimationUpdate, [&] { bus.AnimationUpdate(name); }, name)},
        {"AnimationSetTrigger", Probe(bus.OnAnimationSetTrigger, [&] { bus.AnimationSetTrigger(icon); }, icon)},
        {"SendNotiMsg", Probe(bus.OnSendNotiMsg, [&] { bus.SendNotiMsg(name); }, name)},
        {"UpdateTeamSlayer", Probe(bus.OnUpdateTeamSlayer, [&] { bus.UpdateTeamSlayer(slayer); }, slayer)},
        {"UpdateTamPlayerStatus", Probe(bus.OnUpdateAllTeamPlayers, [&] { bus.UpdateTamPlayerStatus(); })},
        {"UpdateAliveAllTeamPlayers",
         Probe(bus.OnUpdateAliveAllTeamPlayers, [&] { bus.UpdateAliveAllTeamPlayers(false); }, false)},
        {"LeftTeamPlayer", Probe(bus.OnLeftTeamPlayer, [&] { bus.LeftTeamPlayer(name); }, name)},
        {"UpdateTeamSearchResult",
         Probe(bus.OnUpdateTeamSearchResult, [&] { bus.UpdateTeamSearchResult(search); }, search)},
        {"UpdateReviveProgress",
         Probe(bus.OnUpdateReviveProgress, [&] { bus.UpdateReviveProgress(revive); }, revive)},
        {"UpdateTeamInventory", Probe(bus.OnUpdateTeamInventory, [&] { bus.UpdateTeamInventory(boxes); }, boxes)},
        {"UpdateTeamScore", Probe(bus.OnUpdateTeamScore, [&] { bus.UpdateTeamScore(n, m); }, n, m)},
        {"UpdateDeadCount",
         Probe(bus.OnUpdateDeadCount, [&] { bus.UpdateDeadCount(name, slayer, n); }, name, slayer, n)},
        {"ResetStatus", Probe(bus.OnResetStatus, [&] { bus.ResetStatus(statuses, effects); }, statuses, effects)},
        {"Damaged", Probe(bus.OnDamaged, [&] { bus.Damaged(n); }, n)},
        {"MakeActionLog",
         Probe(bus.OnActionLog, [&] { bus.MakeActionLog(line, name, icon); }, line, name, icon)},
    };

    // Guards against a row being lost by accident. The number has to be changed together with the
    // table when an operation is added or removed.
    EXPECT_EQ(probes.size(), 56u);
    for (const auto& [operation, result] : probes)
    {
        // A count of two would mean that the operation raises its event more than once, and zero
        // that it raises another event or none.
        EXPECT_EQ(result.calls, 1) << operation;
        EXPECT_TRUE(result.sameArguments) << operation;
    }
}

TEST(IngameEventManagerTest, HandlersRunInTheOrderTheyWereAddedAndARaiseWithoutHandlersDoesNothing)
{
    IngameEventManager bus;
    EXPECT_FALSE(bus.OnEnemyUpdated.HasHandlers());
    // Raising with an empty handler list must simply return. The bus is used again below to show
    // that it still works afterwards.
    bus.EnemyUpdated();

    std::vector<int> order;
    // Each handler records its own number, so the vector shows the order of the calls as well as
    // how many there were.
    auto first = bus.OnEnemyUpdated.Subscribe([&] { order.push_back(1); });
    auto second = bus.OnEnemyUpdated.Subscribe([&] { order.push_back(2); });
    bus.EnemyUpdated();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(IngameEventManagerTest, AHandlerAddedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    IngameEventManager bus;
    int calls = 0;
    auto handler = [&] { ++calls; };
    // The same callable is registered twice, and each registration has its own token. One raise
    // then counts 2, and after one token is cancelled the next raise adds 1, giving 3.
    auto once = bus.OnFieldUpdate.Subscribe(handler);
    auto twice = bus.OnFieldUpdate.Subscribe(handler);
    bus.UpdateField();
    EXPECT_EQ(calls, 2);

    twice.Cancel();
    // If the second cancel removed another entry with the same callable, the count below would
    // stay at 2 and no handler would be left.
    twice.Cancel(); // removing what is no longer there changes nothing
    bus.UpdateField();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(bus.OnFieldUpdate.HandlerCount(), 1u);
}

// A raise runs over the list as it began: what a handler removes is not called later in that
// raise (its owner may be gone), what it adds waits for the next raise.
TEST(IngameEventManagerTest, ChangesMadeDuringARaiseFollowTheListAsTheRaiseBegan)
{
    IngameEventManager bus;
    std::vector<std::string> calls;
    // The tokens are declared before the handlers because the first handler captures them by
    // reference, itself included. An empty token reports that it is not connected, which the check
    // on `late` relies on.
    engine::Subscription self;
    engine::Subscription victim;
    engine::Subscription late;
    self = bus.OnEnemyUpdated.Subscribe(
        [&]
        {
            calls.push_back("self");
            // The handler removes its own entry while it is running, so the bus must keep the
            // running callable usable until it returns.
            self.Cancel();
            victim.Cancel();
            // Limits the test to one late handler however often this one runs; a second
            // subscription would put "late" into the list twice.
            if (!late.IsConnected())
                late = bus.OnEnemyUpdated.Subscribe([&] { calls.push_back("late"); });
        });
    victim = bus.OnEnemyUpdated.Subscribe([&] { calls.push_back("victim"); });

    // The raise starts with self and victim. Self runs, cancels both and adds late; victim is
    // skipped because it was cancelled, and late was not in the list when the raise began.
    bus.EnemyUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));

    // Now late is the one handler left, so a single entry is appended.
    bus.EnemyUpdated();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
}

TEST(IngameEventManagerTest, AThrowingHandlerEndsThatRaiseOnlyAndReachesTheRaiser)
{
    IngameEventManager bus;
    // The flag lets the same subscribed handler fail in the first raise and pass in the second,
    // without touching the handler list in between.
    bool throwing = true;
    int after = 0;
    auto thrower = bus.OnUpdateBattle.Subscribe(
        [&]
        {
            if (throwing)
                throw std::runtime_error("handler failed");
        });
    auto next = bus.OnUpdateBattle.Subscribe([&] { ++after; });

    // The exception is not swallowed by the bus. It leaves the raise at once, so the handler
    // behind the thrower is not reached and `after` stays 0.
    EXPECT_THROW(bus.UpdateBattle(), std::runtime_error);
    EXPECT_EQ(after, 0);

    // The failed raise must not leave the bus in a state that blocks later ones: both handlers are
    // still subscribed and the second raise gets through to the counter.
    throwing = false;
    bus.UpdateBattle();
    EXPECT_EQ(after, 1);
}

TEST(IngameEventManagerTest, ActionLogLinesCarryTheirEmojiUnchangedOrNone)
{
    IngameEventManager bus;
    std::vector<std::tuple<AllLogType, std::string, std::string>> lines;
    // The handler takes its texts by value, so it can move them into the list without affecting
    // the raiser's strings.
    auto token = bus.OnActionLog.Subscribe([&](AllLogType type, std::string message, std::string emoji)
                                           { lines.emplace_back(type, std::move(message), std::move(emoji)); });
    bus.MakeActionLog(AllLogType::EMOJI, "Ansel : ", "emoji_wave_02");
    // Called without an emoji, the operation passes an empty string as the third argument. The
    // bracketed colour tags are part of the message and must arrive as written.
    bus.MakeActionLog(AllLogType::LOG, "[C9C9C9]A crow circles overhead.[-]");

    // Stops the test before lines[0] and lines[1] are read if fewer lines came in.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_tuple(AllLogType::EMOJI, std::string("Ansel : "), std::string("emoji_wave_02")));
    EXPECT_EQ(lines[1], std::make_tuple(AllLogType::LOG, std::string("[C9C9C9]A crow circles overhead.[-]"),
                                        std::string()));
}

// A new match root makes a new bus; a handler left on the old one (never removed) is not reached,
// and its token outliving the old bus is harmless.
TEST(IngameEventManagerTest, HandlersOfAnEarlierBusAreNotReachedByANewOne)
{
    int oldCalls = 0;
    // Declared outside the inner block so that the token is still there when the bus it came from
    // has been destroyed.
    engine::Subscription leftOver;
    {
        auto old = std::make_unique<IngameEventManager>();
        leftOver = old->OnEnemyUpdated.Subscribe([&] { ++oldCalls; });
        // Shows that the handler worked while its bus was alive. The total of 1 checked below
        // therefore comes from this raise and not from the new bus.
        old->EnemyUpdated();
    }
    IngameEventManager fresh;
    fresh.EnemyUpdated();
    EXPECT_EQ(oldCalls, 1);
    EXPECT_FALSE(fresh.OnEnemyUpdated.HasHandlers());
    // Cancelling after the bus has gone must do nothing. A token that still reached into the
    // destroyed bus would access freed memory here.
    leftOver.Cancel();
}

#ifndef NDEBUG
TEST(IngameEventManagerDeathTest, RaisingFromAnotherThreadIsCaughtInDevelopmentBuilds)
{
    // In this style the child process runs the test binary again from the start instead of
    // continuing from a plain fork, which suits a statement that starts threads of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    IngameEventManager bus;
    // The raise runs on a worker, so the thread check has to end the whole process and print a
    // message that matches the text given. Were there no check, join would return, the statement
    // would finish and the test would fail. The death happens in the child process, so the
    // remaining tests still run.
    EXPECT_DEATH(
        {
            std::thread worker([&] { bus.EnemyUpdated(); });
            worker.join();
        },
        "main thread only");
}
#endif

} // namespace
