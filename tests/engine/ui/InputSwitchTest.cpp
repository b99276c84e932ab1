// The UI camera's mouse and touch switches: the first camera's switches decide what the frame's
// input, the injected presses and the primary-pointer queries reach; a later camera's do not.
#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace
{

// The two counts add up over a whole test, so later checks compare running totals. `hovered` holds
// the last hover state reported.
class Counter : public Component, public IUIEventHandler
{
public:
    void OnClick() override { ++clicks; }
    void OnHover(bool over) override { hovered = over; }
    void OnScroll(float) override { ++scrolls; }
    int clicks = 0;
    int scrolls = 0;
    bool hovered = false;
};

// Puts one 100 x 100 target at the middle of the UI and sends it the same click by mouse or by
// finger.
class InputSwitches : public EngineFixture
{
protected:
    void SetUp() override
    {
        SceneObject* object = SceneObject::Create("Target", ui.Root());
        object->AddComponent<UILabel>()->SetDimensions(100, 100);
        object->AddComponent<UIBoxCollider>()->SetSize({100, 100});
        counter = object->AddComponent<Counter>();
        Step();
    }
    void MouseClick()
    {
        const Vector2 at = ui.ScreenPoint({0, 0});
        input->MoveMouse({at.x, at.y});
        // Press and release go into separate frames, so a click has a frame with the pointer held.
        input->PressMouseButton(0);
        Step();
        input->ReleaseMouseButton(0);
        Step();
    }
    void FingerTap()
    {
        const Vector2 at = ui.ScreenPoint({0, 0});
        input->InjectTouch(3, TouchPhase::Began, {at.x, at.y}, 0.0);
        Step();
        input->InjectTouch(3, TouchPhase::Ended, {at.x, at.y}, 0.0);
        Step();
    }
    UICamera* First() const { return UICamera::First(); }

    ScopedFakeServices services;
    UITestRoot ui{services};
    // Read from the services when the fixture is built, so it has to be declared after the fake
    // services are in place.
    std::shared_ptr<InputState> input = Services::Input();
    // Set in SetUp; the component belongs to the target object, and this is a plain pointer to it.
    Counter* counter = nullptr;
};

TEST_F(InputSwitches, EachSwitchSilencesItsOwnKindOfPointer)
{
    ASSERT_EQ(First(), ui.CameraObject()->GetComponent<UICamera>());
    EXPECT_TRUE(First()->UseMouse());
    EXPECT_TRUE(First()->UseTouch());

    First()->SetUseMouse(false);
    MouseClick();
    FingerTap();
    EXPECT_EQ(counter->clicks, 1) << "the finger only";
    // Without an id the click counts as the left mouse button, so the switch stops injected input
    // too. ClickObject fails for the same reason, though nothing covers the target.
    UICamera::InjectClick(ui.ScreenPoint({0, 0}));
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(UICamera::ClickObject(*counter->Owner()));
    input->SetAxis("Mouse ScrollWheel", 1.0f);
    Step();
    input->SetAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_EQ(counter->scrolls, 0);
    // The mouse has rested on the target since MouseClick, yet no hover was reported.
    EXPECT_FALSE(counter->hovered);

    First()->SetUseMouse(true);
    First()->SetUseTouch(false);
    FingerTap();
    // Id 5 stands for a finger, so this click is dropped and the total stays at 1.
    UICamera::InjectClick(ui.ScreenPoint({0, 0}), 5);
    EXPECT_EQ(counter->clicks, 1);
    MouseClick();
    EXPECT_EQ(counter->clicks, 2) << "the mouse only";
    // MouseClick moved the pointer over the target, so with the mouse back on, hover is reported
    // as well.
    EXPECT_TRUE(counter->hovered);
}

TEST_F(InputSwitches, ThePrimaryPointerQueriesFollowTheSwitches)
{
    First()->SetUseTouch(false);
    const Vector2 at = ui.ScreenPoint({0, 0});
    input->InjectTouch(1, TouchPhase::Began, {at.x, at.y}, 0.0);
    Step();
    EXPECT_FALSE(UICamera::PrimaryPointerDownThisFrame());
    // The touch is ended while the switch is still off, so its release must go unreported just as
    // its press did.
    input->InjectTouch(1, TouchPhase::Ended, {at.x, at.y}, 0.0);
    Step();
    EXPECT_FALSE(UICamera::PrimaryPointerUpThisFrame());

    First()->SetUseTouch(true);
    // A new touch with another id shows that the switch works in both directions.
    input->InjectTouch(2, TouchPhase::Began, {at.x, at.y}, 0.0);
    Step();
    EXPECT_TRUE(UICamera::PrimaryPointerDownThisFrame());
}

TEST_F(InputSwitches, OnlyTheFirstCamerasSwitchesCount)
{
    SceneObject* second = SceneObject::Create("SecondCamera", ui.Root());
    second->AddComponent<Camera>();
    auto* later = second->AddComponent<UICamera>();
    later->SetUseMouse(false);
    // The later camera has its mouse off, but the click arrives because the first camera still
    // decides.
    MouseClick();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(First(), ui.CameraObject()->GetComponent<UICamera>());

    // With the first camera off, the second reads the input and its switch counts.
    ui.CameraObject()->SetActive(false);
    // Switching off the first camera's object makes First() return the second at once, without a
    // frame in between. Its mouse switch is off, so the injected click leaves the total at 1.
    EXPECT_EQ(First(), later);
    UICamera::InjectClick(ui.ScreenPoint({0, 0}));
    EXPECT_EQ(counter->clicks, 1);
}

} // namespace
