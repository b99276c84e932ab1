/*
 * Checks how pointer input turns into events on scene objects, from hit testing through press,
 * click, drag, hover and scroll to the reach of the event camera. Input arrives in two ways: what
 * goes into the fake input service takes effect at the next Step, while the inject calls on
 * UICamera deliver their events at once. Buttons made by the fixture carry a Journal that writes
 * to one shared list, so a test can check the order of events across objects. Selection and held
 * pointers carry over from step to step within a test, even when the journal is cleared.
 */
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// Writes every event it gets into a shared journal as "<object>.<event>".
class Journal : public Component, public IUIEventHandler
{
public:
    explicit Journal(std::vector<std::string>* out) : _out(out) {}
    void OnClick() override { Note("Click"); }
    void OnDoubleClick() override { Note("DoubleClick"); }
    void OnPress(bool pressed) override { Note(pressed ? "Press" : "Release"); }
    void OnHover(bool over) override { Note(over ? "HoverIn" : "HoverOut"); }
    void OnSelect(bool selected) override { Note(selected ? "Select" : "Deselect"); }
    void OnDragStart() override { Note("DragStart"); }
    // The cast drops the fraction and y is not recorded, so a purely vertical drag reads as "Drag
    // 0".
    void OnDrag(Vector2 delta) override { Note("Drag " + std::to_string(static_cast<int>(delta.x))); }
    void OnDragEnd() override { Note("DragEnd"); }
    void OnDrop(SceneObject* dragged) override { Note("Drop " + dragged->Name()); }
    void OnScroll(float delta) override { Note("Scroll " + std::to_string(static_cast<int>(delta))); }

private:
    void Note(const std::string& what) { _out->push_back(Owner()->Name() + "." + what); }
    // Borrowed, not owned: the list has to outlive the component.
    std::vector<std::string>* _out;
};

class Events : public EngineFixture
{
protected:
    // A 100 x 100 button at (x, y) in UI units, drawn at `depth`.
    SceneObject* Button(const std::string& name, float x, float y, int depth, SceneObject* parent = nullptr)
    {
        SceneObject* object = SceneObject::Create(name, parent ? parent : ui.Root());
        object->SetLocalPosition({x, y, 0});
        auto* label = object->AddComponent<UILabel>();
        label->SetText(name);
        // Clamping keeps the label at the size set next. With ResizeFreely the text would decide
        // the size, and the hit areas would vary with the button's name.
        label->SetOverflow(Overflow::ClampContent);
        label->SetDimensions(100, 100);
        label->SetDepth(depth);
        object->AddComponent<UIBoxCollider>();
        // The collider is added before this switch, so there is already a box for the label to
        // resize.
        label->SetAutoResizeBoxCollider(true);
        object->AddComponent<Journal>(&journal);
        return object;
    }
    // Takes UI units measured from the middle of the screen and gives the screen point that the
    // input and hit-test calls expect.
    Vector2 At(float x, float y) const { return ui.ScreenPoint({x, y}); }

    // Declared ahead of the root, so it is destroyed after it; the Journals on the buttons hold a
    // pointer to this list.
    std::vector<std::string> journal;
    ScopedFakeServices services;
    UITestRoot ui{services};
};

TEST_F(Events, TheWidgetDrawnLastIsHit)
{
    // Below spans x -50 to 50 and Above -20 to 80. They overlap at 0 and 10, and -40 lies on Below
    // alone. RaycastAll lists the topmost object first.
    SceneObject* below = Button("Below", 0, 0, 1);
    SceneObject* above = Button("Above", 30, 0, 2);
    EXPECT_EQ(UICamera::Raycast(At(0, 0)), above);
    EXPECT_EQ(UICamera::Raycast(At(-40, 0)), below);
    EXPECT_EQ(UICamera::Raycast(At(300, 300)), nullptr);
    EXPECT_THAT(UICamera::RaycastAll(At(10, 0)), ElementsAre(above, below));

    // A higher panel depth beats any widget depth; a disabled collider is not hit.
    auto* popup = SceneObject::Create("Popup", ui.Root())->AddComponent<UIPanel>();
    popup->SetDepth(5);
    // The widget depth of -10 is the lowest here, so the popup's panel depth has to be what puts
    // Cover on top.
    SceneObject* cover = Button("Cover", 0, 0, -10, popup->Owner());
    EXPECT_EQ(UICamera::Raycast(At(10, 0)), cover);
    // The layers are now peeled off one by one, first by disabling a collider, then by switching a
    // whole object off. Either way the touch falls to the next object below.
    cover->GetComponent<UIBoxCollider>()->SetEnabled(false);
    EXPECT_EQ(UICamera::Raycast(At(10, 0)), above);
    above->SetActive(false);
    EXPECT_EQ(UICamera::Raycast(At(10, 0)), below);
}

// A control faded out with its group (a hidden command set) lets the touch through to what lies
// below; a faint one still takes it.
TEST_F(Events, AFadedOutWidgetIsNotHit)
{
    SceneObject* below = Button("Below", 0, 0, 1);
    SceneObject* group = SceneObject::Create("Group", ui.Root());
    auto* groupWidget = group->AddComponent<UIWidget>();
    SceneObject* above = Button("Above", 0, 0, 2, group);
    EXPECT_EQ(UICamera::Raycast(At(0, 0)), above);
    // The button's own alpha is untouched; the group's zero alone takes it out of hit testing.
    groupWidget->SetAlpha(0.0f);
    EXPECT_EQ(UICamera::Raycast(At(0, 0)), below);
    groupWidget->SetAlpha(0.05f);
    EXPECT_EQ(UICamera::Raycast(At(0, 0)), above);
    // The group is still faintly visible at this point, so the miss comes from the label's own
    // alpha.
    above->GetComponent<UILabel>()->SetAlpha(0.0f);
    EXPECT_EQ(UICamera::Raycast(At(0, 0)), below);
}

// A collider given no size of its own lies on its widget's rectangle, wherever the widget's pivot
// puts it and as the widget changes size, so a press anywhere on a wide button takes it; a sized
// one keeps its own box, and one without a widget is 100 x 100.
TEST_F(Events, AColliderWithoutASizeLiesOnItsWidget)
{
    // Builds the same 300 x 60 button with the collider added before or after the sprite, as the
    // resulting box must not depend on that order.
    const auto make = [&](const std::string& name, Vector2 at, bool addColliderFirst) -> SceneObject*
    {
        SceneObject* object = SceneObject::Create(name, ui.Root());
        object->SetLocalPosition({at.x, at.y, 0});
        if (addColliderFirst)
            object->AddComponent<UIBoxCollider>();
        auto* sprite = object->AddComponent<UISprite>();
        sprite->SetDimensions(300, 60);
        if (!addColliderFirst)
            object->AddComponent<UIBoxCollider>();
        return object;
    };
    SceneObject* wide = make("Wide", {0, 200}, false);
    SceneObject* early = make("Early", {0, 0}, true);
    EXPECT_EQ(UICamera::Raycast(At(140, 200)), wide) << "near the button's right end";
    EXPECT_EQ(UICamera::Raycast(At(-140, -20)), early) << "a collider added before its widget";
    // The button spans y 170 to 230, so 235 is just past its edge.
    EXPECT_EQ(UICamera::Raycast(At(0, 235)), nullptr);

    auto* sprite = wide->GetComponent<UISprite>();
    // The rectangle moves from x -150 to 150 over to 0 to 300, so 280 becomes a hit and -20 a
    // miss. At a width of 500 it reaches as far as 480.
    sprite->SetPivot(Pivot::Left);
    EXPECT_EQ(UICamera::Raycast(At(280, 200)), wide) << "the rectangle now reaches right from the origin";
    EXPECT_EQ(UICamera::Raycast(At(-20, 200)), nullptr);
    sprite->SetDimensions(500, 60);
    EXPECT_EQ(UICamera::Raycast(At(480, 200)), wide);

    // A size of its own is kept whatever the widget does.
    auto* collider = early->GetComponent<UIBoxCollider>();
    // The box now spans -20 to 20 around the object. The sprite, widened to 600, covers x -140,
    // but the collider no longer does.
    collider->SetSize({40, 40});
    early->GetComponent<UISprite>()->SetDimensions(600, 60);
    EXPECT_EQ(UICamera::Raycast(At(-140, 0)), nullptr);
    EXPECT_EQ(UICamera::Raycast(At(15, 0)), early);

    SceneObject* bare = SceneObject::Create("Bare", ui.Root());
    bare->SetLocalPosition({0, -200, 0});
    bare->AddComponent<UIBoxCollider>();
    EXPECT_EQ(bare->GetComponent<UIBoxCollider>()->Size(), Vector2(100, 100));
}

TEST_F(Events, ClippedCollidersAreNotHit)
{
    auto* list = SceneObject::Create("List", ui.Root())->AddComponent<UIPanel>();
    list->SetClipping(Clipping::SoftClip);
    // The list shows y -20 to 20, while the row's collider spans -50 to 50.
    list->SetBaseClipRegion({0, 0}, {100, 40});
    Button("Row", 0, 0, 0, list->Owner());
    EXPECT_NE(UICamera::Raycast(At(0, 10)), nullptr);
    EXPECT_EQ(UICamera::Raycast(At(0, 30)), nullptr) << "inside the row, outside the list";
}

TEST_F(Events, ThePrimaryPointerDownPositionComesFromTheFramesInputOrAPressInjectedDuringTheFrame)
{
    Button("Ok", 0, 0, 0);
    // Before any press the position is an empty optional rather than a zero vector, which would be
    // a valid point.
    EXPECT_FALSE(UICamera::PrimaryPointerDownPosition().has_value());
    // The left mouse button, at the mouse.
    services.Input().MoveMouse(At(10, 0).ToPoint2());
    services.Input().PressMouseButton(0);
    Step();
    EXPECT_EQ(UICamera::PrimaryPointerDownPosition(), At(10, 0));
    // The button stays down through this second frame, but "down this frame" is true only in the
    // frame where the press arrives.
    Step();
    EXPECT_FALSE(UICamera::PrimaryPointerDownThisFrame()) << "held, not pressed";
    services.Input().ReleaseMouseButton(0);
    // The right button is no primary pointer; a touch is.
    services.Input().PressMouseButton(1);
    Step();
    EXPECT_FALSE(UICamera::PrimaryPointerDownThisFrame());
    services.Input().ReleaseMouseButton(1);
    services.Input().InjectTouch(3, TouchPhase::Began, At(0, 20).ToPoint2(), 0);
    Step();
    EXPECT_EQ(UICamera::PrimaryPointerDownPosition(), At(0, 20));
    // The touch is ended and stepped through so that no held pointer is left when the injected
    // presses start.
    services.Input().InjectTouch(3, TouchPhase::Ended, At(0, 20).ToPoint2(), 0);
    Step();

    // A press injected while the frame takes its input counts in that frame only; one of the
    // right button not at all.
    std::optional<Vector2> inject;
    // The hook takes over the frame's input step, so it has to call BeginInputFrame itself. This
    // one injects after that call, the later one before it, and the press must count in both
    // orders.
    Runtime::Instance().SetInputHook(
        [&inject]
        {
            Services::BeginInputFrame();
            // The exchange empties `inject` as it reads it, so the press goes out once even though
            // the hook runs on later steps too.
            if (inject)
                UICamera::InjectPress(*std::exchange(inject, std::nullopt));
        });
    inject = At(-20, 0);
    Step();
    EXPECT_EQ(UICamera::PrimaryPointerDownPosition(), At(-20, 0));
    EXPECT_TRUE(UICamera::PrimaryPointerDownThisFrame());
    EXPECT_TRUE(Services::Input()->PrimaryPointerPressedThisFrame()) << "what polls the input sees it too";
    // The release comes between frames. The next Step then shows that the earlier press has
    // stopped counting.
    UICamera::InjectRelease(At(-20, 0));
    Step();
    EXPECT_FALSE(UICamera::PrimaryPointerDownPosition().has_value());
    EXPECT_FALSE(Services::Input()->PrimaryPointerPressedThisFrame());
    UICamera::InjectPress(At(5, 5), UICamera::kRightMouse);
    EXPECT_FALSE(UICamera::PrimaryPointerDownThisFrame());
    EXPECT_FALSE(Services::Input()->PrimaryPointerPressedThisFrame());
    UICamera::InjectRelease(At(5, 5), UICamera::kRightMouse);

    // The command-line front end injects before the frame's input is taken in: the press
    // still counts in that frame, and in that frame only.
    Runtime::Instance().SetInputHook(
        [&inject]
        {
            if (inject)
                UICamera::InjectPress(*std::exchange(inject, std::nullopt));
            Services::BeginInputFrame();
        });
    // Here BeginInputFrame runs after the injection, so it must not wipe the press when it starts
    // the new frame.
    inject = At(-20, 0);
    Step();
    EXPECT_TRUE(Services::Input()->PrimaryPointerPressedThisFrame());
    UICamera::InjectRelease(At(-20, 0));
    Step();
    EXPECT_FALSE(Services::Input()->PrimaryPointerPressedThisFrame());
}

TEST_F(Events, PressReleaseAndClickFromInjectedTouches)
{
    Button("Ok", 0, 0, 0);
    services.Input().InjectTouch(0, TouchPhase::Began, At(0, 0).ToPoint2(), 0);
    Step();
    // Ok was not selected before, so the press also selects it, and Press comes ahead of Select.
    EXPECT_THAT(journal, ElementsAre("Ok.Press", "Ok.Select"));
    EXPECT_TRUE(UICamera::IsOverUI());
    EXPECT_TRUE(UICamera::PrimaryPointerDownThisFrame());
    journal.clear();
    // The finger lifts 5 units off in x and y, still on the button. That is close enough for a
    // click and starts no drag.
    services.Input().InjectTouch(0, TouchPhase::Ended, At(5, 5).ToPoint2(), 0);
    Step();
    EXPECT_THAT(journal, ElementsAre("Ok.Release", "Ok.Click"));
    // The id can still be read after the touch has ended, so code that runs on the release can
    // tell which pointer it was.
    EXPECT_EQ(UICamera::CurrentTouchId(), 0);
    EXPECT_TRUE(UICamera::PrimaryPointerUpThisFrame());
    Step();
    EXPECT_FALSE(UICamera::PrimaryPointerUpThisFrame());
    EXPECT_FALSE(UICamera::IsOverUI());

    // A tap within one frame still clicks; a cancelled touch releases without a click.
    journal.clear();
    // Both phases arrive in one Step and must be handled in order, not merged into the final
    // state. No Select follows, since Ok is still selected from the first tap.
    services.Input().InjectTouch(1, TouchPhase::Began, At(0, 0).ToPoint2(), 0);
    services.Input().InjectTouch(1, TouchPhase::Ended, At(0, 0).ToPoint2(), 0);
    Step();
    services.Input().InjectTouch(2, TouchPhase::Began, At(0, 0).ToPoint2(), 0);
    Step();
    services.Input().InjectTouch(2, TouchPhase::Canceled, At(0, 0).ToPoint2(), 0);
    Step();
    EXPECT_THAT(journal, ElementsAre("Ok.Press", "Ok.Release", "Ok.Click", "Ok.Press", "Ok.Release"));
}

TEST_F(Events, TouchCountCountsHeldPointersWhereverTheyWentDown)
{
    Button("Ok", 0, 0, 0);
    EXPECT_EQ(UICamera::TouchCount(), 0);
    // With no id given, the press belongs to the left mouse button, so it and finger 3 are
    // separate pointers.
    UICamera::InjectPress(At(0, 0));
    UICamera::InjectPress(At(500, 300), 3); // a finger on nothing
    EXPECT_EQ(UICamera::TouchCount(), 2);
    UICamera::InjectMove(At(20, 0));
    EXPECT_EQ(UICamera::TouchCount(), 2) << "a drag is still one held pointer";
    UICamera::InjectRelease(At(20, 0));
    EXPECT_EQ(UICamera::TouchCount(), 1);
    UICamera::InjectRelease(At(500, 300), 3);
    EXPECT_EQ(UICamera::TouchCount(), 0);
    // This pointer was already released, and the count must stay at 0 rather than go below it.
    UICamera::InjectRelease(At(0, 0));
    EXPECT_EQ(UICamera::TouchCount(), 0) << "a release without a press changes nothing";
}

TEST_F(Events, ReleasingElsewhereOrAfterADragIsNoClick)
{
    SceneObject* ok = Button("Ok", 0, 0, 0);
    Button("Other", 200, 0, 0);
    UICamera::InjectPress(At(0, 0));
    // No move was injected in between, so the release itself delivers the whole drag of 200 before
    // it ends. The drop goes to the object under the pointer, and Ok gets no click.
    UICamera::InjectRelease(At(200, 0));
    EXPECT_THAT(journal, ElementsAre("Ok.Press", "Ok.Select", "Ok.DragStart", "Ok.Drag 200", "Ok.Release",
                                     "Ok.DragEnd", "Other.Drop Ok"));
    journal.clear();

    // Within the mouse's click threshold (10 px) a small move still clicks; the drag began at 4 px.
    UICamera::InjectPress(At(0, 0));
    // Six pixels is past the drag start but inside the click threshold, so both a drag and a click
    // are reported. Ok lies under the release point, so it also receives its own drop. The release
    // at the same point adds no second Drag.
    UICamera::InjectMove(At(6, 0));
    UICamera::InjectRelease(At(6, 0));
    EXPECT_THAT(journal, ElementsAre("Ok.Press", "Ok.DragStart", "Ok.Drag 6", "Ok.Release", "Ok.DragEnd",
                                     "Ok.Drop Ok", "Ok.Click"));
    EXPECT_EQ(UICamera::SelectedObject(), ok);

    // A press on nothing clears the selection.
    journal.clear();
    // Nothing lies at this point, so the journal shows just the loss of selection.
    UICamera::InjectClick(At(500, 300));
    EXPECT_THAT(journal, ElementsAre("Ok.Deselect"));
    EXPECT_EQ(UICamera::SelectedObject(), nullptr);
}

TEST_F(Events, MouseHoverScrollAndDoubleClick)
{
    Button("A", 0, 0, 0);
    Button("B", 200, 0, 0);
    services.Input().MoveMouse(At(0, 0).ToPoint2());
    Step();
    EXPECT_THAT(journal, ElementsAre("A.HoverIn"));
    // In one frame the hover leaves A before it enters B, and the scroll goes to B, the object now
    // under the mouse.
    services.Input().MoveMouse(At(200, 0).ToPoint2());
    services.Input().SetAxis("Mouse ScrollWheel", 2.0f);
    Step();
    EXPECT_THAT(journal, ElementsAre("A.HoverIn", "A.HoverOut", "B.HoverIn", "B.Scroll 2"));
    // The axis goes back to zero so that the steps below do not log more scrolls among the clicks.
    services.Input().SetAxis("Mouse ScrollWheel", 0.0f);
    journal.clear();

    for (int i = 0; i < 2; ++i)
    {
        services.Input().PressMouseButton(0);
        Step();
        services.Input().ReleaseMouseButton(0);
        Step();
    }
    // The second click sends a plain Click first and then DoubleClick, so a handler for both gets
    // two clicks and one double click.
    EXPECT_THAT(journal, ElementsAre("B.Press", "B.Select", "B.Release", "B.Click", "B.Press", "B.Release",
                                     "B.Click", "B.DoubleClick"));
    EXPECT_EQ(UICamera::CurrentTouchId(), UICamera::kLeftMouse);
}

TEST_F(Events, ClickObjectGoesThroughHitTesting)
{
    SceneObject* ok = Button("Ok", 0, 0, 0);
    EXPECT_TRUE(UICamera::ClickObject(*ok));
    EXPECT_THAT(journal, ElementsAre("Ok.Press", "Ok.Select", "Ok.Release", "Ok.Click"));
    journal.clear();
    Button("Cover", 0, 0, 5);
    // The refusal comes before any event is sent, which is why the journal stays empty.
    EXPECT_FALSE(UICamera::ClickObject(*ok)) << "something else is on top";
    EXPECT_THAT(journal, IsEmpty());

    // Listener lists work the same way and a throwing handler does not stop the others.
    SceneObject* plain = SceneObject::Create("Plain", ui.Root());
    plain->SetLocalPosition({300, 0, 0});
    plain->AddComponent<UIBoxCollider>();
    int clicks = 0;
    // Added ahead of the counter on the same trigger, so its exception keeps the counter from
    // being reached. The Journal is a separate component and still gets its Click.
    Subscription thrower = UIEventTrigger::Get(plain)->onClick.Add([] { throw std::runtime_error("boom"); });
    plain->AddComponent<Journal>(&journal);
    Subscription counter = UIEventTrigger::Get(plain)->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(UICamera::ClickObject(*plain));
    EXPECT_EQ(clicks, 0) << "the throw ended that trigger's own list";
    // Ok was still selected from the first click. It is deselected after Plain's press and before
    // Plain is selected.
    EXPECT_THAT(journal,
                ElementsAre("Plain.Press", "Ok.Deselect", "Plain.Select", "Plain.Release", "Plain.Click"));
    EXPECT_TRUE(logs->Contains("boom"));
    // Without the throwing listener, the same list runs on to the counter.
    thrower.Cancel();
    EXPECT_TRUE(UICamera::ClickObject(*plain));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, MainCameraRayFindsTheNamedCollider)
{
    // The ray starts from the camera that carries this tag, so the tag chooses which view a screen
    // point is read in.
    ui.CameraObject()->SetTag("MainCamera");
    Button("Banner", 0, 0, 0);
    EXPECT_TRUE(RayHitsObjectNamed(At(10, 10), "Banner"));
    EXPECT_FALSE(RayHitsObjectNamed(At(10, 10), "Other"));
    EXPECT_FALSE(RayHitsObjectNamed(At(400, 10), "Banner"));

    // A perspective main camera looking down +z at a collider 10 units away (the UI plane lies
    // 20 units away, behind it).
    SceneObject* world = SceneObject::Create("World");
    world->SetPosition({0, 0, -20});
    auto* camera = world->AddComponent<Camera>();
    camera->SetOrthographic(false);
    world->SetTag("MainCamera");
    // The UI camera gives up the tag, so the perspective camera is the one left holding it.
    ui.CameraObject()->SetTag("Untagged");
    SceneObject* target = SceneObject::Create("Target");
    target->SetPosition({0, 0, -10});
    // The target is not under the UI root, so its 2 x 2 box is in plain world units. It sits on
    // the camera's axis: the middle of the 1280 x 720 screen hits it and a point far to the right
    // does not.
    target->AddComponent<UIBoxCollider>()->SetSize({2, 2});
    EXPECT_TRUE(RayHitsObjectNamed({640, 360}, "Target"));
    EXPECT_FALSE(RayHitsObjectNamed({1200, 360}, "Target"));
}

TEST_F(Events, EventDistanceIsTheRangeOrTheCameraDepthOfView)
{
    UICamera* events = ui.CameraObject()->GetComponent<UICamera>();
    ASSERT_NE(events, nullptr);
    // The default range of -1 means that none is set, so the distance is 8 - (-2) = 10. Zero
    // counts as unset too, and a positive range such as 3.5 replaces the camera's depth.
    ui.GetCamera()->SetClipPlanes(-2.0f, 8.0f);
    EXPECT_EQ(events->EventRange(), -1.0f);
    EXPECT_FLOAT_EQ(events->EventDistance(), 10.0f) << "no range of its own: far - near";
    events->SetEventRange(0.0f);
    EXPECT_FLOAT_EQ(events->EventDistance(), 10.0f);
    events->SetEventRange(3.5f);
    EXPECT_FLOAT_EQ(events->EventDistance(), 3.5f);

    SceneObject* bare = SceneObject::Create("Bare");
    EXPECT_EQ(bare->AddComponent<UICamera>()->EventDistance(), 0.0f) << "no camera, no distance";
}

} // namespace
