#include "MatchSessionFixture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/state/GameContext.h"
#include "model/records/MatchStartRecords.h"
#include "match/hud/PanelObjects.h"

#include <gtest/gtest.h>

namespace
{

using match_test::MatchSessionFixture;

class IngameSocketClock : public MatchSessionFixture
{
protected:
    void PrepareWorld() override
    {
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
    }
    void SetUp() override
    {
        MatchSessionFixture::SetUp();
        // The first frame starts the facade: its clock counts from now.
        Step(0.0);
    }
};

TEST_F(IngameSocketClock, CountsWholeSecondsOfRealTimeAndKeepsTheFraction)
{
    facade->SetLeftTime(10);
    const double start = engine::Time::RealtimeSinceStartup();
    world.AdvanceClock(2.5);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 8);
    EXPECT_DOUBLE_EQ(facade->p_timeProcessTick(), start + 2.0);
    EXPECT_TRUE(facade->p_isTimerStart());

    // The half second kept counts with the next one.
    world.AdvanceClock(0.5);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 7);

    facade->SetLeftTime(-1);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 7);
    world.AdvanceClock(30.0);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 0);
}

TEST_F(IngameSocketClock, ShowsTheRestOnTheHudOnlyWithAMatchRoot)
{
    auto* hud = engine::SceneObject::Create("Hud");
    Ingame_Basic* basic = AddPanel<Ingame_Basic>(hud);
    Ingame_MiniMap* miniMap = AddPanel<Ingame_MiniMap>(hud);
    facade->SetLeftTime(20);
    world.AdvanceClock(1.0);
    Step(0.0);
    EXPECT_EQ(basic->p_shownTime(), -1);

    Ingame::Init(Varnholt::Model::MyInfoData{});
    world.AdvanceClock(1.0);
    Step(0.0);
    EXPECT_EQ(basic->p_shownTime(), 18);
    EXPECT_EQ(miniMap->p_time(), 18);
}

TEST_F(IngameSocketClock, TheLobbyHoldsTheTickAndTheObjectSurvivesTheLoads)
{
    facade->SetLeftTime(100);
    engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
    RunFor(5.0);
    EXPECT_EQ(Ingame_Socket::Instance(), facade);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 100);

    // Back outside the lobby, the first step counts every whole second since the last count.
    engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
    // The load completes within the frame, after that frame's routine step.
    Step(0.0);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 95);
}

TEST_F(IngameSocketClock, TheClockEndsAtTheMatchEndOrWhenAnotherFacadeTakesOver)
{
    facade->SetLeftTime(50);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    Step(0.0);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    world.AdvanceClock(3.0);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 50);

    // Another routine on the same facade counts until a newer facade exists.
    facade->StartRoutine(facade->TimeProcess());
    world.AdvanceClock(1.0);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 46);
    auto* other = engine::SceneObject::Create("Other");
    other->AddComponent<Ingame_Socket>();
    Step(0.0);
    world.AdvanceClock(2.0);
    Step(0.0);
    EXPECT_EQ(facade->p_fieldRestrictRemainSec(), 46);
}

TEST_F(MatchSessionFixture, TheWeaponMasteryHookIsKeptOnlyInTutorialMatches)
{
    Varnholt::Model::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    Ingame::Init(data);
    facade->SetWarningWeaponMasteryCallback([] {});
    EXPECT_FALSE(facade->p_warningWeaponMasteryCallback());
    data.mode = static_cast<int32_t>(PlayMode::TUTORIAL);
    Ingame::Init(data);
    facade->SetWarningWeaponMasteryCallback([] {});
    EXPECT_TRUE(facade->p_warningWeaponMasteryCallback());
}

TEST_F(MatchSessionFixture, PingsEveryThirtySecondsWhileConnected)
{
    ConnectClient();
    // Nothing answers the pings here: the watchdog, which ends a connection whose oldest request
    // has waited past its time-out on the real clock (the test's clock), is off.
    client->EnableInternetCheck(false);
    facade->StartPing();
    RunFor(29.5);
    EXPECT_TRUE(SentMethods().empty());
    RunFor(1.0);
    ASSERT_TRUE(PumpUntil([&] { return SentMethods().size() == 1; }));
    RunFor(30.0);
    ASSERT_TRUE(PumpUntil([&] { return SentMethods().size() == 2; }));
    EXPECT_EQ(SentMethods(), (std::vector<std::string>{"ping", "ping"}));

    // A second start while the chain runs pings at once and replaces it: still one ping per 30 s.
    facade->StartPing();
    ASSERT_TRUE(PumpUntil([&] { return SentMethods().size() == 3; }));
    RunFor(30.5);
    ASSERT_TRUE(PumpUntil([&] { return SentMethods().size() == 4; }));
    RunFor(1.0);
    EXPECT_EQ(SentMethods().size(), 4u);

    // After a reset the next ping is 30 s later.
    RunFor(10.0);
    facade->ResetPing();
    RunFor(29.5);
    EXPECT_EQ(SentMethods().size(), 4u);
    RunFor(1.0);
    ASSERT_TRUE(PumpUntil([&] { return SentMethods().size() == 5; }));
}

TEST_F(MatchSessionFixture, WithoutAConnectionNoPingIsSentButTheChainGoesOn)
{
    facade->StartPing();
    RunFor(30.5);
    EXPECT_TRUE(facade->IsPinging());
    EXPECT_EQ(client->LastRequestId(), 0);
    ConnectClient();
    RunFor(30.0);
    ASSERT_TRUE(PumpUntil([&] { return SentMethods().size() == 1; }));
}

TEST_F(MatchSessionFixture, CloseSocketDropsTheClientAndDestroySocketTheObjectLater)
{
    EXPECT_FLOAT_EQ(facade->GetLatency(), 0.0f);
    facade->CloseSocket();
    EXPECT_EQ(facade->p_ingameClient(), nullptr);
    EXPECT_FALSE(facade->isReconnecting());
    EXPECT_TRUE(logs->Contains("[Ingame_Socket.CloseSocket]Ingame_Socket"));
    facade->CloseSocket();

    engine::Ref<engine::SceneObject> kept(object);
    facade->DestroySocket(0.5f);
    EXPECT_TRUE(logs->Contains("[Ingame_Socket.DestroySocket]-------Socket(Ingame_Socket) Destroy-------time(0.5) "));
    RunFor(0.25);
    EXPECT_NE(kept.Get(), nullptr);
    RunFor(0.5);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(Ingame_Socket::Instance(), nullptr);
}

} // namespace
