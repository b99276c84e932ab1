// Pictures of small UI trees, checked at chosen points: where a widget's colour must be and must
// not be, in the draw order of the screen dump, with the faults of textures, sprites and texts
// drawn as defined pictures and logged.
#include "engine/render/ScreenRenderer.h"

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/ImageEncoder.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace engine;
using namespace engine::ui;
using engine::render::ScreenRenderer;

namespace
{

struct Rgb
{
    int r = 0, g = 0, b = 0;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c)
    {
        return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

bool Near(const Rgb& a, const Rgb& b, int tolerance = 12)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A 64 x 64 sheet: a red square, a sliced frame (blue corners, green edges, a white middle), a
// white and a blue cell.
std::shared_ptr<TextureAsset> Sheet()
{
    Texture2D texture;
    texture.name = "Test.png";
    texture.width = 64;
    texture.height = 64;
    texture.rgba.assign(64 * 64 * 4, 0);
    auto put = [&](int x0, int y0, int w, int h, Rgb c)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
            {
                uint8_t* p = &texture.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
                p[0] = static_cast<uint8_t>(c.r);
                p[1] = static_cast<uint8_t>(c.g);
                p[2] = static_cast<uint8_t>(c.b);
                p[3] = 255;
            }
    };
    put(0, 0, 16, 16, kRed);
    put(16, 0, 32, 32, kGreen);
    put(24, 8, 16, 16, kWhite);
    for (int cx : {16, 40})
        for (int cy : {0, 24})
            put(cx, cy, 8, 8, kBlue);
    put(48, 0, 8, 8, kWhite);
    put(48, 8, 8, 8, kBlue);
    put(48, 16, 8, 8, kWhite);
    return std::make_shared<TextureAsset>(std::move(texture));
}

class ScreenRendererTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        UIAtlasRegistry::Register(
            std::make_shared<UIAtlas>("Test", "Test.png",
                                      std::vector<UISpriteData>{{"Red", 0, 0, 16, 16},
                                                                {"Frame", 16, 0, 32, 32, 8, 8, 8, 8},
                                                                {"White", 48, 0, 8, 8},
                                                                {"Blue", 48, 8, 8, 8},
                                                                {"Outside", 60, 60, 16, 16},
                                                                {"BigBorder", 48, 16, 8, 8, 6, 6, 6, 6}}));
        UIAtlasRegistry::Register(
            std::make_shared<UIAtlas>("Lost", "Missing.png", std::vector<UISpriteData>{{"Any", 0, 0, 8, 8}}));
        UIAtlasRegistry::Register(
            std::make_shared<UIAtlas>("Huge", "Huge.png", std::vector<UISpriteData>{{"Any", 0, 0, 8, 8}}));
        Texture2D huge;
        huge.name = "Huge.png";
        huge.width = 100000;
        huge.height = 100000;
        textures["Test.png"] = Sheet();
        textures["Huge.png"] = std::make_shared<TextureAsset>(std::move(huge));
        renderer.SetTextureLookup(
            [this](std::string_view name) -> std::shared_ptr<const TextureAsset>
            {
                const auto found = textures.find(std::string(name));
                return found != textures.end() ? found->second : nullptr;
            });
    }
    void TearDown() override
    {
        UIAtlasRegistry::Clear();
        EngineFixture::TearDown();
    }

    UISprite* Sprite(const char* name, const char* sprite, Vector2 at, int w, int h, int depth = 0,
                     SceneObject* parent = nullptr, const char* atlas = "Test")
    {
        SceneObject* object = SceneObject::Create(name, parent != nullptr ? parent : ui.Root());
        object->SetLocalPosition({at.x, at.y, 0});
        auto* widget = object->AddComponent<UISprite>();
        widget->SetAtlasName(atlas);
        widget->SetSpriteName(sprite);
        widget->SetDimensions(w, h);
        widget->SetDepth(depth);
        return widget;
    }

    Texture2D Render()
    {
        picture = renderer.Render();
        return picture;
    }
    // The colour at a point of the UI root's space (the picture's centre is its origin, y up).
    Rgb At(float x, float y) const
    {
        const int px = static_cast<int>(640 + x);
        const int py = static_cast<int>(360 - y);
        if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
        {
            ADD_FAILURE() << "the point " << x << "," << y << " lies outside the picture";
            return {};
        }
        const uint8_t* p = &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // Whether some pixel of the box (UI space, inclusive edges) is not black; the brightest one.
    bool InkIn(float x0, float y0, float x1, float y1, Rgb* colour = nullptr) const
    {
        int best = 60;
        bool found = false;
        for (float y = y0; y <= y1; y += 1)
            for (float x = x0; x <= x1; x += 1)
            {
                const Rgb c = At(x, y);
                if (c.r + c.g + c.b > best)
                {
                    best = c.r + c.g + c.b;
                    found = true;
                    if (colour != nullptr)
                        *colour = c;
                }
            }
        return found;
    }
    size_t Logged(LogLevel level, std::string_view text) const
    {
        size_t count = 0;
        for (const LogRecord& record : logs->Records())
            count += record.level == level && record.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    ScopedFakeServices services;
    UITestRoot ui{services};
    ScreenRenderer renderer;
    std::map<std::string, std::shared_ptr<const TextureAsset>> textures;
    Texture2D picture;
};

TEST_F(ScreenRendererTest, TheScreenIsTheUIRootsSizeAndBlackWithNothingShown)
{
    Render();
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    ASSERT_TRUE(picture.IsValid());
    EXPECT_FALSE(InkIn(-640, -359, 639, 360));
    EXPECT_EQ(picture.rgba[3], 255) << "the screen is opaque";
    EXPECT_EQ(renderer.RenderCount(), 1u);
}

TEST_F(ScreenRendererTest, ASpritesColourIsInsideItsRectangleAndNotOutside)
{
    // Centred at (100, 50), 40 x 20: x 80..120, y 40..60.
    Sprite("Red", "Red", {100, 50}, 40, 20);
    Render();
    EXPECT_TRUE(Near(At(100, 50), kRed)) << At(100, 50);
    EXPECT_TRUE(Near(At(82, 42), kRed)) << At(82, 42);
    EXPECT_TRUE(Near(At(117, 57), kRed)) << At(117, 57);
    for (const auto& [x, y] : {std::pair{77.0f, 50.0f}, {123.0f, 50.0f}, {100.0f, 63.0f}, {100.0f, 37.0f}})
        EXPECT_TRUE(Near(At(x, y), kBlack)) << x << "," << y << " " << At(x, y);
}

TEST_F(ScreenRendererTest, ASlicedSpriteKeepsItsCornersAtTheirSizeWhenStretched)
{
    // The 32 x 32 frame with 8-pixel corners over 200 x 100, its top-left corner at (0, 100).
    UISprite* frame = Sprite("Frame", "Frame", {100, 50}, 200, 100);
    frame->SetType(SpriteType::Sliced);
    Render();
    EXPECT_TRUE(Near(At(3, 97), kBlue)) << "top-left corner " << At(3, 97);
    EXPECT_TRUE(Near(At(196, 3), kBlue)) << "bottom-right corner " << At(196, 3);
    // Stretched by 200 / 32 the corner would reach x = 50; kept, it ends at 8.
    EXPECT_TRUE(Near(At(20, 97), kGreen)) << "top edge just past the corner " << At(20, 97);
    EXPECT_TRUE(Near(At(100, 97), kGreen)) << At(100, 97);
    EXPECT_TRUE(Near(At(3, 50), kGreen)) << "left edge " << At(3, 50);
    EXPECT_TRUE(Near(At(100, 50), kWhite)) << "the middle stretches " << At(100, 50);

    // Simple, the same picture stretches its corners with it.
    frame->SetType(SpriteType::Simple);
    Render();
    EXPECT_TRUE(Near(At(20, 97), kBlue)) << At(20, 97);
}

TEST_F(ScreenRendererTest, AFilledSpriteCoversItsAmountInItsDirection)
{
    struct Case
    {
        FillDirection direction;
        bool invert;
        // Points of a 200 x 200 sprite centred at the origin (x and y -100..100) that must be
        // covered, and points that must not, at a fill of 0.25.
        std::vector<std::pair<float, float>> covered;
        std::vector<std::pair<float, float>> uncovered;
    };
    const Case cases[] = {
        {FillDirection::Horizontal, false, {{-90, 0}, {-55, 90}}, {{-40, 0}, {50, 0}}},
        {FillDirection::Horizontal, true, {{90, 0}, {55, -90}}, {{40, 0}, {-50, 0}}},
        {FillDirection::Vertical, false, {{0, -90}, {90, -55}}, {{0, -40}, {0, 50}}},
        {FillDirection::Vertical, true, {{0, 90}, {-90, 55}}, {{0, 40}, {0, -50}}},
        // A quarter of the full turn clockwise from the top: the top-right quarter.
        {FillDirection::Radial360, false, {{50, 50}, {10, 90}, {90, 10}}, {{-50, 50}, {50, -50}, {-50, -50}}},
        {FillDirection::Radial360, true, {{-50, 50}}, {{50, 50}, {-50, -50}}},
    };
    UISprite* fill = Sprite("Fill", "White", {0, 0}, 200, 200);
    fill->SetType(SpriteType::Filled);
    fill->SetFillAmount(0.25f);
    for (const Case& c : cases)
    {
        fill->SetFillDirection(c.direction);
        fill->SetInvert(c.invert);
        Render();
        for (const auto& [x, y] : c.covered)
            EXPECT_TRUE(Near(At(x, y), kWhite))
                << static_cast<int>(c.direction) << c.invert << " at " << x << "," << y;
        for (const auto& [x, y] : c.uncovered)
            EXPECT_TRUE(Near(At(x, y), kBlack))
                << static_cast<int>(c.direction) << c.invert << " at " << x << "," << y;
    }
    // A quarter of a horizontal fill is a quarter of the widget's pixels.
    fill->SetFillDirection(FillDirection::Horizontal);
    fill->SetInvert(false);
    Render();
    int lit = 0;
    for (float x = -100; x < 100; x += 1)
        lit += Near(At(x + 0.5f, 0), kWhite) ? 1 : 0;
    EXPECT_NEAR(lit, 50, 1);
}

TEST_F(ScreenRendererTest, OverlappingWidgetsDrawInTheirDepthOrderAndPanelsInTheirs)
{
    UISprite* red = Sprite("Red", "Red", {0, 0}, 100, 100, 2);
    UISprite* blue = Sprite("Blue", "Blue", {40, 0}, 100, 100, 1);
    Render();
    EXPECT_TRUE(Near(At(20, 0), kRed)) << "the higher depth lies over the lower";
    EXPECT_TRUE(Near(At(80, 0), kBlue));
    red->SetDepth(0);
    Render();
    EXPECT_TRUE(Near(At(20, 0), kBlue));

    // A panel above draws over every widget of the panel below, whatever their depths.
    SceneObject* over = SceneObject::Create("Over", ui.Root());
    over->AddComponent<UIPanel>()->SetDepth(5);
    blue->SetDepth(50);
    Sprite("White", "White", {0, 0}, 30, 30, 0, over);
    Render();
    EXPECT_TRUE(Near(At(0, 0), kWhite));
    EXPECT_TRUE(Near(At(20, 0), kBlue));
}

TEST_F(ScreenRendererTest, AClippingPanelCutsItsChildAtItsClipRectangle)
{
    SceneObject* list = SceneObject::Create("List", ui.Root());
    auto* panel = list->AddComponent<UIPanel>();
    panel->SetDepth(1);
    panel->SetClipping(Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0}, {100, 100});
    Sprite("Row", "Red", {0, 0}, 300, 50, 0, list);
    Render();
    EXPECT_TRUE(Near(At(0, 0), kRed));
    EXPECT_TRUE(Near(At(45, 0), kRed));
    EXPECT_TRUE(Near(At(55, 0), kBlack)) << "beyond the clip " << At(55, 0);
    EXPECT_TRUE(Near(At(-80, 0), kBlack));

    // Scrolled: the content moves, the region stays on the screen.
    list->SetLocalPosition({-60, 0, 0});
    panel->SetClipOffset({60, 0});
    Render();
    EXPECT_TRUE(Near(At(45, 0), kRed));
    EXPECT_TRUE(Near(At(-55, 0), kBlack));
}

// Reveals the first `shown` visible characters of the text on its object, as a typewriter does.
class FirstCharacters : public Component, public canvas::ITextRevealState
{
public:
    int shown = 0;
    int LastRevealedVisibleIndex() const override { return shown - 1; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<FirstCharacters>(*this); }
};

TEST_F(ScreenRendererTest, CanvasGraphicsDrawOverTheScreensInTheirCanvasesOrder)
{
    // A sprite of the screen below, where the canvas images come.
    Sprite("Screen", "White", {-300, 100}, 300, 200);
    const auto element = [&](const char* name, SceneObject* parent, Vector2 at, Vector2 size) -> SceneObject*
    {
        SceneObject* object = SceneObject::Create(name, parent);
        object->SetLocalPosition({at.x, at.y, 0});
        canvas::RectOf(object)->SetSize(size);
        return object;
    };
    // Canvases lie outside the UI root: their world units are the screen's, around its centre.
    SceneObject* story = element("Story", nullptr, {0, 0}, {1280, 720});
    story->AddComponent<canvas::Canvas>()->SetSortingOrder(1);
    // A plain panel of its colour, a picture cut out of a texture, and a text.
    auto* panel = element("Panel", story, {-300, 100}, {200, 100})->AddComponent<canvas::Image>();
    panel->SetColor(Color(0.0f, 0.0f, 1.0f));
    auto* picture = element("Picture", story, {-300, -150}, {64, 64})->AddComponent<canvas::Image>();
    canvas::Sprite red;
    red.name = "Red";
    red.texture = textures["Test.png"];
    red.rect = Rect{0, 48, 16, 64}; // the sheet's top-left square, in pixels from its bottom
    picture->SetSprite(red);
    SceneObject* words = element("Words", story, {200, 0}, {300, 40});
    auto* text = words->AddComponent<canvas::Text>();
    text->SetFontSize(20);
    text->SetColor(Color(1.0f, 1.0f, 0.0f));
    text->SetText("Hello there");
    Render();

    EXPECT_TRUE(Near(At(-300, 100), kBlue)) << "the canvas lies over the screen";
    EXPECT_TRUE(Near(At(-420, 100), kWhite)) << "the screen shows beside the panel";
    EXPECT_TRUE(Near(At(-300, -150), kRed));
    EXPECT_TRUE(Near(At(-340, -150), kBlack));
    Rgb ink;
    ASSERT_TRUE(InkIn(50, -20, 350, 20, &ink)) << "the text";
    EXPECT_GT(ink.r, 120);
    EXPECT_LT(ink.b, 60) << ink;
    EXPECT_FALSE(InkIn(50, 30, 350, 60)) << "above the text's box";

    // A typewriter that has shown two letters: the rest is not drawn yet.
    auto* reveal = words->AddComponent<FirstCharacters>();
    reveal->shown = 2;
    Render();
    EXPECT_TRUE(InkIn(50, -20, 75, 20)) << "the first letters";
    EXPECT_FALSE(InkIn(90, -20, 350, 20)) << "the letters not revealed";
    reveal->shown = 0;
    Render();
    EXPECT_FALSE(InkIn(50, -20, 350, 20));

    // A canvas sorted later draws over an earlier one, and a faded image not at all.
    SceneObject* over = element("Over", nullptr, {0, 0}, {1280, 720});
    over->AddComponent<canvas::Canvas>()->SetSortingOrder(5);
    element("Cover", over, {-300, 100}, {50, 50})->AddComponent<canvas::Image>()->SetColor(Color(0.0f, 1.0f, 0.0f));
    panel->SetColor(Color(0.0f, 0.0f, 1.0f, 0.0f));
    Render();
    EXPECT_TRUE(Near(At(-300, 100), kGreen));
    EXPECT_TRUE(Near(At(-360, 100), kWhite)) << "the faded panel shows nothing";
}

TEST_F(ScreenRendererTest, ALabelsGlyphsLieInsideItsBoxInItsColourWrappedWhereTheLayoutWraps)
{
    SceneObject* object = SceneObject::Create("Label", ui.Root());
    auto* label = object->AddComponent<UILabel>();
    label->SetPivot(Pivot::TopLeft);
    label->SetFontSize(20);
    label->SetOverflow(Overflow::ResizeHeight);
    label->SetAlignment(TextAlignment::Left);
    label->SetDimensions(130, 20);
    label->SetColor(Color(1.0f, 1.0f, 0.0f));
    label->SetText("Wide words wrap here");
    object->SetLocalPosition({-100, 100, 0});
    ASSERT_EQ(label->PrintedLines().size(), 2u) << label->ProcessedText();
    ASSERT_EQ(label->Height(), 40);
    Render();

    // Each line's band has ink, in the label's colour; nothing lies outside the box.
    Rgb ink;
    ASSERT_TRUE(InkIn(-100, 81, 29, 99, &ink)) << "the first line";
    EXPECT_GT(ink.r, 120);
    EXPECT_GT(ink.g, 120);
    EXPECT_LT(ink.b, 60) << ink;
    EXPECT_TRUE(InkIn(-100, 61, 29, 79)) << "the second line";
    EXPECT_FALSE(InkIn(-130, 50, -102, 110)) << "left of the box";
    EXPECT_FALSE(InkIn(-100, 40, 40, 58)) << "below the box";
    EXPECT_FALSE(InkIn(32, 60, 80, 110)) << "right of the box";
    // "Wide words" is ten characters, 5 + 9 x 10 = 95 wide; "wrap here" 85: the second line ends
    // earlier than the first.
    EXPECT_TRUE(InkIn(-20, 81, -7, 99));
    EXPECT_FALSE(InkIn(-13, 61, 29, 79)) << "past the second line's end";

    // Markup colours are drawn as the dump prints them.
    label->SetText("[FF0000]red[-]");
    label->SetOverflow(Overflow::ResizeFreely);
    Render();
    Rgb red;
    ASSERT_TRUE(InkIn(-100, 81, -60, 99, &red));
    EXPECT_GT(red.r, 120);
    EXPECT_LT(red.g, 60) << red;
}

TEST_F(ScreenRendererTest, AlphaIsBlendedOverWhatLiesBelow)
{
    Sprite("Below", "White", {0, 0}, 200, 200, 0);
    UISprite* over = Sprite("Over", "Blue", {0, 0}, 100, 100, 1);
    over->SetAlpha(0.5f);
    Render();
    EXPECT_TRUE(Near(At(0, 0), Rgb{128, 128, 255}, 4)) << At(0, 0);
    EXPECT_TRUE(Near(At(80, 80), kWhite));

    // A tint multiplies the picture's channels; the panel's alpha multiplies the widgets'.
    over->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Sprite("Tinted", "White", {-150, 0}, 40, 40, 2)->SetColor(Color(0.0f, 1.0f, 0.0f));
    Render();
    EXPECT_TRUE(Near(At(0, 0), kBlack, 4)) << "a red tint on blue leaves black: " << At(0, 0);
    EXPECT_TRUE(Near(At(-150, 0), kGreen, 4)) << At(-150, 0);
    ui.Panel()->SetAlpha(0.5f);
    Render();
    EXPECT_TRUE(Near(At(-150, 0), Rgb{0, 128, 0}, 4)) << At(-150, 0);
    EXPECT_TRUE(Near(At(80, 80), Rgb{128, 128, 128}, 4)) << At(80, 80);
    EXPECT_TRUE(Near(At(0, 0), Rgb{64, 64, 64}, 4)) << "black at half over half white: " << At(0, 0);
}

TEST_F(ScreenRendererTest, AMissingTextureOrFontIsAMarkedBoxLoggedOncePerCause)
{
    Sprite("Lost1", "Any", {-100, 0}, 60, 60, 0, nullptr, "Lost");
    Sprite("Lost2", "Any", {100, 0}, 60, 60, 0, nullptr, "Lost");
    Render();
    Render();
    for (float x : {-100.0f, 100.0f})
    {
        const Rgb box = At(x + 10, 0);
        EXPECT_GT(box.r, 50) << box;
        EXPECT_LT(box.g, 20);
        EXPECT_GT(box.b, 50) << "magenta";
        const Rgb border = At(x - 29, 0);
        EXPECT_GT(border.r, 180) << "the box's border " << border;
    }
    EXPECT_EQ(Logged(LogLevel::Warning, "the texture 'Missing.png' of the atlas 'Lost' is missing"), 1u)
        << logs->Text();

    renderer.SetFont("Fonts/Nowhere", render::FontFiles{"/nonexistent/font.ttf", {}, {}});
    SceneObject* object = SceneObject::Create("Label", ui.Root());
    auto* label = object->AddComponent<UILabel>();
    label->SetFont("Fonts/Nowhere");
    label->SetText("hidden");
    object->SetLocalPosition({0, 200, 0});
    Render();
    EXPECT_GT(At(-30, 200).b, 50) << "the label is a box";
    EXPECT_EQ(Logged(LogLevel::Warning, "the font of 'Fonts/Nowhere' cannot be read"), 1u) << logs->Text();
}

TEST_F(ScreenRendererTest, AWidgetBeyondTheScreensEdgeIsNotDrawnNorItsMissingPictureLogged)
{
    // Two sprites whose atlas has no picture: one waiting beyond the right edge, one half over the
    // left edge.
    Sprite("Waiting", "Any", {1400, 0}, 100, 100, 0, nullptr, "Lost");
    Render();
    EXPECT_EQ(Logged(LogLevel::Warning, "of the atlas 'Lost' is missing"), 0u) << logs->Text();

    Sprite("AtTheEdge", "Any", {-640, 200}, 100, 100, 0, nullptr, "Lost");
    Render();
    EXPECT_EQ(Logged(LogLevel::Warning, "of the atlas 'Lost' is missing"), 1u) << logs->Text();
    EXPECT_GT(At(-620, 200).b, 50) << "the part on the screen is a marked box";
}

// A texture widget given no picture at all (its material's picture still being made, as a skin's
// render is) shows nothing, as on a phone, and is no missing content.
TEST_F(ScreenRendererTest, ATextureWidgetWithNoPictureYetDrawsNothing)
{
    Render();
    const Rgb before = At(0, -200);
    SceneObject* object = SceneObject::Create("Skin", ui.Root());
    auto* texture = object->AddComponent<UITexture>();
    texture->SetDimensions(100, 100);
    texture->SetMaterial(std::make_shared<Material>("Skin", "Unlit/Transparent Colored"));
    object->SetLocalPosition({0, -200, 0});
    Render();
    EXPECT_EQ(Logged(LogLevel::Warning, "Skin' is missing"), 0u) << logs->Text();
    const Rgb after = At(0, -200);
    EXPECT_EQ(after.r, before.r) << after;
    EXPECT_EQ(after.g, before.g) << after;
    EXPECT_EQ(after.b, before.b) << after;
}

TEST_F(ScreenRendererTest, BadTexturesSpritesAmountsAndTextsGiveDefinedPicturesAndLoggedErrors)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* logged;
        // The colour at the widget's centre: a marked box (magenta), or the picture drawn.
        bool markedBox;
    };
    const Case cases[] = {
        {"a texture of absurd size",
         [this] {
             Sprite("W", "Any", {0, 0}, 40, 40, 0, nullptr, "Huge");
         },
         "has the size 100000x100000", true},
        {"a sprite rectangle outside its texture",
         [this] {
             Sprite("W", "Outside", {0, 0}, 40, 40);
         },
         "lies outside its texture", true},
        {"a sliced border larger than the sprite",
         [this] {
             Sprite("W", "BigBorder", {0, 0}, 40, 40)->SetType(SpriteType::Sliced);
         },
         "are larger than the sprite; they are shrunk", false},
        {"a fill amount that is not a number",
         [this]
         {
             UISprite* sprite = Sprite("W", "White", {0, 0}, 40, 40);
             sprite->SetType(SpriteType::Filled);
             sprite->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
         },
         "is not a number", false},
        {"a label with invalid UTF-8",
         [this]
         {
             auto* label = SceneObject::Create("W", ui.Root())->AddComponent<UILabel>();
             label->SetText("ab\xC3\x28\xFF cd");
         },
         "is not valid UTF-8", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.make();
        Render();
        ASSERT_TRUE(picture.IsValid());
        EXPECT_EQ(Logged(LogLevel::Error, c.logged), 1u) << logs->Text();
        const Rgb centre = At(1, 1);
        const bool magenta = centre.r > 50 && centre.b > 50 && centre.g < 20;
        EXPECT_EQ(magenta, c.markedBox) << centre;
        SceneObject* made = ui.Root()->Find("W");
        ASSERT_NE(made, nullptr);
        Destroy(made, 0.0);
        Step();
    }
    // The sliced sprite whose borders did not fit was still drawn: white.
    Sprite("Again", "BigBorder", {0, 0}, 40, 40)->SetType(SpriteType::Sliced);
    Render();
    EXPECT_TRUE(Near(At(0, 0), kWhite)) << At(0, 0);
    EXPECT_TRUE(Near(At(18, 18), kWhite)) << At(18, 18);
}

TEST_F(ScreenRendererTest, ACorruptPictureFromTheAssetStoreIsAMarkedBox)
{
    // The decoder's road: a PNG cut short in the store, which refuses to make it a texture.
    auto source = std::make_shared<MemoryAssetSource>();
    const Result<std::string> png = render::ImageEncoder::EncodePng(Sheet()->Texture());
    ASSERT_TRUE(png);
    const std::string& bytes = png.Value();
    source->AddFile("Test.png",
                    std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    AssetStore store;
    (void)store.RegisterAll(source);
    renderer.SetTextureLookup(
        [&store](std::string_view name) -> std::shared_ptr<const TextureAsset>
        {
            AssetResult loaded = store.Load(AssetKey::FromName(name));
            return loaded ? std::dynamic_pointer_cast<const TextureAsset>(loaded.Value()) : nullptr;
        });
    Sprite("Red", "Red", {0, 0}, 40, 40);
    Render();
    const Rgb centre = At(5, 0);
    EXPECT_TRUE(centre.r > 50 && centre.b > 50 && centre.g < 20) << centre;
    EXPECT_EQ(Logged(LogLevel::Warning, "the texture 'Test.png' of the atlas 'Test' is missing"), 1u)
        << logs->Text();
}

TEST_F(ScreenRendererTest, TexturesShowTheirUVRectangleTheirMaskAndAProgressBarsDrawnRegion)
{
    SceneObject* object = SceneObject::Create("Picture", ui.Root());
    auto* texture = object->AddComponent<UITexture>();
    texture->SetMainTexture(textures["Test.png"]);
    texture->SetDimensions(100, 100);
    // The red square is the sheet's top-left 16 x 16: u 0..0.25, v 0.75..1.
    texture->SetUVRect(Rect{0.0f, 0.75f, 0.25f, 1.0f});
    Render();
    EXPECT_TRUE(Near(At(0, 0), kRed)) << At(0, 0);
    EXPECT_TRUE(Near(At(45, 45), kRed));

    // A mask whose left half is opaque keeps only that half.
    Texture2D half;
    half.name = "Mask.png";
    half.width = 2;
    half.height = 1;
    half.rgba = {255, 255, 255, 255, 255, 255, 255, 0};
    auto material = std::make_shared<Material>("Masked", "Unlit/Transparent Masked");
    material->SetTexture("_MainTex", textures["Test.png"]);
    material->SetTexture("_Mask", std::make_shared<TextureAsset>(std::move(half)));
    texture->SetMaterial(material);
    Render();
    EXPECT_TRUE(Near(At(-25, 0), kRed)) << At(-25, 0);
    EXPECT_TRUE(Near(At(25, 0), kBlack)) << At(25, 0);

    // A progress bar's plain foreground draws the part its value reaches.
    texture->SetMaterial(nullptr);
    auto* bar = object->AddComponent<UIProgressBar>();
    bar->SetForeground(texture);
    bar->SetValue(0.3f);
    bar->ForceUpdate();
    Render();
    EXPECT_TRUE(Near(At(-45, 0), kRed));
    EXPECT_TRUE(Near(At(-25, 0), kRed));
    EXPECT_TRUE(Near(At(-15, 0), kBlack)) << At(-15, 0);
}

TEST_F(ScreenRendererTest, AWindowPastThePicturesEdgesTilesAWrappedPictureAndStretchesAClampedOnesEdge)
{
    // 4 x 2 pixels: the left half red, the right half blue.
    const auto halves = [](const char* name, TextureWrapMode mode)
    {
        Texture2D texture;
        texture.name = name;
        texture.width = 4;
        texture.height = 2;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                texture.rgba.insert(texture.rgba.end(), {static_cast<uint8_t>(x < 2 ? 255 : 0), 0,
                                                         static_cast<uint8_t>(x < 2 ? 0 : 255), 255});
        texture.wrapMode = mode;
        return std::make_shared<TextureAsset>(std::move(texture));
    };
    // Two widgets of 200 x 100, one above the other (y 100 and y -100), each across x -100..100,
    // so that a quarter of the widget is a quarter of the window's width in u.
    const auto widget = [&](const char* name, float y, std::shared_ptr<TextureAsset> picture)
    {
        SceneObject* object = SceneObject::Create(name, ui.Root());
        object->SetLocalPosition({0, y, 0});
        auto* texture = object->AddComponent<UITexture>();
        texture->SetMainTexture(std::move(picture));
        texture->SetDimensions(200, 100);
        return texture;
    };
    UITexture* wrapped = widget("Wrapped", 100, halves("Wrapped.png", TextureWrapMode::Repeat));
    UITexture* clamped = widget("Clamped", -100, halves("Clamped.png", TextureWrapMode::Clamp));

    struct Case
    {
        const char* what;
        Rect uv;
        // The colours at the widget's quarters, left to right, wrapped and then clamped.
        std::array<Rgb, 4> wrappedColours;
        std::array<Rgb, 4> clampedColours;
    };
    const Case cases[] = {
        {"u 0..2", Rect{0.0f, 0.0f, 2.0f, 1.0f}, {kRed, kBlue, kRed, kBlue}, {kRed, kBlue, kBlue, kBlue}},
        {"u -1..1", Rect{-1.0f, 0.0f, 1.0f, 1.0f}, {kRed, kBlue, kRed, kBlue}, {kRed, kRed, kRed, kBlue}},
        {"inside the picture: both alike", Rect{0.0f, 0.0f, 1.0f, 1.0f}, {kRed, kRed, kBlue, kBlue},
         {kRed, kRed, kBlue, kBlue}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wrapped->SetUVRect(c.uv);
        clamped->SetUVRect(c.uv);
        Render();
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            const float x = -75.0f + 50.0f * quarter;
            EXPECT_TRUE(Near(At(x, 100), c.wrappedColours[quarter]))
                << "wrapped, quarter " << quarter << ": " << At(x, 100);
            EXPECT_TRUE(Near(At(x, -100), c.clampedColours[quarter]))
                << "clamped, quarter " << quarter << ": " << At(x, -100);
        }
    }

    // The mode belongs to the shared picture: set on the clamped widget's picture, it tiles there.
    clamped->SetUVRect(Rect{0.0f, 0.0f, 2.0f, 1.0f});
    clamped->MainTexture()->Texture().wrapMode = TextureWrapMode::Repeat;
    Render();
    EXPECT_TRUE(Near(At(25, -100), kRed)) << At(25, -100);
}

TEST_F(ScreenRendererTest, AWindowedTextureLeavesItsWindowToWhatLiesBehind)
{
    // A red backdrop over the black screen, its window the right half's lower quarter: centre
    // (0.75, 0.25), half-size (0.25, 0.25) of its 100 x 100.
    SceneObject* object = SceneObject::Create("Backdrop", ui.Root());
    auto* texture = object->AddComponent<UITexture>();
    texture->SetMainTexture(textures["Test.png"]);
    texture->SetUVRect(Rect{0.0f, 0.75f, 0.25f, 1.0f});
    texture->SetDimensions(100, 100);
    texture->SetShaderName("Unlit/Transparent Windowed");
    texture->MaterialInstance().SetVector("_MaskRect", Vector4{0.75f, 0.25f, 0.25f, 0.25f});
    Render();
    EXPECT_TRUE(Near(At(25, -25), kBlack)) << "inside the window: " << At(25, -25);
    EXPECT_TRUE(Near(At(-25, -25), kRed)) << At(-25, -25);
    EXPECT_TRUE(Near(At(25, 25), kRed)) << At(25, 25);
    EXPECT_EQ(Logged(LogLevel::Warning, "is drawn as a plain texture"), 0u) << logs->Text();
}

// A mesh effect that gives each corner a colour of its own (bottom-left, top-left, top-right,
// bottom-right), as a colour gradient does.
class CornerColours : public MeshEffect
{
public:
    std::array<Color, 4> corners;
    void ModifyMesh(const UIWidget&, std::vector<UIVertex>& vertices) override
    {
        for (size_t corner = 0; corner < vertices.size() && corner < 4; ++corner)
            vertices[corner].color = corners[corner];
    }
};

TEST_F(ScreenRendererTest, AMeshEffectsCornerColoursBlendAcrossThePictureInPlaceOfItsTint)
{
    // 100 x 100 centred at the origin, tinted grey: the corners' colours replace the tint.
    UISprite* sprite = Sprite("Gradient", "White", {0, 0}, 100, 100);
    sprite->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto* effect = sprite->Owner()->AddComponent<CornerColours>();
    effect->corners = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)};
    Render();
    const struct
    {
        float x, y;
        Rgb colour;
    } corners[] = {{-48, -48, kRed}, {-48, 48, kGreen}, {48, 48, kBlue}, {48, -48, kWhite}};
    for (const auto& corner : corners)
        EXPECT_TRUE(Near(At(corner.x, corner.y), corner.colour, 24))
            << corner.x << "," << corner.y << " " << At(corner.x, corner.y);
    // Between red and white along the bottom edge: half of green and blue.
    const Rgb middle = At(0, -48);
    EXPECT_TRUE(Near(middle, Rgb{255, 128, 128}, 24)) << middle;
    EXPECT_TRUE(Near(At(60, 0), kBlack)) << "nothing outside the picture";

    // A picture's own transparency holds: a corner's alpha fades the picture there only.
    effect->corners[3] = Color(1, 1, 1, 0);
    Render();
    EXPECT_TRUE(Near(At(48, -48), kBlack, 24)) << At(48, -48);
    EXPECT_TRUE(Near(At(-48, 48), kGreen, 24)) << At(-48, 48);

    // Switched off, the effect leaves the picture in its tint.
    effect->SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(At(-48, -48), Rgb{128, 128, 128})) << At(-48, -48);
    EXPECT_TRUE(Near(At(48, 48), Rgb{128, 128, 128})) << At(48, 48);
}

TEST_F(ScreenRendererTest, TheCaptureWritesAJpegOfTheScreen)
{
    ScreenCapture::ResetForTests();
    Sprite("Red", "Red", {-200, 0}, 200, 200);
    ScreenRenderer::Shared().SetTextureLookup(
        [this](std::string_view name) -> std::shared_ptr<const TextureAsset>
        {
            const auto found = textures.find(std::string(name));
            return found != textures.end() ? found->second : nullptr;
        });
    vh_test::TempFolder folder;
    const std::string path = folder / "shot.jpg";
    const uint64_t before = ScreenRenderer::Shared().RenderCount();
    RunFrames(3);
    EXPECT_EQ(ScreenRenderer::Shared().RenderCount(), before) << "no frame draws while nobody asks";
    ScreenCapture::CaptureScreenshot(path);
    Step();
    ScreenRenderer::Shared().SetTextureLookup(nullptr);
    ScreenCapture::ResetForTests();
    const Result<std::vector<uint8_t>> bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes);
    const Result<Texture2D> decoded = ImageDecoder::Decode(bytes.Value(), "shot.jpg");
    ASSERT_TRUE(decoded) << decoded.ErrorMessage();
    picture = decoded.Value();
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_TRUE(Near(At(-200, 0), kRed, 24)) << At(-200, 0);
    EXPECT_TRUE(Near(At(200, 0), kBlack, 24)) << At(200, 0);
}

} // namespace
