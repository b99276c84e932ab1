// What the match does through its seam to the watching floor: with the defaults (nothing watched)
// and with answers installed in their place. The observer's own answers are covered by the tests
// that watch a match (the rejoin, the waiting room's start notice, the observer's room).
#include "match/WatchSeams.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/hud/ConnectionPanels.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/session/client/IngameClientWatchdog.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "observer/WatchAnswers.h"
#include "observer/session/SpectatorLogProcess.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The observer's action-log poll.
using LogPoll = SpectatorLogProcess;

// Watching screens whose end panel is open or not, recording what the match asked.
class RecordedScreens final : public IWatchScreens
{
public:
    bool open = false;
    engine::Animator* animator = nullptr;
    engine::ui::UIBasicSprite* portrait = nullptr;
    ConnectionPanels panels;
    int ends = 0;
    int darkened = 0;

    ConnectionPanels* Connection() const override { return const_cast<ConnectionPanels*>(&panels); }
    bool IsEndPanelOpen() const override { return open; }
    engine::Animator* EndPanelAnimator() const override { return animator; }
    engine::ui::UIBasicSprite* EndPanelPortrait() const override { return portrait; }
    void EndPanelEnd() override { ++ends; }
    void DarkenBackground() override { ++darkened; }
    bool LeaveResult() override { return false; }
};

class WatchSeamsTest : public engine::EngineFixture
{
protected:
    void SetUp() override { WatchSeams::Reset(); }
    void TearDown() override
    {
        // The observer's answers back for the tests that run after this one in the program.
        InstallWatchAnswers();
        engine::EngineFixture::TearDown();
    }

    EndGameAnimation* MakeAnimation()
    {
        return engine::SceneObject::Create("EndGameAnimation")->AddComponent<EndGameAnimation>();
    }

    static bool AskedEnd(const engine::Animator& animator)
    {
        const auto& asked = animator.Requests();
        return std::any_of(asked.begin(), asked.end(),
                           [](const engine::AnimatorRequest& request)
                           {
                               return request.kind == engine::AnimatorRequest::Kind::SetBool &&
                                      request.name == "End" && request.value != 0.0f;
                           });
    }
};

TEST_F(WatchSeamsTest, WithNothingWatchedTheEndAnimationFindsNoWatchingEndPanel)
{
    EndGameAnimation* animation = MakeAnimation();
    animation->result();
    animation->tvoff();
    animation->inputface();
    animation->colorback(0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[EndGameAnimation.result] no end panel is open"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[EndGameAnimation.tvoff] no end panel is open"));
    EXPECT_EQ(animation->p_face(), nullptr);
}

TEST_F(WatchSeamsTest, TheEndAnimationPlaysTheOpenWatchingEndPanelAndOnlyAnOpenOne)
{
    auto screens = std::make_shared<RecordedScreens>();
    engine::SceneObject* panel = engine::SceneObject::Create("UIO_EndEffect");
    screens->animator = panel->AddComponent<engine::Animator>();
    screens->portrait = engine::SceneObject::Create("Pic")->AddComponent<engine::ui::UISprite>();
    WatchSeams::InstallScreens(screens);
    EndGameAnimation* animation = MakeAnimation();

    // Closed: the animation plays nothing of it; the background still darkens.
    animation->result();
    animation->colorback(0);
    EXPECT_EQ(screens->ends, 0);
    EXPECT_EQ(screens->darkened, 1);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[EndGameAnimation.result] no end panel is open"));

    screens->open = true;
    animation->inputface();
    EXPECT_EQ(animation->p_face(), screens->portrait);
    animation->tvoff();
    EXPECT_TRUE(AskedEnd(*screens->animator));
    animation->result();
    EXPECT_EQ(screens->ends, 1);
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "[EndGameAnimation.tvoff] no end panel is open"));
}

TEST_F(WatchSeamsTest, TheConnectionsIndicatorReachesTheWatchingOverlaysOnlyWhenThereAreSome)
{
    IngameClientWatchdog::ShowIndicator(true); // nothing to show it on, nothing breaks

    auto screens = std::make_shared<RecordedScreens>();
    WatchSeams::InstallScreens(screens);
    IngameClientWatchdog::ShowIndicator(true);
    EXPECT_TRUE(screens->panels.p_networkIndicator());
    IngameClientWatchdog::ShowIndicator(false);
    EXPECT_FALSE(screens->panels.p_networkIndicator());
}

TEST_F(WatchSeamsTest, ReadyGameMakesTheActionLogPollOnlyWhenTheObserverAnswers)
{
    auto* notification =
        engine::SceneObject::Create("Ingame_Socket")->AddComponent<Observer_Socket_Notification>();
    notification->ReadyGame();
    EXPECT_EQ(LogPoll::Existing(), nullptr) << "nothing is watched without the observer";

    InstallWatchAnswers();
    notification->ReadyGame();
    ASSERT_NE(LogPoll::Existing(), nullptr);
    EXPECT_TRUE(LogPoll::Existing()->p_readyGame());
    LogPoll::Destroy();
}

} // namespace
