// The older lobby's covers and switches on objects built as their layouts build them: the fade
// cover's curves, refusals and end states, the loading cover's delay, the entry animation's input
// switch and its 4 s safety, the guide arrow's walk, and the skin name's slide.
#include "core/LocalStoreKeys.h"
#include "core/QeUserConfig.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "lobby/widgets/Lobby_Animation_Manager.h"
#include "lobby/widgets/Lobby_Fade.h"
#include "lobby/widgets/Lobby_Indicator.h"
#include "lobby/widgets/Lobby_Loading.h"
#include "lobby/widgets/Lobby_SkinName_Anim.h"
#include "ui/kit/KitFixture.h"

#include <gtest/gtest.h>
#include <vector>

using engine::SceneObject;
using Curve = Lobby_Fade::Curve;

namespace
{

// Counts the clicks that reach its object.
class ClickProbe : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    // Reached only when the UI camera delivers a click to this object, so the count tells what
    // input got through.
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

// Builds a fade cover on request and records its alpha. The state that outlives a test, the user
// config and the shared finish list, is reset on both sides of each test.
class LobbyCoversTest : public KitFixture
{
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        LocalStoreKeys::Configure(LocalStoreKeys{});
        QeUserConfig::ResetInstanceForTests();
        // The list is static and outlives the test. Its delegates capture local counters by
        // reference, so one left over would write to variables that are gone.
        Lobby_Animation_Manager::onFinish.clear();
    }
    void TearDown() override
    {
        Lobby_Animation_Manager::onFinish.clear();
        KitFixture::TearDown();
        QeUserConfig::ResetInstanceForTests();
    }

    // "UIL_LobbyFade" as its layout has it: a panel, and the cover with its texture below.
    Lobby_Fade* MakeFade()
    {
        SceneObject* holder = SceneObject::Create("UIL_LobbyFade", root->Root());
        // The rating test relies on this depth: 300 is what the panel must return to.
        holder->AddComponent<engine::ui::UIPanel>()->SetDepth(300);
        cover = SceneObject::Create("Cover", holder);
        coverTexture = cover->AddComponent<engine::ui::UITexture>();
        // Off at the start, so a cover found active must have been switched on by a fade.
        cover->SetActive(false);
        return Attach<Lobby_Fade>(holder,
                                  [this](Lobby_Fade& fade)
                                  {
                                      fade.fadeObject = cover;
                                      fade.texture = coverTexture;
                                  });
    }
    // Steps frames until the condition holds (at most `seconds`), recording the cover's alpha.
    void RunRecording(double seconds, const std::function<bool()>& done = {})
    {
        // An empty function tests as false, so without a condition the run takes the full time.
        // The condition is tried before a step and the alpha stored after it, so the last entry
        // belongs to the frame in which the callback came.
        for (double t = 0; t < seconds && !(done && done()); t += kFrame)
        {
            Step();
            alphas.push_back(coverTexture->Alpha());
        }
    }

    SceneObject* cover = nullptr;
    engine::ui::UITexture* coverTexture = nullptr;
    // Collects over all calls of RunRecording in one test; nothing clears it between them.
    std::vector<float> alphas;
};

TEST_F(LobbyCoversTest, FadeOutInRisesThenFallsCallsBackOnceAndSwitchesTheCoverOff)
{
    Lobby_Fade* fade = MakeFade();
    int calls = 0;
    fade->FadeOutIn(0.5f, 0.5f, Curve::Linear, [&] { ++calls; });
    EXPECT_TRUE(fade->IsFading());
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(coverTexture->Alpha(), 0.0f) << "the first sample is taken at once";
    // Stops on the callback, so the number of samples measures how long the whole fade took.
    RunRecording(2.0, [&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    // max_element gives the first of equal maxima, so a few frames at full alpha fall into the
    // second half, where equal neighbours still count as sorted.
    const auto peak = std::max_element(alphas.begin(), alphas.end());
    EXPECT_FLOAT_EQ(*peak, 1.0f);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), peak + 1)) << "rising while fading out";
    EXPECT_TRUE(std::is_sorted(peak, alphas.end(), std::greater<>())) << "falling while fading in";
    // 0.5 s out plus 0.5 s in; the tolerance leaves room for the frames at the turn and at the
    // end.
    EXPECT_NEAR(alphas.size() * kFrame, 1.0, 0.1);
    EXPECT_FLOAT_EQ(coverTexture->Alpha(), 0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_FALSE(fade->IsFading());
    // Runs on past the end to show that the callback does not come a second time.
    RunFor(0.5);
    EXPECT_EQ(calls, 1);
}

// A lone fade-out is meant to hold the screen covered, so unlike a fade-in it does not switch the
// cover off when it ends.
TEST_F(LobbyCoversTest, FadeOutAloneLeavesTheCoverOnAndOpaque)
{
    Lobby_Fade* fade = MakeFade();
    bool done = false;
    fade->FadeOut(0.3f, Curve::EaseIn, [&] { done = true; });
    RunFor(0.5);
    EXPECT_TRUE(done);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(coverTexture->Alpha(), 1.0f);

    // A fade-in from there ends transparent and switched off; without a callback too.
    fade->FadeIn(0.3f, Curve::Linear, nullptr);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(coverTexture->Alpha(), 0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(LobbyCoversTest, EveryRequestDuringAFadeIsRefusedWithItsWarning)
{
    Lobby_Fade* fade = MakeFade();
    int first = 0, refused = 0;
    fade->FadeIn(0.4f, Curve::Linear, [&] { ++first; });
    // 0.1 s into a fade of 0.4 s, so the three requests below meet one that is still running.
    RunFor(0.1);
    // The refused requests are short on purpose: had one been taken, its callback would have come
    // within the second that follows.
    fade->FadeIn(0.1f, Curve::Linear, [&] { ++refused; });
    fade->FadeOut(0.1f, Curve::Linear, [&] { ++refused; });
    fade->FadeOutIn(0.1f, 0.1f, Curve::Linear, [&] { ++refused; });
    for (const char* line : {"[Lobby_Fade.FadeIn] is already fading", "[Lobby_Fade.FadeOut] is already fading",
                             "[Lobby_Fade.FadeOutIn] is already fading"})
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, line)) << line;
    RunFor(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_FLOAT_EQ(coverTexture->Alpha(), 0.0f) << "the first fade ran to its own end";
}

// The smooth step, 3t² - 2t³, has its peak at t = 1 and falls again beyond it. The last sample at
// 0.52 s gives t = 0.52 / 0.51, about 1.0196, and so an alpha of about 0.9988. The other curves do
// not fall there and end on exactly 1.
TEST_F(LobbyCoversTest, CurvesEndOnTheTargetExceptTheSmoothStepOnALateLastSample)
{
    struct Case
    {
        Curve curve;
        bool exact;
    };
    // 0.51 s lies between two fixed steps: the last sample falls 0.01 s beyond the end.
    for (const Case c : {Case{Curve::Linear, true}, Case{Curve::EaseIn, true}, Case{Curve::Expo, true},
                         Case{Curve::None, true}, Case{Curve::SmoothStep, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.curve));
        Lobby_Fade* fade = MakeFade();
        fade->FadeOut(0.51f, c.curve, nullptr);
        RunFor(0.8);
        ASSERT_FALSE(fade->IsFading());
        if (c.exact)
            EXPECT_FLOAT_EQ(coverTexture->Alpha(), 1.0f);
        else
        {
            EXPECT_LT(coverTexture->Alpha(), 1.0f);
            EXPECT_GT(coverTexture->Alpha(), 0.99f);
        }
        // Each case makes its own cover, so the old one is removed and a frame passes before the
        // next is built.
        engine::Destroy(fade->Owner());
        Step();
    }
}

TEST_F(LobbyCoversTest, CurveValues)
{
    struct Case
    {
        Curve curve;
        float t;
        float value;
    };
    // EaseIn fits 1 - cos(t * pi / 2): at 0.5 that is 1 - 0.7071. SmoothStep at 0.25 is 0.1875 -
    // 0.03125 = 0.15625, and at 1.04 it is already back to 0.995072. The cast 9 is no named curve
    // here and gives t unchanged, as None does.
    for (const Case c : {Case{Curve::Linear, 0.3f, 0.3f}, Case{Curve::None, 0.3f, 0.3f},
                         Case{Curve::EaseIn, 0.5f, 0.29289322f}, Case{Curve::SmoothStep, 0.5f, 0.5f},
                         Case{Curve::SmoothStep, 0.25f, 0.15625f}, Case{Curve::Expo, 0.5f, 0.25f},
                         Case{static_cast<Curve>(9), 0.7f, 0.7f}, Case{Curve::SmoothStep, 1.04f, 0.995072f}})
    {
        SCOPED_TRACE(static_cast<int>(c.curve));
        EXPECT_NEAR(Lobby_Fade::GetCurveValue(c.curve, c.t), c.value, 1e-5f);
    }
}

TEST_F(LobbyCoversTest, ForceStopEndsTheFadeWithoutItsCallbackAndKeepsTheCoverAsItIs)
{
    // Both end values are tried, since the stop sets the alpha to one of them whatever the curve
    // had reached.
    for (const bool opaque : {true, false})
    {
        SCOPED_TRACE(opaque);
        Lobby_Fade* fade = MakeFade();
        int calls = 0;
        fade->FadeOutIn(0.3f, 0.3f, Curve::Linear, [&] { ++calls; });
        // A third of the way up, so the alpha is neither 0 nor 1 and either forced value is a real
        // change.
        RunFor(0.1);
        fade->ForceStopFade(opaque);
        EXPECT_FALSE(fade->IsFading());
        EXPECT_FLOAT_EQ(coverTexture->Alpha(), opaque ? 1.0f : 0.0f);
        // Longer than the 0.5 s the stopped fade had left, so a fade still running underneath
        // would change the alpha or call back.
        RunFor(1.0);
        EXPECT_EQ(calls, 0);
        // Holds for the transparent case too: a forced stop leaves the cover switched on, while a
        // fade-in that runs to its end switches it off.
        EXPECT_TRUE(cover->ActiveSelf());
        EXPECT_FLOAT_EQ(coverTexture->Alpha(), opaque ? 1.0f : 0.0f);

        // A new request is taken again.
        fade->FadeIn(0.1f, Curve::Linear, [&] { ++calls; });
        RunFor(0.3);
        EXPECT_EQ(calls, 1);
        engine::Destroy(fade->Owner());
        Step();
    }
}

TEST_F(LobbyCoversTest, TheRatingPopupLiftsTheCoverPanelAndPutsItBack)
{
    Lobby_Fade* fade = MakeFade();
    fade->Open_For_GameRating(900);
    EXPECT_EQ(fade->panel->Depth(), 900);
    // The depth before the lift is kept here, and closing restores the panel from it.
    EXPECT_EQ(fade->prev_depth, 300);
    fade->Close_For_GameRating();
    EXPECT_EQ(fade->panel->Depth(), 300);
    EXPECT_EQ(Lobby_Fade::Instance(), fade);
}

TEST_F(LobbyCoversTest, LoadingCoverCatchesEveryTouchAndShowsItsSpinnerOnlyAfterTheDelay)
{
    SceneObject* holder = SceneObject::Create("UIL_LobbyLoading", root->Root());
    // No size is given to the collider here; the loading cover itself stretches it to 1280 x 720,
    // so that it catches touches over the whole layout.
    auto* collider = holder->AddComponent<engine::ui::UIBoxCollider>();
    auto* shade = SceneObject::Create("Shade", holder)->AddComponent<engine::ui::UISprite>();
    auto* spinner = SceneObject::Create("Spinner", holder)->AddComponent<engine::ui::UISprite>();
    shade->SetAlpha(0.0f);
    spinner->SetAlpha(0.0f);
    Lobby_Loading* loading = Attach<Lobby_Loading>(holder,
                                                   [&](Lobby_Loading& l)
                                                   {
                                                       l.sprShade = shade;
                                                       l.sprSpinner = spinner;
                                                   });
    EXPECT_EQ(collider->Size(), (engine::Vector2{1280, 720}));

    // Cancelled before its time: never shown.
    loading->ShowDelayLoadingImg(1.0f);
    RunFor(0.5);
    loading->CancelShowLoadingImg();
    // 2 s after the request in all, twice the delay, so a wait that the cancel had missed would
    // show by now.
    RunFor(1.5);
    EXPECT_FLOAT_EQ(spinner->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(shade->Alpha(), 0.0f);

    // Asked again midway, the wait starts over.
    loading->ShowDelayLoadingImg(1.0f);
    RunFor(0.6);
    loading->ShowDelayLoadingImg(1.0f);
    // 1.2 s after the first request but only 0.6 s after the second, so a spinner visible here
    // would mean that the first wait was still running. The next 0.5 s bring the second to 1.1 s.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(spinner->Alpha(), 0.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(shade->Alpha(), Lobby_Loading::SHADE_ALPHA);
    EXPECT_FLOAT_EQ(spinner->Alpha(), Lobby_Loading::SPINNER_ALPHA);
    loading->ShowLoadingPanel(false);
    // Read without a frame in between: hiding works at once, only showing has a delay.
    EXPECT_FLOAT_EQ(spinner->Alpha(), 0.0f);
}

// Puts a click counter on the screen and taps it by mouse and by finger, so the result tells which
// kinds of input are let through: 2 for both, 1 for one of them, 0 for a full block.
class LobbyEntrySwitchTest : public LobbyCoversTest
{
protected:
    void SetUp() override
    {
        LobbyCoversTest::SetUp();
        SceneObject* target = MakeSpriteObject("Target", {0, 0});
        probe = target->AddComponent<ClickProbe>();
    }
    // A tap by the mouse and one by a finger on the target; the clicks that got through.
    int TapBoth()
    {
        // Returns the difference, not the total, so the calls can follow each other without
        // resetting the probe. The probe's own count still adds up over the test.
        const int before = probe->clicks;
        Tap({0, 0});
        // The second argument makes this a touch by finger 0; without it the tap is the mouse's.
        Tap({0, 0}, 0);
        Step();
        return probe->clicks - before;
    }
    engine::ui::UICamera* Camera() const { return engine::ui::UICamera::First(); }

    ClickProbe* probe = nullptr;
};

TEST_F(LobbyEntrySwitchTest, TheSwitchesOfTheFirstCameraDecideWhatInputIsHeard)
{
    ASSERT_NE(Camera(), nullptr);
    EXPECT_EQ(TapBoth(), 2);
    Camera()->SetUseMouse(false);
    EXPECT_EQ(TapBoth(), 1) << "the finger only";
    // A click sent by code goes by the mouse switch: it is refused here although touch is still
    // on.
    EXPECT_FALSE(engine::ui::UICamera::ClickObject(*probe->Owner()));
    Camera()->SetUseMouse(true);
    Camera()->SetUseTouch(false);
    EXPECT_EQ(TapBoth(), 1) << "the mouse only";

    // Device input is gated as the injected presses are.
    Camera()->SetUseTouch(true);
    Camera()->SetUseMouse(false);
    auto input = engine::Services::Input();
    const engine::Vector2 at = root->ScreenPoint({0, 0});
    input->MoveMouse({at.x, at.y});
    input->PressMouseButton(0);
    Step();
    input->ReleaseMouseButton(0);
    Step();
    // 2 + 1 + 1 from the three double taps. The refused click and this press of the switched-off
    // mouse added nothing.
    EXPECT_EQ(probe->clicks, 4);
    Camera()->SetUseMouse(true);
    input->PressMouseButton(0);
    Step();
    input->ReleaseMouseButton(0);
    Step();
    // The same press with the mouse back on gets through, which shows that the switch and not the
    // position held the first one back.
    EXPECT_EQ(probe->clicks, 5);
}

TEST_F(LobbyEntrySwitchTest, TheFinishGivesInputBackAndRunsTheSharedList)
{
    SceneObject* holder = SceneObject::Create("LobbyAnimation", root->Root());
    auto* manager = holder->AddComponent<Lobby_Animation_Manager>();
    int finished = 0;
    Lobby_Animation_Manager::onFinish.push_back([&] { ++finished; });
    // Placed between two counting delegates, so that the second count is reached only if the
    // exception is caught for each delegate by itself.
    Lobby_Animation_Manager::onFinish.push_back([] { throw std::runtime_error("broken"); });
    Lobby_Animation_Manager::onFinish.push_back([&] { ++finished; });

    // The animation switches input off through its event, as its first key does.
    EXPECT_TRUE(holder->SendNamedCall("EnableInput", 0));
    EXPECT_EQ(TapBoth(), 0);
    EXPECT_TRUE(holder->SendNamedCall("OnFinishLobbyAnimation"));
    EXPECT_EQ(TapBoth(), 2);
    EXPECT_EQ(finished, 2) << "a failing delegate does not stop the others";
    EXPECT_TRUE(manager->finishCalled);
}

// The safety at 4 s gives input back only if the finish was signalled before. An animation that is
// still running at that time keeps its block, and its own later finish lifts it.
TEST_F(LobbyEntrySwitchTest, TheSafetyRepeatsOnlyAFinishAlreadySignalled)
{
    struct Case
    {
        const char* name;
        double finishAt; // seconds after creation; negative: not within the test's first 4 s
    };
    for (const Case c : {Case{"finish after the safety", 5.0}, Case{"finish before it", 1.0}})
    {
        SCOPED_TRACE(c.name);
        SceneObject* holder = SceneObject::Create("LobbyAnimation", root->Root());
        auto* manager = holder->AddComponent<Lobby_Animation_Manager>();
        manager->EnableInput(false);
        if (c.finishAt < Lobby_Animation_Manager::SAFETY_DELAY)
        {
            RunFor(c.finishAt);
            manager->OnFinishLobbyAnimation();
            // Something switches input off again after the finish: the safety restores it.
            manager->EnableInput(false);
            // With a finish at 1.0 s this runs 3.1 s more, to 4.1 s after creation and just past
            // the safety.
            RunFor(Lobby_Animation_Manager::SAFETY_DELAY - c.finishAt + 0.1);
            EXPECT_EQ(TapBoth(), 2);
        }
        else
        {
            RunFor(Lobby_Animation_Manager::SAFETY_DELAY + 0.1);
            EXPECT_EQ(TapBoth(), 0) << "the animation still runs: its block holds";
            // 1.0 s more, so the finish comes at about 5.1 s, well after the safety has gone by
            // without effect.
            RunFor(c.finishAt - Lobby_Animation_Manager::SAFETY_DELAY);
            manager->OnFinishLobbyAnimation();
            EXPECT_EQ(TapBoth(), 2);
        }
        engine::Destroy(holder);
        Step();
    }
}

// Lays out three listed buttons, one button outside the list, and a guide whose path list also
// names an object that does not exist.
class LobbyGuideTest : public LobbyCoversTest
{
protected:
    void SetUp() override
    {
        LobbyCoversTest::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            // The buttons stand at x = -300, 0 and 300 with widths of 100, 180 and 260. The widths
            // differ because the arrow's height above a button depends on them.
            SceneObject* button = MakeSpriteObject("Guide" + std::to_string(i), {-300.0f + 300.0f * i, 0},
                                                   engine::Color::White(), root->CameraObject());
            button->GetComponent<engine::ui::UISprite>()->SetDimensions(100 + 80 * i, 60);
            Attach<TessTweenButton>(button);
        }
        SceneObject* other = MakeSpriteObject("Other", {0, 250}, engine::Color::White(), root->CameraObject());
        Attach<TessTweenButton>(other);
        guideObject = SceneObject::Create("Guide", root->Root());
        SceneObject* arrow = SceneObject::Create("Arrow", guideObject);
        // Off at the start, so an arrow that shows was switched on by Play.
        arrow->SetActive(false);
        guide = Attach<Lobby_Indicator>(guideObject,
                                        [](Lobby_Indicator& g)
                                        { g.transformPaths = {"Guide0", "Missing", "Guide1", "Guide2"}; });
        Step();
    }
    engine::SceneObject* Button(int i) const { return root->CameraObject()->Find("Guide" + std::to_string(i)); }
    void TapButton(engine::SceneObject* button)
    {
        // The button's local position serves as the tap point, which works because the buttons are
        // placed straight below the camera object.
        const engine::Vector3 at = button->LocalPosition();
        Tap({at.x, at.y});
        RunFor(0.1);
    }
    bool OldUser() const { return QeUserConfig::Instance().GetOldUser(); }

    engine::SceneObject* guideObject = nullptr;
    Lobby_Indicator* guide = nullptr;
};

// A click on any listed button counts as one step, whichever button the arrow points at. The click
// after the last button switches the guide off and marks the player as an old user.
TEST_F(LobbyGuideTest, TheArrowWalksOneButtonPerClickOfAnyListedButtonAndFinishesAfterTheLast)
{
    ASSERT_EQ(guide->buttonsList.size(), 3u) << "the missing path is skipped";
    EXPECT_EQ(guide->uiCamera.Get(), engine::ui::UICamera::First());
    guide->Play();
    ASSERT_TRUE(guide->arrow->ActiveSelf());
    // Above the button by its width / 360 world units.
    const float lift0 = 100.0f / 360.0f;
    EXPECT_NEAR(guide->arrow->Position().y, Button(0)->Position().y + lift0, 1e-4f);
    EXPECT_NEAR(guide->arrow->Position().x, Button(0)->Position().x, 1e-4f);

    // The third button clicked first still moves the arrow one on, to the second.
    TapButton(Button(2));
    EXPECT_EQ(guide->index, 1);
    EXPECT_NEAR(guide->arrow->Position().x, Button(1)->Position().x, 1e-4f);
    EXPECT_NEAR(guide->arrow->Position().y, Button(1)->Position().y + 180.0f / 360.0f, 1e-4f);
    EXPECT_TRUE(guideObject->ActiveSelf());
    TapButton(Button(0));
    // The second click only brings the arrow to the third button, so the mark must not be set yet.
    EXPECT_FALSE(OldUser());
    TapButton(Button(1));
    EXPECT_FALSE(guideObject->ActiveSelf());
    EXPECT_TRUE(OldUser());
}

TEST_F(LobbyGuideTest, AnyOtherButtonEndsTheGuide)
{
    guide->Play();
    TapButton(root->CameraObject()->Find("Other"));
    EXPECT_FALSE(guideObject->ActiveSelf());
    EXPECT_TRUE(OldUser());
    // The handler is shared by the buttons, so a guide that stayed subscribed would go on hearing
    // clicks after it is gone from the screen.
    EXPECT_EQ(TessTweenButton::EnsureHandler().SubscriberCount(), 0u) << "it stops listening when switched off";
}

// With no path that leads to a button there is nothing to point at, and Play must leave the arrow
// off instead of indexing an empty list.
TEST_F(LobbyGuideTest, WithoutButtonsPlayShowsNothing)
{
    SceneObject* empty = SceneObject::Create("EmptyGuide", root->Root());
    SceneObject::Create("Arrow", empty)->SetActive(false);
    auto* none = Attach<Lobby_Indicator>(empty, [](Lobby_Indicator& g) { g.transformPaths = {"Nowhere"}; });
    none->Play();
    EXPECT_FALSE(none->arrow->ActiveSelf());
}

// The gaps fit half the overhang plus 2, with a place 160 wide: 300 gives 140 / 2 + 2 = 72 and 162
// gives 3, while 160 and less give 0. The observer's case fits a place 100 wide: 150 gives 50 / 2
// + 2 = 27.
TEST_F(LobbyCoversTest, ASkinNameSlidesOnlyWhenItOverhangsItsPlace)
{
    struct Case
    {
        int width;
        bool observer;
        float gap;
    };
    for (const Case c : {Case{150, false, 0.0f}, Case{300, false, 72.0f}, Case{160, false, 0.0f},
                         Case{162, false, 3.0f}, Case{150, true, 27.0f}})
    {
        SCOPED_TRACE(c.width);
        SceneObject* holder = SceneObject::Create("SkinName", root->Root());
        auto* label = SceneObject::Create("Label", holder)->AddComponent<engine::ui::UILabel>();
        label->SetDimensions(c.width, 30);
        SceneObject* from = SceneObject::Create("From", holder);
        SceneObject* to = SceneObject::Create("To", holder);
        auto* tween = holder->AddComponent<engine::TweenPosition>();
        auto* slide = Attach<Lobby_SkinName_Anim>(holder,
                                                  [&](Lobby_SkinName_Anim& s)
                                                  {
                                                      s.skinName_Label = label;
                                                      s.from = from;
                                                      s.to = to;
                                                  });
        c.observer ? slide->Init_Observer() : slide->Init();
        // The two ends lie the same distance to either side of the middle, so the name moves from
        // +gap to -gap; with a gap of 0 it stays where it is.
        EXPECT_EQ(from->LocalPosition(), (engine::Vector3{c.gap, 0, 0}));
        EXPECT_EQ(to->LocalPosition(), (engine::Vector3{-c.gap, 0, 0}));
        // The time grows with the gap, which keeps the speed the same for long and short names: a
        // gap of 72 takes 7.2 s, one of 3 takes 0.3 s.
        EXPECT_NEAR(tween->Duration(), c.gap * 0.1, 1e-6);
        engine::Destroy(holder);
        Step();
    }
}

} // namespace
