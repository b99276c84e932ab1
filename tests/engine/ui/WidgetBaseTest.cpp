/*
 * Checks the rules widgets share: how opacity combines down the tree, how pivot and size define
 * the rectangle, how a fixed aspect ratio is kept, and how the next free depth is found. The
 * fixture supplies a root object with a panel, and the tests hang plain widgets or labels below
 * it. Values are read back directly after the setters, without running a step in between.
 */
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace
{

class WidgetBase : public EngineFixture
{
protected:
    // Members are initialised in the order they are declared, so the root must stay above the
    // panel that is added to it.
    SceneObject* root = SceneObject::Create("Root");
    UIPanel* panel = root->AddComponent<UIPanel>();

    UIWidget* MakeWidget(const std::string& name, SceneObject* parent, int depth = 0)
    {
        SceneObject* object = SceneObject::Create(name, parent);
        auto* widget = object->AddComponent<UIWidget>();
        widget->SetDepth(depth);
        return widget;
    }
};

TEST_F(WidgetBase, FinalAlphaMultipliesOwnAlphaDownTheChain)
{
    panel->SetAlpha(0.5f);
    UIWidget* outer = MakeWidget("Outer", root);
    auto* inner = SceneObject::Create("Inner", outer->Owner())->AddComponent<UILabel>();
    inner->SetText("shown");
    outer->SetAlpha(0.5f);
    inner->SetColor(Color(1, 0, 0, 0.8f));
    EXPECT_FLOAT_EQ(inner->Alpha(), 0.8f);
    // Panel 0.5 times outer 0.5 times the label's own 0.8 gives 0.2. The own alpha read above
    // stays untouched by its parents.
    EXPECT_FLOAT_EQ(inner->FinalAlpha(), 0.2f);
    EXPECT_TRUE(inner->IsVisible());
    EXPECT_FALSE(outer->IsVisible()) << "a plain container draws nothing";
    panel->SetAlpha(0.0f);
    EXPECT_FALSE(inner->IsVisible());
}

// A fade's last step may pass its end: what is drawn below a panel or widget must not come out
// darker or brighter for it (a backdrop of alpha 0.6 under a panel at 1.1 would draw at 0.66).
TEST_F(WidgetBase, AlphaIsAnOpacityFromZeroToOne)
{
    UIWidget* outer = MakeWidget("Outer", root);
    auto* inner = SceneObject::Create("Inner", outer->Owner())->AddComponent<UILabel>();
    inner->SetColor(Color(1, 1, 1, 0.6f));
    const struct
    {
        float set;
        float kept;
    } cases[] = {{1.11f, 1.0f}, {-0.11f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        panel->SetAlpha(c.set);
        outer->SetAlpha(c.set);
        EXPECT_FLOAT_EQ(panel->Alpha(), c.kept) << c.set;
        EXPECT_FLOAT_EQ(outer->Alpha(), c.kept) << c.set;
        // The panel and the outer widget get the same value, so the kept alpha counts twice: 0.4
        // gives 0.6 * 0.4 * 0.4 = 0.096, while 1.11 is held at 1 and leaves 0.6.
        EXPECT_FLOAT_EQ(inner->FinalAlpha(), 0.6f * c.kept * c.kept) << c.set;
    }
}

TEST_F(WidgetBase, PivotPlacesTheRectangleAroundThePosition)
{
    UIWidget* w = MakeWidget("W", root);
    w->SetDimensions(200, 100);
    w->Owner()->SetLocalPosition({10, 20, 0});
    w->SetPivot(Pivot::TopLeft);
    // The rectangle is written as left, bottom, right, top. With the top left corner at (10, 20),
    // it reaches 200 to the right and 100 down, to x 210 and y -80.
    EXPECT_EQ(w->WorldRect(), (Rect{10, -80, 210, 20}));
    w->SetPivotKeepingRect(Pivot::BottomRight);
    EXPECT_EQ(w->WorldRect(), (Rect{10, -80, 210, 20}));
    // Keeping the rectangle means moving the object: its position becomes the bottom right corner.
    EXPECT_EQ(w->Owner()->LocalPosition(), (Vector3{210, -80, 0}));
}

TEST_F(WidgetBase, AspectRuleKeepsTheShape)
{
    UIWidget* w = MakeWidget("W", root);
    w->SetDimensions(200, 100);
    w->SetKeepAspectRatio(AspectRatioSource::BasedOnWidth);
    w->SetWidth(300);
    EXPECT_EQ(w->Height(), 150);
    w->SetHeight(50);
    // The ratio of 2 to 1 also holds when the height is set, though the rule is based on the
    // width: 50 high gives 100 wide.
    EXPECT_EQ(w->Width(), 100);
    EXPECT_EQ(w->Height(), 50);
}

TEST_F(WidgetBase, NextFreeDepthIsAboveEveryWidgetBelowTheObject)
{
    SceneObject* holder = SceneObject::Create("Holder", root);
    EXPECT_EQ(CalculateNextDepth(*holder), 0) << "nothing below the object yet";

    MakeWidget("Back", holder, 3);
    UIWidget* hidden = MakeWidget("Hidden", holder, 7);
    hidden->Owner()->SetActive(false);
    UIWidget* off = MakeWidget("Off", holder, 5);
    off->SetEnabled(false);
    EXPECT_EQ(CalculateNextDepth(*holder), 8) << "inactive and disabled widgets may show later: they count";

    // A box that keeps itself above its neighbours leaves its own subtree out.
    UIWidget* box = MakeWidget("Box", holder, 20);
    MakeWidget("Text", box->Owner(), 21);
    EXPECT_EQ(CalculateNextDepth(*holder), 22);
    // Leaving out the box's subtree drops depths 20 and 21, so the hidden widget's 7 is the
    // highest again and the result is 8.
    EXPECT_EQ(CalculateNextDepth(*holder, box->Owner()), 8);
    EXPECT_EQ(CalculateNextDepth(*box->Owner(), box->Owner()), 0);

    // The object's own widget counts, and depths below zero are kept.
    SceneObject* negative = SceneObject::Create("Negative", root);
    negative->AddComponent<UIWidget>()->SetDepth(-4);
    // One above -4 is -3. A search that began its maximum at zero would miss this.
    EXPECT_EQ(CalculateNextDepth(*negative), -3);
}

} // namespace
