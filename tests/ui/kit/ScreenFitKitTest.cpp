/*
 * Checks the components that fit UI to the screen shape, to a cutout or to the content they back,
 * plus the one-coordinate transform setters. Tests that depend on the screen feed a fake device
 * first, then either read the result right after adding the component or call Step() to run the
 * frame that arranges it. Rectangles are converted to the UI root's space and compared with a
 * tolerance, so expected values are in design units rather than pixels. Components lacking a part
 * they need are checked through the log and must leave what they have untouched.
 */
#include "core/QeUserConfig.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"
#include "ui/kit/DisplayKitComponents.h"
#include "ui/kit/TessMaskLetterbox.h"
#include "ui/kit/TessNotchScreenHelper.h"
#include "ui/kit/TessRatioScale.h"
#include "ui/kit/TessTableBackGround.h"
#include "ui/kit/TessTransformExtension.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

using engine::Rect;
using engine::SceneObject;
using engine::Vector3;

namespace
{

// A widget's rectangle in the space of the UI root.
Rect InRoot(const engine::ui::UIWidget& widget, const SceneObject& root)
{
    std::vector<Vector3> points;
    // WorldCorners() already contains the root's own scale; going back through the root removes
    // it, so one expected rectangle holds at any screen resolution.
    for (const Vector3& corner : widget.WorldCorners())
        points.push_back(root.InverseTransformPoint(corner));
    return Rect::Bounding(points);
}

// Compares edge by edge, because the trip through world space and back leaves rounding errors that
// an exact comparison would trip over.
bool Near(const Rect& a, const Rect& b)
{
    return std::fabs(a.xMin - b.xMin) < 1e-3f && std::fabs(a.yMin - b.yMin) < 1e-3f &&
           std::fabs(a.xMax - b.xMax) < 1e-3f && std::fabs(a.yMax - b.yMax) < 1e-3f;
}

// Base for the tests that need a device or a UI root. The user configuration is a singleton, so it
// is reset both before and after each test; otherwise a cutout setting made in one test would
// carry over to the next.
class ScreenFit : public engine::EngineFixture
{
protected:
    void SetUp() override { QeUserConfig::ResetInstanceForTests(); }
    void TearDown() override
    {
        QeUserConfig::ResetInstanceForTests();
        // Runs while ui and services are still alive, since members are destroyed only after
        // TearDown().
        EngineFixture::TearDown();
    }
    void MakeRoot(int width, int height)
    {
        // The root takes the fake services by argument, so it must be made after them. Calling
        // this sets the screen size for the test.
        ui = std::make_unique<engine::UITestRoot>(services, width, height);
    }

    engine::ScopedFakeServices services;
    // Declared after services so that it is destroyed first, while the services it was built with
    // still exist.
    std::unique_ptr<engine::UITestRoot> ui;
};

TEST_F(ScreenFit, RatioScaleStretchesOneAxisToTheScreenShape)
{
    struct Case
    {
        int screenWidth, screenHeight;
        Vector3 scale;
    };
    // The factor is the screen ratio over the design ratio, or its inverse, whichever is at least
    // 1: 2340 / 1080 = 2.1667 and 2.1667 / 1.7778 = 1.21875 across; 1.7778 / 1.3333 = 1.3333
    // upwards. The other axis stays at 1 and z becomes 0.
    const Case cases[] = {
        {2340, 1080, {1.21875f, 1.0f, 0.0f}}, // 19.5:9, wider than the design: stretched across
        {1024, 768, {1.0f, 1.3333f, 0.0f}},   // 4:3, taller: stretched upwards
        {1280, 720, {1.0f, 1.0f, 0.0f}},      // the design's own shape
    };
    for (const Case& c : cases)
    {
        services.Device().SetScreenSize(c.screenWidth, c.screenHeight);
        // Both component classes must give the same scale for each screen.
        for (bool older : {false, true})
        {
            SceneObject* object = SceneObject::Create("Background");
            older ? object->AddComponent<QeRatioScale>() : object->AddComponent<TessRatioScale>();
            // Read without a Step(): adding the component is enough to apply the scale, so the
            // screen size has to be set beforehand.
            const Vector3 scale = object->LocalScale();
            EXPECT_NEAR(scale.x, c.scale.x, 1e-3) << c.screenWidth << " x " << c.screenHeight;
            EXPECT_NEAR(scale.y, c.scale.y, 1e-3) << c.screenWidth << " x " << c.screenHeight;
            EXPECT_EQ(scale.z, 0.0f);
        }
    }

    // Another design size, applied when enabled again; a screen without a size changes nothing.
    services.Device().SetScreenSize(1280, 720);
    SceneObject* object = SceneObject::Create("Square");
    auto* ratio = object->AddComponent<TessRatioScale>();
    // Only the width changes, which makes the design 720 x 720 with ratio 1, so the 16:9 screen
    // stretches x by 1.7778. The new value takes effect through the off and on switch below.
    ratio->width = 720;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_NEAR(object->LocalScale().x, 1.7778f, 1e-3);
    services.Device().SetScreenSize(0, 0);
    // A scale of one is a telling start value: Apply() would set z to 0 if it wrote anything, so
    // an unchanged z proves that it returned early.
    object->SetLocalScale(Vector3::One());
    ratio->Apply();
    EXPECT_EQ(object->LocalScale(), Vector3::One());
}

// Fixture for the letterbox bars. MakeMask() must run before Shown() or Hidden(), which
// dereference the mask and both of its bars.
class MaskBars : public ScreenFit
{
protected:
    void MakeMask(int width, int height)
    {
        MakeRoot(width, height);
        // Fitting both width and height keeps the whole design visible, so the spare space falls
        // above and below on a tall screen and at the sides on a wide one.
        ui->Root()->GetComponent<engine::ui::UIRoot>()->SetFit(true, true);
        holder = SceneObject::Create("Mask", ui->Root());
        mask = holder->AddComponent<TessMaskLetterbox>();
        mask->top = SceneObject::Create("Top", ui->Root())->AddComponent<engine::ui::UITexture>();
        mask->bottom = SceneObject::Create("Bottom", ui->Root())->AddComponent<engine::ui::UITexture>();
        // The bars' own pivot does not matter: they cover the same place.
        mask->bottom->SetPivot(engine::ui::Pivot::TopLeft);
        // The bars are assigned after the component was added, so a frame has to pass before they
        // are arranged.
        Step();
    }
    bool Shown() const { return mask->top->Enabled() && mask->bottom->Enabled(); }
    // Not the negation of Shown(): with just one bar enabled both return false, so a half-switched
    // pair fails either check.
    bool Hidden() const { return !mask->top->Enabled() && !mask->bottom->Enabled(); }

    SceneObject* holder = nullptr;
    TessMaskLetterbox* mask = nullptr;
};

TEST_F(MaskBars, ATallScreenShowsBarsOverTheBandsOutsideTheDesign)
{
    // 4:3 with the 1280 x 720 design fitted by width: 960 units high, 120 above and below the design.
    MakeMask(1024, 768);
    ASSERT_TRUE(Shown());
    // The bar starts at the design's edge, 360, and is 128 high, so it ends at 488, 8 units past
    // the screen's edge at 480.
    EXPECT_TRUE(Near(InRoot(*mask->top, *ui->Root()), {-640, 360, 640, 488}));
    EXPECT_TRUE(Near(InRoot(*mask->bottom, *ui->Root()), {-640, -488, 640, -360}));
    // The size is recorded in screen pixels, not in root units.
    EXPECT_EQ(mask->originScreenSize, (engine::Vector2{1024, 768}));
}

TEST_F(MaskBars, AWideScreenHidesThemUntilTheFactorOrTheScreenChanges)
{
    // The bars are hidden when the screen ratio exceeds the design ratio by more than
    // arrangeFactor: 2.1667 - 1.7778 = 0.39, which is over the default factor.
    MakeMask(2340, 1080); // 19.5:9: wider than the design by 0.39
    EXPECT_TRUE(Hidden());

    // Now 0.39 lies below the factor, so the same screen counts as close enough to the design for
    // bars.
    mask->arrangeFactor = 0.5f;
    EXPECT_TRUE(Hidden()) << "nothing until the next frame";
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(mask->preArrangeFactor, 0.5f);

    mask->arrangeFactor = 0.1f;
    Step();
    ASSERT_TRUE(Hidden());
    // The factor stays at 0.1, so only the new size can trigger this arrangement. The 4:3 ratio is
    // below the design's, a negative difference, and the bars return.
    services.Device().SetScreenSize(1024, 768);
    Step();
    EXPECT_TRUE(Shown()) << "a rotated or resized screen is arranged again";
}

TEST_F(MaskBars, WithoutAUIRootNothingChanges)
{
    MakeRoot(1024, 768);
    // Created without a parent: a UI root exists in the scene, but not above this object.
    SceneObject* loose = SceneObject::Create("Loose");
    auto* orphan = loose->AddComponent<TessMaskLetterbox>();
    orphan->top = SceneObject::Create("Top", loose)->AddComponent<engine::ui::UITexture>();
    // An unusual size, so that any arrangement of the bar would show up in the width check.
    orphan->top->SetDimensions(10, 10);
    Step();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[TessMaskLetterbox] no UI root"));
    EXPECT_EQ(orphan->top->Width(), 10);
    EXPECT_TRUE(orphan->top->Enabled());
}

TEST_F(ScreenFit, CutoutInsetsFollowTheSettingAndTheDevice)
{
    using Type = TessNotchScreenHelper::ScreenType;
    struct Case
    {
        bool cutout;
        const char* model;
        Type type;
        Rect area;
    };
    // The root spans 640 units to each side and 360 up and down. A cutout takes 50 units off the
    // left and right; the iOS kind also takes 30 off the bottom, moving yMin from -360 to -330.
    const Case cases[] = {
        {false, "iphone12,1", Type::DEFAULT, {-640, -360, 640, 360}}, // off: the screen fills the root
        {true, "Pixel 7", Type::ANDROID_NOTCH, {-590, -360, 590, 360}},
        {true, "iphone12,1", Type::IOS_NOTCH, {-590, -330, 590, 360}},
        {true, "iPhone12,1", Type::ANDROID_NOTCH, {-590, -360, 590, 360}}, // the match is case-sensitive
    };
    MakeRoot(1280, 720);
    for (const Case& c : cases)
    {
        // Setting and model come before the component, because the checks follow without a Step()
        // and so see what it read when it was added.
        QeUserConfig::Instance().SetDisplayCutout(c.cutout);
        services.Device().SetDeviceModel(c.model);
        SceneObject* object = SceneObject::Create("Screen", ui->Root());
        // The widget has to be there before the helper, which takes it as its screen.
        object->AddComponent<engine::ui::UIWidget>();
        auto* helper = object->AddComponent<TessNotchScreenHelper>();
        EXPECT_EQ(helper->type(), c.type) << c.model << (c.cutout ? " on" : " off");
        EXPECT_TRUE(Near(InRoot(*helper->screen, *ui->Root()), c.area))
            << c.model << (c.cutout ? " on" : " off");
        engine::Destroy(object);
    }

    // Setting the kind applies it at once.
    QeUserConfig::Instance().SetDisplayCutout(false);
    SceneObject* object = SceneObject::Create("Screen", ui->Root());
    object->AddComponent<engine::ui::UIWidget>();
    auto* helper = object->AddComponent<TessNotchScreenHelper>();
    // The setting is off here, so a kind given by hand applies regardless of it.
    helper->type(Type::IOS_NOTCH);
    EXPECT_TRUE(Near(InRoot(*helper->screen, *ui->Root()), {-590, -330, 590, 360}));

    // Without a widget there is nothing to inset.
    SceneObject::Create("Bare", ui->Root())->AddComponent<TessNotchScreenHelper>();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[TessNotchScreenHelper] Bare has no screen widget"));
}

// Fixture for a background sized by its content. It needs neither screen nor UI root, just a plain
// parent object.
class TableBackground : public engine::EngineFixture
{
protected:
    // A target holding one widget of that size.
    SceneObject* Target(int width, int height)
    {
        SceneObject* target = SceneObject::Create("Target", root);
        SceneObject::Create("Cell", target)
            ->AddComponent<engine::ui::UIWidget>()
            ->SetDimensions(width, height);
        return target;
    }

    SceneObject* root = SceneObject::Create("Root");
};

TEST_F(TableBackground, TheSpriteCoversTheTargetsPlusMarginsOrTheFixedSize)
{
    struct Case
    {
        int marginY, minSizeY, fixedY;
        int height;
    };
    // Height is the sum of the targets plus marginY, or fixedY without the margin when that is not
    // 0; minSizeY is then applied as a lower bound to either.
    const Case cases[] = {
        {20, 0, 0, 270},     // 100 + 150 + 20
        {20, 300, 0, 300},   // raised to the least height
        {20, 0, 200, 200},   // the fixed height
        {20, 300, 200, 300}, // the least height also holds over a fixed one
    };
    for (const Case& c : cases)
    {
        SceneObject* holder = SceneObject::Create("Background", root);
        auto* background = holder->AddComponent<TessTableBackGround>();
        background->target = {Target(40, 100), Target(60, 150)};
        // Added after the background component and therefore assigned by hand; the next test adds
        // the sprite first and has it found by default.
        auto* sprite = holder->AddComponent<engine::ui::UISprite>();
        background->bgSprite = sprite;
        background->marginX = 10;
        background->marginY = c.marginY;
        background->minSizeY = c.minSizeY;
        background->fixedY = c.fixedY;
        Step();
        EXPECT_EQ(sprite->Width(), 110) << "widths add up too: 40 + 60 + 10";
        EXPECT_EQ(sprite->Height(), c.height) << c.minSizeY << " / " << c.fixedY;
    }
}

TEST_F(TableBackground, ItFollowsTheContentEveryFrame)
{
    SceneObject* holder = SceneObject::Create("Background", root);
    auto* sprite = holder->AddComponent<engine::ui::UISprite>();
    sprite->SetDimensions(5, 5);
    auto* background = holder->AddComponent<TessTableBackGround>();
    EXPECT_EQ(background->bgSprite.Get(), sprite) << "the sprite on its own object by default";
    Step();
    EXPECT_EQ(sprite->Width(), 5) << "no targets: nothing to measure";

    SceneObject* rows = Target(80, 30);
    SceneObject* gone = Target(80, 1000);
    background->target = {rows, gone};
    // Replaces the measured width of 80, while the height is still measured.
    background->fixedX = 300;
    engine::Destroy(gone);
    // The doomed target may still count in this frame, so the height is checked only after the
    // second one.
    Step(); // destroyed at the end of this frame
    Step();
    EXPECT_EQ(sprite->Width(), 300);
    EXPECT_EQ(sprite->Height(), 30) << "a destroyed target adds nothing";
    // Both widgets sit at the target's origin, so their bounds overlap: the taller one gives 90,
    // where a sum would give 120.
    SceneObject::Create("More", rows)->AddComponent<engine::ui::UIWidget>()->SetDimensions(80, 90);
    Step();
    EXPECT_EQ(sprite->Height(), 90) << "the bounds of a target, not the sum of its widgets";
}

TEST_F(ScreenFit, LayoutsNameTheBarsTheTargetsAndTheBackgroundByPath)
{
    // Component types must be registered before the layout is used, since it names them by string.
    engine::ui::RegisterUIComponents();
    RegisterDisplayKitComponents();
    MakeRoot(1024, 768);
    ui->Root()->GetComponent<engine::ui::UIRoot>()->SetFit(true, true);
    auto widget = [](const char* name, int width, int height)
    {
        return nlohmann::json{{"name", name},
                              {"components", {{{"type", "UIWidget"}, {"width", width}, {"height", height}}}}};
    };
    // Paths start at the object holding the component, so "../Top" on Bars climbs to Panel and
    // finds its child Top. The background sizer sits on a different object from its sprite, so
    // bgSprite has to be resolved by path too.
    auto layout = engine::ObjectTemplateFromJson(
        "Panel.prefab",
        {{"name", "Panel"},
         {"children",
          {{{"name", "Top"}, {"components", {{{"type", "UITexture"}}}}},
           {{"name", "Bottom"}, {"components", {{{"type", "UITexture"}}}}},
           {{"name", "Bars"},
            {"components", {{{"type", "TessMaskLetterbox"}, {"top", "../Top"}, {"bottom", "../Bottom"}}}}},
           {{"name", "Rows"}, {"children", {widget("Row", 300, 40)}}},
           {{"name", "Footer"}, {"children", {widget("Note", 200, 30)}}},
           {{"name", "Bg"}, {"components", {{{"type", "UISprite"}}}}},
           {{"name", "Sizer"},
            {"components",
             {{{"type", "TessTableBackGround"},
               {"target", {"../Rows", "../Footer"}},
               {"bgSprite", "../Bg"},
               {"marginX", 20},
               {"marginY", 10}}}}}}}});
    SceneObject* panel = layout->Instantiate(ui->Root());
    Step();
    EXPECT_FALSE(logs->Contains("[ObjectTemplate]"));
    auto* mask = panel->Find("Bars")->GetComponent<TessMaskLetterbox>();
    // Fatal checks, because the bar is dereferenced right after them.
    ASSERT_EQ(mask->top.Get(), panel->Find("Top")->GetComponent<engine::ui::UITexture>());
    ASSERT_EQ(mask->bottom.Get(), panel->Find("Bottom")->GetComponent<engine::ui::UITexture>());
    EXPECT_TRUE(Near(InRoot(*mask->top, *ui->Root()), {-640, 360, 640, 488}));

    auto* sprite = panel->Find("Bg")->GetComponent<engine::ui::UISprite>();
    EXPECT_EQ(sprite->Width(), 520) << "300 + 200 + 20";
    EXPECT_EQ(sprite->Height(), 80) << "40 + 30 + 10";

    // A path that finds nothing is logged and leaves the part out.
    auto broken = engine::ObjectTemplateFromJson(
        "Broken.prefab", {{"name", "Broken"},
                          {"components", {{{"type", "TessTableBackGround"}, {"target", {"../Nowhere"}}}}}});
    broken->Instantiate(ui->Root());
    Step();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[TessTableBackGround] no object at \"../Nowhere\""));
}

TEST(TransformExtension, OneCoordinateSettersKeepTheOthers)
{
    // No fixture here, so the test makes its own world, which must exist before any object is
    // created.
    engine::TestWorld world;
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetLocalPosition({10, 0, 0});
    SceneObject* child = SceneObject::Create("Child", parent);
    child->SetLocalPosition({5, 5, 1});

    // The setter returns the object it was given, which is what allows the nested calls below. The
    // parent stands at x = 10, so world x 100 becomes local x 90.
    EXPECT_EQ(&TessTransformExtension::SetPositionX(*child, 100), child);
    EXPECT_EQ(child->Position(), (Vector3{100, 5, 1})) << "positions are world positions";
    EXPECT_EQ(child->LocalPosition(), (Vector3{90, 5, 1}));
    TessTransformExtension::SetPositionZ(TessTransformExtension::SetPositionY(*child, -3), 7);
    EXPECT_EQ(child->Position(), (Vector3{100, -3, 7}));

    EXPECT_EQ(&TessTransformExtension::SetLocalScaleY(*child, 2), child);
    EXPECT_EQ(child->LocalScale(), (Vector3{1, 2, 1}));
    // The inner call runs first and sets x to 3; the y of 2 set earlier must survive both, and 0
    // is accepted as a scale.
    TessTransformExtension::SetLocalScaleZ(TessTransformExtension::SetLocalScaleX(*child, 3), 0);
    EXPECT_EQ(child->LocalScale(), (Vector3{3, 2, 0}));
}

} // namespace
