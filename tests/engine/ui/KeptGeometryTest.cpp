/*
 * Checks two pieces of geometry that are kept to save work: what a widget's anchors last read, and
 * a box collider's world bounds. The anchor tests build a tree with five anchored widgets, let
 * them settle, apply one change, and compare the placement a plain update gives with the one found
 * after the anchors are set again. The collider test walks one box through a series of transforms
 * and compares its hits over a grid of points with a direct local-space test. Anchor cases each
 * start from a new tree, while collider steps build on one another.
 */
#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace
{

// Anchors remember what they read once applying them changed nothing, and skip the work while
// all of it stays. Each change below is one applying the anchors reads; the rectangle anchored
// as kept must stand where anchoring it afresh puts it.
class KeptAnchors : public EngineFixture
{
protected:
    void TearDown() override
    {
        UIAtlasRegistry::Clear();
        EngineFixture::TearDown();
    }
    // Called at the start of each case, so it also puts back the screen size, the camera's view
    // size and its position, which cases change and which belong to objects that are not destroyed
    // here.
    void Build()
    {
        for (SceneObject* child : ui.Root()->Children())
            if (child != ui.CameraObject())
                DestroyImmediate(child);
        UIAtlasRegistry::Clear();
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
            "Common", "Common.png", std::vector<UISpriteData>{{"Bg", 0, 0, 64, 64, 8, 8, 8, 8}}));
        services.Device().SetScreenSize(1280, 720);
        ui.GetCamera()->SetOrthographicSize(1.0f);
        ui.CameraObject()->SetLocalPosition({0, 0, 0});

        // Base (at 0, 90)
        //   Frame (400 x 200 at 100, 50)
        // Holder
        //   Fill: anchored to Frame, inset 10 on every side
        //   Screen: anchored to the camera's view
        //   Tiny: a sliced sprite anchored to Dot (8 x 8), kept as large as its borders
        // Stage (panel), StagePart anchored to it; Clip (clipping panel), ClipPart anchored to it
        base = SceneObject::Create("Base", ui.Root());
        base->SetLocalPosition({0, 90, 0});
        frame = Widget("Frame", base);
        frame->SetDimensions(400, 200);
        frame->Owner()->SetLocalPosition({100, 50, 0});
        holder = SceneObject::Create("Holder", ui.Root());
        fill = Widget("Fill", holder);
        // Frame's centre is at (100, 140) once Base's offset is added, so Fill comes out 380 x 180
        // around the same point. As the insets are equal, Fill's centre follows Frame's exactly.
        fill->SetAnchor(frame->Owner(), 10, 10, -10, -10);
        screen = Widget("Screen", holder);
        screen->SetAnchor(ui.CameraObject(), 0, 0, 0, 0);
        dot = Widget("Dot", holder);
        dot->SetDimensions(8, 8);
        auto* sprite = SceneObject::Create("Tiny", holder)->AddComponent<UISprite>();
        sprite->SetAtlasName("Common");
        sprite->SetSpriteName("Bg");
        sprite->SetType(SpriteType::Sliced);
        // Borders of 8 a side need 16 units each way, twice the size of Dot, so the borders and
        // not the target decide how large Tiny is. That is why replacing the atlas with borders of
        // 20 must resize it.
        sprite->SetAnchor(dot->Owner(), 0, 0, 0, 0);
        tiny = sprite;
        stage = SceneObject::Create("Stage", ui.Root())->AddComponent<UIPanel>();
        stagePart = Widget("StagePart", stage->Owner());
        stagePart->SetAnchor(stage->Owner(), 20, 20, -20, -20);
        clip = SceneObject::Create("Clip", ui.Root())->AddComponent<UIPanel>();
        clip->SetClipping(Clipping::SoftClip);
        clip->SetBaseClipRegion({0, 0}, {300, 100});
        clipPart = Widget("ClipPart", clip->Owner());
        // An inset of 5 in the 300 x 100 region gives 290 x 90. The case that sets a 100 x 100
        // region brings it to 90 x 90.
        clipPart->SetAnchor(clip->Owner(), 5, 5, -5, -5);
        // The first update moves the widget into place; the second finds nothing to change, and
        // only then is what it read remembered. With a single update the cases would run with
        // nothing kept.
        for (UIWidget* widget : Anchored())
        {
            widget->UpdateAnchors();
            widget->UpdateAnchors();
        }
    }

    static UIWidget* Widget(const std::string& name, SceneObject* parent)
    {
        return SceneObject::Create(name, parent)->AddComponent<UIWidget>();
    }
    // The test pairs this list with placements by index, so the order must stay the same between
    // calls. None of the five is anchored to another, so updating one does not shift the target of
    // the next.
    std::vector<UIWidget*> Anchored() const { return {fill, screen, tiny, stagePart, clipPart}; }

    // The position is local, so a widget whose parent moves while its target stays gets a new
    // placement even though it stands still in the world.
    struct Placement
    {
        Vector3 position;
        int width = 0;
        int height = 0;
        bool operator==(const Placement&) const = default;
    };
    static Placement PlacementOf(const UIWidget& widget)
    {
        return {widget.Owner()->LocalPosition(), widget.Width(), widget.Height()};
    }
    static std::string Describe(const Placement& p)
    {
        return std::to_string(p.position.x) + "," + std::to_string(p.position.y) + " " + std::to_string(p.width) +
               "x" + std::to_string(p.height);
    }
    // Anchored afresh: the anchors set again forget what they read.
    static Placement Fresh(UIWidget& widget)
    {
        // All four points are copied before the first side is set, so what is written back does
        // not depend on what setting a side alters.
        const std::array<AnchorPoint, 4> points = {widget.Anchor(Side::Left), widget.Anchor(Side::Bottom),
                                                   widget.Anchor(Side::Right), widget.Anchor(Side::Top)};
        // The array runs left, bottom, right, top, and the cast needs the values 0 to 3 of Side to
        // run in the same order. Otherwise the anchors would be put back on the wrong sides.
        for (int side = 0; side < 4; ++side)
        {
            const AnchorPoint& point = points[static_cast<size_t>(side)];
            widget.SetAnchorSide(static_cast<Side>(side), point.target.Get(), point.relative, point.absolute);
        }
        widget.UpdateAnchors();
        return PlacementOf(widget);
    }

    ScopedFakeServices services;
    UITestRoot ui{services};
    SceneObject *base = nullptr, *holder = nullptr;
    UIWidget *frame = nullptr, *fill = nullptr, *screen = nullptr, *dot = nullptr, *tiny = nullptr;
    UIWidget *stagePart = nullptr, *clipPart = nullptr;
    UIPanel *stage = nullptr, *clip = nullptr;
};

TEST_F(KeptAnchors, FollowEveryChangeApplyingThemReads)
{
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        // The widget expected to move; the others are compared too.
        std::function<UIWidget*()> moved;
    };
    const std::vector<Case> cases = {
        {"the target moved", [&] { frame->Owner()->SetLocalPosition({-20, 0, 0}); }, [&] { return fill; }},
        {"the target's parent moved", [&] { base->SetLocalPosition({0, -40, 0}); }, [&] { return fill; }},
        {"the target's parent scaled", [&] { base->SetLocalScale({2, 2, 1}); }, [&] { return fill; }},
        {"the target resized", [&] { frame->SetDimensions(500, 300); }, [&] { return fill; }},
        {"the target's pivot", [&] { frame->SetPivot(Pivot::BottomLeft); }, [&] { return fill; }},
        {"the target moved to another parent", [&] { frame->Owner()->SetParent(holder, false); },
         [&] { return fill; }},
        {"the anchored widget's parent moved", [&] { holder->SetLocalPosition({33, 0, 0}); }, [&] { return fill; }},
        {"the anchored widget's parent rotated",
         [&] { holder->SetLocalRotation(Quaternion::Euler({0, 0, 90})); }, [&] { return fill; }},
        {"the anchored widget's own pivot", [&] { fill->SetPivot(Pivot::TopRight); }, [&] { return fill; }},
        {"the screen resized", [&] { services.Device().SetScreenSize(1600, 720); }, [&] { return screen; }},
        {"the camera's view size", [&] { ui.GetCamera()->SetOrthographicSize(2.0f); }, [&] { return screen; }},
        {"the camera moved", [&] { ui.CameraObject()->SetLocalPosition({50, 0, 0}); }, [&] { return screen; }},
        {"the camera's viewport", [&] { ui.GetCamera()->SetViewportRect({0, 0, 0.5f, 1}); },
         [&] { return screen; }},
        {"a panel's camera view, by the screen", [&] { services.Device().SetScreenSize(1280, 1000); },
         [&] { return stagePart; }},
        {"a panel's camera, by a camera added for its layer",
         [&]
         {
             // The added camera has a higher depth and half the view size. The panel has no clip
             // region here, so its rectangle comes from the camera it is seen by, and StagePart
             // must follow when that camera changes.
             auto* other = SceneObject::Create("Other", ui.Root())->AddComponent<Camera>();
             other->SetDepth(5);
             other->SetOrthographicSize(0.5f);
         },
         [&] { return stagePart; }},
        {"a panel's camera, by its layer",
         [&]
         {
             auto* other = SceneObject::Create("Other", ui.Root())->AddComponent<Camera>();
             other->SetDepth(5);
             other->SetOrthographicSize(0.5f);
             other->SetCullingMask(1u << 7);
             // The new camera sees layer 7 alone. Updating here lets the anchors take in its
             // arrival, so the panel's change of layer is all that is left to notice.
             for (UIWidget* widget : Anchored())
                 widget->UpdateAnchors();
             stage->Owner()->SetLayer(7);
         },
         [&] { return stagePart; }},
        {"a panel given a clip region", [&] { stage->SetClipping(Clipping::SoftClip); }, [&] { return stagePart; }},
        {"a clipping panel's region", [&] { clip->SetBaseClipRegion({10, 0}, {100, 100}); },
         [&] { return clipPart; }},
        {"the atlas's borders",
         [&]
         {
             UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
                 "Common", "Common.png", std::vector<UISpriteData>{{"Bg", 0, 0, 64, 64, 20, 20, 20, 20}}));
         },
         [&] { return tiny; }},
        // Changes anchoring undoes: a kept answer would leave them standing.
        {"the anchored widget moved by hand", [&] { fill->Owner()->SetLocalPosition({0, 0, 0}); }, nullptr},
        {"the anchored widget resized by hand", [&] { fill->SetDimensions(5, 5); }, nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.change);
        Build();
        std::vector<Placement> before;
        for (UIWidget* widget : Anchored())
            before.push_back(PlacementOf(*widget));
        test.apply();
        // The expected widget is given as a function because Build replaces the widgets for each
        // case; a pointer stored in the table would be out of date. No function means that
        // anchoring should undo the change.
        UIWidget* moved = test.moved ? test.moved() : nullptr;
        const std::vector<UIWidget*> anchored = Anchored();
        for (size_t i = 0; i < anchored.size(); ++i)
        {
            UIWidget& widget = *anchored[i];
            // The plain update has to come before Fresh, which makes the anchors forget what they
            // read and would hide a stale result.
            widget.UpdateAnchors();
            const Placement kept = PlacementOf(widget);
            const Placement fresh = Fresh(widget);
            EXPECT_EQ(kept, fresh) << widget.Owner()->Name() << ": kept " << Describe(kept) << ", fresh "
                                   << Describe(fresh);
            // A widget other than the expected one is held only to kept equals fresh, since one
            // change, such as a new screen size, may rightly move several.
            if (&widget == moved)
            {
                EXPECT_NE(fresh, before[i]) << widget.Owner()->Name() << " should have moved";
            }
            else if (moved == nullptr)
            {
                EXPECT_EQ(fresh, before[i]) << widget.Owner()->Name() << " should be back";
            }
        }
    }
}

TEST_F(KeptAnchors, AnchorsThatFollowEveryFrameKeepFollowing)
{
    Build();
    fill->SetUpdateAnchorsMode(AnchorUpdate::OnUpdate);
    Step();
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber)
    {
        // Frame goes to x 0, 10 and 20, and Fill must be at the same x after each frame. A reading
        // kept from the frame before would leave it 10 behind.
        frame->Owner()->SetLocalPosition({static_cast<float>(frameNumber * 10), 0, 0});
        Step();
        EXPECT_EQ(fill->Owner()->LocalPosition().x, frameNumber * 10) << frameNumber;
    }
    // With this mode a running frame no longer applies the anchors, so Fill stays at 20, from the
    // last pass of the loop, while Frame goes to -100.
    fill->SetUpdateAnchorsMode(AnchorUpdate::OnEnable);
    frame->Owner()->SetLocalPosition({-100, 0, 0});
    Step();
    EXPECT_EQ(fill->Owner()->LocalPosition().x, 20) << "left where it was";
}

// A collider turns away points outside its kept world bounds before transforming them; for
// every shape of transform the answer must be the exact local-space test.
TEST(KeptColliderBounds, HitsMatchTheExactTestThroughEveryTransformChange)
{
    TestWorld world;
    SceneObject* top = SceneObject::Create("Top");
    SceneObject* parent = SceneObject::Create("Parent", top);
    SceneObject* object = SceneObject::Create("Box", parent);
    auto* box = object->AddComponent<UIBoxCollider>();
    box->SetSize({40, 20});
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    elsewhere->SetLocalPosition({70, -30, 0});

    // The reference answer uses no bounds. The point is placed at the object's own world z, taken
    // into local space, and tested by x and y alone; the local z is dropped, which matters once
    // the box is tilted.
    auto exact = [&](Vector2 point)
    {
        const Vector3 local = object->InverseTransformPoint({point.x, point.y, object->Position().z});
        return box->LocalRect().Contains({local.x, local.y});
    };
    auto compare = [&](const char* change)
    {
        int hits = 0;
        // From -120 to 120 in steps of 2.5 there are 97 values a side, 9409 points in all. 2.5 is
        // exact in floating point, so the last value is reached.
        for (float x = -120.0f; x <= 120.0f; x += 2.5f)
        {
            for (float y = -120.0f; y <= 120.0f; y += 2.5f)
            {
                const bool expected = exact({x, y});
                hits += expected ? 1 : 0;
                // The first wrong point ends the comparison, so a broken step reports one failure
                // and not thousands.
                if (box->ContainsWorldPoint({x, y}) != expected)
                {
                    ADD_FAILURE() << change << ": (" << x << ", " << y << ") should be "
                                  << (expected ? "a hit" : "a miss");
                    return;
                }
            }
        }
        // Without a hit, a collider that turns every point away would pass.
        EXPECT_GT(hits, 0) << change << ": the grid should reach the box";
    };
    struct Step
    {
        const char* change;
        std::function<void()> apply;
    };
    // The steps add up, so their order matters. For example, after the change of parent the object
    // keeps its local (30, 10) under Elsewhere at (70, -30), which puts it at (100, -20) and the
    // box's centre at (80, -5). The last step takes that centre to (-50, 65). The flat step has a
    // y scale of 0, and the grid must still find hits there.
    const std::vector<Step> steps = {
        {"at the origin", [] {}},
        {"moved", [&] { object->SetLocalPosition({30, 10, 0}); }},
        {"its parent moved", [&] { parent->SetLocalPosition({-25, 5, 3}); }},
        {"the top rotated about z", [&] { top->SetLocalRotation(Quaternion::Euler({0, 0, 30})); }},
        {"its parent scaled", [&] { parent->SetLocalScale({1.5f, 0.5f, 1}); }},
        {"mirrored", [&] { parent->SetLocalScale({-1.5f, 0.5f, 1}); }},
        {"tilted out of the screen", [&] { object->SetLocalRotation(Quaternion::Euler({60, 0, 0})); }},
        {"tilt undone", [&] { object->SetLocalRotation(Quaternion::Euler({0, 0, 0})); }},
        {"squashed flat", [&] { object->SetLocalScale({1, 0, 1}); }},
        {"scale back", [&] { object->SetLocalScale({1, 1, 1}); }},
        {"the box resized", [&] { box->SetSize({80, 10}); }},
        {"the box's centre", [&] { box->SetCenter({-20, 15}); }},
        {"moved under another parent", [&] { object->SetParent(elsewhere, false); }},
        {"that parent moved", [&] { elsewhere->SetLocalPosition({-60, 40, 0}); }},
    };
    for (const Step& step : steps)
    {
        step.apply();
        compare(step.change);
    }
}

} // namespace
