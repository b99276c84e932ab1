/*
 * Tests the small display components: the tooltip, the renderer that swaps between sprite and
 * texture, the masking material, the colour parser and the byte counter. The DisplayKit fixture
 * registers their types, supplies a common atlas and a mask picture and builds a UI root, under
 * which the tests make their objects. Tooltips are driven by injected clicks at points in UI
 * units, the counter by typing into a real input. Several checks run a frame first, because
 * closing on a lost selection and removing a replaced widget take effect with the frame.
 */
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "resources/IAtlas.h"
#include "resources/ResourceComponents.h"
#include "resources/TessSprite.h"
#include "support/ResourceFixture.h"
#include "support/UITestRoot.h"
#include "ui/kit/ColorHandler.h"
#include "ui/kit/DisplayKitComponents.h"
#include "ui/kit/TessByteCount.h"
#include "ui/kit/TessImageRenderer.h"
#include "ui/kit/TessTextureHelper.h"
#include "ui/kit/TessTooltip.h"

#include <gtest/gtest.h>
#include <memory>

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::UICamera;

namespace
{

// Compares by distance, because positions that went through transforms may differ in the last
// digits.
bool Near(const Vector3& a, const Vector3& b)
{
    return (a - b).Length() < 1e-4f;
}

// A UI root over a resource manager whose common atlas holds the tooltip's box sprite.
class DisplayKit : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        RegisterResourceComponents();
        RegisterDisplayKitComponents();
        // Both classes keep state outside any object, so it is cleared here as well as in
        // TearDown.
        TessTooltip::ResetForTests();
        TessTextureHelper::ResetForTests();
        // One texture holds two sprites side by side: the box covers x 0 to 32, and the icon
        // begins at x 32. The border of 8 on each side is what lets the box be drawn sliced.
        AddTemplate(
            "Common.prefab",
            {{"components",
              {{{"type", "QeUIAtlas"},
                {"atlas",
                 {{"name", "CommonTest"},
                  {"texture", "Common.png"},
                  {"sprites",
                   {{{"name", "Ingame_Common_Box"}, {"rect", {0, 0, 32, 32}}, {"border", {8, 8, 8, 8}}},
                    {{"name", "Icon_Gold"}, {"rect", {32, 0, 16, 16}}}}}}}}}}});
        mask = AddTexture("UI/256.png", 256, 256);
        Register();
        // Comes last, when the component types and the resources that its children will use are
        // registered.
        ui = std::make_unique<engine::UITestRoot>(services);
    }
    void TearDown() override
    {
        // The objects under the root go while the resources they use are still there; the registry
        // and the base follow.
        ui.reset();
        TessTooltip::ResetForTests();
        TessTextureHelper::ResetForTests();
        engine::ui::UIAtlasRegistry::Clear();
        ResourceFixture::TearDown();
    }

    engine::ScopedFakeServices services;
    // Declared after the services it is given, so it is also destroyed before them if TearDown has
    // not reset it already.
    std::unique_ptr<engine::UITestRoot> ui;
    std::shared_ptr<engine::TextureAsset> mask;
};

// ---- Tooltip ----

class Tooltips : public DisplayKit
{
protected:
    // A 200 x 100 clickable widget centred at `at` (UI units), drawn at depth 5, with a tooltip.
    TessTooltip* MakeTooltip(const char* name, Vector2 at)
    {
        // The collider has the size of the widget, so a click anywhere on the 200 x 100 area hits.
        // With the widget at depth 5, a box placed on top gets 6 and its label 7.
        SceneObject* object = SceneObject::Create(name, ui->Root());
        object->SetLocalPosition({at.x, at.y, 0});
        auto* widget = object->AddComponent<engine::ui::UIWidget>();
        widget->SetDimensions(200, 100);
        widget->SetDepth(5);
        object->AddComponent<engine::ui::UIBoxCollider>()->SetSize({200, 100});
        return object->AddComponent<TessTooltip>();
    }
    // Tests speak in UI units around the centre of the root; the camera wants a screen point, so
    // the root converts it.
    void ClickAt(Vector2 uiPoint) { UICamera::InjectClick(ui->ScreenPoint(uiPoint)); }
    // The box is built on the first opening, so there may be no sprite yet. After closing it stays
    // as a hidden child, which is why its activity is asked and not just its presence.
    static bool Shown(const TessTooltip& tooltip)
    {
        return tooltip.uiSprite() != nullptr && tooltip.uiSprite()->Owner()->ActiveInHierarchy();
    }
};

TEST_F(Tooltips, AClickOpensTheBoxWhereItHitAndASecondClickClosesIt)
{
    TessTooltip* tooltip = MakeTooltip("Badge", {100, 50});
    // The widget spans x 0 to 200 and y 0 to 100, so this point lies inside it but off its centre
    // at (100, 50). That separates "opens at the click" from "opens at the widget".
    ClickAt({120, 60});
    ASSERT_TRUE(tooltip->isOpen);
    ASSERT_TRUE(Shown(*tooltip));
    EXPECT_EQ(tooltip->openType, TessTooltip::OpenType::OnClick);
    EXPECT_TRUE(Near(tooltip->opendPosition, ui->Root()->TransformPoint({120, 60, 0})));

    engine::ui::UISprite* box = tooltip->uiSprite();
    EXPECT_EQ(box->Owner()->Name(), "ToolTip");
    EXPECT_EQ(box->Owner()->Parent(), tooltip->Owner());
    EXPECT_EQ(box->SpriteName(), "Ingame_Common_Box");
    ASSERT_NE(box->GetSpriteData(), nullptr) << "from the common atlas";
    EXPECT_EQ(box->Type(), engine::ui::SpriteType::Sliced);
    EXPECT_TRUE(box->GetColor().ApproxEquals({0, 0, 0, 0.8f}));
    EXPECT_TRUE(Near(box->Owner()->Position(), tooltip->opendPosition))
        << "the box's pivot (top-left) sits there";
    EXPECT_EQ(box->GetPivot(), engine::ui::Pivot::TopLeft);
    EXPECT_EQ(box->Width(), 100);
    EXPECT_EQ(box->Height(), 60);
    EXPECT_EQ(box->Depth(), 6) << "above the widget it belongs to";
    EXPECT_EQ(box->GetComponent<engine::ui::UIBoxCollider>(), nullptr) << "the box takes no clicks";

    engine::ui::UILabel* label = tooltip->uiLabel();
    EXPECT_EQ(label->Owner()->Name(), "text");
    EXPECT_EQ(label->Owner()->Parent(), box->Owner());
    EXPECT_EQ(label->Text(), "tooltip");
    EXPECT_EQ(label->Depth(), 7);
    // The padding of 20 is taken off the width and the height: 100 becomes 80 and 60 becomes 40.
    EXPECT_EQ(label->Width(), 80) << "the box less the padding";
    EXPECT_EQ(label->Height(), 40);
    // The box hangs from its top-left corner, so its middle is half the width to the right and
    // half the height down, at (50, -30).
    EXPECT_EQ(label->Owner()->LocalPosition(), (Vector3{50, -30, 0})) << "in the middle of the box";
    EXPECT_EQ(label->GetOverflow(), engine::ui::Overflow::ClampContent);

    Step();
    ClickAt({100, 50});
    EXPECT_FALSE(tooltip->isOpen);
    EXPECT_FALSE(Shown(*tooltip));

    Step();
    ClickAt({60, 40});
    EXPECT_TRUE(Shown(*tooltip));
    // The depth is worked out from the widget at 5, giving 6 again. If the box, now a child at
    // depth 6, were counted too, each opening would raise it.
    EXPECT_EQ(box->Depth(), 6) << "opening again does not climb over its own box";
    EXPECT_EQ(label->Depth(), 7);
    EXPECT_EQ(tooltip->Owner()->ChildCount(), 1u) << "one box, made once";
}

// A tooltip opened by a click belongs to the selection and closes when that moves; one opened by
// Show stays until Hide.
TEST_F(Tooltips, AClickedBoxClosesWhenTheSelectionMovesAShownOneStays)
{
    TessTooltip* clicked = MakeTooltip("Clicked", {-300, 0});
    TessTooltip* shown = MakeTooltip("Shown", {300, 0});
    SceneObject* other = SceneObject::Create("Other", ui->Root());
    other->SetLocalPosition({0, -250, 0});
    other->AddComponent<engine::ui::UIBoxCollider>()->SetSize({100, 100});

    ClickAt({-300, 0});
    shown->Show();
    EXPECT_TRUE(Near(shown->opendPosition, shown->Owner()->Position())) << "shown at the widget itself";
    EXPECT_EQ(shown->openType, TessTooltip::OpenType::Show);
    Step();
    EXPECT_TRUE(Shown(*clicked)) << "its own object is still the selected one";

    // Press and release are split here so that the state can be read between the press, which
    // already moves the selection, and the frame that acts on it.
    UICamera::InjectPress(ui->ScreenPoint({0, -250}));
    EXPECT_TRUE(Shown(*clicked)) << "closing waits for the frame";
    Step();
    EXPECT_FALSE(Shown(*clicked));
    EXPECT_FALSE(clicked->isOpen);
    EXPECT_TRUE(Shown(*shown));
    // Ends the press begun above, so the clicks that follow start from a released pointer.
    UICamera::InjectRelease(ui->ScreenPoint({0, -250}));

    // A tap on nothing takes the selection away too.
    ClickAt({-300, 0});
    Step();
    ASSERT_TRUE(Shown(*clicked));
    // No collider covers this point: the two tooltips reach up to y 50 and the other object lies
    // below y -200.
    ClickAt({0, 300});
    Step();
    EXPECT_FALSE(Shown(*clicked));

    shown->Hide();
    EXPECT_FALSE(Shown(*shown));
    EXPECT_FALSE(shown->isOpen);
}

TEST_F(Tooltips, TextAndSizeAreStoredWhileClosedAndLaidOutWhileOpen)
{
    TessTooltip* tooltip = MakeTooltip("Badge", {0, 0});
    tooltip->Text("");
    ClickAt({0, 0});
    EXPECT_FALSE(tooltip->isOpen) << "an empty text does not open";

    // Changing a closed tooltip builds nothing.
    TessTooltip* fresh = MakeTooltip("Fresh", {400, 0});
    fresh->Text("Range");
    fresh->Size({150, 80});
    fresh->SetDepth(30);
    // Text, size and depth are kept as plain values until the tooltip opens, so no box has been
    // made yet.
    EXPECT_EQ(fresh->Owner()->ChildCount(), 0u);
    EXPECT_EQ(fresh->Text(), "Range");

    fresh->Show();
    EXPECT_EQ(fresh->uiSprite()->Width(), 150);
    // A depth set by hand replaces the one taken from the widget, which would give 6 here. The
    // label still goes one above the box.
    EXPECT_EQ(fresh->uiSprite()->Depth(), 30) << "a fixed depth";
    EXPECT_EQ(fresh->uiLabel()->Depth(), 31);
    fresh->Text("Reach");
    // While the tooltip is open, changes reach the existing box at once. The fractions are cut,
    // not rounded: 120.7 gives 120, and less the padding the label gets 100.
    fresh->Size({120.7f, 90.2f});
    fresh->SetDepth(12);
    EXPECT_EQ(fresh->uiLabel()->Text(), "Reach");
    EXPECT_EQ(fresh->uiSprite()->Width(), 120) << "cut to whole units";
    EXPECT_EQ(fresh->uiSprite()->Height(), 90);
    EXPECT_EQ(fresh->uiLabel()->Width(), 100);
    EXPECT_EQ(fresh->uiSprite()->Depth(), 12);
    EXPECT_EQ(fresh->uiLabel()->Depth(), 13);
}

TEST_F(Tooltips, AutoSizeWrapsAtTheLimitAndPadsThePrintedText)
{
    TessTooltip* tooltip = MakeTooltip("Badge", {0, 0});
    // In this mode the size follows from the text: the label wraps at the limit, what it printed
    // is measured, and the padding is added to give the box.
    tooltip->autoSize = true;
    tooltip->limitWidth = 100;
    tooltip->pivot = engine::ui::Pivot::Center;
    // 20-unit letters and spaces of 5: "aaaa bbbb cccc" is 85 + 5 + 40 = 130 wide on one line.
    tooltip->Text("aaaa bbbb cccc");
    tooltip->Show();
    engine::ui::UILabel* label = tooltip->uiLabel();
    EXPECT_EQ(label->PrintedLines().size(), 2u) << "wrapped at the limit";
    const Vector2 printed = label->PrintedSize();
    EXPECT_LE(printed.x, 100.0f);
    // Size() reports the measured result here, so a size stored earlier does not count in this
    // mode.
    EXPECT_EQ(tooltip->Size(), (printed + Vector2{20, 20}));
    EXPECT_EQ(tooltip->uiSprite()->Width(), static_cast<int>(printed.x + 20));
    EXPECT_EQ(tooltip->uiSprite()->Height(), 60) << "two lines of 20 and the padding";
    EXPECT_EQ(label->Owner()->LocalPosition(), Vector3{}) << "a centred box holds its label at its pivot";

    // A text key is looked up in the text tables (a missing one shows, and logs, the key).
    tooltip->localization = true;
    // Switching localization on is not enough by itself; the text is set again so that it goes
    // through the lookup.
    tooltip->Text("Tooltip_Range");
    EXPECT_EQ(label->Text(), "Tooltip_Range");
    EXPECT_TRUE(logs->Contains("[LocalizationDB] Tooltip_Range"));
}

TEST_F(Tooltips, ALayoutMayGiveEveryValue)
{
    auto layout = engine::ObjectTemplateFromJson("Hint.prefab", {{"name", "Hint"},
                                                                 {"components",
                                                                  {{{"type", "UIWidget"}},
                                                                   {{"type", "TessTooltip"},
                                                                    {"openType", "Show"},
                                                                    {"depth", 40},
                                                                    {"pivot", "BottomLeft"},
                                                                    {"size", {90, 50}},
                                                                    {"padding", {10, 10}},
                                                                    {"panelColor", "#203040"},
                                                                    {"panelAlpha", 0.5},
                                                                    {"fontSize", 24},
                                                                    {"fontColor", "#FFCC00"},
                                                                    {"alignment", "Left"},
                                                                    {"spacingX", 2},
                                                                    {"spacingY", 3},
                                                                    {"text", "Hello"},
                                                                    {"limitWidth", 70}}}}});
    auto* tooltip = layout->Instantiate(ui->Root())->GetComponent<TessTooltip>();
    ASSERT_NE(tooltip, nullptr);
    // The tag would show up if the template had complained while reading these entries, so its
    // absence covers the keys and the values together.
    EXPECT_FALSE(logs->Contains("[ObjectTemplate]"));
    tooltip->Show();
    engine::ui::UILabel* label = tooltip->uiLabel();
    EXPECT_EQ(tooltip->uiSprite()->Depth(), 40);
    EXPECT_EQ(tooltip->uiSprite()->GetPivot(), engine::ui::Pivot::BottomLeft);
    // The colour text gives red, green and blue, while the alpha comes from panelAlpha alone.
    EXPECT_TRUE(tooltip->uiSprite()->GetColor().ApproxEquals(
        engine::Color::FromRgba32({0x20, 0x30, 0x40, 255}).WithAlpha(0.5f)));
    EXPECT_EQ(label->Text(), "Hello");
    EXPECT_EQ(label->FontSize(), 24);
    EXPECT_EQ(label->Alignment(), engine::ui::TextAlignment::Left);
    EXPECT_FLOAT_EQ(label->SpacingY(), 3);
    // 90 less the padding of 10. The limit of 70 plays no part, since autoSize is not set in this
    // layout.
    EXPECT_EQ(label->Width(), 80);
    // With the pivot at the bottom left the middle lies up and to the right, so both halves of 90
    // x 50 are positive, unlike with the default pivot.
    EXPECT_EQ(label->Owner()->LocalPosition(), (Vector3{45, 25, 0}));
}

// ---- Image renderer ----

class ImageRenderer : public DisplayKit
{
protected:
    // Later checks compare this pointer, so they rely on getting the same atlas object for
    // repeated loads.
    IAtlas* Common() { return Resources().LoadAtlas(QeE_ATLAS_TYPE::Common); }
    // An object laid out with a 64 x 48 sprite at depth 4, and the renderer.
    TessImageRenderer* MakeRenderer()
    {
        // The sprite has to be in place before the renderer is used, since its depth and size are
        // what the replacement takes over.
        SceneObject* object = SceneObject::Create("Portrait", ui->Root());
        auto* sprite = object->AddComponent<engine::ui::UISprite>();
        sprite->SetDimensions(64, 48);
        sprite->SetDepth(4);
        return object->AddComponent<TessImageRenderer>();
    }
};

TEST_F(ImageRenderer, SpritesAndTexturesSwitchTheWidgetAndKeepItsPlace)
{
    TessImageRenderer* renderer = MakeRenderer();
    SceneObject* object = renderer->Owner();
    // Kept just to compare the address. The object behind it is replaced below, so it must not be
    // used after the first resource is set.
    engine::ui::UISprite* laidOut = object->GetComponent<engine::ui::UISprite>();

    renderer->resource(std::make_shared<TessSprite>(Common(), "Icon_Gold"));
    EXPECT_EQ(renderer->renderMode(), TessImageRenderer::RenderMode::Sprite);
    engine::ui::UISprite* sprite = renderer->uiSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite, laidOut) << "the layout's widget goes the first time";
    EXPECT_EQ(sprite->SpriteName(), "Icon_Gold");
    EXPECT_EQ(sprite->Atlas(), Common()->Atlas());
    EXPECT_EQ(sprite->Depth(), 4);
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(renderer->widget(), sprite);
    // The replaced widget leaves the object with the frame, so counting before this step could
    // still find two sprites.
    Step();
    EXPECT_EQ(object->GetComponents<engine::ui::UISprite>().size(), 1u);

    // A second sprite changes the widget in place, so pointers to it stay good as long as the kind
    // does not change.
    renderer->resource(std::make_shared<TessSprite>(Common(), "Ingame_Common_Box"));
    EXPECT_EQ(renderer->uiSprite(), sprite) << "the same kind keeps its widget";

    auto picture = MakeTexture("Face.png", 8, 8);
    renderer->resource(picture);
    EXPECT_EQ(renderer->renderMode(), TessImageRenderer::RenderMode::Texture);
    engine::ui::UITexture* texture = renderer->uiTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->MainTexture(), picture);
    // Depth 4 and height 48 come from the sprite laid out at the start, passed on through the swap
    // to another widget type.
    EXPECT_EQ(texture->Depth(), 4);
    EXPECT_EQ(texture->Height(), 48);
    EXPECT_EQ(renderer->widget(), texture);
    EXPECT_EQ(renderer->resource(), picture);
    Step();
    EXPECT_EQ(object->GetComponent<engine::ui::UISprite>(), nullptr);
    EXPECT_EQ(renderer->uiSprite(), nullptr);

    renderer->resource(std::make_shared<TessSprite>(Common(), "Icon_Gold"));
    // Reading a sprite back builds a new TessSprite from the widget, so it is compared by name and
    // atlas. A texture, in contrast, comes back as the same pointer.
    auto back = std::dynamic_pointer_cast<const TessSprite>(renderer->resource());
    ASSERT_NE(back, nullptr) << "a sprite reads back as a new TessSprite";
    EXPECT_EQ(back->spriteName(), "Icon_Gold");
    EXPECT_EQ(back->atlas(), Common());
    Step();
    EXPECT_EQ(object->GetComponent<engine::ui::UITexture>(), nullptr);
}

TEST_F(ImageRenderer, OtherResourcesAreRefused)
{
    TessImageRenderer* renderer = MakeRenderer();
    auto picture = MakeTexture("Face.png", 8, 8);
    renderer->resource(picture);
    // The two wrong cases are an asset of another kind and a null pointer. Both are written as the
    // same pointer type, as the list needs one element type.
    for (std::shared_ptr<const engine::Asset> wrong :
         {std::shared_ptr<const engine::Asset>(
              std::make_shared<engine::TextAsset>("Notes.txt", std::vector<uint8_t>{})),
          std::shared_ptr<const engine::Asset>()})
    {
        // Cleared for each case, or the error from the first would satisfy the check for the
        // second.
        logs->Clear();
        renderer->resource(wrong);
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "accepts only a TessSprite or a texture"));
        EXPECT_EQ(renderer->renderMode(), TessImageRenderer::RenderMode::Texture);
        // A refused resource must leave the mode and the picture as they were.
        EXPECT_EQ(renderer->resource(), picture);
    }
}

TEST_F(ImageRenderer, TheModeAloneSwapsTheWidget)
{
    SceneObject* object = SceneObject::Create("Slot", ui->Root());
    auto* renderer = object->AddComponent<TessImageRenderer>();
    EXPECT_EQ(renderer->widget(), nullptr) << "nothing on the object yet";
    EXPECT_EQ(renderer->resource(), nullptr);
    renderer->renderMode(TessImageRenderer::RenderMode::Texture);
    ASSERT_NE(renderer->uiTexture(), nullptr);
    renderer->renderMode(TessImageRenderer::RenderMode::Sprite);
    ASSERT_NE(renderer->uiSprite(), nullptr);
    // The renderer drops its own pointer at once, although the component is checked as gone only
    // after the step below.
    EXPECT_EQ(renderer->uiTexture(), nullptr);
    // Setting the mode it already has must not add a second widget, which the count after the
    // frame confirms.
    renderer->renderMode(TessImageRenderer::RenderMode::Sprite);
    Step();
    EXPECT_EQ(object->GetComponents<engine::ui::UISprite>().size(), 1u);
    EXPECT_EQ(object->GetComponent<engine::ui::UITexture>(), nullptr);
}

// ---- Masked textures ----

TEST_F(DisplayKit, AMaskingMaterialShowsThePictureThroughTheSharedMask)
{
    auto* target = SceneObject::Create("Masked", ui->Root())->AddComponent<engine::ui::UITexture>();
    auto old = std::make_shared<engine::Material>("Old", "Unlit/Transparent Colored");
    target->SetMaterial(old);
    auto picture = MakeTexture("Map.png", 16, 16);

    // Each call lacks one of its two arguments. Neither may touch the widget, and neither may load
    // the shared mask, which is left for the first complete call.
    TessTextureHelper::CreateMaskingMaterial(nullptr, picture);
    TessTextureHelper::CreateMaskingMaterial(target, nullptr);
    EXPECT_EQ(target->GetMaterial(), old) << "nothing with a missing argument";
    EXPECT_FALSE(TessTextureHelper::initializeMask());

    TessTextureHelper::CreateMaskingMaterial(target, picture);
    EXPECT_TRUE(TessTextureHelper::initializeMask());
    const std::shared_ptr<engine::Material>& material = target->GetMaterial();
    ASSERT_NE(material, old);
    EXPECT_EQ(material->ShaderName(), "Unlit/Transparent Masked");
    EXPECT_EQ(material->GetTexture("_MainTex"), picture);
    // Compared by pointer with the picture added in SetUp, so the mask is the loaded asset and not
    // a copy.
    EXPECT_EQ(material->GetTexture("_Mask"), mask);

    // Noted before the update, because changing material values must also count as a change of the
    // widget.
    const uint64_t changes = target->ChangeCount();
    TessTextureHelper::UpdateMaskingShaderProperties(target,
                                                     engine::Rect::FromMinSize({0.25f, 0.5f}, {0.5f, 0.25f}));
    // Fetched again, because the update may put a different material on the widget, as the
    // neighbour below shows.
    const engine::Material& shown = *target->GetMaterial();
    EXPECT_FLOAT_EQ(shown.GetFloat("_UVRectX"), 0.25f);
    EXPECT_FLOAT_EQ(shown.GetFloat("_UVRectY"), 0.5f);
    EXPECT_FLOAT_EQ(shown.GetFloat("_UVRectWidth"), 0.5f);
    EXPECT_FLOAT_EQ(shown.GetFloat("_UVRectHeight"), 0.25f);
    EXPECT_EQ(shown.GetTexture("_Mask"), mask);
    EXPECT_GT(target->ChangeCount(), changes);

    // A material shared with other widgets keeps its values; a widget without one gets none.
    auto* neighbour = SceneObject::Create("Neighbour", ui->Root())->AddComponent<engine::ui::UITexture>();
    // This material is also held by the test. The update gives the neighbour a material of its own
    // with the values and leaves the shared one without them.
    neighbour->SetMaterial(old);
    TessTextureHelper::UpdateMaskingShaderProperties(neighbour, engine::Rect::FromMinSize({0, 0}, {1, 1}));
    EXPECT_FALSE(old->HasProperty("_UVRectWidth"));
    EXPECT_FLOAT_EQ(neighbour->GetMaterial()->GetFloat("_UVRectWidth"), 1.0f);
    auto* bare = SceneObject::Create("Bare", ui->Root())->AddComponent<engine::ui::UITexture>();
    TessTextureHelper::UpdateMaskingShaderProperties(bare, engine::Rect::FromMinSize({0, 0}, {1, 1}));
    EXPECT_EQ(bare->GetMaterial(), nullptr);
    // A null target must be accepted and do nothing, like the widget without a material above.
    TessTextureHelper::UpdateMaskingShaderProperties(nullptr, engine::Rect{});
}

// ---- Colours ----

TEST(ColorHandlerTest, HtmlColourTextsAndTheTransparentFallback)
{
    struct Case
    {
        const char* text;
        engine::Color color;
    };
    // In the short form each digit counts twice: in "#F80" F becomes 255, 8 becomes 136 and 0
    // stays 0. Eight digits carry the alpha in the last pair, so "44" gives 68 of 255. Five
    // digits, wrong letters or an empty text end in the transparent colour.
    const Case cases[] = {
        {"#b12323", {177 / 255.0f, 35 / 255.0f, 35 / 255.0f, 1}},
        {"#09538C", {9 / 255.0f, 83 / 255.0f, 140 / 255.0f, 1}},
        {"#F80", {1, 136 / 255.0f, 0, 1}},
        {"#11223344", {17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 68 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"b12323", {0, 0, 0, 0}}, // no hash: not an HTML colour
        {"#b1232", {0, 0, 0, 0}},
        {"#zzzzzz", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ColorHandler::HexadecimalToColor(c.text).ApproxEquals(c.color, 1e-5f)) << c.text;
    // A text that fails to parse gives alpha 0, so alpha 1 is enough to show that each constant is
    // well formed.
    for (std::string_view constant :
         {ColorHandler::HEX_dee9f5, ColorHandler::HEX_d2dee9, ColorHandler::HEX_646464,
          ColorHandler::HEX_8c8c8c, ColorHandler::HEX_03080c, ColorHandler::HEX_81c5fe,
          ColorHandler::HEX_77B4E0, ColorHandler::HEX_3997e0, ColorHandler::HEX_4196d8,
          ColorHandler::HEX_3580c7, ColorHandler::HEX_8bb7c7, ColorHandler::HEX_2380b1,
          ColorHandler::HEX_b12323, ColorHandler::HEX_09538C})
        EXPECT_EQ(ColorHandler::HexadecimalToColor(constant).a, 1.0f) << constant;
}

// ---- Byte counter ----

class ByteCounter : public DisplayKit
{
protected:
    // "Field" (an input with its own text label) and "Count" beside it, with the counter on the
    // holder, as a name popup's layout has them.
    TessByteCount* MakeCounter(int limit, const char* format = nullptr)
    {
        // The two references are paths that start at the counter's own object: "../" leads to the
        // holder, where the field and the label sit beside it.
        nlohmann::json counter{{"type", "TessByteCount"},
                               {"MAX_BYTE_COUNT", limit},
                               {"textInput", "../Field"},
                               {"targetLabel", "../Count"}};
        // Without a format the key is left out, so the component falls back on its own, which the
        // tests see as "3/20 byte".
        if (format != nullptr)
            counter["titleCountingFormat"] = format;
        auto layout = engine::ObjectTemplateFromJson(
            "NameInput.prefab",
            {{"name", "NameInput"},
             {"children",
              {{{"name", "Field"},
                {"components", {{{"type", "UIInput"}}}},
                {"children", {{{"name", "Text"}, {"components", {{{"type", "UILabel"}}}}}}}},
               {{"name", "Count"}, {"components", {{{"type", "UILabel"}, {"text", "-"}}}}},
               {{"name", "Counter"}, {"components", {counter}}}}}});
        SceneObject* object = layout->Instantiate(ui->Root());
        // Both members point into the layout made last. A test that calls this twice works with
        // the second set from then on.
        input = object->Find("Field")->GetComponent<engine::ui::UIInput>();
        count = object->Find("Count")->GetComponent<engine::ui::UILabel>();
        return object->Find("Counter")->GetComponent<TessByteCount>();
    }

    engine::ui::UIInput* input = nullptr;
    engine::ui::UILabel* count = nullptr;
};

TEST_F(ByteCounter, KoreanSyllablesCountTwoBytesAndTheByteOverTheLimitIsTakenBack)
{
    // The limit counts a syllable as two bytes, although these take three in the UTF-8 text, so
    // the length of the string cannot be used for it.
    TessByteCount* counter = MakeCounter(20);
    ASSERT_EQ(counter->textInput.Get(), input);
    ASSERT_EQ(counter->targetLabel.Get(), count);

    input->Insert("abc");
    EXPECT_EQ(count->Text(), "3/20 byte");
    // Three letters at 1 and three syllables at 2 make 3 + 6 = 9.
    input->Insert("가나다");
    EXPECT_EQ(count->Text(), "9/20 byte") << "three letters and three syllables";

    input->SetValue("가나다라마바사아자"); // 18 bytes
    input->Insert("a");
    EXPECT_EQ(count->Text(), "19/20 byte");
    // 19 + 2 would be 21, over the limit of 20. A syllable cannot be halved, so all of it goes and
    // the count falls back to 19, which leaves room for one more letter.
    input->Insert("차"); // the 20th and 21st byte
    EXPECT_EQ(input->Value(), "가나다라마바사아자a");
    EXPECT_EQ(count->Text(), "19/20 byte");
    input->Insert("b");
    EXPECT_EQ(count->Text(), "20/20 byte");
    input->Insert("c");
    EXPECT_EQ(input->Value(), "가나다라마바사아자ab");

    // A pasted text loses all it has too many at once.
    std::string pasted;
    for (int i = 0; i < 30; ++i)
        pasted += "한";
    // Thirty syllables are 60 bytes. Cutting has to go on until the text fits, which leaves ten of
    // them with 20 bytes.
    input->SetValue(pasted);
    EXPECT_EQ(input->Value(), "한한한한한한한한한한");
    EXPECT_EQ(count->Text(), "20/20 byte");
}

TEST_F(ByteCounter, ItStepsBackForAnInputWiredElsewhereAndNeedsBothEnds)
{
    // An input whose change event has a listener already is left to it.
    SceneObject* object = SceneObject::Create("Taken", ui->Root());
    auto* taken = SceneObject::Create("Field", object)->AddComponent<engine::ui::UIInput>();
    int heard = 0;
    // The subscription is kept in a variable for the length of the test, so the listener is there
    // when the counter starts.
    engine::Subscription listener = taken->onChange.Add([&] { ++heard; });
    auto* label = SceneObject::Create("Count", object)->AddComponent<engine::ui::UILabel>();
    // Switched off while the counter is added and wired, so it first sees its input and label when
    // the object is switched on again.
    object->SetActive(false);
    auto* counter = object->AddComponent<TessByteCount>();
    counter->textInput = taken;
    counter->targetLabel = label;
    counter->MAX_BYTE_COUNT = 2;
    object->SetActive(true);
    // Three bytes against a limit of 2, and the text stays whole. A single event is heard, which
    // also shows that the counter did not write the value back.
    taken->Insert("abc");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(taken->Value(), "abc");

    // Without a label nothing is counted or cut.
    counter->targetLabel = nullptr;
    // Called directly, as no event leads here. With the label missing the text is left alone
    // although it is over the limit.
    counter->UpdateCount();
    EXPECT_EQ(taken->Value(), "abc");

    // A layout's own format; one that does not format is logged and leaves the label.
    MakeCounter(10, "{0} of {1}");
    // One syllable and one letter make 2 + 1 = 3.
    input->Insert("가a");
    EXPECT_EQ(count->Text(), "3 of 10");
    // This replaces input and count with those of a new layout. The first brace of the format is
    // never closed, so formatting fails and the label keeps the "-" it was laid out with.
    TessByteCount* broken = MakeCounter(10, "{0 of {1}");
    input->Insert("a");
    EXPECT_EQ(count->Text(), "-");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "does not format"));
    EXPECT_EQ(broken->MAX_BYTE_COUNT, 10);
}

} // namespace
