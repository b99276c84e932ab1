/*
 * Checks how the anchor widens a scroll view when the screen is wider than the 1280 x 720
 * reference. Each test sets the device size first, because the anchor uses the extra size measured
 * by the screen manager, and then builds the anchor, view and dragger as an inactive group that is
 * switched on last. The results are read from the anchor's position, the panel's clip region and
 * the dragger's collider.
 */
#include "ui/widgets/QeUIScrollViewAnchor.h"

#include "ScreenFrameworkFixture.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "ui/widgets/QeUIScrollView.h"

#include <gtest/gtest.h>

namespace
{

class ScrollViewAnchorTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        EnterLobby();
    }

    // Sets the device screen and lets the screen manager measure the UI size from it.
    engine::Vector3 ScreenOf(int width, int height)
    {
        // The order matters: the device size is set, the camera follows it, and the UI size is
        // then measured from both. The returned value is the extra size over the reference.
        services.Device().SetScreenSize(width, height);
        UI().SetScreenCamera();
        UI().SetUIScreenSize();
        return UI().GetIncreaseUIScreenSizeForRootSize();
    }

    // anchor (at 10, 20) > view (panel clipping 400 x 300 at 5, 6) > "ScrollViewDragger"; the
    // anchor is added last, as a template would wake it.
    QeUIScrollViewAnchor* Make(QeE_PIVOT pivot, bool withDragger = true, bool withCollider = false)
    {
        anchorObject = engine::SceneObject::Create("Anchor", UI().p_goUIRoot());
        anchorObject->SetLocalPosition({10.0f, 20.0f, 0.0f});
        anchorObject->SetActive(false); // wakes once the pivot is set
        auto* viewObject = engine::SceneObject::Create("ScrollView", anchorObject);
        panel = viewObject->AddComponent<engine::ui::UIPanel>();
        panel->SetClipping(engine::ui::Clipping::SoftClip);
        panel->SetBaseClipRegion({5.0f, 6.0f}, {400.0f, 300.0f});
        viewObject->AddComponent<QeUIScrollView>();
        if (withDragger)
        {
            dragger = engine::SceneObject::Create("ScrollViewDragger", anchorObject);
            if (withCollider)
                dragger->AddComponent<engine::ui::UIBoxCollider>()->SetCenter({1.0f, 2.0f});
        }
        auto* anchor = anchorObject->AddComponent<QeUIScrollViewAnchor>();
        // The pivot must be set before the object is switched on, since the anchor does its work
        // on waking and would otherwise use its default.
        anchor->SetPivot(pivot);
        anchorObject->SetActive(true);
        return anchor;
    }

    engine::SceneObject* anchorObject = nullptr;
    // Set by Make when a dragger is asked for. After a call without one it still points to the
    // dragger of an earlier call.
    engine::SceneObject* dragger = nullptr;
    engine::ui::UIPanel* panel = nullptr;
};

TEST_F(ScrollViewAnchorTest, LeftStretchesTheViewOverTheExtraWidth)
{
    for (bool withCollider : {false, true})
    {
        // The height matches the reference, so the extra width is 1600 - 1280 = 320.
        ASSERT_EQ(ScreenOf(1600, 720).x, 320.0f);
        Make(QeE_PIVOT::Left, true, withCollider);
        // The anchor moves by half of the extra width, 10 + 160 = 170, and the clip width grows by
        // all of it, 400 + 320 = 720. The clip offset of -160 goes the other way, while the clip
        // centre and the heights stay as they were.
        EXPECT_EQ(anchorObject->LocalPosition().x, 170.0f);
        EXPECT_EQ(anchorObject->LocalPosition().y, 20.0f);
        EXPECT_EQ(panel->BaseClipSize().x, 720.0f);
        EXPECT_EQ(panel->BaseClipSize().y, 300.0f);
        EXPECT_EQ(panel->BaseClipCenter().x, 5.0f);
        EXPECT_EQ(panel->ClipOffset().x, -160.0f);
        auto* collider = dragger->GetComponent<engine::ui::UIBoxCollider>();
        ASSERT_NE(collider, nullptr) << "added when missing";
        // An existing collider keeps its own centre and is shifted from there, 1 - 160 = -159. One
        // that was added starts from 0. Both take the size of the widened view.
        EXPECT_EQ(collider->Center().x, (withCollider ? 1.0f : 0.0f) - 160.0f);
        EXPECT_EQ(collider->Center().y, withCollider ? 2.0f : 0.0f);
        EXPECT_EQ(collider->Size().x, 720.0f);
        EXPECT_EQ(collider->Size().y, 300.0f);
    }
}

TEST_F(ScrollViewAnchorTest, NoExtraLengthOrNoViewLeavesEverythingAsItIs)
{
    struct Case
    {
        int width, height;
        QeE_PIVOT pivot;
    };
    // The reference layout keeps its height, so no screen here has extra height; a narrower
    // screen has less width, not more.
    for (const Case c : {Case{1280, 720, QeE_PIVOT::Left}, Case{1280, 960, QeE_PIVOT::Left},
                         Case{1600, 720, QeE_PIVOT::Top}, Case{1280, 720, QeE_PIVOT::Top}})
    {
        (void)ScreenOf(c.width, c.height);
        Make(c.pivot);
        EXPECT_EQ(anchorObject->LocalPosition().x, 10.0f) << c.width << "x" << c.height;
        EXPECT_EQ(anchorObject->LocalPosition().y, 20.0f);
        EXPECT_EQ(panel->BaseClipSize().x, 400.0f);
        EXPECT_EQ(panel->BaseClipSize().y, 300.0f);
        // The collider is added as part of the stretching, so a view that is not stretched leaves
        // the dragger without one.
        EXPECT_EQ(dragger->GetComponent<engine::ui::UIBoxCollider>(), nullptr);
    }

    // A dragger-less view is stretched all the same; an anchor without a view does nothing.
    (void)ScreenOf(1600, 720);
    Make(QeE_PIVOT::Left, false);
    EXPECT_EQ(panel->BaseClipSize().x, 720.0f);
    auto* bare = engine::SceneObject::Create("Bare", UI().p_goUIRoot());
    // Added to an active object with no children, so the anchor has to cope with finding no view.
    bare->AddComponent<QeUIScrollViewAnchor>();
    EXPECT_EQ(bare->LocalPosition().x, 0.0f);
}

TEST_F(ScrollViewAnchorTest, PivotIsReadFromTheTemplate)
{
    auto make = [](const char* pivot)
    {
        nlohmann::json root = {{"name", "List"},
                               {"components", {{{"type", "QeUIScrollViewAnchor"}, {"pivot", pivot}}}}};
        return engine::ObjectTemplateFromJson("List.prefab", root)
            ->Instantiate(nullptr)
            ->GetComponent<QeUIScrollViewAnchor>();
    };
    QeUIScrollViewAnchor* left = make("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Pivot(), QeE_PIVOT::Left);
    QeUIScrollViewAnchor* bad = make("Middle");
    ASSERT_NE(bad, nullptr);
    // An unknown name leaves the pivot at Top and logs a warning. The component is still made.
    EXPECT_EQ(bad->Pivot(), QeE_PIVOT::Top);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "property 'pivot' is not a known name: 'Middle'"));
}

} // namespace
