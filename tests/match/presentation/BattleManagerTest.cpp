/*
 * Drives BattleManager through whole fights on stepped game time and checks when strikes start,
 * when the view ends and what it leaves behind: notices, wounds, banners, log lines and the corpse
 * panel. The fixture puts the battle view and the panels it affects on one Hud and keeps a match
 * root in Ingame::inst. A test builds a fight list, opens a view with Play, StartBattle, Encounter
 * or Counter, advances the clock with RunFor or Step, and reads counters and player state back.
 * The own and enemy line are handed over as pointers into the list itself, so the list is kept in
 * a named local. Counters and histories run on through the table cases of a test, so most cases
 * compare against values taken just before.
 */
#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelObjects.h"
#include "match/items/Ingame_Corpse.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchSeams.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// The player is "Ansel" for the fight records.
class Ansel final : public IMatchContexts
{
public:
    // Must stay the same text as the nickname in Mine, Theirs and StartMatch; the tests rely on it
    // to tell the player's lines from those of others.
    std::string GetMyNickname() const override { return "Ansel"; }
    int32_t currentFieldType() const override { return 5; }
    PlayMode GetPlayMode() const override { return PlayMode::NORMAL; }
    // No enemy can be looked up by nickname here, so a test that cares who the opponent is hands
    // over a BattleUserInfo itself.
    const M::EnemyInfomation* GetEnemyInfomation(std::string_view) const override { return nullptr; }
};

// Both sides of a line start out identical apart from the name; a test that needs an effect or a
// skill writes it into attackerInfo afterwards.
M::FightUnitInfo Side(const std::string& nickname)
{
    return M::FightUnitInfo(nickname, 0, 0, QeE_WEAPON_TYPE::BLADE, M::HealthStatus::NORMAL);
}
// The result defaults to DAMAGED, so a test names one only where a kill or a strike without damage
// matters.
M::FightInfo Line(const std::string& attacker, const std::string& defender,
                  M::FightResultType result = M::FightResultType::DAMAGED)
{
    return M::FightInfo(Side(attacker), Side(defender), M::FightAttackType::Normal, result, 12.0f, 0.0f, true);
}
M::FightInfo Mine(M::FightResultType result = M::FightResultType::DAMAGED)
{
    return Line("Ansel", "Brannoc", result);
}
// Takes no result: the enemy's strike in these tests is a DAMAGED one, so the player is not killed
// by it.
M::FightInfo Theirs()
{
    return Line("Brannoc", "Ansel");
}
// The player's line with these effects on the player's side.
M::FightInfo MineWith(std::vector<M::FightAddtionalEffect> effects,
                      M::FightResultType result = M::FightResultType::DAMAGED)
{
    M::FightInfo line = Mine(result);
    // The effects go on the attacker because the player is the attacker in Mine. This replaces the
    // whole list, so an empty argument leaves a present but empty list.
    line.attackerInfo->fightAddtionalEffectList = std::move(effects);
    return line;
}
// Items the opponent leaves, "c-1" and on.
BattleManager::ItemList Leftovers(int count)
{
    // Leftovers(2) gives c-1 with item 21001 and c-2 with item 21002. A count of 0 would give a
    // present but empty list, which is not the same as the std::nullopt used for a fight that
    // brought no items.
    std::vector<M::FieldItem> items;
    for (int i = 0; i < count; ++i)
    {
        M::FieldItem item;
        item.fieldItemCode = "c-" + std::to_string(i + 1);
        item.item = 21001 + i;
        items.push_back(item);
    }
    return items;
}
// An opponent who is a player. The skin 501 and the name are what the corpse panel is later
// expected to show.
BattleUserInfo Brannoc()
{
    M::EnemyInfomation record;
    record.userNickname = "Brannoc";
    record.activeCharacterSkinType = 501;
    record.health = 40.0f;
    record.signedHealth = 40.0f;
    record.maxHealth = 100.0f;
    BattleUserInfo enemy(record);
    // Set on the view's own struct as well as on the record, so name and skin hold whatever the
    // constructor takes over.
    enemy.nickname = "Brannoc";
    enemy.skinType = 501;
    return enemy;
}
// An opponent that is an animal: building from a MonsterInfomation is what makes isMonster true,
// and class 3 is the monster type expected on the corpse panel.
BattleUserInfo Boar()
{
    M::MonsterInfomation record;
    record.monsterClass = 3;
    record.health = 10.0f;
    record.sigendHealth = 10.0f;
    record.maxHealth = 40.0f;
    return BattleUserInfo(record);
}

class BattleManagerTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The instance outlives a single test, so it is reset here and again in TearDown to keep
        // one test's state out of the next.
        QeGameManager::ResetInstanceForTests();
        // Seven scenes, 0 to 6, whose loaders do nothing, so the panels in the scene are just the
        // ones added below.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
        // The contexts go in before StartMatch and the panels, so the nickname can already be
        // answered while those are being set up.
        MatchSeams::InstallContexts(std::make_shared<Ansel>());
        auto* hud = engine::SceneObject::Create("Hud");
        // The match root has to exist before the panels are added and used, since the status, the
        // player and the event manager are all reached through Ingame::inst.
        StartMatch(PlayMode::NORMAL);
        battle = AddPanel<BattleManager>(hud);
        basic = AddPanel<Ingame_Basic>(hud);
        effects = AddPanel<EffectManager>(hud);
        banners = AddPanel<EventEffect>(hud);
        corpse = AddPanel<Ingame_Corpse>(hud);
    }
    // A fresh match root in that play mode: the player Ansel with a weapon and three kills.
    void StartMatch(PlayMode mode)
    {
        // The subscription belongs to the event manager of the match about to be replaced, so it
        // is cancelled while that match still exists. On the first call there is nothing to cancel
        // yet.
        logSubscription.Cancel();
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        // The kill effect test expects exactly this 3 as the shown kill count.
        me.characterKillCount = 3;
        M::Equipments equipments;
        // Weapon 101 is equipped anew by each StartMatch, so a case that breaks it does not leave
        // the next case without one.
        M::EquipmentsLookups::AddEquipItem(equipments, static_cast<int32_t>(ItemType::WEAPON), 101);
        me.equipments = equipments;
        data.fieldCharacter = me;
        Ingame::Init(data);
        // The pointer is to a local and is good for this call only. The tests read wounds and
        // equipment back from this player context.
        Ingame::inst->player().UpdateFieldCharacter(&me);
        // Starting from Idle makes both changes visible: to Battle when a view opens and back to
        // Idle when it ends.
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        // Keeps only the text of each log line. The handler captures the fixture, which is why
        // TearDown cancels the subscription first. StartMatch does not empty actionLog, so a test
        // that needs a clean log clears it.
        logSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { actionLog.push_back(std::move(line)); });
    }
    void TearDown() override
    {
        logSubscription.Cancel();
        // The match root goes after its subscription has been cancelled and before the contexts
        // are reset, so it is never left standing without them.
        Ingame::inst.reset();
        MatchSeams::Reset();
        EngineFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }
    IngameStatus Status() const { return Ingame::inst->game().gameStatus; }

    // Plays the list as an attack reply: the own and the enemy line are the first of each kind.
    void Play(const BattleManager::FightList& list)
    {
        const M::FightInfo* own = nullptr;
        const M::FightInfo* enemy = nullptr;
        // For Mine, Cato against Dara, Theirs, Mine the own line is element 0 and the enemy line
        // element 2; the fourth line is passed over because own is already set. A list with no
        // line about the player leaves both pointers null, and the view then plays no strike.
        for (const M::FightInfo& line : *list)
        {
            if (own == nullptr && M::FightInfoLookups::IsMyAttack(line))
                own = &line;
            if (enemy == nullptr && M::FightInfoLookups::IsMyDefence(line))
                enemy = &line;
        }
        battle->StartBattle(list, own, enemy, std::nullopt, QeE_WEAPON_TYPE::BLADE);
    }

    // The panels hang on the Hud, not on the match root, so StartMatch leaves them in place and
    // their counters keep rising from case to case.
    BattleManager* battle = nullptr;
    Ingame_Basic* basic = nullptr;
    EffectManager* effects = nullptr;
    EventEffect* banners = nullptr;
    Ingame_Corpse* corpse = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription logSubscription;
};

// The strikes, their pauses and the slide-out run on game time; the view ends through EndBattle,
// which puts the match back to Idle.
TEST_F(BattleManagerTest, TheStrikesPlayInTheServersOrderWithTheirPausesThenTheViewEnds)
{
    struct Case
    {
        const char* name;
        std::vector<M::FightInfo> lines;
        double endsAfter;
    };
    // The player's strike takes 0.73 and its pause 0.15, the enemy's strike 1.0 and the slide-out
    // 0.25. The extra 0.1 is a pause after the enemy's strike that applies when the player struck
    // first. The sums are 2.23, 2.13, 1.13 and 1.25 seconds.
    const std::vector<Case> cases{
        {"player first", {Mine(), Theirs()}, 0.73 + 0.15 + 1.0 + 0.1 + 0.25},
        {"enemy first", {Theirs(), Mine()}, 1.0 + 0.73 + 0.15 + 0.25},
        {"only the player's", {Mine()}, 0.73 + 0.15 + 0.25},
        {"only the enemy's", {Theirs()}, 1.0 + 0.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BattleManager::FightList list = c.lines;
        const int32_t endsBefore = battle->p_endCount();
        Play(list);
        // Checked before any step: the status and the battle buttons change within the call that
        // opens the view.
        EXPECT_EQ(Status(), IngameStatus::Battle);
        EXPECT_TRUE(basic->p_battleButtons());
        RunFor(0.1);
        EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Fighting);
        // Stops 0.05 before the expected end, and the next RunFor goes 0.05 past it. For the
        // player striking first that is 2.18 and then 2.28 around 2.23, so the end is pinned from
        // both sides.
        RunFor(c.endsAfter - 0.1 - 0.05);
        EXPECT_TRUE(battle->IsBattle()) << "still sliding out";
        RunFor(0.1);
        EXPECT_FALSE(battle->IsBattle());
        EXPECT_EQ(battle->p_endCount(), endsBefore + 1);
        EXPECT_EQ(Status(), IngameStatus::Idle);
        EXPECT_FALSE(basic->p_battleButtons());
    }
}

// Death and win notices wait while a surprise attack is shown, or while the strikes of another
// fight play, and are released once the view has ended.
TEST_F(BattleManagerTest, HeldNoticesWaitForTheFightAndAreReleasedByItsEnd)
{
    NotificationsQueueMananger* queue = NotificationsQueueMananger::Instance();
    auto* target = engine::SceneObject::Create("Notices");
    // The enemy's line comes first, so element 1 is the player's own line and element 0 the
    // enemy's; the pointers passed to Encounter below follow that order.
    const BattleManager::FightList list = std::vector<M::FightInfo>{Theirs(), Mine()};
    const BattleUserInfo enemy{};

    // A plain encounter rests at Encounter: nothing is held until the attack's strikes play.
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, enemy);
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::NormalAttack);
    EXPECT_EQ(Status(), IngameStatus::Battle);
    EXPECT_FALSE(NotificationsQueueMananger::IsHolding());
    Play(list);
    RunFor(0.1);
    EXPECT_TRUE(NotificationsQueueMananger::IsHolding());
    queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target), "Dead", {}});
    EXPECT_EQ(queue->HeldCount(), 1u);
    // Together with the 0.1 before, this reaches 2.3 seconds, past the 2.13 at which an
    // enemy-first fight ends.
    RunFor(2.2);
    EXPECT_FALSE(battle->IsBattle());
    RunFor(0.1);
    EXPECT_EQ(queue->HeldCount(), 0u) << "released one per fixed step after the end";

    // A surprise attack holds for its whole view, the slide-out included.
    battle->Encounter(list, &(*list)[1], &(*list)[0], std::nullopt, enemy);
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::SurpriseAttack);
    EXPECT_TRUE(NotificationsQueueMananger::IsHolding());
    // At 1.98 the strikes and their pause are over (1.88) but the view is still open (until 2.13).
    // A fight the player opened would no longer be holding at this point.
    RunFor(1.0 + 0.73 + 0.15 + 0.1);
    EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::PostProcess);
    EXPECT_TRUE(NotificationsQueueMananger::IsHolding());
    // Reaches 2.28, just past the end of the view.
    RunFor(0.3);
    EXPECT_FALSE(NotificationsQueueMananger::IsHolding());
}

// The view writes the lines about the player, in list order; a counter-attack leaves them to the
// notice's handler.
TEST_F(BattleManagerTest, OnlyTheLinesAboutThePlayerAreLoggedAndACounterLogsNone)
{
    // Four lines, of which the one between Cato and Dara concerns nobody here. List elements 0, 2
    // and 3 must therefore become log entries 0, 1 and 2, and a strike that did no damage is still
    // logged.
    const BattleManager::FightList list =
        std::vector<M::FightInfo>{Mine(), Line("Cato", "Dara"), Theirs(), Mine(M::FightResultType::NOT_DAMAGED)};
    Play(list);
    // No step has run yet, so the lines are written by the opening call itself. The count is
    // asserted because the entries are indexed next.
    ASSERT_EQ(actionLog.size(), 3u);
    // The expected text comes from the same lookup the game has, so this checks which lines are
    // logged, their order and the colour wrapping, not the wording.
    EXPECT_EQ(actionLog[0], "[C9C9C9]" + M::FightInfoLookups::GetActionLog((*list)[0]) + "[-]");
    EXPECT_EQ(actionLog[1], "[C9C9C9]" + M::FightInfoLookups::GetActionLog((*list)[2]) + "[-]");
    EXPECT_EQ(actionLog[2], "[C9C9C9]" + M::FightInfoLookups::GetActionLog((*list)[3]) + "[-]");
    // Lets the first view end, at 2.23 seconds, so that the counter opens over nothing.
    RunFor(3.0);

    actionLog.clear();
    battle->Counter(list, &(*list)[0], &(*list)[2], std::nullopt, BattleUserInfo{});
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::CounterAttack);
    EXPECT_TRUE(actionLog.empty());
}

// The player's own line brings its wounds and weapon damage once, whether the fight runs to its
// end or is cut short; a kill leaves the opponent's items for the corpse panel.
TEST_F(BattleManagerTest, WoundsAndABrokenWeaponApplyOnceAndAKillLeavesTheCorpse)
{
    M::FightInfo broken = Mine(M::FightResultType::DEAD);
    broken.attackerInfo->fightAddtionalEffectList =
        std::vector<M::FightAddtionalEffect>{M::FightAddtionalEffect::COMPLETE_BROKEN, M::FightAddtionalEffect::WOUND_ARM};
    const BattleManager::FightList list = std::vector<M::FightInfo>{broken};
    // Two blank items are enough: only their number is checked at the end of the test.
    const BattleManager::ItemList items = std::vector<M::FieldItem>(2);
    battle->StartBattle(list, &(*list)[0], nullptr, items, QeE_WEAPON_TYPE::BLADE);
    // At 0.93 the strike and its pause (0.88) are over and the slide-out has begun, which is the
    // point where the effects have been applied.
    RunFor(0.73 + 0.15 + 0.05);
    PlayerContext& player = Ingame::inst->player();
    EXPECT_EQ(player.GetWounds(), std::vector<WoundType>{WoundType::ARM});
    EXPECT_EQ(player.equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON)), nullptr);
    // Ended during the slide-out: the effects are not applied again.
    battle->ForceEndBattle();
    EXPECT_EQ(player.GetWounds().size(), 1u);
    RunFor(BattleManager::kSlideOutSeconds + 0.05);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_FALSE(battle->p_corpseItems().has_value()) << "a forced end shows no corpse";
    EXPECT_FALSE(corpse->IsOpened());

    // The same kill again, this time left to run out. The view ends at about 1.13, so after 1.3
    // seconds the two items must have reached the corpse.
    battle->StartBattle(list, &(*list)[0], nullptr, items, QeE_WEAPON_TYPE::BLADE);
    RunFor(1.3);
    ASSERT_TRUE(battle->p_corpseItems().has_value());
    EXPECT_EQ(battle->p_corpseItems()->size(), 2u);
}

// Ending a view that is not there, or cancelling an encounter that already fights, does nothing.
TEST_F(BattleManagerTest, ForcedEndsAndCancelsOnlyActWhereTheyApply)
{
    // No view is open yet, so neither the forced count nor the end count may move.
    battle->ForceEndBattle();
    EXPECT_EQ(battle->p_forceEndCount(), 0);
    EXPECT_EQ(battle->p_endCount(), 0);

    const BattleManager::FightList list = std::vector<M::FightInfo>{Mine(), Theirs()};
    Play(list);
    RunFor(0.1);
    battle->CancelEncounterSequence();
    EXPECT_TRUE(battle->IsBattle()) << "the strikes play on";

    battle->ForceEndBattle();
    EXPECT_TRUE(battle->IsBattle()) << "the stage slides out first";
    RunFor(BattleManager::kSlideOutSeconds + 0.05);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(Status(), IngameStatus::Idle);
    const int32_t ends = battle->p_endCount();
    // The stopped fight would have ended by itself 2.23 seconds after it opened; these 3 seconds
    // go well past that, so a second end would show in the count.
    RunFor(3.0);
    EXPECT_EQ(battle->p_endCount(), ends) << "the stopped sequence does not end the view again";

    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, BattleUserInfo{});
    battle->CancelEncounterSequence();
    RunFor(BattleManager::kSlideOutSeconds + 0.05);
    EXPECT_FALSE(battle->IsBattle());
    // Still the one forced end from above: a cancel closes the view without counting as forced.
    EXPECT_EQ(battle->p_forceEndCount(), 1);
}

// The timeline of a fight, from the start of its sequence: each strike starts when the one
// before it and its pause are over, and the slide-out starts after the last pause. Single frames
// (one after each strike, and the step a wait ends in) are allowed for.
TEST_F(BattleManagerTest, EachStrikeAndTheSlideOutStartWhereTheTimelineSays)
{
    struct Strike
    {
        bool mine;
        double at;
    };
    struct Case
    {
        const char* name;
        std::vector<M::FightInfo> lines;
        std::vector<Strike> strikes;
        double slideOutAt;
    };
    // When the player strikes first, the enemy follows at 0.73 + 0.15 = 0.88 and the slide-out at
    // 0.88 + 1.0 + 0.1 = 1.98. When the enemy strikes first, the player follows at 1.0 and the
    // slide-out at 1.0 + 0.88 = 1.88. A line between others has no strike to wait for.
    const std::vector<Case> cases{
        {"player first", {Mine(), Theirs()}, {{true, 0.0}, {false, 0.88}}, 1.98},
        {"enemy first", {Theirs(), Mine()}, {{false, 0.0}, {true, 1.0}}, 1.88},
        {"only the player's line", {Mine()}, {{true, 0.0}}, 0.88},
        {"only the enemy's line", {Theirs()}, {{false, 0.0}}, 1.0},
        {"a line between others", {Line("Cato", "Dara")}, {}, 0.0},
    };
    constexpr double kStrikeSlack = 0.05;
    constexpr double kSlideSlack = 0.1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BattleManager::FightList list = c.lines;
        // Taken before Play because the strike history spans all cases; this case's strikes start
        // at this index.
        const size_t strikesBefore = battle->p_playedStrikes().size();
        const double start = engine::Time::GameTime();
        Play(list);
        // A negative value means not seen yet. If a moment is never seen, it stays at -1 and the
        // lower bounds below fail.
        double slideOutAt = -1.0;
        double endedAt = -1.0;
        // The frame limit turns a view that never ends into a failed assertion instead of an
        // endless loop.
        for (int frame = 0; frame < 400 && endedAt < 0.0; ++frame)
        {
            // The state is read before the step, so each time recorded is that of the first frame
            // on which the change can be seen.
            if (slideOutAt < 0.0 && battle->GetSequence() == BattleManager::Sequence::PostProcess)
                slideOutAt = engine::Time::GameTime() - start;
            if (!battle->IsBattle())
                endedAt = engine::Time::GameTime() - start;
            else
                Step();
        }
        if (c.strikes.empty())
            slideOutAt = 0.0; // no strike: PostProcess is reached within the call
        ASSERT_GE(endedAt, 0.0);
        const std::vector<BattleManager::PlayedStrike>& played = battle->p_playedStrikes();
        ASSERT_EQ(played.size() - strikesBefore, c.strikes.size());
        for (size_t i = 0; i < c.strikes.size(); ++i)
        {
            const BattleManager::PlayedStrike& strike = played[strikesBefore + i];
            EXPECT_EQ(strike.attributes.isMyAttack, c.strikes[i].mine) << "strike " << i;
            // The tiny margin only absorbs rounding in the clock; a strike may start a little late
            // but not early.
            EXPECT_GE(strike.startedAt - start, c.strikes[i].at - 1e-6) << "strike " << i;
            EXPECT_LE(strike.startedAt - start, c.strikes[i].at + kStrikeSlack) << "strike " << i;
        }
        EXPECT_GE(slideOutAt, c.slideOutAt - 1e-6);
        EXPECT_LE(slideOutAt, c.slideOutAt + kSlideSlack);
        EXPECT_GE(endedAt - slideOutAt, BattleManager::kSlideOutSeconds - 1e-6) << "the slide-out is waited out";
        EXPECT_LE(endedAt - slideOutAt, BattleManager::kSlideOutSeconds + 2 * kFrame);
    }
}

// The enemy banner opens every view, in its surprise form only for a surprise attack.
TEST_F(BattleManagerTest, EveryViewOpensWithTheEnemyBannerSurpriseOnlyForASurpriseAttack)
{
    const BattleManager::FightList list = std::vector<M::FightInfo>{Theirs(), Mine()};
    struct Case
    {
        const char* name;
        // The openers refer to the list above by reference and run later, inside the loop, so the
        // list has to outlive the table.
        std::function<void()> open;
        bool surprise;
    };
    const std::vector<Case> cases{
        {"an encounter", [&] { battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Brannoc()); }, false},
        {"a surprise attack", [&] { battle->Encounter(list, &(*list)[1], &(*list)[0], std::nullopt, Brannoc()); },
         true},
        {"a counter", [&] { battle->Counter(list, &(*list)[1], &(*list)[0], std::nullopt, Brannoc()); }, false},
        {"an attack reply alone", [&] { Play(list); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t before = effects->p_battleAppearCount();
        c.open();
        EXPECT_EQ(effects->p_battleAppearCount(), before + 1);
        EXPECT_EQ(effects->p_lastBattleAppearSurprise(), c.surprise);
        // Read without a step in between: the banner is already playing when the opening call
        // returns.
        EXPECT_TRUE(effects->p_battleAppearPlaying());
        // A resting encounter would never end by itself, so each case is closed by force. Half a
        // second covers the slide-out, and the next case then opens over nothing.
        battle->ForceEndBattle();
        RunFor(0.5);
        ASSERT_FALSE(battle->IsBattle());
    }
}

// A killing strike of the player's starts the kill effect with the player's kills right after the
// strike; once the stage is hidden the corpse opens with the player as its killer, except in a
// team mode whose fight brought no items.
TEST_F(BattleManagerTest, AKillStartsTheKillEffectAfterTheStrikeAndOpensTheCorpseAfterTheSlideOut)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        BattleUserInfo enemy;
        BattleManager::ItemList items;
        bool corpseOpens;
    };
    const std::vector<Case> cases{
        {"a player in a solo match", PlayMode::NORMAL, Brannoc(), Leftovers(2), true},
        {"a player in a solo match, no items", PlayMode::NORMAL, Brannoc(), std::nullopt, true},
        {"an animal", PlayMode::NORMAL, Boar(), Leftovers(1), true},
        {"a team match with items", PlayMode::TEAM, Brannoc(), Leftovers(1), true},
        {"a team match without items", PlayMode::TEAM_PRIVATE, Brannoc(), std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(c.mode);
        // A corpse panel left open by the case before would make IsOpened true without this
        // fight's doing.
        if (corpse->IsOpened())
            corpse->close();
        RunFor(0.5);
        const int32_t kills = effects->p_killEffectCount();
        const int32_t corpses = battle->p_corpseCount();
        const BattleManager::FightList list = std::vector<M::FightInfo>{Mine(M::FightResultType::DEAD)};
        // StartBattle is not told who the opponent is, so the enemy has to be set first; the kill
        // effect and the corpse panel are checked against it.
        battle->UpdateEnemy(c.enemy);
        battle->StartBattle(list, &(*list)[0], nullptr, c.items, QeE_WEAPON_TYPE::BLADE);
        // Stops 0.05 short of the end of the strike, and the next 0.1 crosses it. The kill effect
        // must fall inside that gap, before the pause that follows.
        RunFor(BattleManager::kMyStrikeSeconds - 0.05);
        EXPECT_EQ(effects->p_killEffectCount(), kills) << "not before the strike has played";
        RunFor(0.1);
        EXPECT_EQ(effects->p_killEffectCount(), kills + 1);
        EXPECT_EQ(effects->p_lastKillCount(), 3);
        EXPECT_EQ(effects->p_lastKillMonster(), c.enemy.isMonster);
        EXPECT_FALSE(corpse->IsOpened()) << "not while the stage is shown";
        // Covers the pause and the slide-out with 0.1 to spare: about 1.28 seconds in all against
        // an end at 1.13.
        RunFor(0.15 + BattleManager::kSlideOutSeconds + 0.1);
        ASSERT_FALSE(battle->IsBattle());
        EXPECT_EQ(corpse->IsOpened(), c.corpseOpens);
        EXPECT_EQ(battle->p_corpseCount(), corpses + (c.corpseOpens ? 1 : 0));
        // The remaining checks read what the corpse panel shows, which this fight has not filled.
        if (!c.corpseOpens)
            continue;
        EXPECT_NE(corpse->p_corpseName().find("Ansel"), std::string::npos) << corpse->p_corpseName();
        if (c.enemy.isMonster)
        {
            EXPECT_EQ(corpse->p_monsterType(), 3);
            EXPECT_EQ(corpse->p_enemySkin(), 0);
        }
        else
        {
            EXPECT_NE(corpse->p_corpseName().find("Brannoc"), std::string::npos) << corpse->p_corpseName();
            EXPECT_EQ(corpse->p_enemySkin(), 501);
        }
        // A fight without items can still open the corpse, with no slot filled.
        EXPECT_EQ(corpse->p_filledSlots(), c.items ? c.items->size() : 0u);
    }
}

// The player's own line breaks or wears the weapon: one banner of its kind, and a broken weapon
// leaves the equipment.
TEST_F(BattleManagerTest, AWeaponBrokenOrWornInTheFightQueuesItsBannerOnce)
{
    struct Case
    {
        const char* name;
        // The unharmed case passes an empty list, so effects being present must not by itself
        // bring a banner.
        std::vector<M::FightAddtionalEffect> effects;
        std::vector<EventEffectType> banners;
        bool weaponKept;
    };
    const std::vector<Case> cases{
        {"broken", {M::FightAddtionalEffect::COMPLETE_BROKEN}, {EventEffectType::BROKEN_WEAPON}, false},
        {"almost broken", {M::FightAddtionalEffect::HALF_BROKEN}, {EventEffectType::HALF_BROKEN_WEAPON}, true},
        {"unharmed", {}, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(PlayMode::NORMAL);
        RunFor(4.0); // earlier banners are gone
        // The banner history is not emptied between cases, so only what comes after this index
        // belongs to this fight.
        const size_t shownBefore = banners->p_shownHistory().size();
        const BattleManager::FightList list = std::vector<M::FightInfo>{MineWith(c.effects), Theirs()};
        Play(list);
        RunFor(3.0);
        ASSERT_FALSE(battle->IsBattle());
        const std::vector<EventEffectType>& shown = banners->p_shownHistory();
        // Comparing the whole tail catches a repeated or unrelated banner as well as a missing
        // one.
        EXPECT_EQ(std::vector<EventEffectType>(shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), shown.end()),
                  c.banners);
        const PlayerContext& player = Ingame::inst->player();
        EXPECT_EQ(player.equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON)) != nullptr, c.weaponKept);
    }
}

// A forced end at any step slides the stage out before the view ends, once; a fight whose effects
// were still due applies them now, one in PostProcess had them already. The stopped fight plays
// nothing more: no strike, no kill effect, no corpse.
TEST_F(BattleManagerTest, AForcedEndAtEachStepEndsTheViewOnceAfterTheSlideOut)
{
    struct Case
    {
        const char* name;
        // The opener takes the list as an argument because each case builds its own inside the
        // loop.
        std::function<void(const BattleManager::FightList&)> open;
        double after;
        BattleManager::Sequence step;
    };
    // With the player striking first, the strikes run from 0 to 0.73 and from 0.88 to 1.88, and
    // the slide-out from 1.98 to 2.23. So 0.3, 1.2 and 2.12 land inside the step each case names.
    // The first case passes no enemy line and therefore stays at Encounter.
    const std::vector<Case> cases{
        {"an encounter holding the player's line",
         [&](const BattleManager::FightList& list)
         { battle->Encounter(list, &(*list)[0], nullptr, std::nullopt, Brannoc()); },
         0.1, BattleManager::Sequence::Encounter},
        {"the first strike", [&](const BattleManager::FightList& list) { Play(list); }, 0.3,
         BattleManager::Sequence::Fighting},
        {"the enemy's strike", [&](const BattleManager::FightList& list) { Play(list); }, 1.2,
         BattleManager::Sequence::Fighting},
        {"the slide-out", [&](const BattleManager::FightList& list) { Play(list); }, 2.12,
         BattleManager::Sequence::PostProcess},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartMatch(PlayMode::NORMAL);
        const BattleManager::FightList list = std::vector<M::FightInfo>{
            MineWith({M::FightAddtionalEffect::WOUND_ARM}, M::FightResultType::DEAD), Theirs()};
        c.open(list);
        RunFor(c.after);
        ASSERT_EQ(battle->GetSequence(), c.step);
        // Taken just before the forced end: by the later cases the killing strike has already
        // started its kill effect, and only additions after the stop count against the test.
        const int32_t ends = battle->p_endCount();
        const int32_t forced = battle->p_forceEndCount();
        const size_t strikes = battle->p_playedStrikes().size();
        const int32_t kills = effects->p_killEffectCount();
        const int32_t corpses = battle->p_corpseCount();

        battle->ForceEndBattle();
        // No step has run since, so effects still due are applied by ForceEndBattle itself rather
        // than after the slide-out.
        EXPECT_EQ(Ingame::inst->player().GetWounds(), std::vector<WoundType>{WoundType::ARM});
        battle->ForceEndBattle(); // a second one during the slide-out adds nothing
        EXPECT_EQ(battle->p_forceEndCount(), forced + 1);
        RunFor(BattleManager::kSlideOutSeconds - 0.05);
        // In the last case the fight was due to end by itself at 2.23, yet the view is still open
        // at 2.12 + 0.2 = 2.32. A forced end starts a full slide-out even when one is already
        // running.
        EXPECT_TRUE(battle->IsBattle()) << "still sliding out";
        EXPECT_EQ(Status(), IngameStatus::Battle);
        RunFor(0.1);
        EXPECT_FALSE(battle->IsBattle());
        EXPECT_EQ(Status(), IngameStatus::Idle);
        RunFor(3.0);
        EXPECT_EQ(battle->p_endCount(), ends + 1);
        EXPECT_EQ(Ingame::inst->player().GetWounds(), std::vector<WoundType>{WoundType::ARM}) << "once";
        EXPECT_EQ(battle->p_playedStrikes().size(), strikes);
        EXPECT_EQ(effects->p_killEffectCount(), kills) << "a stopped strike starts no kill effect";
        EXPECT_EQ(battle->p_corpseCount(), corpses);
    }
}

// A cancel ends only an encounter, through the slide-out and without effects; during the strikes
// it does nothing and the fight plays to its own end.
TEST_F(BattleManagerTest, ACancelEndsOnlyAnEncounterAndNothingDuringTheStrikes)
{
    const BattleManager::FightList list =
        std::vector<M::FightInfo>{MineWith({M::FightAddtionalEffect::WOUND_LEG}), Theirs()};
    // The player's own line carries a wound but no enemy line is given, so the view rests at
    // Encounter with an effect it could apply. That makes the empty wound list below meaningful.
    battle->Encounter(list, &(*list)[0], nullptr, std::nullopt, Brannoc());
    battle->CancelEncounterSequence();
    EXPECT_TRUE(battle->IsBattle());
    RunFor(BattleManager::kSlideOutSeconds + 0.05);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_TRUE(Ingame::inst->player().GetWounds().empty()) << "a cancel applies nothing";
    EXPECT_EQ(battle->p_endCount(), 1);

    Play(list);
    RunFor(0.3);
    battle->CancelEncounterSequence();
    EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Fighting);
    RunFor(3.0);
    EXPECT_EQ(battle->p_endCount(), 2);
    // Two in total for the whole test, so the cancelled encounter played no strike either.
    EXPECT_EQ(battle->p_playedStrikes().size(), 2u) << "both strikes played";
    EXPECT_EQ(Ingame::inst->player().GetWounds(), std::vector<WoundType>{WoundType::LEG});
}

// A new fight over a view still open first ends that view: a fight whose strikes were playing
// applies its wounds then, once, and its stopped sequence neither strikes again nor ends the new
// view.
TEST_F(BattleManagerTest, ACounterOverARunningFightAppliesTheFirstFightsWoundsOnce)
{
    const BattleManager::FightList first =
        std::vector<M::FightInfo>{MineWith({M::FightAddtionalEffect::WOUND_ARM}), Theirs()};
    Play(first);
    RunFor(0.3);
    ASSERT_EQ(battle->GetSequence(), BattleManager::Sequence::Fighting);
    // Nothing is applied when a fight opens; the wound is still due when the counter arrives.
    ASSERT_TRUE(Ingame::inst->player().GetWounds().empty());

    const BattleManager::FightList counter = std::vector<M::FightInfo>{MineWith({M::FightAddtionalEffect::WOUND_LEG})};
    battle->Counter(counter, &(*counter)[0], nullptr, std::nullopt, Brannoc());
    EXPECT_EQ(Ingame::inst->player().GetWounds(), std::vector<WoundType>{WoundType::ARM}) << "the first fight's";
    // The first view ends inside the Counter call, without a slide-out, unlike a forced end. That
    // is why the count is 1 and the new fight already runs with no step between.
    EXPECT_EQ(battle->p_endCount(), 1) << "the first view ended";
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::CounterAttack);
    EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Fighting);
    EXPECT_EQ(Status(), IngameStatus::Battle);

    // At 0.98 the counter's only strike and pause (0.88) are over and its view is open until 1.13.
    RunFor(0.73 + 0.15 + 0.1);
    EXPECT_TRUE(battle->IsBattle()) << "the counter's slide-out runs";
    RunFor(0.3);
    EXPECT_FALSE(battle->IsBattle());
    // Goes past 0.88 and 2.23, when the first fight's enemy strike and its end would have come had
    // its sequence kept running.
    RunFor(3.0);
    EXPECT_EQ(battle->p_endCount(), 2);
    // The order matters: the arm wound was applied when the first view was replaced, the leg wound
    // when the counter's strike was over.
    EXPECT_EQ(Ingame::inst->player().GetWounds(), (std::vector<WoundType>{WoundType::ARM, WoundType::LEG}));
    ASSERT_EQ(battle->p_playedStrikes().size(), 2u) << "the first fight's enemy strike never played";
    EXPECT_TRUE(battle->p_playedStrikes()[0].attributes.isMyAttack);
    EXPECT_TRUE(battle->p_playedStrikes()[1].attributes.isMyAttack);

    // An encounter over one still resting at Encounter ends it at once; nothing is applied.
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Brannoc());
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Boar());
    EXPECT_EQ(battle->p_endCount(), 3);
    EXPECT_TRUE(battle->IsBattle());
    // The open view must be the second one, so its enemy is the animal.
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_TRUE(battle->p_enemyInfo()->isMonster);
}

// Death and win notices arriving at any step of a surprise attack, or while another fight's
// strikes play, wait for the end of the view; at Encounter or after the strikes of a fight the
// player opened they go through at once.
TEST_F(BattleManagerTest, HeldNoticesAtEachStepAreDeliveredOnlyAfterTheSlideOutWhereTheyAreHeld)
{
    NotificationsQueueMananger* queue = NotificationsQueueMananger::Instance();
    auto* target = engine::SceneObject::Create("Notices");
    const BattleManager::FightList list = std::vector<M::FightInfo>{Theirs(), Mine()};
    struct Case
    {
        const char* name;
        bool surprise;
        double after;
        const char* notice;
        bool held;
    };
    // With the enemy striking first, the strikes run from 0 to 1.0 and from 1.0 to 1.73, and the
    // slide-out from 1.88 to 2.13; 0.3, 1.3 and 2.02 fall into those three spans. The two
    // slide-out rows differ only in how the view opened, and only the surprise attack still holds
    // there.
    const std::vector<Case> cases{
        {"surprise, the enemy's strike", true, 0.3, "Dead", true},
        {"surprise, the player's strike", true, 1.3, "Win", true},
        {"surprise, the slide-out", true, 2.02, "Dead", true},
        {"encounter, resting", false, 0.3, "Win", false},
        {"encounter, the strikes", false, 1.3, "Dead", true},
        {"encounter, the slide-out", false, 2.02, "Dead", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.surprise)
            battle->Encounter(list, &(*list)[1], &(*list)[0], std::nullopt, Brannoc());
        else
        {
            battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, Brannoc());
            // The times above 1.0 are the rows that need strikes. Play follows the encounter at
            // once, so the same timeline applies as for the surprise attack.
            if (c.after > 1.0)
                Play(list);
        }
        RunFor(c.after);
        ASSERT_TRUE(battle->IsBattle());
        queue->EnqueueNoti({engine::Ref<engine::SceneObject>(target), c.notice, {}});
        EXPECT_EQ(queue->HeldCount(), c.held ? 1u : 0u);
        if (!c.held)
        {
            // An encounter without strikes stays open until something ends it, so the cases that
            // hold nothing are closed by force.
            battle->ForceEndBattle();
            RunFor(0.5);
            continue;
        }
        while (battle->IsBattle())
        {
            // Checked on each frame up to the end, so a release during the strikes or the
            // slide-out is caught.
            EXPECT_EQ(queue->HeldCount(), 1u);
            Step();
        }
        RunFor(0.1);
        EXPECT_EQ(queue->HeldCount(), 0u) << "delivered after the end";
    }
}

// The player's combat skill strike shows the skill's cut-in as its reply plays and counts as a
// skill strike; a plain strike shows none.
TEST_F(BattleManagerTest, ACombatSkillStrikeShowsItsCutInAndPlaysAsASkillStrike)
{
    // GameDB::skill is shared beyond this test; holding the old pointer keeps that table alive
    // while another stands in its place.
    const std::shared_ptr<const SkillDB> savedSkills = GameDB::skill;
    auto skills = std::make_shared<SkillDB>();
    SkillData cleave;
    cleave.id = 2502;
    cleave.skillId = 2502;
    cleave.skillType = SkillType::COMBAT;
    cleave.holder = SkillHolder::CHARACTER;
    // The table holds this one skill, and its 2502 is the id the strikes below carry in their hit
    // list.
    skills->skillData.push_back(cleave);
    GameDB::skill = skills;

    struct Case
    {
        const char* name;
        M::FightAttackType type;
        bool cutIn;
    };
    // Both strikes carry skill 2502 and differ only in attack type, so it is the type that decides
    // about the cut-in, not the presence of a skill.
    for (const Case& c : {Case{"a combat skill", M::FightAttackType::Combat, true},
                          Case{"a plain strike", M::FightAttackType::Normal, false}})
    {
        SCOPED_TRACE(c.name);
        // Without this the plain strike could find the message left by the combat skill before it.
        logs->Clear();
        M::FightInfo own = Mine();
        own.fightAttackType = c.type;
        own.attackerInfo->hitSkillList = std::vector<int32_t>{2502};
        const BattleManager::FightList list = std::vector<M::FightInfo>{own};
        const size_t before = battle->p_playedStrikes().size();
        Play(list);
        const std::string name = M::FightInfoLookups::CombatSkillName((*list)[0]);
        EXPECT_EQ(logs->Contains("[Ingame_Basic.SkillEffectPlay] " + name), c.cutIn) << name;
        // The plain strike runs second, so the 0 also shows that the 2502 of the fight before does
        // not linger.
        EXPECT_EQ(battle->p_lastCombatSkill(), c.cutIn ? 2502 : 0);
        // The strike is already in the history when Play returns; the assertion guards the access
        // to the last element.
        ASSERT_EQ(battle->p_playedStrikes().size(), before + 1);
        EXPECT_EQ(battle->p_playedStrikes().back().attributes.useSkill, c.cutIn);
        RunFor(2.0);
        ASSERT_FALSE(battle->IsBattle());
    }
    GameDB::skill = savedSkills;
}

} // namespace
