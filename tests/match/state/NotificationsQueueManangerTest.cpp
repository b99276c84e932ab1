#include "match/state/NotificationsQueueMananger.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/presentation/BattleManager.h"
#include "match/state/GameContext.h"
#include "model/records/FightInfo.h"
#include "model/records/PlayMode.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// The session's notification object as far as the queue sees it: handlers by name. "Fail" throws;
// "Replay" asks for a replay from inside one.
class Notices : public engine::Component
{
public:
    std::vector<std::string> journal;
    void Dead() { journal.push_back("Dead"); }
    void Win() { journal.push_back("Win"); }
    void Fail()
    {
        journal.push_back("Fail");
        throw std::runtime_error("the handler failed");
    }
    void Replay()
    {
        journal.push_back("Replay");
        NotificationsQueueMananger::Instance()->ExecuteNotification();
    }
    const engine::NamedCallTable* NamedCalls() const override
    {
        static const engine::NamedCallTable table{{
            engine::NamedCall("Dead", &Notices::Dead),
            engine::NamedCall("Win", &Notices::Win),
            engine::NamedCall("Fail", &Notices::Fail),
            engine::NamedCall("Replay", &Notices::Replay),
        }};
        return &table;
    }
};

// The match scene is loaded and a match root exists; the fight view is on its own object.
class NotificationsQueueManangerTest : public engine::EngineFixture
{
protected:
    // One fixed step of the engine clock.
    static constexpr double kFixedStep = 0.02;

    void SetUp() override
    {
        QeGameManager::ResetInstanceForTests();
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        Ingame::Init(data);
        SetStatus(IngameStatus::Idle);
        notices = engine::SceneObject::Create("Notices")->AddComponent<Notices>();
        battle = engine::SceneObject::Create("Battle")->AddComponent<BattleManager>();
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        EngineFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
    }
    static void SetStatus(IngameStatus status) { Ingame::inst->game().gameStatus = status; }
    // The queue lives in the loaded scene: found, or made, afresh at each use.
    static NotificationsQueueMananger* Queue() { return NotificationsQueueMananger::Instance(); }
    void Enqueue(const std::string& method)
    {
        Queue()->EnqueueNoti({engine::Ref<engine::SceneObject>(notices->Owner()), method, {}});
    }
    const std::vector<std::string>& Journal() const { return notices->journal; }

    Notices* notices = nullptr;
    BattleManager* battle = nullptr;
};

TEST_F(NotificationsQueueManangerTest, WithoutAFightViewOnlyASearchHoldsANotice)
{
    const struct Case
    {
        IngameStatus status;
        bool held;
    } cases[] = {
        {IngameStatus::None, false},
        {IngameStatus::Idle, false},
        {IngameStatus::Searching, true},
        {IngameStatus::FieldCasting, false},
        {IngameStatus::WaitingResponse, false},
        // Battle with no fight running: nothing to wait for.
        {IngameStatus::Battle, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<IngameStatus>::Name(c.status)));
        notices->journal.clear();
        SetStatus(c.status);
        EXPECT_EQ(NotificationsQueueMananger::IsHolding(), c.held);
        Enqueue("Dead");
        EXPECT_EQ(Queue()->HeldCount(), c.held ? 1u : 0u);
        EXPECT_EQ(Journal().size(), c.held ? 0u : 1u);
        SetStatus(IngameStatus::Idle);
        Queue()->ExecuteNotification();
        EXPECT_EQ(Journal(), std::vector<std::string>{"Dead"});
        RunFrames(2, kFixedStep);
    }
}

// A fight the player opens waits at Encounter for the attack; a death then may cut it off. Once
// the strikes play, it holds.
TEST_F(NotificationsQueueManangerTest, AFightHoldsOnlyWhileItsStrikesPlay)
{
    battle->Encounter(std::nullopt, nullptr, nullptr, std::nullopt, BattleUserInfo{});
    ASSERT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Battle);
    ASSERT_EQ(battle->GetSequence(), BattleManager::Sequence::Encounter);
    Enqueue("Dead");
    EXPECT_EQ(Journal(), std::vector<std::string>{"Dead"});

    battle->SetBattle(true, true);
    ASSERT_EQ(battle->GetSequence(), BattleManager::Sequence::Fighting);
    Enqueue("Win");
    EXPECT_EQ(Queue()->HeldCount(), 1u);
    battle->SetBattle(false, false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dead", "Win"})) << "the fight's end replays it";
}

// The enemy struck first: the fight holds for its whole view, its slide-out included, and its end
// releases what it held.
TEST_F(NotificationsQueueManangerTest, ASurpriseAttackHoldsAWinUntilItsViewEnds)
{
    const M::FightInfo theirs;
    battle->Encounter(std::nullopt, nullptr, &theirs, std::nullopt, BattleUserInfo{});
    ASSERT_EQ(battle->GetBattleMode(), BattleMode::SurpriseAttack);
    RunFor(BattleManager::kEnemyStrikeSeconds + 0.05);
    ASSERT_EQ(battle->GetSequence(), BattleManager::Sequence::PostProcess);
    Enqueue("Win");
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(Queue()->IsRemainQue());

    RunFor(BattleManager::kSlideOutSeconds + 0.05);
    EXPECT_FALSE(battle->IsBattle());
    EXPECT_EQ(Journal(), std::vector<std::string>{"Win"});
    EXPECT_FALSE(Queue()->IsRemainQue());
}

TEST_F(NotificationsQueueManangerTest, HeldNoticesAreReplayedOnePerFixedStepInArrivalOrder)
{
    SetStatus(IngameStatus::Searching);
    for (const char* method : {"Dead", "Win", "Dead"})
        Enqueue(method);
    EXPECT_EQ(Queue()->HeldCount(), 3u);
    RunFrames(3, kFixedStep);
    EXPECT_TRUE(Journal().empty()) << "nothing replays by itself";

    SetStatus(IngameStatus::Idle);
    Queue()->ExecuteNotification();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Dead"}) << "the oldest at once";
    EXPECT_TRUE(Queue()->p_isRunningDeque());
    Step(0.0);
    EXPECT_EQ(Journal().size(), 1u) << "a frame without a fixed step delivers nothing";
    Step(kFixedStep);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dead", "Win"}));
    Step(kFixedStep);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dead", "Win", "Dead"}));
    EXPECT_FALSE(Queue()->IsRemainQue());
    Step(kFixedStep);
    EXPECT_FALSE(Queue()->p_isRunningDeque());
}

// A handler that throws is logged (the by-name dispatch holds its error) and the replay goes on
// with the next notice.
TEST_F(NotificationsQueueManangerTest, AThrowingDeliveryIsLoggedAndTheNextIsDelivered)
{
    SetStatus(IngameStatus::Searching);
    Enqueue("Fail");
    Enqueue("Dead");
    SetStatus(IngameStatus::Idle);
    Queue()->ExecuteNotification();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Fail threw: the handler failed"));
    Step(kFixedStep);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Fail", "Dead"}));
    Step(kFixedStep);
    EXPECT_FALSE(Queue()->p_isRunningDeque());
}

// Asking again while a replay runs, from outside or from a handler it delivers, starts no second
// replay: the pace stays one per fixed step.
TEST_F(NotificationsQueueManangerTest, ExecuteNotificationDuringAReplayStartsNoSecondOne)
{
    SetStatus(IngameStatus::Searching);
    for (const char* method : {"Replay", "Dead", "Win"})
        Enqueue(method);
    SetStatus(IngameStatus::Idle);
    Queue()->ExecuteNotification();
    Queue()->ExecuteNotification();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Replay"});
    Step(kFixedStep);
    Queue()->ExecuteNotification();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Replay", "Dead"}));
    Step(kFixedStep);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Replay", "Dead", "Win"}));
    Step(kFixedStep);

    // Once it has ended, the next request starts a new one.
    EXPECT_FALSE(Queue()->p_isRunningDeque());
    SetStatus(IngameStatus::Searching);
    Enqueue("Dead");
    SetStatus(IngameStatus::Idle);
    Queue()->ExecuteNotification();
    EXPECT_EQ(Journal().size(), 4u);
}

// A notice whose target is gone, or that names no handler of it, is dropped; the replay goes on.
TEST_F(NotificationsQueueManangerTest, NoticesWithoutATargetOrHandlerAreDropped)
{
    auto* gone = engine::SceneObject::Create("Gone");
    SetStatus(IngameStatus::Searching);
    Queue()->EnqueueNoti({engine::Ref<engine::SceneObject>(gone), "Dead", {}});
    Enqueue("Unknown");
    Enqueue("Win");
    engine::DestroyImmediate(gone);
    SetStatus(IngameStatus::Idle);
    Queue()->ExecuteNotification();
    RunFrames(3, kFixedStep);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Win"});
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[Noti_Que] Dead is dropped: its target is gone"));
}

TEST_F(NotificationsQueueManangerTest, OutsideTheMatchSceneEveryNoticeIsDeliveredAtOnce)
{
    engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
    Step(0.0);
    notices = engine::SceneObject::Create("Notices")->AddComponent<Notices>();
    SetStatus(IngameStatus::Searching);
    Enqueue("Dead");
    Enqueue("Win");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dead", "Win"}));
    EXPECT_FALSE(Queue()->IsRemainQue());
}

} // namespace
