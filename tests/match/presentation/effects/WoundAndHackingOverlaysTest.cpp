// The blood overlay and the hacking scene on their shipped templates.
#include "../ending/EndingFixture.h"

#include "engine/runtime/SceneObject.h"
#include "match/presentation/effects/BloodEffect.h"
#include "match/presentation/effects/CheckHackStatus.h"
#include "match/state/IngameEventManager.h"

namespace
{

using namespace ending_test;
using Varnholt::Model::HealthStatus;

// Runs the blood and hacking panels on the ending fixture because a death in the hacking scene
// reaches the GameOverEffect that BuildScreen makes.
class WoundAndHackingOverlaysTest : public EndingFixture
{
protected:
    // The two kinds must be registered before a test instantiates their templates, as GetComponent
    // can only find a component the factory was able to build. RegisterPanel skips a kind already
    // present, so running this before each test is fine.
    void SetUp() override
    {
        EndingFixture::SetUp();
        RegisterPanel<BloodEffect>("BloodEffect");
        RegisterPanel<CheckHackStatus>("CheckHackStatus");
    }
    // Needs BuildScreen first, since Make parents the scene to the current screen. The checks are
    // EXPECT because GoogleTest's ASSERT macros only work in functions returning void; callers
    // therefore assert the returned pointer themselves.
    CheckHackStatus* MakeHackScene()
    {
        CheckHackStatus* scene = Make<CheckHackStatus>(CheckHackStatus::kTemplateName);
        Step(0.0);
        EXPECT_NE(scene, nullptr);
        if (scene != nullptr)
        {
            EXPECT_NE(scene->p_HackCam(), nullptr);
            EXPECT_NE(scene->p_HackObj(), nullptr);
        }
        return scene;
    }
};

TEST_F(WoundAndHackingOverlaysTest, TheBloodFollowsTheHealthStatus)
{
    BuildScreen();
    BloodEffect* blood = Make<BloodEffect>("UIB_BloodEffect");
    Step(0.0);
    ASSERT_NE(blood, nullptr);
    ASSERT_NE(blood->p_animator(), nullptr);
    EXPECT_TRUE(blood->IsStaticPanel());
    struct Case
    {
        HealthStatus status;
        const char* state;
        bool heartbeat;
    };
    // One panel goes through all rows, so their order matters. CRITICAL comes first and again
    // after SERIOUS, which shows the heartbeat starting, stopping and starting again. NONE follows
    // CRITICAL and expects the critical picture to be up with the heartbeat off. NORMAL shares the
    // Scratched state with SCRATCHED.
    const Case cases[] = {
        {HealthStatus::CRITICAL, BloodEffect::State_Critical, true},
        {HealthStatus::SLIGHT, BloodEffect::State_Slight, false},
        {HealthStatus::NORMAL, BloodEffect::State_Scratched, false},
        {HealthStatus::SCRATCHED, BloodEffect::State_Scratched, false},
        {HealthStatus::SERIOUS, BloodEffect::State_Serious, false},
        {HealthStatus::CRITICAL, BloodEffect::State_Critical, true},
        {HealthStatus::NONE, BloodEffect::State_Critical, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        sound->ClearLog();
        // The match's health-status event reaches it.
        Ingame::inst->eventManager().UpdateHealthStatus(c.status);
        EXPECT_EQ(blood->p_currentStatus(), c.status);
        EXPECT_EQ(blood->p_animator()->CurrentState(), c.state);
        EXPECT_EQ(blood->p_heartbeat(), c.heartbeat);
    }
    // The loop ended on NONE with the heart stopped, so this first call starts it. The log is
    // cleared afterwards so that only the repeated call is measured.
    blood->SetStatus(HealthStatus::CRITICAL);
    sound->ClearLog();
    blood->SetStatus(HealthStatus::CRITICAL);
    EXPECT_FALSE(Started(QeE_SOUND_FX_TYPE::EFFECT_HEARTBEAT)) << "a beating heart is not started again";

    // After the end of the match only the heartbeat goes.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    // Once the mode is PLAYEND a new status is not taken over: status and animator state stay at
    // CRITICAL although SLIGHT was sent.
    blood->SetStatus(HealthStatus::SLIGHT);
    EXPECT_EQ(blood->p_currentStatus(), HealthStatus::CRITICAL);
    EXPECT_EQ(blood->p_animator()->CurrentState(), BloodEffect::State_Critical);
    EXPECT_FALSE(blood->p_heartbeat());
}

// A living player's scene reaches its pass-code check and its entry; a dead one's turns into the
// defeat in a solo match and only sets the looks in a team match.
TEST_F(WoundAndHackingOverlaysTest, TheHackingSceneChecksThePlayerAtThePassCode)
{
    struct Case
    {
        PlayMode mode;
        bool dead;
        int32_t defeats;
    };
    // A living solo player goes on to PLAYING, a dead solo player gives one defeat and PLAYEND,
    // and a dead team player gives no defeat and still reaches PLAYING.
    const Case cases[] = {{PlayMode::NORMAL, false, 0}, {PlayMode::NORMAL, true, 1}, {PlayMode::TEAM, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.dead ? " dead" : " alive"));
        BuildScreen(c.mode);
        DropSocket();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PASSCODE);
        CheckHackStatus* scene = MakeHackScene();
        ASSERT_NE(scene, nullptr);
        scene->SetDeadStatus(c.dead);
        // For the dead rows this tries to take the death back, which must have no effect. For the
        // living row both calls pass false.
        scene->SetDeadStatus(false);
        EXPECT_EQ(scene->p_DeadStatus(), c.dead) << "dead stays dead";
        // The wait is read from the template's own Hacking state, so it follows the animation if
        // its length changes. The extra 0.1 s carries the run past the end of that state.
        const float length = scene->p_HackCam()->StateLength("Hacking");
        ASSERT_GT(length, 0.0f);
        RunFor(length + 0.1);
        EXPECT_EQ(scene->p_HackCam()->GetBool("Dead"), c.dead);
        EXPECT_EQ(scene->p_HackObj()->GetBool("Dead"), c.dead);
        EXPECT_EQ(scene->p_HackCam()->IsInState("Dead"), c.dead);
        EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), c.defeats > 0 ? QeE_GAME_MODE::PLAYEND : QeE_GAME_MODE::PLAYING);
        EXPECT_EQ(defeat->p_loseCount(), c.defeats);
        bool entered = false;
        for (const auto& fired : scene->p_HackCam()->FiredEvents())
            entered = entered || fired.function == "PasscodeEnter";
        EXPECT_EQ(entered, !c.dead) << "a dead player enters no code";
        // The next BuildScreen overwrites the pointer, so the old tree has to go first. Clearing
        // it keeps TearDown from destroying the same object when a case ends the test early.
        engine::Destroy(screen);
        screen = nullptr;
        Step(0.0);
    }
}

TEST_F(WoundAndHackingOverlaysTest, TheCancelControlHidesTheScene)
{
    BuildScreen();
    CheckHackStatus* scene = MakeHackScene();
    ASSERT_NE(scene, nullptr);
    // Hiding must do both things: deactivate the owner object and stop the camera's animator.
    scene->HideHackingAnimation();
    EXPECT_TRUE(LogHas("[OnClick] Cancel hackin animation"));
    EXPECT_FALSE(scene->Owner()->ActiveSelf());
    EXPECT_TRUE(scene->p_HackCam()->IsStopped());
}

} // namespace
