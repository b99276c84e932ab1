// The match tooltip on its shipped template, reached through the UI manager: its display time on
// the fixed step, its arrow's spot and bob, its button, and the end of the game.
#include "OverlayScreen.h"

#include "engine/runtime/Time.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/PanelTooltip.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using Arrow = PanelTooltip::ArrowDirection;

// Sends tooltips through the UI manager, as the match does, and reads the result from the panel it
// forwards to. The display time is counted on the fixed step and followed by a short fade, so an
// expired tooltip is first fading and only then no longer opened. Showing again while one is open
// replaces its text, time and arrow on the same panel. The end-of-game test relies on this
// difference between opening and updating.
class PanelTooltipTest : public overlay_test::OverlayScreen
{
protected:
    void SetUp() override
    {
        OverlayScreen::SetUp();
        Build({"UIB_UIManager", "UIB_Tooltip"});
        ui = IngameUIManager::Instance();
        tooltip = PanelTooltip::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(tooltip, nullptr);
        // The manager must have found this very panel, or Show would act on one that the tests do
        // not look at.
        ASSERT_EQ(IngameUIManager::panelTooltip(), tooltip);
        ASSERT_NE(tooltip->p_tooltip(), nullptr);
        ASSERT_NE(tooltip->p_desc(), nullptr);
        ASSERT_NE(tooltip->p_button(), nullptr);
        ASSERT_NE(tooltip->p_arrow(), nullptr);
    }
    engine::SceneObject* ArrowObject() const { return tooltip->p_arrow()->Owner(); }
    // Text and spot are fixed, so a test varies only the time, the arrow and the button. An empty
    // action means no button.
    void Show(float duration, Arrow arrow = Arrow::NONE, std::function<void()> button = nullptr)
    {
        ui->ShowTooltip("Try the crossbow.", {120.0f, -80.0f}, duration, arrow, std::move(button));
    }

    IngameUIManager* ui = nullptr;
    PanelTooltip* tooltip = nullptr;
};

TEST_F(PanelTooltipTest, ATooltipShowsForItsTimeOnTheFixedStep)
{
    Show(10.0f, Arrow::BOTTOM_LEFT);
    EXPECT_TRUE(tooltip->IsOpened());
    EXPECT_EQ(tooltip->p_desc()->Text(), "Try the crossbow.");
    EXPECT_FLOAT_EQ(tooltip->p_tooltip()->LocalPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(tooltip->p_tooltip()->LocalPosition().y, -80.0f);
    EXPECT_FALSE(tooltip->p_button()->ActiveSelf()) << "no button without an action";
    // Still fully shown at 9.9 s, closed at 10.2 s with the fade included.
    RunFor(9.9);
    EXPECT_TRUE(tooltip->IsOpened());
    EXPECT_FALSE(tooltip->IsFading());
    RunFor(0.3);
    EXPECT_FALSE(tooltip->IsOpened());
    EXPECT_FALSE(tooltip->Owner()->ActiveSelf());
}

TEST_F(PanelTooltipTest, ATooltipOfNoTimeStartsClosingAtOnce)
{
    // NaN is here because a comparison with 0 does not catch it in the way it catches the other
    // two.
    for (float duration : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(duration);
        Show(duration);
        EXPECT_TRUE(tooltip->IsFading()) << "closing from the first check";
        RunFor(0.15);
        EXPECT_FALSE(tooltip->IsOpened());
    }
}

TEST_F(PanelTooltipTest, TheSecondTooltipInARowGetsItsFullTime)
{
    Show(3.0f);
    RunFor(2.5);
    Show(2.0f);
    EXPECT_FLOAT_EQ(tooltip->p_duration(), 2.0f);
    // The first would end at 3 s and the second, shown at 2.5 s, at 4.5 s. The checks fall at 3.5
    // s, 4.4 s and 4.7 s.
    RunFor(1.0);
    EXPECT_TRUE(tooltip->IsOpened()) << "the first one's timer would have ended here";
    RunFor(0.9);
    EXPECT_TRUE(tooltip->IsOpened());
    RunFor(0.3);
    EXPECT_FALSE(tooltip->IsOpened());
}

TEST_F(PanelTooltipTest, TheArrowSitsAndBobsByItsDirection)
{
    struct Case
    {
        Arrow arrow;
        float x, y;
        float angle;
        bool horizontal;
    };
    // The angle turns the arrow to its side; `horizontal` names the axis it bobs along.
    const Case cases[] = {
        {Arrow::BOTTOM, 0.0f, -150.0f, -180.0f, false},  {Arrow::TOP, 0.0f, -65.0f, 0.0f, false},
        {Arrow::LEFT, -179.5f, -106.4f, -90.0f, true},   {Arrow::RIGHT, 179.5f, -106.4f, 90.0f, true},
        {Arrow::BOTTOM_LEFT, -139.2f, -150.7f, -180.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.arrow));
        // 60 s outlasts the swing measured below, so the tooltip cannot close halfway.
        Show(60.0f, c.arrow);
        engine::SceneObject* arrow = ArrowObject();
        EXPECT_TRUE(arrow->ActiveSelf());
        EXPECT_NEAR(arrow->LocalPosition().x, c.x, 1e-3f);
        EXPECT_NEAR(arrow->LocalPosition().y, c.y, 1e-3f);
        // Angles may come back a full turn apart. A reading of 270 for the wanted -90 gives 270 +
        // 90 + 720 = 1080, which is 0 modulo 360.
        EXPECT_NEAR(std::fmod(arrow->LocalEulerAngles().z - c.angle + 720.0f, 360.0f), 0.0f, 1e-3f)
            << arrow->LocalEulerAngles().z;
        EXPECT_TRUE(tooltip->p_arrow()->IsPlaying());
        // Over two legs the arrow swings 5 units each side along its axis only.
        float low = 1e9f, high = -1e9f, other = 0.0f;
        for (int frame = 0; frame < 160; ++frame)
        {
            // Each frame is as long as one fixed step, so no position of the swing is passed over
            // between two samples.
            Step(engine::Time::FixedDeltaTime());
            const float along = c.horizontal ? arrow->LocalPosition().x : arrow->LocalPosition().y;
            // Keeps the largest drift across the axis, which must stay at zero.
            other = std::max(other, std::abs((c.horizontal ? arrow->LocalPosition().y : arrow->LocalPosition().x) -
                                             (c.horizontal ? c.y : c.x)));
            low = std::min(low, along);
            high = std::max(high, along);
        }
        const float origin = c.horizontal ? c.x : c.y;
        // For TOP, resting at y = -65, the swing has to reach -60 and -70.
        EXPECT_NEAR(high, origin + 5.0f, 0.05f);
        EXPECT_NEAR(low, origin - 5.0f, 0.05f);
        EXPECT_NEAR(other, 0.0f, 1e-4f);
    }

    // The last arrow is still bobbing here, so NONE has to stop the movement as well as hide the
    // arrow.
    Show(60.0f, Arrow::NONE);
    EXPECT_FALSE(ArrowObject()->ActiveSelf()) << "no arrow";
    EXPECT_FALSE(tooltip->p_arrow()->IsPlaying());
}

TEST_F(PanelTooltipTest, TheButtonRunsItsActionAndTheTooltipStays)
{
    int pressed = 0;
    Show(60.0f, Arrow::BOTTOM_LEFT, [&] { ++pressed; });
    ASSERT_TRUE(tooltip->p_button()->ActiveSelf());
    RunFor(0.3);
    // A click runs the action only; closing is left to the timer or to HideTooltip.
    engine::ui::UIEventTrigger::Get(tooltip->p_button())->onClick.Raise();
    EXPECT_EQ(pressed, 1);
    RunFor(0.3);
    EXPECT_TRUE(tooltip->IsOpened());

    ui->HideTooltip();
    RunFor(0.15);
    EXPECT_FALSE(tooltip->IsOpened());
    ui->HideTooltip();
    RunFor(0.15);
    EXPECT_FALSE(tooltip->IsOpened()) << "hiding nothing changes nothing";
}

TEST_F(PanelTooltipTest, AfterAWinOnlyATooltipOnScreenIsUpdated)
{
    QeNetworkManager::Instance().isGameWin = true;
    Show(10.0f, Arrow::BOTTOM);
    EXPECT_FALSE(tooltip->IsOpened()) << "nothing opens after a win";
    EXPECT_TRUE(logs->Contains("[Ingame_Panel.IsAbailable] false = game win"));

    // Cleared so that a tooltip can open at all. The game then ends while it is on screen, and the
    // next call may still change it.
    QeNetworkManager::Instance().isGameWin = false;
    Show(10.0f);
    RunFor(0.3);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    // The new 1 s replaces the 10 s of the first, so 1.2 s later it is closed.
    ui->ShowTooltip("Updated", {}, 1.0f, Arrow::TOP, nullptr);
    EXPECT_EQ(tooltip->p_desc()->Text(), "Updated");
    EXPECT_FLOAT_EQ(tooltip->p_duration(), 1.0f);
    EXPECT_TRUE(ArrowObject()->ActiveSelf());
    RunFor(1.2);
    EXPECT_FALSE(tooltip->IsOpened());
}

} // namespace
