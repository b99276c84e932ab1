#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/presentation/BattleManager.h"
#include "match/state/GameContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// The four gauges on one object, stepped on game time (1/64 s frames), without a match socket.
class GaugesTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::EngineFixture::SetUp();
        object = engine::SceneObject::Create("Gauges");
        casting = object->AddComponent<CastingUI>();
        hacking = object->AddComponent<PanelHacking>();
        revive = object->AddComponent<PanelReviveGage>();
        skill = object->AddComponent<PanelSkillCasting>();
        battle = object->AddComponent<BattleManager>();
        basic = object->AddComponent<Ingame_Basic>();
        Step(0.0);
    }
    void TearDown() override
    {
        if (Ingame::inst != nullptr)
            Ingame::Destroy();
        engine::EngineFixture::TearDown();
    }
    static void StartMatch(IngameStatus status)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        Ingame::Init(data);
        Ingame::inst->game().gameStatus = status;
    }

    engine::SceneObject* object = nullptr;
    CastingUI* casting = nullptr;
    PanelHacking* hacking = nullptr;
    PanelReviveGage* revive = nullptr;
    PanelSkillCasting* skill = nullptr;
    BattleManager* battle = nullptr;
    Ingame_Basic* basic = nullptr;
};

TEST_F(GaugesTest, TheCastingClockRoundsUpToTheWholeSecond)
{
    int completed = 0;
    casting->ShowUI(CastingType::USE_ITEM, 90.0f, [&] { ++completed; });
    EXPECT_EQ(casting->p_clock(), "01:30");
    RunFor(30.5);
    EXPECT_EQ(casting->p_clock(), "01:00");
    RunFor(0.5);
    EXPECT_EQ(casting->p_clock(), "00:59");
    RunFor(59.0);
    EXPECT_EQ(casting->p_clock(), "00:00");
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(completed, 1);
    RunFor(1.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(GaugesTest, ACastWhoseCallbackStartsTheNextKeepsTheNextRunning)
{
    std::vector<std::string> order;
    casting->ShowUI(CastingType::HP_CURE, 0.5f,
                    [&]
                    {
                        order.push_back("first");
                        casting->ShowUI(CastingType::ST_CURE, 0.5f, [&] { order.push_back("second"); });
                    });
    RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(casting->getCastingType(), CastingType::ST_CURE);
    RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    EXPECT_FALSE(casting->IsOpened());
}

TEST_F(GaugesTest, AClosedCastNeverRunsItsCallbackAndAFieldCastGoesIdle)
{
    StartMatch(IngameStatus::FieldCasting);
    int completed = 0;
    casting->ShowUI(CastingType::BULLET_LOAD, 1.0f, [&] { ++completed; });
    RunFor(0.5);
    casting->Close();
    RunFor(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(casting->getCastingType(), CastingType::NONE);
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
}

TEST_F(GaugesTest, TheHackingLabelAndItsWarning)
{
    int completed = 0;
    hacking->StartProgress(10.0f, 35.0f, true, "HackMsg1", 3, [&] { ++completed; });
    EXPECT_EQ(hacking->p_countLabel(), "10초");
    RunFor(7.4);
    // 2.6 s left shows to the nearest second.
    EXPECT_EQ(hacking->p_countLabel(), "3초");
    RunFor(2.6 + 2 * kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(hacking->IsOpened());
    // Shorter than its warning time: never warned.
    EXPECT_FALSE(hacking->p_isSentWarningMessage());
    EXPECT_FALSE(hacking->p_isWarning());

    hacking->StartProgress(10.0f, 0.0f, false, "HackMsg2", 3, nullptr);
    Step();
    EXPECT_TRUE(hacking->p_isWarning());
}

TEST_F(GaugesTest, ACancelledHackDropsItsCallback)
{
    int completed = 0;
    hacking->StartProgress(1.0f, 0.0f, false, "HackMsg2", 3, [&] { ++completed; });
    hacking->CancelHacking(false);
    RunFor(2.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(hacking->IsOpened());
    logs->Clear();
    hacking->CancelHacking(true);
    EXPECT_TRUE(logs->Contains("you're not hacking"));

    // A zero-second hack ends on its first frame.
    hacking->StartProgress(0.0f, 0.0f, false, "HackMsg2", 3, [&] { ++completed; });
    Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(GaugesTest, TheReviveCountdownCountsWholeSecondsUp)
{
    bool closedFirst = false;
    revive->StartProgress(3.0f, nullptr, "부활중", [&] { closedFirst = !revive->IsOpened(); });
    EXPECT_TRUE(revive->IsOpened());
    EXPECT_EQ(revive->p_label(), "부활중...3");
    const int32_t writesAtStart = revive->p_labelWrites();
    RunFor(0.9);
    // 2.1 s left still shows 3, and the label was not written again.
    EXPECT_EQ(revive->p_label(), "부활중...3");
    EXPECT_EQ(revive->p_labelWrites(), writesAtStart);
    RunFor(0.2);
    EXPECT_EQ(revive->p_label(), "부활중...2");
    EXPECT_EQ(revive->p_labelWrites(), writesAtStart + 1);
    RunFor(2.0);
    EXPECT_TRUE(closedFirst);
    EXPECT_FALSE(revive->isEnable());
}

TEST_F(GaugesTest, SkillCastingEndsOnItsFirstTickAndHideNeverCallsBack)
{
    int completed = 0;
    skill->StartProgress(0, 0.0f, "icon", "text", [&] { ++completed; }, false);
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(skill->IsOpened());

    StartMatch(IngameStatus::Battle);
    battle->SetBattle(true, false);
    basic->SetActiveAction(true);
    skill->StartProgress(0, 2.0f, "icon", "text", [&] { ++completed; }, false);
    RunFor(1.0);
    skill->Hide();
    RunFor(2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(battle->p_forceEndCount(), 1);
    EXPECT_FALSE(basic->p_actionsActive());

    Ingame::inst->game().gameStatus = IngameStatus::FieldCasting;
    skill->StartProgress(0, 2.0f, "icon", "text", nullptr, false);
    skill->Hide();
    EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
}

TEST_F(GaugesTest, AHeldEffectEndWaitsForItsReleaseWithinTheFadeOut)
{
    std::vector<int32_t> ended;
    skill->OnPlayEffectStart = [](int32_t) {};
    skill->OnPlayEffectEnd = [&](int32_t id) { ended.push_back(id); };

    skill->StartProgress(7001, 0.5f, "icon", "text", nullptr, true);
    RunFor(0.5 + 2 * kFrame);
    RunFor(0.05);
    EXPECT_TRUE(ended.empty());
    skill->SetEndDelay(true);
    RunFor(0.03);
    EXPECT_EQ(ended, (std::vector<int32_t>{7001}));

    // Released after the fade-out: dropped.
    skill->StartProgress(7001, 0.5f, "icon", "text", nullptr, true);
    RunFor(0.5 + 2 * kFrame);
    RunFor(0.2);
    skill->SetEndDelay(true);
    RunFor(0.1);
    EXPECT_EQ(ended.size(), 1u);

    // Without the delay flag the effect ends with the cast.
    skill->StartProgress(7001, 0.5f, "icon", "text", nullptr, false);
    RunFor(0.5 + 2 * kFrame);
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
