/*
 * Drives the shipped cursor template with fake input and checks which taps reach the button
 * beneath it. The tap tests arm the cursor with ClickReady, send a touch and ask ClickEnd whether
 * it was taken: a touch that misses leaves the cursor armed, one that hits disarms it. The counter
 * taps shows what arrived at the button, so it is read beside ClickEnd. SetUp puts button and
 * touch area on one centre, (200, 100), and the coordinates in the tests are worked out from
 * there. The other tests follow size, effect, caption, hand and the gliding move.
 */
#include "ui/widgets/CursorUI.h"

#include "LobbyWidgetFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/TransformTweens.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UIWidget.h"
#include "support/UITestRoot.h"
#include "ui/kit/KitComponents.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// The shipped cursor over a button in a UI with real input: "Target" (200 x 200
// around (200, 100)) under the cursor, whose hand sits 30 right and 40 below
// the touch area's centre.
class CursorUITest : public LobbyWidgetFixture
{
protected:
    // The base fixture comes first, as it adds the asset bundle that LoadPrefab reads. A failed
    // ASSERT here leaves SetUp early, and gtest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        LobbyWidgetFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        ui = std::make_unique<engine::UITestRoot>(services);
        target = Control("Target", {200, 100}, 200, 1);
        (void)QeUIButton::EventClick(target, [this] { ++taps; });
        auto layout = Resources().LoadPrefab("TutorialUI_Cursor", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr) << "the shipped template TutorialUI_Cursor";
        cursor = layout->Instantiate(ui->Root())->GetComponent<CursorUI>();
        ASSERT_NE(cursor, nullptr);
        // Target spans x 100 to 300 and y 0 to 200, so both the touch area's centre and the hand
        // at (230, 60) lie over it.
        cursor->PositionObject()->SetLocalPosition({200, 100, 0});
        Step();
    }
    void TearDown() override
    {
        // The root was built on services, which belong to the base fixture, so it has to go before
        // the base is torn down.
        ui.reset();
        LobbyWidgetFixture::TearDown();
    }

    // Widget and collider get the same size, so the area that takes touches is the area drawn.
    // Without a parent the object hangs directly under the root.
    engine::SceneObject* Control(const std::string& name, engine::Vector2 at, int size, int depth,
                                 engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* object =
            engine::SceneObject::Create(name, parent != nullptr ? parent : ui->Root());
        object->SetLocalPosition({at.x, at.y, 0});
        auto* widget = object->AddComponent<engine::ui::UIWidget>();
        widget->SetDimensions(size, size);
        widget->SetDepth(depth);
        object->AddComponent<engine::ui::UIBoxCollider>()->SetSize(
            {static_cast<float>(size), static_cast<float>(size)});
        return object;
    }
    // One finger down at a point of the root for a frame, then up for a frame.
    void Touch(engine::Vector2 at)
    {
        const engine::Vector2 screen = ui->ScreenPoint(at);
        // Began and Ended need a frame each; with no Step between them the press and the release
        // would fall into the same frame.
        services.Input().InjectTouch(0, engine::TouchPhase::Began, screen.ToPoint2(), 0.0);
        Step();
        services.Input().InjectTouch(0, engine::TouchPhase::Ended, screen.ToPoint2(), 0.0);
        Step();
    }
    // The path starts at the cursor's own object and must name a child with a sprite, as neither
    // lookup is checked for null.
    engine::ui::UISprite* Sprite(const std::string& path) const
    {
        return cursor->Owner()->Find(path)->GetComponent<engine::ui::UISprite>();
    }

    std::unique_ptr<engine::UITestRoot> ui;
    // Both pointers refer to objects in the tree under the root and own nothing.
    engine::SceneObject* target = nullptr;
    CursorUI* cursor = nullptr;
    int taps = 0;
};

TEST_F(CursorUITest, AnArmedTouchOnTheCursorIsForwardedAsARealTapToTheButtonUnderIt)
{
    Touch({200, 100});
    EXPECT_EQ(taps, 0) << "an idle cursor passes nothing on";

    cursor->ClickReady();
    EXPECT_FALSE(cursor->ClickEnd());
    // Outside the button and the touch area alike. The cursor stays armed after it: the next touch
    // is taken without another ClickReady.
    Touch({-300, -200});
    EXPECT_FALSE(cursor->ClickEnd()) << "a touch away from the cursor";
    EXPECT_EQ(taps, 0);

    // 60 right and 60 above the centre, where the area reaches 75 each way.
    Touch({260, 160}); // inside the 150 x 150 touch area, away from the hand
    EXPECT_TRUE(cursor->ClickEnd());
    EXPECT_EQ(taps, 1) << "the button under the cursor got a press and a release";
    // The touch point (260, 160) lies over the button too, so the tap count alone can't tell where
    // the tap went. The hand's point can: 200 + 30 and 100 - 40.
    EXPECT_EQ(cursor->CursorScreenPoint(), ui->ScreenPoint({230, 60}));
    EXPECT_TRUE(logs->Contains("[CursorUI]FakeInput : "));
    EXPECT_TRUE(cursor->Collider()->Enabled()) << "the touch area is back after the tap";

    Touch({200, 100});
    EXPECT_EQ(taps, 1) << "disarmed after one tap";
    cursor->Click();
    EXPECT_EQ(taps, 1) << "Click only while armed";
}

TEST_F(CursorUITest, AnArmedTapTheToolkitDeliversIsPassedOnOnceUnlessTheCursorIsFaded)
{
    // The front end taps by pressing through the toolkit at a point, with no finger on the screen.
    const auto toolkitTap = [this](engine::Vector2 at)
    {
        const engine::Vector2 screen = ui->ScreenPoint(at);
        engine::ui::UICamera::InjectPress(screen);
        Step();
        engine::ui::UICamera::InjectRelease(screen);
        Step();
        Step();
    };
    toolkitTap({200, 100});
    EXPECT_EQ(taps, 0) << "an idle cursor passes nothing on";
    cursor->ClickReady();
    toolkitTap({260, 160});
    EXPECT_TRUE(cursor->ClickEnd());
    // Exactly one: the press that came through the toolkit must not be forwarded a second time.
    EXPECT_EQ(taps, 1) << "passed on to the button under the hand";
    toolkitTap({260, 160});
    EXPECT_EQ(taps, 1) << "disarmed after one tap";

    cursor->SetAlpha(0.0f);
    // The fade takes time, so 0.4 s pass before the cursor counts as invisible.
    RunFor(0.4);
    cursor->ClickReady();
    toolkitTap({260, 160});
    EXPECT_FALSE(cursor->ClickEnd()) << "a faded-out cursor takes no tap";
}

TEST_F(CursorUITest, OnlyTheTopmostVisibleHitCounts)
{
    // A cover drawn above the cursor's panel takes the touch.
    engine::SceneObject* top = engine::SceneObject::Create("Top", ui->Root());
    top->AddComponent<engine::ui::UIPanel>()->SetDepth(95);
    // The cover reaches 30 from the centre, so (200, 100) hits it, while (250, 150) is 50 away on
    // both axes and meets only the cursor.
    Control("Cover", {200, 100}, 60, 0, top);
    cursor->ClickReady();
    Touch({200, 100});
    EXPECT_FALSE(cursor->ClickEnd());
    Touch({250, 150}); // beside the cover, still on the cursor
    EXPECT_TRUE(cursor->ClickEnd());
    EXPECT_EQ(taps, 1);

    // A faded-out cursor is not hit: its touch area has no widget and its panel
    // is at alpha 0.
    cursor->SetAlpha(0.0f);
    RunFor(0.4);
    EXPECT_LT(cursor->Owner()->GetComponent<engine::ui::UIPanel>()->Alpha(), 0.001f);
    cursor->ClickReady();
    Touch({250, 150});
    EXPECT_FALSE(cursor->ClickEnd());
    cursor->SetAlpha(1.0f);
    RunFor(0.4);
    // No new ClickReady: the arming done while the cursor was invisible still holds once it has
    // faded in.
    Touch({250, 150});
    EXPECT_TRUE(cursor->ClickEnd());
    EXPECT_EQ(taps, 2);

    // Without its touch area nothing is forwarded; showing it enables the area
    // again.
    cursor->DisableCollider();
    cursor->ClickReady();
    Touch({250, 150});
    EXPECT_FALSE(cursor->ClickEnd());
    // Alpha is already 1 here, so it is the call itself, not a change of value, that turns the
    // area on.
    cursor->SetAlpha(1.0f);
    EXPECT_TRUE(cursor->Collider()->Enabled());
}

// Everything a tap should restore is first moved off its default; otherwise the checks after the
// tap would pass without any reset.
TEST_F(CursorUITest, ATapRestoresSizeEffectCaptionAndHand)
{
    // The argument is a text key; the fixture's row for it reads "just now".
    cursor->SetCaption("HV_CM_061");
    EXPECT_EQ(Text(cursor, "Label_Caption"), "just now");
    EXPECT_EQ(Sprite("Position/Spr_Caption")->Alpha(), 1.0f);
    cursor->SetSize(300, 80);
    EXPECT_EQ(cursor->Collider()->Size(), (engine::Vector2{300, 80}));
    cursor->ChangeToBox(600, 120);
    engine::ui::UISprite* effect = Sprite("Position/Spr_Effect");
    EXPECT_EQ(effect->SpriteName(), "Ingame_Common_Frame_Square");
    EXPECT_EQ(effect->Type(), engine::ui::SpriteType::Sliced);
    EXPECT_EQ(effect->Width(), 600);
    auto* scale = effect->Owner()->GetComponent<engine::TweenScale>();
    EXPECT_EQ(scale->From(), (engine::Vector3{0.7f, 0.7f, 1.0f})) << "a wide box starts its pulse at 0.7";
    Sprite("Position/Spr_Cursor")->SetSpriteName("Ingame_Tutorial_Cursor_03");

    cursor->ClickReady();
    Touch({200, 100});
    ASSERT_EQ(taps, 1);
    EXPECT_EQ(cursor->Collider()->Size(), (engine::Vector2{150, 150}));
    EXPECT_EQ(effect->SpriteName(), "Ingame_Create_Focus_Frame_Circle_02");
    EXPECT_EQ(effect->Type(), engine::ui::SpriteType::Simple);
    EXPECT_EQ(effect->Width(), 150);
    EXPECT_EQ(effect->Height(), 150);
    EXPECT_EQ(scale->From(), (engine::Vector3{0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(effect->Alpha(), 0.0f) << "the effect stops";
    EXPECT_EQ(Text(cursor, "Label_Caption"), "");
    EXPECT_EQ(Sprite("Position/Spr_Caption")->Alpha(), 0.0f);
    EXPECT_EQ(Sprite("Position/Spr_Cursor")->SpriteName(), "Ingame_Tutorial_Cursor_01");

    cursor->PlayEffect();
    EXPECT_EQ(effect->Alpha(), 1.0f);
    EXPECT_TRUE(cursor->Owner()
                    ->Find("Position/Spr_Cursor")
                    ->GetComponent<engine::ui::UISpriteAnimation>()
                    ->IsPlaying());

    // A narrow box keeps the pulse where it was.
    cursor->ChangeToBox(400, 100);
    // 600 wide moved the start to 0.7 and 400 leaves it at 0.2, so the change sets in somewhere
    // between these widths.
    EXPECT_EQ(scale->From(), (engine::Vector3{0.2f, 0.2f, 1.0f}));
}

TEST_F(CursorUITest, MoveGlidesTheTouchAreaAndPausesTheHand)
{
    auto* hand = cursor->Owner()->Find("Position/Spr_Cursor")->GetComponent<engine::ui::UISpriteAnimation>();
    // Started first, so that the stopped state afterwards can only come from Move.
    hand->Play();
    cursor->Move(-100, 50, 0.5f);
    EXPECT_FALSE(hand->IsPlaying());
    RunFor(0.25);
    const engine::Vector3 halfway = cursor->PositionObject()->LocalPosition();
    // Only the range between start (200) and goal (-100) is checked, which leaves the easing curve
    // free. After 0.25 + 0.3 s the 0.5 s glide is over and the position must be exact.
    EXPECT_GT(halfway.x, -100.0f);
    EXPECT_LT(halfway.x, 200.0f);
    RunFor(0.3);
    EXPECT_EQ(cursor->PositionObject()->LocalPosition(), (engine::Vector3{-100, 50, 0}));
}

} // namespace
