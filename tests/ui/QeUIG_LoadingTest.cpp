/*
 * Tests the loading cover, which blocks the back key from the moment it is shown but turns visible
 * only after a delay. Show starts two clocks, one for the spinner and the darker cover and one for
 * closing by itself, and the tests step over each limit with RunFor. SetUp builds a cover with
 * both children; one test builds its own without them.
 */
#include "ui/screens/QeUIG_Loading.h"

#include "OverlayFixture.h"
#include "core/QeGlobalObject.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

namespace
{

class QeUIG_LoadingTest : public OverlayFixture
{
protected:
    void SetUp() override
    {
        loading = Build<QeUIG_Loading>(
            Node("UIG_Loading", {Comp("QeUIG_Loading")},
                 {Node("Sprite_BlackBG", {Comp("UISprite")}), Node("Sprite_Bar", {Comp("UISprite")})}));
        ASSERT_NE(loading, nullptr);
        bg = loading->Owner()->FindDescendant("Sprite_BlackBG")->GetComponent<engine::ui::UISprite>();
        bar = loading->Owner()->FindDescendant("Sprite_Bar");
    }

    // Reads the bar's own active flag, so it tells the bar being switched off from its parent
    // being hidden.
    bool SpinnerShown() const { return bar->ActiveSelf(); }

    QeUIG_Loading* loading = nullptr;
    engine::ui::UISprite* bg = nullptr;
    engine::SceneObject* bar = nullptr;
};

TEST_F(QeUIG_LoadingTest, CreatedHiddenAndSwallowsBackOnlyWhileShown)
{
    EXPECT_FALSE(loading->p_isLoading());
    EXPECT_FALSE(loading->OnBack());
    loading->Show(true);
    EXPECT_TRUE(loading->p_isLoading());
    EXPECT_TRUE(loading->OnBack());
}

TEST_F(QeUIG_LoadingTest, CoverTurnsVisibleWithSpinnerAfterOneAndAHalfSeconds)
{
    loading->Show(true);
    EXPECT_FALSE(SpinnerShown());
    // Alpha 1 of 255 is practically invisible, yet the cover is already up; it rises to 25
    // together with the spinner.
    EXPECT_EQ(bg->GetColor().ToRgba32().a, 1);
    RunFor(1.4);
    EXPECT_FALSE(SpinnerShown());
    RunFor(0.2);
    EXPECT_TRUE(SpinnerShown());
    EXPECT_EQ(bg->GetColor().ToRgba32().a, 25);
    EXPECT_EQ(bg->GetColor().ToRgba32().r, 255);
}

TEST_F(QeUIG_LoadingTest, ClosesItselfAfterTheCloseTime)
{
    const struct
    {
        float closeTime;
        double before;
        double after;
    } cases[] = {{10.0f, 9.9, 10.1}, {2.0f, 1.9, 2.1}};
    // Both cases use the same cover, so the second also shows that one which closed itself can be
    // shown again with a new time.
    for (const auto& c : cases)
    {
        loading->Show(true, c.closeTime);
        RunFor(c.before);
        EXPECT_TRUE(loading->p_isLoading()) << c.closeTime;
        // RunFor adds to the time already run, hence the difference: 9.9 s, then 0.2 s more to
        // reach 10.1 s.
        RunFor(c.after - c.before);
        EXPECT_FALSE(loading->p_isLoading()) << c.closeTime;
        EXPECT_FALSE(SpinnerShown());
    }
}

TEST_F(QeUIG_LoadingTest, ZeroCloseTimeKeepsTheCoverUpUntilHidden)
{
    // Zero means no limit, not closing at once.
    loading->Show(true, 0.0f);
    RunFor(60.0);
    EXPECT_TRUE(loading->p_isLoading());
    loading->Show(false);
    EXPECT_FALSE(loading->p_isLoading());
}

TEST_F(QeUIG_LoadingTest, HiddenWithinTheDelayNeverShowsTheSpinner)
{
    loading->Show(true);
    RunFor(1.0);
    loading->Show(false);
    // Reaches 3.0 s, well past the 1.5 s at which the spinner would have come had hiding not
    // cancelled it.
    RunFor(2.0);
    EXPECT_FALSE(SpinnerShown());
    // Shown again, both clocks start afresh.
    loading->Show(true, 3.0f);
    RunFor(1.0);
    EXPECT_FALSE(SpinnerShown());
    RunFor(1.0);
    EXPECT_TRUE(SpinnerShown());
}

TEST_F(QeUIG_LoadingTest, LayoutWithoutItsChildrenIsLoggedAndStillBlocks)
{
    // The log names the layout's root, so this one has a name of its own. Without the children the
    // close clock must still run, or the cover would block for good.
    auto* bare = Build<QeUIG_Loading>(Node("UIG_Loading_Bare", {Comp("QeUIG_Loading")}));
    bare->Show(true, 1.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Not found child in UIG_Loading_Bare : Sprite_Bar"));
    RunFor(2.0);
    EXPECT_FALSE(bare->p_isLoading());
}

TEST_F(QeUIG_LoadingTest, RunsOnTheFrameTimeOfTheObjectKeptAcrossScenes)
{
    // The tests above create no such object; with one present the limits must stay the same:
    // spinner between 1.4 and 1.6 s, closed by 2.1 s for a close time of 2.0 s.
    auto* global = engine::SceneObject::Create("Global");
    global->AddComponent<QeGlobalObject>();
    Step();
    ASSERT_NE(QeGlobalObject::Instance(), nullptr);
    loading->Show(true, 2.0f);
    RunFor(1.4);
    EXPECT_FALSE(SpinnerShown());
    RunFor(0.2);
    EXPECT_TRUE(SpinnerShown());
    EXPECT_GT(QeGlobalObject::Instance()->p_deltaTime(), 0.0f);
    RunFor(0.5);
    EXPECT_FALSE(loading->p_isLoading());
}

} // namespace
