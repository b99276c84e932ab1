// The drag component moves its object with the finger's drag, inside its panel region.
#include "engine/ui/UIDragObject.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using engine::SceneObject;
using engine::Vector3;

class UIDragObjectTest : public engine::EngineFixture
{
};

TEST_F(UIDragObjectTest, MovesOnlyWhilePressedAndStaysInsideThePanelRegion)
{
    SceneObject* room = SceneObject::Create("Room");
    auto* panel = room->AddComponent<engine::ui::UIPanel>();
    panel->SetClipping(engine::ui::Clipping::ConstrainButDontClip);
    // The region is centred on the origin: x runs from -100 to 100 and y from -50 to 50.
    panel->SetBaseClipRegion({0, 0}, {200, 100});
    SceneObject* avatar = SceneObject::Create("Avatar");
    avatar->SetParent(room);
    auto* drag = avatar->AddComponent<engine::ui::UIDragObject>();
    drag->SetPanelRegion(panel);

    // No camera: screen pixels are taken as world units.
    drag->OnDrag({10, 10});
    EXPECT_EQ(avatar->LocalPosition(), Vector3(0, 0, 0)) << "a drag without a press";

    // The cases build on each other, because the position is not reset between them. After (30,
    // 20), a drag of 500 would reach x 530 and stops at 100; then y 20 - 300 = -280 stops at -50;
    // the last drag gives 100 - 50 = 50 and -50 + 10 = -40, free again in both directions.
    struct Case
    {
        engine::Vector2 delta;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{30, 20}, {30, 20, 0}},
        {{500, 0}, {100, 20, 0}},   // stopped at the right edge
        {{0, -300}, {100, -50, 0}}, // and at the bottom
        {{-50, 10}, {50, -40, 0}},
    };
    drag->OnPress(true);
    for (const Case& c : cases)
    {
        drag->OnDrag(c.delta);
        EXPECT_NEAR(avatar->LocalPosition().x, c.expected.x, 1e-3);
        EXPECT_NEAR(avatar->LocalPosition().y, c.expected.y, 1e-3);
    }
    drag->OnPress(false);
    drag->OnDrag({10, 10});
    // Had the drag after the release counted, x would be 60.
    EXPECT_NEAR(avatar->LocalPosition().x, 50.0f, 1e-3) << "released";
}

TEST_F(UIDragObjectTest, MovesAnotherTargetWithoutARegion)
{
    SceneObject* handle = SceneObject::Create("Handle");
    SceneObject* target = SceneObject::Create("Target");
    auto* drag = handle->AddComponent<engine::ui::UIDragObject>();
    drag->SetTarget(target);
    drag->OnPress(true);
    // A distance far beyond the other test's region, to show that nothing limits the move when no
    // region is set. The handle receives the drag but stays where it is.
    drag->OnDrag({-1000, 40});
    EXPECT_EQ(target->Position(), Vector3(-1000, 40, 0));
    EXPECT_EQ(handle->Position(), Vector3(0, 0, 0));
}

} // namespace
