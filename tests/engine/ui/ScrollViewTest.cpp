#include "engine/platform/FakeServices.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UIWrapContent.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

// A vertical list 200 x 100 at the root's origin, with five 100 x 40 rows from y = 0 down
// (content from 20 down to -180).
class ScrollViews : public EngineFixture
{
protected:
    void SetUp() override
    {
        list = SceneObject::Create("List", ui.Root());
        panel = list->AddComponent<UIPanel>();
        panel->SetClipping(Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0}, {200, 100});
        panel->SetClipSoftness({0, 0});
        view = list->AddComponent<UIScrollView>();
        view->SetMovement(ScrollMovement::Vertical);
        view->SetContentPivot(Pivot::Top);
        for (int i = 0; i < 5; ++i)
        {
            SceneObject* row = SceneObject::Create("Row" + std::to_string(i), list);
            row->SetLocalPosition({0, -40.0f * i, 0});
            auto* widget = row->AddComponent<UIWidget>();
            widget->SetDimensions(100, 40);
            row->AddComponent<UIBoxCollider>()->SetSize({100, 40});
            row->AddComponent<UIDragScrollView>();
        }
    }
    float ContentTop() const { return list->LocalPosition().y + 20.0f; }

    ScopedFakeServices services;
    UITestRoot ui{services};
    SceneObject* list = nullptr;
    UIPanel* panel = nullptr;
    UIScrollView* view = nullptr;
};

TEST_F(ScrollViews, ResetAndDragAmountKeepTheRegionOnScreen)
{
    EXPECT_EQ(view->Bounds(), (Rect{-50, -180, 50, 20}));
    EXPECT_TRUE(view->ShouldMoveVertically());
    EXPECT_FALSE(view->ShouldMoveHorizontally());
    view->ResetPosition();
    // The content's top meets the region's top (50): the list moved up 30, the clip down 30.
    EXPECT_FLOAT_EQ(ContentTop(), 50);
    EXPECT_EQ(panel->ClipOffset(), (Vector2{0, -30}));
    view->SetDragAmount(0, 1);
    // The bottom row's bottom (-180 + 130) meets the region's bottom (-50).
    EXPECT_FLOAT_EQ(list->LocalPosition().y, 130);
    EXPECT_EQ(panel->ClipOffset(), (Vector2{0, -130}));
    // The region stays where it was on screen.
    EXPECT_EQ(Rect(panel->FinalClipRect()).Offset({0, list->LocalPosition().y}), (Rect{-100, -50, 100, 50}));
}

TEST_F(ScrollViews, DragBeyondTheEdgeRestrictsAtOnceWithoutSpring)
{
    view->SetDragEffect(DragEffect::None);
    view->ResetPosition();
    SceneObject* row = list->Find("Row0");
    const Vector2 start = ui.ScreenPointOf(*row);
    UICamera::InjectPress(start);
    UICamera::InjectMove({start.x, start.y - 50});
    // Pulling the top of the content down is taken back at once.
    EXPECT_FLOAT_EQ(ContentTop(), 50);
    UICamera::InjectMove({start.x, start.y + 20});
    EXPECT_FLOAT_EQ(ContentTop(), 120) << "dragging up (70 px from the last point) follows the pointer";
    UICamera::InjectRelease({start.x, start.y + 20});
    EXPECT_FALSE(view->IsPressed());
    EXPECT_FLOAT_EQ(ContentTop(), 120);
}

TEST_F(ScrollViews, SpringBringsTheContentBackOnTheVirtualClock)
{
    view->ResetPosition();
    int finished = 0;
    view->Press(true);
    view->Drag({0, -40}); // inside the limits: full distance
    view->Drag({0, -40}); // beyond: half distance
    EXPECT_NEAR(ContentTop(), 50 - 40 - 20, 1e-3);
    view->SetCurrentMomentum({});
    view->Press(false);
    auto* spring = list->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->Enabled());
    EXPECT_EQ(spring->Target(), (Vector3{0, 30, 0}));
    spring->onFinished = [&] { ++finished; };
    Step(0.05);
    EXPECT_GT(ContentTop(), -10);
    EXPECT_LT(ContentTop(), 50);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(ContentTop(), 50);
    EXPECT_TRUE(panel->ClipOffset().ApproxEquals({0, -30}, 1e-3f));
    EXPECT_FALSE(spring->Enabled());
    EXPECT_EQ(finished, 1);
}

TEST_F(ScrollViews, MomentumCarriesOnAfterRelease)
{
    view->ResetPosition();
    view->Press(true);
    view->Drag({0, 30});
    view->Press(false);
    const float released = ContentTop();
    Step();
    const float next = ContentTop();
    EXPECT_GT(next, released);
    RunFor(3.0);
    EXPECT_GT(ContentTop(), next);
    EXPECT_LE(ContentTop(), 200.5f) << "never beyond the far end";
}

TEST_F(ScrollViews, WrapContentRebindsRowsThatLeaveTheView)
{
    for (SceneObject* row : list->Children())
        row->SetParent(nullptr);
    SceneObject* wrapObject = SceneObject::Create("Wrap", list);
    wrapObject->SetLocalPosition({0, 60, 0}); // the four rows sit around the view's centre
    auto* wrap = wrapObject->AddComponent<UIWrapContent>();
    wrap->itemSize = 40;
    wrap->cullContent = false;
    std::vector<std::pair<std::string, int>> bound;
    wrap->onInitializeItem = [&](SceneObject* row, int, int realIndex)
    { bound.emplace_back(row->Name(), realIndex); };
    for (int i = 0; i < 4; ++i)
    {
        SceneObject* row = SceneObject::Create("Row" + std::to_string(i), wrapObject);
        row->SetLocalPosition({0, -40.0f * i, 0});
        row->AddComponent<UIWidget>()->SetDimensions(100, 40);
    }
    Step();
    EXPECT_THAT(bound, ElementsAre(std::pair{"Row0", 0}, std::pair{"Row1", -1}, std::pair{"Row2", -2},
                                   std::pair{"Row3", -3}, std::pair{"Row0", 0}, std::pair{"Row1", -1},
                                   std::pair{"Row2", -2}, std::pair{"Row3", -3}))
        << "laid out and bound once, then the first wrap binds every row";
    bound.clear();
    // Moving up 100 takes the view's centre 160 below the container: the two top rows pass the
    // half extent (80) and go to the bottom.
    view->MoveRelative({0, 100, 0});
    EXPECT_THAT(bound, ElementsAre(std::pair{"Row0", -4}, std::pair{"Row1", -5}));
    EXPECT_EQ(wrapObject->Find("Row0")->LocalPosition(), (Vector3{0, -160, 0}));

    // In range, rows wrap freely and the view does not restrict; at the end of a limited range
    // rows stay and the view restricts (springs back) again.
    EXPECT_FALSE(view->RestrictWithinPanel());
    wrap->minIndex = -4;
    wrap->maxIndex = 0;
    bound.clear();
    view->MoveRelative({0, 40, 0});
    EXPECT_TRUE(bound.empty());
    EXPECT_TRUE(view->RestrictWithinPanel());
}

TEST_F(ScrollViews, CenterOnChildSpringsTheChosenRowToTheMiddle)
{
    auto* center = list->AddComponent<UICenterOnChild>();
    SceneObject* chosen = nullptr;
    center->onCenter = [&](SceneObject* object) { chosen = object; };
    center->CenterOn(list->Find("Row3"));
    EXPECT_EQ(chosen, list->Find("Row3"));
    RunFor(2.0);
    EXPECT_NEAR(list->Find("Row3")->Position().y, ui.Root()->Position().y, 1e-4);
    EXPECT_FLOAT_EQ(list->LocalPosition().y, 120);
}

} // namespace
