/*
 * Tests the fade cover together with the real loading cover and message box, since a fade that
 * stays covered too long brings up first the one and then the other. SetUp registers the
 * components, adds the overlay templates, indexes them and enters the lobby, and the overlays are
 * then reached through UI(). Tests start a fade, move frames and wall clock together with Wait,
 * and read the cover's alpha and active state. Most time-out checks begin with CoverNow, as the
 * clock is acted on only while the screen is covered.
 */
#include "ui/screens/QeUIG_FadeInOut.h"

#include "ScreenFrameworkFixture.h"
#include "core/QeGlobalObject.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "support/JsonList.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUISceneSwitch.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// This fixture does not derive from OverlayFixture, so the file has its own Node and Comp.
nlohmann::json Node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array())
{
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}
// Takes `props` by value, so the caller's object stays as it was; a "type" already in it is
// overwritten.
nlohmann::json Comp(const std::string& type, nlohmann::json props = nlohmann::json::object())
{
    props["type"] = type;
    return props;
}

// The lobby with the real loading, message box and fade overlays under the overlay root.
class QeUIG_FadeInOutTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        // The cover starts transparent with its tween disabled, so nothing fades until a test asks
        // for it.
        AddTemplate(
            "UIG_FadeInOut.prefab",
            Node("UIG_FadeInOut", {Comp("QeUIG_FadeInOut")},
                 {Node("FadeBG", {Comp("UIWidget", {{"alpha", 0.0}}),
                                  Comp("TweenAlpha", {{"from", 0.0}, {"to", 1.0}, {"enabled", false}})})}));
        AddTemplate("UIG_Loading.prefab", Node("UIG_Loading", {Comp("QeUIG_Loading")},
                                               {Node("Sprite_BlackBG", {Comp("UISprite")}),
                                                Node("Sprite_Bar", {Comp("UISprite")})}));
        auto button = [](const std::string& name) {
            return Node(name, {Comp("UISprite"), Comp("UIButton")}, {Node("Label", {Comp("UILabel")})});
        };
        AddTemplate("UIG_MessageBox.prefab",
                    Node("UIG_MessageBox", {Comp("UIPanel"), Comp("QeUIG_MessageBox")},
                         {Node("BlackBG", {Comp("UISprite"), Comp("UIButton")}),
                          Node("MessagePivot", {Comp("UITable")},
                               {Node("Label_TitleMessage", {Comp("UILabel")}),
                                Node("Label_Message", {Comp("UILabel")})}),
                          Node("Button", {Comp("UIGrid")}, {button("BTN_OK"), button("BTN_Cancel")}),
                          button("BTN_Close")}));
        Register(); // indexes the templates added after the base fixture's
        tokens = ConnectScreenFramework();
        auto* global = engine::SceneObject::Create("Global");
        global->AddComponent<QeGlobalObject>();
        Step();
        EnterLobby();
        fade = UI().p_fadeInOut();
        ASSERT_NE(fade, nullptr);
    }
    void TearDown() override
    {
        // The subscriptions go before the base fixture takes down what they were connected to.
        tokens.clear();
        ScreenFrameworkFixture::TearDown();
    }

    engine::SceneObject* Cover() const { return fade->Owner()->FindDescendant("FadeBG"); }
    float CoverAlpha() const { return Cover()->GetComponent<engine::ui::UIWidget>()->Alpha(); }
    bool LoadingShown() { return UI().p_loading()->p_isLoading(); }
    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    engine::SceneObject* BoxChild(const std::string& name) { return Box()->Owner()->FindDescendant(name); }

    // Frames and the wall clock move together, as on a device.
    void Wait(double seconds)
    {
        // Rounds to the nearest frame: a quotient of 5.9999 gives 6 frames where a plain cast
        // would give 5.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int frame = 0; frame < frames; ++frame)
        {
            // The clock moves before the frame, so the Step sees the time at its own end.
            services.WallClock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(kFrame)));
            Step();
        }
    }
    // A failed ASSERT here leaves this helper but not the calling test.
    void CoverNow()
    {
        fade->FadeIn(0.0f, 0.0f);
        Wait(0.1);
        ASSERT_TRUE(fade->isPlayFading());
    }

    std::vector<engine::Subscription> tokens;
    QeUIG_FadeInOut* fade = nullptr;
    std::vector<std::string> calls;
};

TEST_F(QeUIG_FadeInOutTest, CreatedUncoveredAndFadeInWithoutTimeCoversInTheNextFrame)
{
    EXPECT_FALSE(Cover()->ActiveSelf());
    EXPECT_FALSE(fade->isPlayFading());

    fade->FadeIn(0.0f, 0.0f, [this] { calls.push_back("covered"); });
    EXPECT_TRUE(Cover()->ActiveSelf());
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f); // the tween starts a frame later
    Wait(0.05);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_TRUE(fade->isPlayFading());
    EXPECT_EQ(calls, std::vector<std::string>{"covered"});
    EXPECT_TRUE(Cover()->ActiveSelf());
}

TEST_F(QeUIG_FadeInOutTest, FadeOutRunsItsTimeThenHidesTheCoverBeforeTheNextEvent)
{
    CoverNow();
    // The callback notes the cover's state at the moment it runs, which proves the order: hidden
    // first, then the event. The fade spans 0.2 s to 0.7 s: 0.15 s is in the delay, 0.6 s is
    // partway through, 0.9 s is past the end.
    fade->FadeOut(0.2f, 0.5f, [this] { calls.push_back(Cover()->ActiveSelf() ? "shown" : "hidden"); });
    Wait(0.15);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f); // still in the delay
    Wait(0.45);
    EXPECT_GT(CoverAlpha(), 0.0f);
    EXPECT_LT(CoverAlpha(), 1.0f);
    EXPECT_TRUE(calls.empty());
    Wait(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(fade->isPlayFading());

    // Without an event the cover is hidden all the same.
    CoverNow();
    fade->FadeOut();
    Wait(0.7);
    EXPECT_FALSE(Cover()->ActiveSelf());
}

// Counted from SetTimeOut, the loading cover appears between 2.9 and 3.1 s, and the failure box
// replaces it between 9.9 and 10.2 s.
TEST_F(QeUIG_FadeInOutTest, TimeOutShowsTheLoadingCoverThenTheFailureBoxAndRestarts)
{
    CoverNow();
    fade->SetTimeOut();
    Wait(2.9);
    EXPECT_FALSE(LoadingShown());
    Wait(0.2);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(Box()->IsShown());

    Wait(6.8);
    EXPECT_FALSE(Box()->IsShown());
    Wait(0.3);
    EXPECT_FALSE(LoadingShown());
    ASSERT_TRUE(Box()->IsShown());
    // The doubled backslash makes the expected text hold a backslash and an "n", two characters,
    // not a line break.
    EXPECT_EQ(BoxChild("Label_Message")->GetComponent<engine::ui::UILabel>()->Text(),
              "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");
    EXPECT_EQ(BoxChild("Label_TitleMessage")->GetComponent<engine::ui::UILabel>()->Text(), "요청 시간 초과");
    EXPECT_TRUE(Box()->OnBack());
    EXPECT_TRUE(Box()->IsShown()); // an error box is not dismissed by the key

    // Confirming the box is what restarts the game: the scene is back at StartScene a frame later.
    BoxChild("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
    Step();
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), QeE_GAMESCENE_TYPE::StartScene);
}

TEST_F(QeUIG_FadeInOutTest, AnyFadeDisarmsTheTimeOut)
{
    CoverNow();
    fade->SetTimeOut();
    Wait(2.0);
    fade->FadeOut();
    // 14 s after arming, both stages would long be over had the fade not disarmed them.
    Wait(12.0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Box()->IsShown());

    // Covering again without arming leaves it disarmed too.
    CoverNow();
    fade->SetTimeOut();
    Wait(1.0);
    fade->FadeIn(0.0f, 0.0f);
    Wait(12.0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Box()->IsShown());
}

// Armed again at 8.2 s. At 10.7 s the old run would have shown the box, but the new one is only
// 2.5 s old. At 3.2 s of the new run the loading cover is up, at 9.7 s there is still no box, and
// at 10.3 s it is shown.
TEST_F(QeUIG_FadeInOutTest, ArmingAgainDuringTheSecondStageStartsOverAtTheFirst)
{
    CoverNow();
    fade->SetTimeOut();
    Wait(3.2);
    ASSERT_TRUE(LoadingShown());
    Wait(5.0);
    fade->SetTimeOut();
    Wait(2.5); // past the old second stage's end, inside the new first stage
    EXPECT_FALSE(Box()->IsShown());
    Wait(0.7);
    EXPECT_TRUE(LoadingShown()); // the first stage again
    Wait(6.5);
    EXPECT_FALSE(Box()->IsShown());
    Wait(0.6);
    EXPECT_TRUE(Box()->IsShown());
}

TEST_F(QeUIG_FadeInOutTest, AnUncoveredScreenDoesNotRunTheClock)
{
    CoverNow();
    fade->SetTimeOut();
    // Alpha 0 counts as uncovered even though the object stays active. The stage does not end
    // meanwhile, yet its time goes on passing: 5.0 s is already beyond the first stage's 3 s.
    Cover()->GetComponent<engine::ui::UIWidget>()->SetAlpha(0.0f);
    Wait(5.0);
    EXPECT_FALSE(LoadingShown());
    // Covered again, the stage has long run out and ends at once.
    Cover()->GetComponent<engine::ui::UIWidget>()->SetAlpha(1.0f);
    Wait(0.05);
    EXPECT_TRUE(LoadingShown());
}

} // namespace
