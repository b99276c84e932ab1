#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGameManager.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BattleManager.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchSeams.h"
#include "support/TestWorld.h"
#include "match/hud/PanelObjects.h"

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
    std::string GetMyNickname() const override { return "Ansel"; }
    int32_t currentFieldType() const override { return 5; }
    PlayMode GetPlayMode() const override { return PlayMode::NORMAL; }
    const M::EnemyInfomation* GetEnemyInfomation(std::string_view) const override { return nullptr; }
};

M::FightUnitInfo Side(const std::string& nickname)
{
    return M::FightUnitInfo(nickname, 0, 0, QeE_WEAPON_TYPE::BLADE, M::HealthStatus::NORMAL);
}
M::FightInfo Line(const std::string& attacker, const std::string& defender,
                  M::FightResultType result = M::FightResultType::DAMAGED)
{
    return M::FightInfo(Side(attacker), Side(defender), M::FightAttackType::Normal, result, 12.0f, 0.0f, true);
}
M::FightInfo Mine(M::FightResultType result = M::FightResultType::DAMAGED)
{
    return Line("Ansel", "Brannoc", result);
}
M::FightInfo Theirs()
{
    return Line("Brannoc", "Ansel");
}

class BattleManagerTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        QeGameManager::ResetInstanceForTests();
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
        MatchSeams::InstallContexts(std::make_shared<Ansel>());
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        M::Equipments equipments;
        equipments.AddEquipItem(static_cast<int32_t>(ItemType::WEAPON), 101);
        me.equipments = equipments;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        auto* hud = engine::SceneObject::Create("Hud");
        battle = AddPanel<BattleManager>(hud);
        basic = AddPanel<Ingame_Basic>(hud);
        logSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { actionLog.push_back(std::move(line)); });
    }
    void TearDown() override
    {
        logSubscription.Cancel();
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
        for (const M::FightInfo& line : *list)
        {
            if (own == nullptr && line.IsMyAttack())
                own = &line;
            if (enemy == nullptr && line.IsMyDefence())
                enemy = &line;
        }
        battle->StartBattle(list, own, enemy, std::nullopt, QeE_WEAPON_TYPE::BLADE);
    }

    BattleManager* battle = nullptr;
    Ingame_Basic* basic = nullptr;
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
        EXPECT_EQ(Status(), IngameStatus::Battle);
        EXPECT_TRUE(basic->p_battleButtons());
        RunFor(0.1);
        EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::Fighting);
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
    RunFor(2.2);
    EXPECT_FALSE(battle->IsBattle());
    RunFor(0.1);
    EXPECT_EQ(queue->HeldCount(), 0u) << "released one per fixed step after the end";

    // A surprise attack holds for its whole view, the slide-out included.
    battle->Encounter(list, &(*list)[1], &(*list)[0], std::nullopt, enemy);
    EXPECT_EQ(battle->GetBattleMode(), BattleMode::SurpriseAttack);
    EXPECT_TRUE(NotificationsQueueMananger::IsHolding());
    RunFor(1.0 + 0.73 + 0.15 + 0.1);
    EXPECT_EQ(battle->GetSequence(), BattleManager::Sequence::PostProcess);
    EXPECT_TRUE(NotificationsQueueMananger::IsHolding());
    RunFor(0.3);
    EXPECT_FALSE(NotificationsQueueMananger::IsHolding());
}

// The view writes the lines about the player, in list order; a counter-attack leaves them to the
// notice's handler.
TEST_F(BattleManagerTest, OnlyTheLinesAboutThePlayerAreLoggedAndACounterLogsNone)
{
    const BattleManager::FightList list =
        std::vector<M::FightInfo>{Mine(), Line("Cato", "Dara"), Theirs(), Mine(M::FightResultType::NOT_DAMAGED)};
    Play(list);
    ASSERT_EQ(actionLog.size(), 3u);
    EXPECT_EQ(actionLog[0], "[C9C9C9]" + (*list)[0].GetActionLog() + "[-]");
    EXPECT_EQ(actionLog[1], "[C9C9C9]" + (*list)[2].GetActionLog() + "[-]");
    EXPECT_EQ(actionLog[2], "[C9C9C9]" + (*list)[3].GetActionLog() + "[-]");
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
    const BattleManager::ItemList items = std::vector<M::FieldItem>(2);
    battle->StartBattle(list, &(*list)[0], nullptr, items, QeE_WEAPON_TYPE::BLADE);
    RunFor(0.73 + 0.15 + 0.05);
    PlayerContext& player = Ingame::inst->player();
    EXPECT_EQ(player.GetWounds(), std::vector<WoundType>{WoundType::ARM});
    EXPECT_EQ(player.equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON)), nullptr);
    // Ended during the slide-out: the effects are not applied again.
    battle->ForceEndBattle();
    EXPECT_EQ(player.GetWounds().size(), 1u);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_FALSE(battle->p_corpseItems().has_value()) << "a forced end shows no corpse";

    battle->StartBattle(list, &(*list)[0], nullptr, items, QeE_WEAPON_TYPE::BLADE);
    RunFor(1.3);
    ASSERT_TRUE(battle->p_corpseItems().has_value());
    EXPECT_EQ(battle->p_corpseItems()->size(), 2u);
}

// Ending a view that is not there, or cancelling an encounter that already fights, does nothing.
TEST_F(BattleManagerTest, ForcedEndsAndCancelsOnlyActWhereTheyApply)
{
    battle->ForceEndBattle();
    EXPECT_EQ(battle->p_forceEndCount(), 0);
    EXPECT_EQ(battle->p_endCount(), 0);

    const BattleManager::FightList list = std::vector<M::FightInfo>{Mine(), Theirs()};
    Play(list);
    RunFor(0.1);
    battle->CancelEncounterSequence();
    EXPECT_TRUE(battle->IsBattle()) << "the strikes play on";

    battle->ForceEndBattle();
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(Status(), IngameStatus::Idle);
    const int32_t ends = battle->p_endCount();
    RunFor(3.0);
    EXPECT_EQ(battle->p_endCount(), ends) << "the stopped sequence does not end the view again";

    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, BattleUserInfo{});
    battle->CancelEncounterSequence();
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(battle->p_forceEndCount(), 1);
}

} // namespace
