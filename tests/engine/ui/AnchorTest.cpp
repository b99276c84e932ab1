/*
 * Lays out widgets against other objects, the camera view and the screen edges, and compares the
 * resulting sizes and positions with hand-worked numbers. Setting an anchor only records it; the
 * layout changes when UpdateAnchors() is called, when the widget is enabled, or on each update if
 * that mode is chosen. The tests rely on this timing by checking values both before and after such
 * a trigger. Screen sizes come from the fake device and reach the UI through its root.
 */
#include "engine/platform/FakeServices.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace engine::ui;

namespace
{

class Anchors : public EngineFixture
{
protected:
    // The widget is created under the given parent, so its local position is measured in that
    // parent's space.
    UIWidget* Child(const std::string& name, SceneObject* parent)
    {
        return SceneObject::Create(name, parent)->AddComponent<UIWidget>();
    }

    // The UI root is constructed from the services, so they have to be declared first.
    ScopedFakeServices services;
    UITestRoot ui{services};
};

TEST_F(Anchors, FourSidesFollowTheTargetWithOffsets)
{
    UIWidget* frame = Child("Frame", ui.Root());
    frame->SetDimensions(400, 200);
    frame->Owner()->SetLocalPosition({100, 50, 0});
    UIWidget* inset = Child("Inset", frame->Owner());
    inset->SetPivot(Pivot::TopLeft);
    // The offsets are left, bottom, right and top. The edges land at -200 + 10 = -190, -100 + 20 =
    // -80, 200 - 30 = 170 and 100 - 40 = 60, and the top-left pivot puts the position at (-190,
    // 60).
    inset->SetAnchor(frame->Owner(), 10, 20, -30, -40);
    inset->UpdateAnchors();
    // The frame spans x -100..300, y -50..150 in the root; in its own space -200..200, -100..100.
    EXPECT_EQ(inset->Width(), 360);
    EXPECT_EQ(inset->Height(), 140);
    EXPECT_EQ(inset->Owner()->LocalPosition(), (Vector3{-190, 60, 0}));

    // One side relative to the centre, the others left alone.
    UIWidget* half = Child("Half", frame->Owner());
    half->SetDimensions(50, 50);
    half->SetAnchorSide(Side::Left, frame->Owner(), 0.5f, 0.0f);
    half->UpdateAnchors();
    // The left edge moves to the frame's centre, x = 0, while the right edge stays at 25, so the
    // width halves to 25 and the height is untouched.
    EXPECT_EQ(half->LocalRect().Offset(Vector2(half->Owner()->LocalPosition())), (Rect{0, -25, 25, 25}));
}

TEST_F(Anchors, ReappliedOnEnableOrEveryUpdate)
{
    UIWidget* frame = Child("Frame", ui.Root());
    frame->SetDimensions(400, 200);
    SceneObject* holder = SceneObject::Create("Holder", ui.Root());
    // The holder starts inactive so that the anchor is already set when the widget is first
    // enabled.
    holder->SetActive(false);
    UIWidget* fill = Child("Fill", holder);
    fill->SetAnchor(frame->Owner());
    holder->SetActive(true);
    EXPECT_EQ(fill->Width(), 400) << "applied when enabled";

    frame->SetDimensions(600, 200);
    Step();
    EXPECT_EQ(fill->Width(), 400) << "OnEnable anchors do not follow every frame";
    // Switching the holder off and on enables the child again, which picks up the new width.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(fill->Width(), 600);

    fill->SetUpdateAnchorsMode(AnchorUpdate::OnUpdate);
    frame->SetDimensions(300, 100);
    Step();
    EXPECT_EQ(fill->Width(), 300);
    EXPECT_EQ(fill->Height(), 100);
}

TEST_F(Anchors, StretchToTheCameraViewAndRootSizes)
{
    // A 2340 x 1080 screen shows 1560 x 720 UI units at the reference height of 720.
    services.Device().SetScreenSize(2340, 1080);
    Step();
    auto* root = ui.Root()->GetComponent<UIRoot>();
    EXPECT_EQ(root->ActiveHeight(), 720);
    EXPECT_EQ(root->ActiveSize(), (Vector2{1560, 720}));
    UIWidget* background = Child("Background", ui.Root());
    background->SetAnchor(ui.CameraObject());
    background->UpdateAnchors();
    EXPECT_EQ(background->Width(), 1560);
    EXPECT_EQ(background->Height(), 720);

    // The visible size measured from the camera's pixel rectangle, as screen-fit code does it.
    const Rect pixels = ui.GetCamera()->PixelRect();
    // Going from pixels to world and then into the root's space cancels the root's own scale, so
    // the difference is in UI units.
    const Vector3 lowerLeft =
        ui.Root()->InverseTransformPoint(ui.GetCamera()->ScreenToWorldPoint({pixels.xMin, pixels.yMin, 0}));
    const Vector3 upperRight =
        ui.Root()->InverseTransformPoint(ui.GetCamera()->ScreenToWorldPoint({pixels.xMax, pixels.yMax, 0}));
    EXPECT_NEAR(upperRight.x - lowerLeft.x, 1560, 0.01);
    EXPECT_NEAR(upperRight.y - lowerLeft.y, 720, 0.01);

    // Fitting both on a 4:3 screen keeps the width.
    services.Device().SetScreenSize(1024, 768);
    root->SetFit(true, true);
    // At 4:3, 960 units of height show 1280 of width; 720 would show only 960.
    EXPECT_EQ(root->ActiveHeight(), 960);
}

TEST_F(Anchors, SideAnchorPinsToTheScreenWithAPixelOffset)
{
    SceneObject* corner = SceneObject::Create("TopLeftButton", ui.Root());
    // UIAnchor runs on enabling, so side and offset are set while the object is off.
    corner->SetActive(false);
    auto* anchor = corner->AddComponent<UIAnchor>();
    anchor->SetSide(Pivot::TopLeft);
    anchor->SetPixelOffset({30, -10});
    corner->SetActive(true);
    // The view is 1280 x 720 units, which puts the top-left corner at (-640, 360); adding (30,
    // -10) gives (-610, 350).
    EXPECT_TRUE(corner->LocalPosition().ApproxEquals({-610, 350, 0}, 0.01f));

    // A notch moves left-side anchors right; re-enabling re-applies the anchor.
    anchor->SetPixelOffset({60, -10});
    EXPECT_TRUE(corner->LocalPosition().ApproxEquals({-610, 350, 0}, 0.01f)) << "runs once by default";
    corner->SetActive(false);
    corner->SetActive(true);
    EXPECT_TRUE(corner->LocalPosition().ApproxEquals({-580, 350, 0}, 0.01f));
}

} // namespace

namespace
{

TEST_F(Anchors, MovingAnAnchorPointKeepsItsTargetEvenAnUnresolvedPath)
{
    UIWidget* frame = Child("Frame", ui.Root());
    frame->SetDimensions(400, 200);
    UIWidget* bar = Child("Bar", frame->Owner());
    bar->SetAnchor(frame->Owner());
    bar->UpdateAnchors();
    ASSERT_EQ(bar->Height(), 200);

    // The bottom edge hangs 50 units below the frame's top edge.
    bar->SetAnchorPosition(Side::Bottom, 1.0f, -50.0f);
    EXPECT_EQ(bar->Height(), 200) << "not before the next anchor update";
    bar->UpdateAnchors();
    EXPECT_EQ(bar->Height(), 50);
    EXPECT_EQ(bar->Anchor(Side::Bottom).target.Get(), frame->Owner());

    // A side anchored by path only (as a template leaves it) keeps the path.
    UIWidget* pathed = Child("Pathed", frame->Owner());
    const nlohmann::json entry{{"anchors", {{"left", {{"target", ".."}, {"relative", 0}, {"absolute", 0}}}}}};
    pathed->ReadProperties(PropertyReader(entry, "UIWidget"));
    // Only the relative and absolute parts may change here: the path is what still names the
    // target, and overwriting it would lose the link.
    pathed->SetAnchorPosition(Side::Left, 0.5f, 10.0f);
    EXPECT_EQ(pathed->Anchor(Side::Left).targetPath, "..");
    EXPECT_EQ(pathed->Anchor(Side::Left).relative, 0.5f);

    // An unanchored side stays so.
    pathed->SetAnchorPosition(Side::Right, 1.0f, 5.0f);
    // With neither a target nor a path there is nothing to position against, so the call must not
    // create an anchor.
    EXPECT_FALSE(pathed->Anchor(Side::Right).IsSet());
}

} // namespace
