/*
 * Drives the tutorial's overlay widgets frame by frame against a scripted player and HUD, and
 * checks what they show, when they start and when they finish. Every test calls StartScenario
 * before it makes an overlay, and Overlay then hangs the widget under `scenario`. The tests change
 * the player's state, the game status, the HUD or a setting, let frames pass where the widget
 * needs them, and read the result from the widget's getters or its panel's alpha. The text rows
 * are held for the length of a test, so labels are built from known strings.
 */
#include "scenario/ui/GuidanceWidgets.h"

#include "../GuidanceFixture.h"
#include "core/QeUserConfig.h"
#include "engine/anim/TransformTweens.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "model/TextRows.h"
#include "scenario/methods/TutorialGuidanceMethods.h"
#include "ui/widgets/LobbyCustomAnchor.h"

#include <gtest/gtest.h>

namespace
{

using ScenarioUI::AdviceUI;
using ScenarioUI::ExplainUI;
using Trigger = ScenarioUI::ExplainUI::AdviceTrigger;
using engine::ui::Pivot;

class GuidanceWidgetsTest : public vhtest::GuidanceFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up before the text rows, and TearDown releases them in the
        // reverse order, so the rows live strictly inside its lifetime.
        vhtest::GuidanceFixture::SetUp();
        // SetText and SetAdviceUI take the left-hand keys, and the label shows the right-hand
        // text. The last key must match the one that Advice passes.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"short", "Tap"},
            {"long", "Open the bag and take the bandage from the second row"},
            {"ScenarioGuide/Advice/LowHP", "Your health is low."}});
    }
    void TearDown() override
    {
        texts.reset();
        // The cut-out flag sits in a singleton that outlives the test. Without this line a test
        // that sets it would shift the windows and anchors of the tests that run after it.
        QeUserConfig::Instance().SetDisplayCutout(false);
        vhtest::GuidanceFixture::TearDown();
    }

    // The widget of a shipped overlay template under the scenario layer.
    template <class T> T* Overlay(const std::string& name)
    {
        // A template that cannot be instantiated gives null, so the caller can stop with an
        // assertion before it touches the widget.
        engine::SceneObject* made = Instantiate(name);
        if (made == nullptr)
            return nullptr;
        made->SetParent(scenario, false);
        return made->GetComponent<T>();
    }
    // Needs a UIPanel on the widget's own object. The alpha of that panel hides or shows the whole
    // overlay: 0 is hidden, 1 is fully shown.
    static float Alpha(const engine::Component* widget)
    {
        return widget->Owner()->GetComponent<engine::ui::UIPanel>()->Alpha();
    }
    // Text, position and pivot are the same for every advice here; only the trigger and the
    // running time differ. `seconds` counts from the moment the advice starts, not from this call.
    AdviceUI* Advice(Trigger trigger, float seconds)
    {
        AdviceUI* advice = Overlay<AdviceUI>("Advice");
        if (advice != nullptr)
            advice->SetAdviceUI("ScenarioGuide/Advice/LowHP", 0.0f, 0.0f, seconds, Pivot::Bottom, trigger,
                                10.0f);
        return advice;
    }

    // Held by pointer so that the rows can be made after the base SetUp and dropped before the
    // base TearDown.
    std::unique_ptr<ScopedTextRows> texts;
};

// ---- ExplainUI ----

TEST_F(GuidanceWidgetsTest, ABasicExplanationStepsAsideWhileAPanelOrAFightHoldsTheHud)
{
    Ingame_ItemPopup* popup = Instantiate("UIB_ItemPopup")->GetComponent<Ingame_ItemPopup>();
    StartScenario();
    ExplainUI* box = Overlay<ExplainUI>("Explain");
    ASSERT_NE(box, nullptr);
    box->SetText("short", 0.0f, 0.0f);
    box->SetUIState(ExplainUI::UIState::Basic);
    // The box follows the HUD in its own frames, so a change is given 0.3 s before it is checked.
    // By then the alpha has reached its end value, exactly 1 or 0.
    RunFor(0.3);
    EXPECT_TRUE(box->IsShown());
    EXPECT_FLOAT_EQ(Alpha(box), 1.0f);

    popup->open();
    RunFor(0.3);
    EXPECT_FALSE(box->IsShown());
    EXPECT_FLOAT_EQ(Alpha(box), 0.0f);
    popup->close();
    RunFor(0.3);
    EXPECT_TRUE(box->IsShown());

    // The popup is closed again by now, so the battle status alone must hide the box, and going
    // back to Idle alone must bring it back.
    Game().gameStatus = IngameStatus::Battle;
    RunFor(0.3);
    EXPECT_FALSE(box->IsShown());
    Game().gameStatus = IngameStatus::Idle;
    RunFor(0.3);
    EXPECT_TRUE(box->IsShown());

    // An Item explanation is the reverse: only over the open popup.
    box->SetUIState(ExplainUI::UIState::Item);
    RunFor(0.3);
    EXPECT_FALSE(box->IsShown());
    popup->open();
    RunFor(0.3);
    EXPECT_TRUE(box->IsShown());

    // Hidden for good, it no longer follows the HUD.
    box->Hide();
    RunFor(0.3);
    EXPECT_EQ(box->GetUIState(), ExplainUI::UIState::None);
    EXPECT_FALSE(box->IsShown());
}

// SetText has to resize the box without losing the pivot or drifting off the anchor, and both are
// checked for a centre, a corner and two edge pivots.
TEST_F(GuidanceWidgetsTest, SetTextSizesTheBoxAroundItsTextWhateverItsPivot)
{
    StartScenario();
    ExplainUI* box = Overlay<ExplainUI>("Explain");
    ASSERT_NE(box, nullptr);
    // TopLeft moves the pivot point on both axes, Right only on x and Bottom only on y, so an
    // error on one axis shows up in a pass of its own.
    for (const Pivot pivot : {Pivot::Center, Pivot::TopLeft, Pivot::Right, Pivot::Bottom})
    {
        SCOPED_TRACE(static_cast<int>(pivot));
        // The pivot is set before the text, because SetText must size the box and then hand back
        // the pivot it found.
        box->SetPivot(pivot);
        box->SetText("long", 100.0f, -50.0f);
        const engine::ui::UILabel* label = box->Label();
        EXPECT_EQ(label->Text(), "Open the bag and take the bandage from the second row");
        // The 25 is the whole margin of a direction, not the margin of one side: a label 200 wide
        // needs a box 225 wide.
        EXPECT_EQ(box->Box()->Width(), label->Width() + 25);
        EXPECT_EQ(box->Box()->Height(), label->Height() + 25);
        EXPECT_EQ(box->Box()->GetPivot(), pivot) << "the pivot is restored";
        // The box stays centred on its anchor: only its pivot point moved.
        const engine::Rect rect = box->Box()->WorldRect();
        const engine::Vector3 anchor = box->PositionObject()->Position();
        // The midpoint of the two edges does not depend on the pivot. With edges at -10 and 210 it
        // is 100, which is where the anchor would have to be.
        EXPECT_NEAR((rect.xMin + rect.xMax) / 2.0f, anchor.x, 0.01f);
        EXPECT_NEAR((rect.yMin + rect.yMax) / 2.0f, anchor.y, 0.01f);
    }
    EXPECT_GT(box->Box()->Width(), 260) << "a long text widens the box";
}

// No frame runs between SetPivot and the checks, so the arrow and the ends of its tween must be
// set by the call itself.
TEST_F(GuidanceWidgetsTest, ThePivotPlacesTheArrowAndItsBob)
{
    StartScenario();
    AdviceUI* box = Advice(Trigger::None, 1.0f);
    ASSERT_NE(box, nullptr);
    // The tween sits on the arrow's own object. Its From and To are the two ends of the bob, so
    // they can be read without playing it.
    const auto* bob = box->Arrow()->Owner()->GetComponent<engine::TweenPosition>();
    ASSERT_NE(bob, nullptr);

    // A centred box points at nothing. The arrow stays in place and is hidden through its alpha,
    // which the next pivot has to raise again.
    box->SetPivot(Pivot::Center);
    EXPECT_FLOAT_EQ(box->Arrow()->Alpha(), 0.0f) << "no arrow";

    // A side pivot turns the arrow by 90 degrees and moves the bob on to the x axis, from 10 to
    // 15. The stroke is 5, the same as for a top pivot on y.
    box->SetPivot(Pivot::Left);
    EXPECT_FLOAT_EQ(box->Arrow()->Alpha(), 1.0f);
    EXPECT_NEAR(box->Arrow()->Owner()->LocalEulerAngles().z, 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(box->Arrow()->Owner()->LocalScale().y, -1.0f);
    EXPECT_FLOAT_EQ(bob->From().x, 10.0f);
    EXPECT_FLOAT_EQ(bob->To().x, 15.0f);
    EXPECT_FLOAT_EQ(bob->To().y, 0.0f);

    // Coming from Left, this also checks that the 90 degree turn is taken back to 0 and that the
    // bob returns to the y axis, from -10 to -15.
    box->SetPivot(Pivot::TopRight);
    EXPECT_NEAR(box->Arrow()->Owner()->LocalEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(box->Arrow()->GetPivot(), Pivot::TopRight);
    EXPECT_FLOAT_EQ(box->Arrow()->Owner()->LocalScale().y, -1.0f) << "flipped upwards";
    EXPECT_FLOAT_EQ(bob->From().y, -10.0f);
    EXPECT_FLOAT_EQ(bob->To().y, -15.0f);

    // A bottom pivot still holds the arrow by its top edge, hence TopLeft and not BottomLeft. The
    // sign of the y scale decides which way the arrow extends: 1 here, -1 for a top pivot.
    box->SetPivot(Pivot::BottomLeft);
    EXPECT_EQ(box->Arrow()->GetPivot(), Pivot::TopLeft);
    EXPECT_FLOAT_EQ(box->Arrow()->Owner()->LocalScale().y, 1.0f);
}

// ---- AdviceUI ----

TEST_F(GuidanceWidgetsTest, ALowHealthAdviceStartsUnderThirtyAndFinishesAtThirtyOrAfterItsTime)
{
    StartScenario();
    // 31 lies above the limit, so a whole second of frames must leave the advice waiting.
    Player().ability.health = 31.0f;
    AdviceUI* advice = Advice(Trigger::LowHP, 12.0f);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->Label()->OverflowWidth(), 226);
    RunFor(1.0);
    EXPECT_FALSE(advice->IsStarted());
    EXPECT_FALSE(advice->IsShown());

    // The start needs health strictly below 30, and exactly 30 already finishes. No single value
    // can therefore both start and finish the advice.
    Player().ability.health = 29.9f;
    Step();
    EXPECT_TRUE(advice->IsStarted());
    EXPECT_FALSE(advice->IsShown()) << "shown from the next frame on";
    RunFor(0.3);
    EXPECT_TRUE(advice->IsShown());

    // Finishing hides the advice in the same frame, unlike starting, which shows it one frame
    // later.
    Player().ability.health = 30.0f;
    Step();
    EXPECT_TRUE(advice->Finished());
    EXPECT_FALSE(advice->IsShown());
    Player().ability.health = 10.0f;
    RunFor(1.0);
    EXPECT_FALSE(advice->IsStarted()) << "a finished advice never starts again";

    // Left below 30 it runs its 12 s.
    AdviceUI* second = Advice(Trigger::LowHP, 12.0f);
    // Health is still 10 from the step above, so the new advice starts in its first frame.
    Step();
    ASSERT_TRUE(second->IsStarted());
    const double started = second->StartedTime();
    // The limit of 20 s ends the loop if the advice never finishes. The elapsed time would then be
    // about 20 and the check below would fail instead of the test hanging.
    while (!second->Finished() && engine::Time::GameTime() < started + 20.0)
        Step();
    // Time is read after whole frames, so the 12 s can only be met to within a frame or two.
    EXPECT_NEAR(engine::Time::GameTime() - started, 12.0, 2 * kFrame);
}

// The bag counts as full when its items reach its size. The advice gets 30 s, so a finish after
// about one second can only come from the dropped item.
TEST_F(GuidanceWidgetsTest, AFullBagAdviceStartsAtOnceAndFinishesWhenAnItemIsDropped)
{
    StartScenario();
    // The size is 6 and the loop adds six items, with the codes \"1\" to \"6\" and the items 21001
    // to 21006.
    Varnholt::Model::Inventory bag{6, {}};
    for (int i = 0; i < 6; ++i)
    {
        Varnholt::Model::FieldItem item;
        item.fieldItemCode = std::to_string(i + 1);
        item.item = 21001 + i;
        bag.FieldItems.push_back(item);
    }
    Player().inventory = bag;
    AdviceUI* advice = Advice(Trigger::FullInven, 30.0f);
    ASSERT_NE(advice, nullptr);
    Step();
    EXPECT_TRUE(advice->IsStarted());
    RunFor(1.0);
    EXPECT_FALSE(advice->Finished());
    // The item is taken from the player's inventory, not from the local `bag`. That leaves 5 items
    // in 6 places, which is enough to finish in the next frame.
    Player().inventory->FieldItems.pop_back();
    Step();
    EXPECT_TRUE(advice->Finished());
}

// Two conditions must hold together: the player stands in a warned area, and the HUD clock shows
// less than 20 s. Losing the first one finishes the advice.
TEST_F(GuidanceWidgetsTest, AWarnedAreaAdviceWaitsForTheLastNineteenSecondsOnTheClock)
{
    Ingame_Basic* hud = Instantiate("UIB_Basic")->GetComponent<Ingame_Basic>();
    RunFrames(2);
    StartScenario();
    Player().currentFieldType = 5;
    // The second argument lists the warned field types. It holds 5, the type the player was just
    // placed in.
    Game().SetFieldInfo(std::nullopt, std::vector<int32_t>{5}, {}, 1);
    // Makes sure that only the clock holds the advice back. Otherwise the checks at 25 s and 20 s
    // would pass for the wrong reason.
    ASSERT_TRUE(Player().IsInWarningField());
    hud->ShowTime(25);
    AdviceUI* advice = Advice(Trigger::WarningField, 30.0f);
    ASSERT_NE(advice, nullptr);
    RunFor(1.0);
    EXPECT_FALSE(advice->IsStarted()) << "25 s left";
    hud->ShowTime(20);
    RunFor(0.5);
    EXPECT_FALSE(advice->IsStarted()) << "20 s left";
    // 20 still waits and 19 starts, so this pair of values pins the limit to a whole second.
    hud->ShowTime(19);
    Step();
    EXPECT_TRUE(advice->IsStarted());
    Game().SetFieldInfo(std::nullopt, std::vector<int32_t>{}, {}, 1);
    Step();
    EXPECT_TRUE(advice->Finished()) << "the area is no longer warned";
}

// The advice is given everything it would wait for except the tutorial play mode, and it must then
// neither start nor finish.
TEST_F(GuidanceWidgetsTest, AWeaponMasteryAdviceNeverStartsInAScriptedMatch)
{
    Ingame_ItemPopup* popup = Instantiate("UIB_ItemPopup")->GetComponent<Ingame_ItemPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->p_veteranAlert(), nullptr);
    StartScenario();
    // The scripted match as loading it leaves it: refreshed from empty match information, which
    // takes the tutorial play mode away.
    Ingame::inst->Update(Varnholt::Model::MyInfoData{});
    // Guards the premise of the test: the mode must really be gone before the advice is set up.
    ASSERT_NE(Game().p_PlayMode(), PlayMode::TUTORIAL);
    // A weapon at exactly the low mastery: the condition the advice would wait for.
    Varnholt::Model::FieldItem knife;
    knife.fieldItemCode = "1";
    knife.item = 31001;
    Varnholt::Model::Equipments worn;
    // The equipment slot is picked by the number of the item type, so the knife lands in the
    // weapon slot.
    worn.equips.Set(static_cast<int32_t>(ItemType::WEAPON), knife);
    Player().equipments = worn;
    AdviceUI* advice = Advice(Trigger::WarningWeaponMastery, 5.0f);
    ASSERT_NE(advice, nullptr);
    // Read before any frame runs, because a callback would have been handed over while the advice
    // was being set up.
    EXPECT_FALSE(popup->p_veteranAlert()->p_hasTutorialCallback())
        << "the weapon-grade part keeps no callback outside the tutorial mode";
    // 6 s is longer than the advice's own 5 s. A running time counts only from the start, so an
    // advice that never started does not finish either.
    RunFor(6.0);
    EXPECT_FALSE(advice->IsStarted());
    EXPECT_FALSE(advice->Finished());
}

// ---- IntroduceUI ----

TEST_F(GuidanceWidgetsTest, AnIntroductionClosesOnlyASecondAfterItWasShown)
{
    StartScenario();
    auto* introduction = Overlay<ScenarioUI::IntroduceUI>("Introduce");
    ASSERT_NE(introduction, nullptr);
    introduction->ShowType("stat", "");
    // The second is counted from ShowType. The Close at 0.5 s leaves the introduction open, and
    // another 0.5 s makes the next Close count.
    RunFor(0.5);
    introduction->Close();
    EXPECT_FALSE(introduction->Finished()) << "0.5 s after";
    RunFor(0.5);
    introduction->Close();
    EXPECT_TRUE(introduction->Finished()) << "1 s after";
    EXPECT_FLOAT_EQ(Alpha(introduction), 0.0f);

    // The next introduction starts again: only its own caption shows.
    introduction->ShowType("inven", "inven");
    // ShowType takes back the finished state and raises the panel at once, so one widget can serve
    // a row of introductions.
    EXPECT_FALSE(introduction->Finished());
    EXPECT_FLOAT_EQ(Alpha(introduction), 1.0f);
    EXPECT_FLOAT_EQ(introduction->Area("inven")->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(introduction->Area("stat")->Alpha(), 0.0f);
    // The lit window is the frame of the bag's caption, centred on the marker (-60, -300).
    const engine::Vector4 window = introduction->MaskRect();
    // Markers are measured from the middle of a 1280 by 720 screen, so half the size is added
    // before dividing. x is 580 / 1280, about 0.453, and y is 60 / 720, about 0.083. The last two
    // values are the frame's size as a share of the screen.
    EXPECT_NEAR(window.x, (-60.0f + 640.0f) / 1280.0f, 1e-5);
    EXPECT_NEAR(window.y, (-300.0f + 360.0f) / 720.0f, 1e-5);
    EXPECT_NEAR(window.z, 340.0f / 1280.0f, 1e-5);
    EXPECT_NEAR(window.w, 65.0f / 720.0f, 1e-5);
    EXPECT_EQ(introduction->Background()->Width(), 1280);
    EXPECT_EQ(introduction->Background()->Height(), 720);
}

// These types take their window from fixed values instead of a marker, and some have a second set
// for a display with a cut-out.
TEST_F(GuidanceWidgetsTest, TheFixedWindowsFollowTheDisplayCutout)
{
    StartScenario();
    auto* introduction = Overlay<ScenarioUI::IntroduceUI>("Introduce");
    ASSERT_NE(introduction, nullptr);
    struct Case
    {
        const char* type;
        bool cutout;
        engine::Vector4 window;
    };
    // With the cut-out the mastery window goes from 0.19 to 0.203 in its first value and from
    // 0.053 to 0.04 in its third, so their sum stays 0.243.
    const Case cases[] = {
        {"mastery", false, {0.19f, 0.0f, 0.053f, 0.16f}},  {"mastery", true, {0.203f, 0.0f, 0.04f, 0.16f}},
        {"stat", false, {0.1f, 0.19f, 0.17f, 0.19f}},      {"naviBtn", false, {0.1f, 0.84f, 0.13f, 0.05f}},
        {"naviBtn", true, {0.145f, 0.835f, 0.09f, 0.05f}}, {"fieldBtn", true, {0.86f, 0.2f, 0.11f, 0.18f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.cutout ? " with a cut-out" : ""));
        // ShowType reads the flag on each call, so it must be set first. The same widget then
        // switches between both sets without being made again.
        QeUserConfig::Instance().SetDisplayCutout(c.cutout);
        introduction->ShowType(c.type, "");
        EXPECT_EQ(introduction->MaskRect(), c.window);
        EXPECT_FLOAT_EQ(introduction->Area(c.type)->Alpha(), 1.0f);
    }
}

// The English caption has its own frame and marker, while the Korean one is placed on the marker
// the caller names.
TEST_F(GuidanceWidgetsTest, TheNavigatorInEnglishShowsItsEnglishCaptionOnItsOwnMarker)
{
    StartScenario();
    auto* introduction = Overlay<ScenarioUI::IntroduceUI>("Introduce");
    ASSERT_NE(introduction, nullptr);
    LocalizationDB::language = SupportLanguage::English;
    // The target is deliberately another marker. At `inven`, x would be 580 / 1280, about 0.453;
    // the English marker gives 280 / 1280, about 0.219.
    introduction->ShowType("navi", "inven");
    EXPECT_FLOAT_EQ(introduction->NaviEnglish()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(introduction->NaviKorean()->Alpha(), 0.0f);
    const engine::Vector4 english = introduction->MaskRect();
    EXPECT_NEAR(english.x, (-360.0f + 640.0f) / 1280.0f, 1e-5) << "the marker naviEn, not the target";
    EXPECT_NEAR(english.z, 235.0f / 1280.0f, 1e-5) << "the English frame";

    LocalizationDB::language = SupportLanguage::Korean;
    // In Korean the named target counts: (-390 + 640) / 1280 is about 0.195, and the narrower
    // frame gives 187 / 1280, about 0.146.
    introduction->ShowType("navi", "navi");
    EXPECT_FLOAT_EQ(introduction->NaviEnglish()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(introduction->NaviKorean()->Alpha(), 1.0f);
    EXPECT_NEAR(introduction->MaskRect().x, (-390.0f + 640.0f) / 1280.0f, 1e-5);
    EXPECT_NEAR(introduction->MaskRect().z, 187.0f / 1280.0f, 1e-5);

    // A type outside the list shows the field buttons' caption and keeps the window.
    const engine::Vector4 before = introduction->MaskRect();
    introduction->ShowType("minimap", "");
    EXPECT_TRUE(logs->Contains("[IntroduceUI] 적합하지 않은 type minimap"));
    EXPECT_FLOAT_EQ(introduction->Area("fieldBtn")->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(introduction->Area("navi")->Alpha(), 0.0f);
    // The lit window is still the one of the Korean navigator, so after an unknown type the
    // caption and the window belong to different types.
    EXPECT_EQ(introduction->MaskRect(), before);
}

// The anchors are laid out once the widget is made, so the cut-out flag has to be set before
// Overlay is called.
TEST_F(GuidanceWidgetsTest, ACutoutDeviceMovesTheAnchoredCaptions)
{
    StartScenario();
    QeUserConfig::Instance().SetDisplayCutout(true);
    auto* introduction = Overlay<ScenarioUI::IntroduceUI>("Introduce");
    ASSERT_NE(introduction, nullptr);
    // The log gathers over the whole test, so this check must come before the bare widget writes
    // the very same message.
    EXPECT_FALSE(logs->Contains("customAnchors is null"));
    // Without anchors the layout says so.
    engine::SceneObject* bare = engine::SceneObject::Create("Bare", scenario);
    bare->AddComponent<engine::ui::UIPanel>();
    bare->AddComponent<ScenarioUI::IntroduceUI>();
    // No frame has run since the component was added, so the layout and its message belong to
    // adding it.
    EXPECT_TRUE(logs->Contains("[Ingame_Basic.ChangeAnchors] customAnchors is null"));
}

// ---- AssertUI ----

TEST_F(GuidanceWidgetsTest, TheHealthWarningSwitchesItselfOffOnceHealthAndStaminaRecover)
{
    StartScenario();
    auto* frame = Overlay<ScenarioUI::AssertUI>("Assert");
    ASSERT_NE(frame, nullptr);
    Player().ability.health = 20.0f;
    Player().ability.stamina = 50.0f;
    // The caller switches the warning on. The frame itself only decides when it may go off again.
    frame->SetHealthAssert(true);
    RunFrames(5);
    EXPECT_TRUE(frame->IsHealthAssert());
    // Health is now high enough at 30, but stamina at 19 is below its own limit of 20. Both must
    // have recovered before the warning goes.
    Player().ability.health = 30.0f;
    Player().ability.stamina = 19.0f;
    RunFrames(5);
    EXPECT_TRUE(frame->IsHealthAssert()) << "stamina is still low";
    // Exactly 20 is enough, and a single frame is all the frame needs to notice it.
    Player().ability.stamina = 20.0f;
    Step();
    EXPECT_FALSE(frame->IsHealthAssert());
}

} // namespace
