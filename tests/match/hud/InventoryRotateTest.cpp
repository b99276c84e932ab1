/*
 * Drives the rotating inventory wheel with injected touches, mouse wheel steps and direct calls,
 * and reads back its position, angles, colours and log lines. The fixture builds the wheel from a
 * JSON layout, with a camera, a HUD and a running Ingame, since dragging casts a ray at the touch
 * area and a type switch reaches the HUD and the action log. Positions are in wheel units, where 1
 * is a turn of -180 degrees and the stops lie at 0.25, 0.5, 0.75 and 1. The stored position
 * (p_scrollValue) and the shown one (p_shownPosition) differ while the wheel eases or spins, so
 * many checks are tied to exact frame counts.
 */
#include "match/hud/InventoryRotate.h"

#include "HudWidgetFixture.h"
#include "PanelObjects.h"
#include "engine/camera/Camera.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/IngameEventManager.h"
#include "model/records/PlayMode.h"
#include "ui/kit/ColorHandler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using Type = InventoryRotate::InventoryType;

// The wheel's layout: six slots with their frames on the wheel, the filled marks, the two
// backgrounds and the touch area, in front of a perspective main camera that sees the touch area
// at the screen's centre.
nlohmann::json WheelDescription()
{
    // Two lists with the same six names: the slots go under InvenScroll and turn with it, the
    // filled marks go under its sibling InvenSlots and do not inherit that turn.
    nlohmann::json wheelSlots = nlohmann::json::array();
    nlohmann::json marks = nlohmann::json::array();
    for (int slot = 1; slot <= 6; ++slot)
    {
        // Names run from Inven_01 to Inven_06, while slot numbers in the calls run from 0 to 5.
        const std::string name = "Inven_0" + std::to_string(slot);
        wheelSlots.push_back({{"name", name},
                              {"components", {{{"type", "UISprite"}, {"width", 80}, {"height", 80}}}},
                              {"children", {{{"name", "Inven_BG"}, {"components", {{{"type", "UISprite"}}}}}}}});
        marks.push_back({{"name", name},
                         {"children", {{{"name", "Spr_InvenFull"}, {"components", {{{"type", "UISprite"}}}}}}}});
    }
    // In nlohmann's braced form a list of string-keyed pairs becomes an object and other lists
    // become arrays, so the depth of the braces decides what the builder reads.
    return {{"name", "InventoryRotate"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "InventoryRotate"}}}},
            {"children",
             {{{"name", "Spr_BG_L"}, {"components", {{{"type", "UISprite"}}}}},
              {{"name", "Spr_BG_R"}, {"components", {{{"type", "UISprite"}}}}},
              {{"name", "InvenScroll"}, {"children", wheelSlots}},
              {{"name", "InvenSlots"}, {"children", marks}},
              {{"name", "InvenCollider"},
               {"tag", "InventoryCollider"},
               {"components", {{{"type", "UIBoxCollider"}, {"size", {2, 2}}}}}}}}};
}

// Holds a wheel in its layout plus what it talks to. Drag and Release each inject one touch event
// and run one frame.
class InventoryRotateTest : public match_test::HudWidgetFixture
{
protected:
    void SetUp() override
    {
        HudWidgetFixture::SetUp();
        // The frame takes in what the test injected, as the app's loop does.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
        if (!engine::ComponentFactory::Contains("InventoryRotate"))
            (void)engine::ComponentFactory::Register<InventoryRotate>("InventoryRotate");
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        // Creates Ingame::inst, whose event manager the next statement subscribes to.
        Ingame::Init(data);
        log = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { lines.push_back(std::move(line)); });

        // Camera::Main() is used to aim the touches, so the tagged camera has to exist before a
        // test drags. It stands ten units from the wheel's root at z -10.
        engine::SceneObject* eye = engine::SceneObject::Create("MainCamera");
        eye->SetPosition({0, 0, -20});
        eye->AddComponent<engine::Camera>()->SetOrthographic(false);
        eye->SetTag("MainCamera");

        hud = AddPanel<Ingame_Basic>(engine::SceneObject::Create("Hud"));
        root = Build(WheelDescription());
        wheel = root->GetComponent<InventoryRotate>();
        // Lets one frame pass, so that tests start from the wheel at rest on position 0.25.
        Step();
    }
    void TearDown() override
    {
        // The handler captures this fixture and hangs on Ingame's event manager, so the
        // subscription is given up before the manager goes.
        log = {};
        Ingame::inst.reset();
        HudWidgetFixture::TearDown();
    }

    // The wheel's turn about the view axis, in degrees from −360 to 0.
    float WheelAngle() const
    {
        // The engine may report the turn as a positive angle: 315 becomes -45, the turn at
        // position 0.25, and 180 becomes -180. Zero stays zero.
        const float z = root->Find("InvenScroll")->LocalEulerAngles().z;
        return z > 0.0f ? z - 360.0f : z;
    }
    float SlotAngle(int slot) const
    {
        // Takes the slot number from 0, so slot 0 reads Inven_01.
        return root->Find("InvenScroll/Inven_0" + std::to_string(slot + 1))->LocalEulerAngles().z;
    }
    // Where the main camera sees the touch area.
    engine::Point2 OverTheWheel() const
    {
        // Computed afresh from the camera, so the touch stays on target if the layout or the
        // screen size changes. The depth is dropped.
        const engine::Vector3 at =
            engine::Camera::Main()->WorldToScreenPoint(root->Find("InvenCollider")->Position());
        return {at.x, at.y};
    }
    // One drag step over the touch area, or at `at`.
    void Drag(float axis, std::optional<engine::Point2> at = std::nullopt)
    {
        engine::InputState& input = *engine::Services::Input();
        // Axis and touch must both be set before the step, because the input hook takes them in at
        // the start of that frame.
        input.SetAxis(InventoryRotate::kPointerAxis, axis);
        input.InjectTouch(0, engine::TouchPhase::Moved, at.value_or(OverTheWheel()), 0.0);
        Step();
    }
    void Release()
    {
        engine::Services::Input()->InjectTouch(0, engine::TouchPhase::Ended, OverTheWheel(), 0.0);
        Step();
    }
    Ingame_Basic* hud = nullptr;
    engine::SceneObject* root = nullptr;
    InventoryRotate* wheel = nullptr;
    engine::Subscription log;
    // Log lines in the order they arrived; the other two arguments of the event are ignored.
    std::vector<std::string> lines;
};

// Six slots share four stops: 0 and 1 stand at 0.25, 2 at 0.5, 3 at 0.75, and 4 and 5 at 1.
TEST_F(InventoryRotateTest, ASlotTurnsTheWheelToItsStopAndKeepsTheSlotsUpright)
{
    struct Case
    {
        int slot;
        float position;
    };
    // Begins with slot 5 because the wheel rests at 0.25 at the start, where slot 0 or 1 would
    // pass without any turn.
    const Case cases[] = {{5, 1.0f}, {1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {4, 1.0f}, {0, 0.25f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        wheel->SetInventoryPosition(c.slot);
        EXPECT_FLOAT_EQ(wheel->p_scrollValue(), c.position);
        EXPECT_NEAR(WheelAngle(), -180.0f * c.position, 1e-3f);
        // A slot turns by as much as the wheel but the other way: at 0.25 the wheel is at -45 and
        // the slot at 45. Adding 360 before fmod brings a negative reading into the same range.
        EXPECT_NEAR(std::fmod(SlotAngle(c.slot) + 360.0f, 360.0f), std::fmod(180.0f * c.position, 360.0f), 1e-3f);
    }
    // Puts the wheel at 1, away from its starting position, so that a slot number outside 0 to 5
    // can be seen to change nothing and not to reset it.
    wheel->SetInventoryPosition(5);
    for (int outside : {-1, 6, 99})
    {
        wheel->SetInventoryPosition(outside);
        EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 1.0f) << outside;
    }
    EXPECT_NEAR(WheelAngle(), -180.0f, 1e-3f);
}

TEST_F(InventoryRotateTest, DraggingOverTheTouchAreaTurnsItWithinItsRangeAndReleasingEasesToAStop)
{
    Drag(2.0f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f + 2.0f * InventoryRotate::f_Scrollspeed);
    // Far more than the range allows, so the position ends on the limit whatever a single step
    // adds.
    for (int step = 0; step < 20; ++step)
        Drag(10.0f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), InventoryRotate::kMaxPosition) << "held at 1.4";

    Release();
    // The first easing step runs with the release; the stored position waits for the last.
    EXPECT_EQ(wheel->p_selectNearNum(), 3);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), InventoryRotate::kMaxPosition);
    // The first step covers 0.3 of the way: 1.4 - 0.4 * 0.3 = 1.28. Only the shown position has
    // moved so far.
    EXPECT_NEAR(wheel->p_shownPosition(), 1.4f + (1.0f - 1.4f) * 0.3f, 1e-5f);
    // The easing takes seven frames. One ran with the release and five run here, which leaves the
    // landing to the single step after it.
    RunFrames(InventoryRotate::kEasingFrames - 2);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), InventoryRotate::kMaxPosition);
    Step();
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 1.0f) << "the seventh frame lands on the stop";
    EXPECT_FLOAT_EQ(wheel->p_shownPosition(), 1.0f);
    EXPECT_NEAR(WheelAngle(), -180.0f, 1e-3f);

    for (int step = 0; step < 20; ++step)
        Drag(-10.0f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), InventoryRotate::kMinPosition) << "held at -0.15";
}

// Each attempt must leave the wheel at 0.25, and the last drag repeats the same 3.0 with
// everything switched on, which shows that the earlier ones failed for the reason given.
TEST_F(InventoryRotateTest, SmallMovesMissesAndALockedWheelDoNotTurnIt)
{
    // The limit itself, 0.05 in either direction, still belongs to the dead zone.
    Drag(0.05f);
    Drag(-0.05f);
    Drag(0.04f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f) << "within the dead zone";

    Drag(3.0f, engine::Point2{OverTheWheel().x + 400.0f, OverTheWheel().y});
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f) << "the ray misses the touch area";

    wheel->SetRotateStatus(false);
    Drag(3.0f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f) << "turning is switched off";
    wheel->SetRotateStatus(true);
    wheel->ActiveCollider(false);
    Drag(3.0f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f) << "the touch area is hidden";
    wheel->ActiveCollider(true);
    Drag(3.0f);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f + 3.0f * InventoryRotate::f_Scrollspeed);
}

TEST_F(InventoryRotateTest, ReleasingEasesToTheNearestStopTheLowerOneOnATie)
{
    struct Case
    {
        float position;
        float stop;
    };
    // 0.375 lies exactly between the first two stops; -0.15 is 0.4 from the first, below the
    // starting best distance of 1.
    const Case cases[] = {{0.375f, 0.25f}, {-0.15f, 0.25f}, {1.4f, 1.0f}, {0.63f, 0.75f}, {0.5f, 0.5f}, {0.87f, 0.75f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        // Back to 0.25, so that the scroll below can be worked out as the distance from there.
        // CircleScroll multiplies by f_Scrollspeed, hence the division.
        wheel->SetInventoryPosition(0);
        wheel->CircleScroll((c.position - 0.25f) / InventoryRotate::f_Scrollspeed);
        ASSERT_NEAR(wheel->p_scrollValue(), c.position, 1e-5f);
        // The call itself takes the first of the seven easing frames; five follow here and the
        // step after them is the last.
        wheel->SetPosNear();
        RunFrames(InventoryRotate::kEasingFrames - 2);
        EXPECT_NEAR(wheel->p_scrollValue(), c.position, 1e-5f) << "the stored position waits for the last frame";
        Step();
        EXPECT_FLOAT_EQ(wheel->p_scrollValue(), c.stop);
        EXPECT_FLOAT_EQ(wheel->p_shownPosition(), c.stop);
    }
    // A position a whole unit or more from every stop keeps the earlier choice.
    wheel->CalculateNearPos(0.5f);
    // 2.0 is exactly 1 from the stop at 1, which is not below the starting best distance of 1.
    // Index 1, chosen for 0.5, therefore stays.
    wheel->CalculateNearPos(2.0f);
    EXPECT_EQ(wheel->p_selectNearNum(), 1);
}

TEST_F(InventoryRotateTest, TheMouseWheelStepsAndSettlesAfterAPause)
{
    engine::InputState& input = *engine::Services::Input();
    input.SetAxis(InventoryRotate::SCROLL_WHEEL, 0.1f);
    // The frame has to take in the axis before UpdateScroll reads it.
    Step();
    wheel->UpdateScroll();
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f + InventoryRotate::WHEEL_SENSITIVITY * InventoryRotate::f_Scrollspeed);
    input.SetAxis(InventoryRotate::SCROLL_WHEEL, 0.0f);
    Step();
    wheel->UpdateScroll();
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.4f) << "no easing within 0.05 s of the last step";
    // Lets the pause pass. The next UpdateScroll then starts the easing from 0.4 to 0.5, which is
    // 0.1 away, against 0.15 for the stop at 0.25.
    RunFor(0.05);
    wheel->UpdateScroll();
    RunFrames(InventoryRotate::kEasingFrames);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.5f);
}

TEST_F(InventoryRotateTest, ASwitchSpinsTintsLogsAndTurnsToTheFirstSlot)
{
    wheel->SetInventoryPosition(3);
    // Raises the HUD's flag so that the test can see the switch lower it again.
    hud->WantChangeInventoryTypeForSetItem();
    wheel->ChangeInventoryType(Type::Quick);
    EXPECT_TRUE(wheel->EqualInventoryType(Type::Quick));
    EXPECT_TRUE(wheel->p_isSwitching());
    // Half of the quarter second that the switch lasts.
    RunFor(0.125);
    // Halfway through the spin goes from 0.75 towards -1.75 and the colours halfway to the quick ones.
    EXPECT_NEAR(wheel->p_shownPosition(), 0.75f + (-1.75f - 0.75f) * 0.5f, 0.2f);
    const engine::Color frame = ColorHandler::HexadecimalToColor("#5F8FFF");
    const engine::Color halfway = engine::Color::Lerp(engine::Color::White(), frame, 0.5f);
    // Red is the channel to compare, as it lies far from white in the quick colour: 5F against FF.
    EXPECT_NEAR(Widget<engine::ui::UISprite>(root, "Spr_BG_L")->GetColor().r, halfway.r, 0.05f);
    // The line is logged when the switch ends, not when it starts.
    EXPECT_TRUE(lines.empty());

    wheel->ChangeInventoryType(Type::Normal);
    EXPECT_TRUE(wheel->EqualInventoryType(Type::Quick)) << "ignored while switching";

    // Two extra frames make sure that the spin's last step has run.
    RunFor(0.125 + 2 * kFrame);
    EXPECT_FALSE(wheel->p_isSwitching());
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f);
    EXPECT_EQ(lines, (std::vector<std::string>{"change_inven/to_quick"}));
    EXPECT_FALSE(hud->p_wantChangeInventoryTypeForSetItem()) << "the HUD keeps the chosen type";
    const engine::Color inner = Widget<engine::ui::UISprite>(root, "InvenScroll/Inven_02")->GetColor();
    const engine::Color quickInner = ColorHandler::HexadecimalToColor("#A2BEFF");
    EXPECT_NEAR(inner.r, quickInner.r, 0.05f);
    EXPECT_NEAR(Widget<engine::ui::UISprite>(root, "InvenSlots/Inven_06/Spr_InvenFull")->GetColor().g,
                ColorHandler::HexadecimalToColor("#94B6FF").g, 0.05f);

    // The type already shown neither spins nor logs; the other one switches back.
    wheel->ChangeInventoryType(Type::Quick);
    EXPECT_FALSE(wheel->p_isSwitching());
    wheel->PowerChangeInventoryType();
    EXPECT_TRUE(wheel->EqualInventoryType(Type::Normal));
    RunFor(0.3);
    // Asking for the type already shown added no line, so the latest one comes from the switch
    // back.
    EXPECT_EQ(lines.back(), "change_inven/to_normal");
    EXPECT_NEAR(Widget<engine::ui::UISprite>(root, "Spr_BG_R")->GetColor().r, 1.0f, 0.05f);
}

TEST_F(InventoryRotateTest, ASlotChosenDuringASwitchTurnsTheWheelWhenItEnds)
{
    wheel->ChangeInventoryType(Type::Quick);
    // Still inside the quarter second of the spin, so both choices below have to wait.
    RunFor(0.1);
    wheel->SetInventoryPosition(3);
    wheel->SetInventoryPosition(5);
    EXPECT_NE(wheel->p_scrollValue(), 1.0f) << "deferred";
    RunFor(0.2);
    EXPECT_FALSE(wheel->p_isSwitching());
    // On its own the switch would end at 0.25, the first slot's stop. Slot 5 stands at 1 and slot
    // 3 at 0.75, so the value tells which choice was applied.
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 1.0f) << "the last choice wins over the switch's own turn";
    EXPECT_NEAR(WheelAngle(), -180.0f, 1e-3f);
}

TEST_F(InventoryRotateTest, ARefusalLogsInTheWarningColourAndShakesTheWheelBackToItsPlace)
{
    const engine::Vector3 before = root->Find("InvenScroll")->LocalPosition();
    wheel->Vibrate("not yet");
    // A second refusal before the first shake has ended must still bring the wheel back to its
    // original place, and it is logged again.
    wheel->Vibrate("not yet");
    EXPECT_EQ(lines, (std::vector<std::string>{"[DD5817FF]not yet[-]", "[DD5817FF]not yet[-]"}));
    RunFor(0.25);
    EXPECT_NE(root->Find("InvenScroll")->LocalPosition(), before);
    RunFor(0.3);
    // Exact equality: the place is restored, not merely approached.
    EXPECT_EQ(root->Find("InvenScroll")->LocalPosition(), before);
}

TEST_F(InventoryRotateTest, InputThatIsNotANumberNeverReachesTheWheel)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Tries the value directly and, below, through the pointer axis, since both ways lead to the
    // wheel's position.
    wheel->CircleScroll(nan);
    wheel->CircleScroll(std::numeric_limits<float>::infinity());
    Drag(nan);
    EXPECT_FLOAT_EQ(wheel->p_scrollValue(), 0.25f);
    EXPECT_FALSE(std::isnan(WheelAngle()));
    EXPECT_TRUE(logs->Contains("not a number"));
}

TEST_F(InventoryRotateTest, AWheelWithoutItsLayoutStillKeepsItsPosition)
{
    // Leaves the bare wheel as the only one. After this the fixture's root and wheel pointers must
    // not be used, and TearDown does not touch them.
    engine::DestroyImmediate(root);
    InventoryRotate* bare = AddPanel<InventoryRotate>(engine::SceneObject::Create("Bare"));
    Step();
    bare->SetInventoryPosition(4);
    bare->Vibrate("x");
    bare->ChangeInventoryType(Type::Quick);
    RunFor(0.3);
    // Slot 4 would stand at 1. The switch that follows ends by turning to the first slot, so 0.25
    // shows that it ran to its end without a layout.
    EXPECT_FLOAT_EQ(bare->p_scrollValue(), 0.25f);
    EXPECT_TRUE(bare->EqualInventoryType(Type::Quick));
}

} // namespace
