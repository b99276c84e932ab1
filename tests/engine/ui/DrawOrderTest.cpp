/*
 * Builds small widget trees under a test UI root and checks the order they draw in, the draw calls
 * they cost, which widgets count as visible and what the text dump prints. The fixture's helpers
 * create panels and sprites, and the tests then change depths, alphas, clipping or parents and
 * read the outcome straight away, without running a frame. Atlases and sorting layers are shared
 * static state, so set-up registers the atlases and tear-down resets both. Steps inside a test
 * build on one another, so their order matters.
 */
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

class DrawOrder : public EngineFixture
{
protected:
    void SetUp() override
    {
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
            "Common", "Common.png",
            std::vector<UISpriteData>{{"Bg", 0, 0, 64, 64, 8, 8, 8, 8}, {"Icon", 64, 0, 32, 32}}));
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
            "Lobby", "Lobby.png", std::vector<UISpriteData>{{"Banner", 0, 0, 300, 100}}));
    }
    void TearDown() override
    {
        // Both lists are static and outlive the fixture. Without the reset, the "Top" layer that
        // one test adds would still be there for the next.
        UIAtlasRegistry::Clear();
        UIPanel::SetSortingLayers({"Default"});
        EngineFixture::TearDown();
    }

    UIPanel* Panel(const std::string& name, int depth, SceneObject* parent = nullptr)
    {
        auto* panel = SceneObject::Create(name, parent ? parent : ui.Root())->AddComponent<UIPanel>();
        panel->SetDepth(depth);
        return panel;
    }
    // The defaults name a registered picture, because a sprite whose picture is missing is not
    // visible and would drop out of the draw call counts.
    UISprite* Sprite(const std::string& name, SceneObject* parent, int depth, const char* atlas = "Common",
                     const char* sprite = "Icon")
    {
        auto* widget = SceneObject::Create(name, parent)->AddComponent<UISprite>();
        widget->SetAtlasName(atlas);
        widget->SetSpriteName(sprite);
        widget->SetDepth(depth);
        return widget;
    }
    static std::vector<std::string> Names(const std::vector<UIWidget*>& widgets)
    {
        std::vector<std::string> names;
        for (UIWidget* w : widgets)
            names.push_back(w->Owner()->Name());
        return names;
    }

    // Members are built in declaration order, so the services exist before the root that takes
    // them and are destroyed after it.
    ScopedFakeServices services;
    UITestRoot ui{services};
};

TEST_F(DrawOrder, PanelDepthThenWidgetDepthThenHierarchy)
{
    // The popup is created before the screen but has the higher depth, so creation order cannot
    // pass for panel order.
    UIPanel* popup = Panel("Popup", 20);
    UIPanel* screen = Panel("Screen", 1);
    Sprite("PopupBg", popup->Owner(), 0);
    Sprite("ScreenTop", screen->Owner(), 5);
    Sprite("ScreenBottom", screen->Owner(), -1);
    // Equal depths leave the order under the parent to decide: SameA was added first and draws
    // first.
    Sprite("SameA", screen->Owner(), 2);
    Sprite("SameB", screen->Owner(), 2);
    // Depth 100 is the highest widget depth here, yet RootIcon draws first: its panel has depth 0,
    // and panels are compared before widgets.
    Sprite("RootIcon", ui.Root(), 100);
    EXPECT_THAT(Names(WidgetsInDrawOrder()),
                ElementsAre("RootIcon", "ScreenBottom", "SameA", "SameB", "ScreenTop", "PopupBg"));

    // Sorting layers come first, then sorting order, then depth.
    UIPanel::SetSortingLayers({"Default", "Top"});
    // "Top" is listed after "Default", so the screen at depth 1 now draws after the popup at depth
    // 20.
    screen->SetSortingLayerName("Top");
    EXPECT_THAT(Names(WidgetsInDrawOrder()),
                ElementsAre("RootIcon", "PopupBg", "ScreenBottom", "SameA", "SameB", "ScreenTop"));
    screen->SetSortingLayerName("Default");
    // With the layers equal again, sorting order 1 on the root panel outweighs the popup's depth
    // of 20.
    ui.Panel()->SetSortingOrder(1);
    EXPECT_EQ(Names(WidgetsInDrawOrder()).back(), "RootIcon");
}

TEST_F(DrawOrder, DrawCallsCountMaterialRunsPerPanel)
{
    UIPanel* screen = Panel("Screen", 1);
    // A new call starts where the material changes: A and B share one, C makes two, D returns to
    // Common for three, and the text makes four.
    Sprite("A", screen->Owner(), 0);
    Sprite("B", screen->Owner(), 1);
    Sprite("C", screen->Owner(), 2, "Lobby", "Banner");
    Sprite("D", screen->Owner(), 3);
    auto* label = SceneObject::Create("Text", screen->Owner())->AddComponent<UILabel>();
    label->SetDepth(4);
    label->SetText("hello");
    auto* empty = SceneObject::Create("Empty", screen->Owner())->AddComponent<UILabel>();
    empty->SetDepth(5);
    EXPECT_EQ(screen->DrawCallCount(), 4) << "Common, Lobby, Common, font; an empty label draws nothing";
    // Runs do not join across panels, so this sprite adds a call of its own: 4 + 1 = 5. Switching
    // the screen off takes its four away again.
    UISprite* grey = Sprite("Grey", ui.Root(), 0);
    grey->SetGrey(true);
    EXPECT_EQ(ActiveDrawCallCount(), 5);
    screen->Owner()->SetActive(false);
    EXPECT_EQ(ActiveDrawCallCount(), 1);
}

// The panel's count is compared with a number worked out by hand and with a recount that asks each
// widget by itself. A panel that missed an alpha change higher up the tree would differ from both.
TEST_F(DrawOrder, DrawCallsFollowTheAlphasAboveEachWidget)
{
    // The count worked out widget by widget, as IsVisible sees each one.
    auto countedAlone = [](const UIPanel& panel)
    {
        int calls = 0;
        std::string last;
        for (const UIWidget* widget : panel.Widgets())
        {
            // A skipped widget leaves `last` alone, so it does not split a run: with A hidden,
            // Frame, B and C still count as one call.
            if (!widget->IsVisible() || widget->MaterialKey().empty())
                continue;
            if (calls == 0 || widget->MaterialKey() != last)
            {
                ++calls;
                last = widget->MaterialKey();
            }
        }
        return calls;
    };
    // Holder (a rectangle) > Screen (the panel) > Frame (Common) > Inner (bare) > A (Lobby);
    // B and C (Common) below the screen. Draw order Frame, A, B, C: three runs while A shows.
    SceneObject* holder = SceneObject::Create("Holder", ui.Root());
    auto* holderRect = holder->AddComponent<UIWidget>();
    UIPanel* screen = Panel("Screen", 1, holder);
    UISprite* frame = Sprite("Frame", screen->Owner(), 0);
    // Inner has no widget at first, so Frame's alpha has to reach A through a plain object. A
    // later case gives Inner a widget of its own.
    SceneObject* inner = SceneObject::Create("Inner", frame->Owner());
    UISprite* a = Sprite("A", inner, 1, "Lobby", "Banner");
    Sprite("B", screen->Owner(), 2);
    Sprite("C", screen->Owner(), 3);
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        int calls;
    };
    // The cases run in order on one tree, each starting from what the previous one left. Hiding
    // Frame also hides A, leaving B and C in one run. The hidden rectangle on Inner stays, so
    // moving A to the screen is what brings the count back to 3.
    const Case cases[] = {
        {"all shown", [] {}, 3},
        {"the frame's alpha hides the frame and A below it", [&] { frame->SetAlpha(0.0f); }, 1},
        {"shown again", [&] { frame->SetAlpha(1.0f); }, 3},
        {"a hidden rectangle added between the frame and A",
         [&] { inner->AddComponent<UIWidget>()->SetAlpha(0.0f); }, 1},
        {"A moved out from under it", [&] { a->Owner()->SetParent(screen->Owner()); }, 3},
        {"the rectangle above the panel's object", [&] { holderRect->SetAlpha(0.0f); }, 0},
        {"the panel's own alpha",
         [&]
         {
             // The holder must show again first, or its zero alpha would explain the result. An
             // alpha of 0.0005 is above zero but still counts as invisible.
             holderRect->SetAlpha(1.0f);
             screen->SetAlpha(0.0005f);
         },
         0},
    };
    for (const Case& test : cases)
    {
        test.apply();
        EXPECT_EQ(screen->DrawCallCount(), test.calls) << test.change;
        EXPECT_EQ(screen->DrawCallCount(), countedAlone(*screen)) << test.change;
    }
}

TEST_F(DrawOrder, ClippingHidesWidgetsOutsideTheRegion)
{
    UIPanel* list = Panel("List", 2);
    list->SetClipping(Clipping::SoftClip);
    // The region is centred on the panel, covering y -50 to 50. The sprites are 100 x 100 by
    // default, so the one at y -200 spans -250 to -150 and misses it.
    list->SetBaseClipRegion({0, 0}, {200, 100});
    UISprite* inside = Sprite("Inside", list->Owner(), 0);
    UISprite* outside = Sprite("Outside", list->Owner(), 0);
    outside->Owner()->SetLocalPosition({0, -200, 0});
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_FALSE(outside->IsVisible());
    // The offset moves the region to y -250 to -150, so the two sprites swap places.
    list->SetClipOffset({0, -200});
    EXPECT_FALSE(inside->IsVisible());
    EXPECT_TRUE(outside->IsVisible());
    // Missing pictures and a zero fill draw nothing.
    UISprite* missing = Sprite("Missing", ui.Root(), 0, "Common", "Nope");
    EXPECT_FALSE(missing->IsVisible());
    UISprite* filled = Sprite("Filled", ui.Root(), 0);
    filled->SetType(SpriteType::Filled);
    filled->SetFillAmount(0.0f);
    EXPECT_FALSE(filled->IsVisible());
}

TEST_F(DrawOrder, ALabelsDumpNamesTheColoursOfItsMarkupOnceEachInOrder)
{
    auto* label = SceneObject::Create("Label_Log", ui.Root())->AddComponent<UILabel>();
    label->SetOverflow(Overflow::ResizeFreely);
    // C9C9C9 appears twice, once in lower case, and is listed once, in capitals. The eight-digit
    // code keeps its last two digits.
    label->SetText("[C9C9C9]Ola [FFFFFF]2[-] left[-] [ffdf48cc]now[-] [c9c9c9]again[-]");
    EXPECT_EQ(label->DumpDetails(), "\"Ola 2 left now again\" colours C9C9C9,FFFFFF,FFDF48CC");
    // "[x]" is no colour code, so it stays in the text and the colour list is left out.
    label->SetText("plain [x] text");
    EXPECT_EQ(label->DumpDetails(), "\"plain [x] text\"");
    label->SetSupportEncoding(false);
    label->SetText("[FF0000]as typed[-]");
    EXPECT_EQ(label->DumpDetails(), "\"[FF0000]as typed[-]\"") << "without markup the brackets are text";
}

TEST_F(DrawOrder, DumpListsVisibleWidgetsInDrawOrder)
{
    UIPanel* popup = Panel("Popup", 20);
    popup->SetAlpha(0.5f);
    UISprite* bg = Sprite("Bg", popup->Owner(), 0, "Common", "Bg");
    bg->SetType(SpriteType::Sliced);
    bg->SetDimensions(400, 300);
    auto* title = SceneObject::Create("Label_Title", popup->Owner())->AddComponent<UILabel>();
    title->SetDepth(1);
    title->SetOverflow(Overflow::ResizeFreely);
    title->SetFontSize(20);
    // The backslash and n reach the label as two characters and break the line: two lines at size
    // 20 give the height of 40 in the dump.
    title->SetText("[FF0000]Warning[-]\\nRetry?");
    UISprite* hidden = Sprite("Hidden", popup->Owner(), 2);
    hidden->SetAlpha(0.0f);
    UISprite* icon = Sprite("Icon", ui.Root(), 0);
    icon->SetDimensions(32, 32);
    icon->SetFlip(Flip::Horizontally);

    // Icon and Bg use the same atlas but sit in different panels, so with the title's font there
    // are three calls. Bg and the title set no alpha themselves; the 0.50 comes from the popup.
    EXPECT_EQ(DumpUI(), "draw calls 3\n"
                        "panel UI_Root depth 0\n"
                        "  Sprite UI_Root/Icon depth 0 32x32 Common/Icon flip H\n"
                        "panel UI_Root/Popup depth 20 alpha 0.50\n"
                        "  Sprite UI_Root/Popup/Bg depth 0 400x300 Common/Bg sliced alpha 0.50\n"
                        "  Label UI_Root/Popup/Label_Title depth 1 70x40 \"Warning\\nRetry?\" colours FF0000 "
                        "alpha 0.50\n");
    UIDumpOptions options;
    options.under = popup->Owner();
    options.includeHidden = true;
    const std::string scoped = DumpUI(options);
    EXPECT_EQ(scoped.find("UI_Root/Icon"), std::string::npos);
    EXPECT_NE(scoped.find("Sprite UI_Root/Popup/Hidden depth 2 100x100 Common/Icon alpha 0.00 hidden"),
              std::string::npos)
        << scoped;
}

TEST_F(DrawOrder, DumpGivesLocalAndWorldPositionsOnRequest)
{
    UIPanel* popup = Panel("Popup", 20);
    popup->Owner()->SetLocalPosition({100, -50, 0});
    UISprite* icon = Sprite("Icon", popup->Owner(), 0);
    icon->SetDimensions(32, 16);
    icon->Owner()->SetLocalPosition({10.5f, -0.125f, 0});
    // A root at the origin with scale 2 makes the world position easy to work out: x is (100 +
    // 10.5) * 2 = 221 and y is (-50 - 0.125) * 2 = -100.25. The local y of -0.125 prints rounded
    // to two decimals.
    ui.Root()->SetLocalPosition({0, 0, 0});
    ui.Root()->SetLocalScale({2, 2, 1});

    EXPECT_EQ(DumpUI().find(" local "), std::string::npos) << "the default picture is unchanged";
    UIDumpOptions options;
    options.includePositions = true;
    const std::string placed = DumpUI(options);
    EXPECT_NE(
        placed.find(
            "  Sprite UI_Root/Popup/Icon depth 0 32x16 local 10.5,-0.13 world 221,-100.25 Common/Icon\n"),
        std::string::npos)
        << placed;
}

TEST_F(DrawOrder, DumpTellsWhereEachWidgetLandsOnTheScreenAndWhatAClippedPanelShows)
{
    // A panel that clips to 200 x 100 around (300, 100), a row half out of it, and a sprite past
    // the screen's left edge; the screen is 1280 x 720 units, y downwards from the top-left.
    UIPanel* list = Panel("List", 5);
    list->SetClipping(Clipping::SoftClip);
    list->SetBaseClipRegion({0, 0}, {200, 100});
    list->Owner()->SetLocalPosition({300, 100, 0});
    UISprite* row = Sprite("Row", list->Owner(), 0);
    row->SetDimensions(240, 40);
    row->Owner()->SetLocalPosition({0, 45, 0});
    UISprite* cut = Sprite("Cut", ui.Root(), 0);
    cut->SetDimensions(100, 50);
    cut->Owner()->SetLocalPosition({-660, 0, 0});

    EXPECT_EQ(DumpUI().find(" screen "), std::string::npos) << "the default picture is unchanged";
    UIDumpOptions options;
    options.includeScreenRects = true;
    const std::string placed = DumpUI(options);
    EXPECT_NE(placed.find("\nscreen 1280x720\n"), std::string::npos) << placed;
    // The UI origin is mid-screen at 640,360. The left edge is 640 - 660 - 50 = -70 and the top is
    // 360 - 25 = 335.
    EXPECT_NE(placed.find("  Sprite UI_Root/Cut depth 0 100x50 Common/Icon screen -70,335 100x50\n"),
              std::string::npos)
        << placed;
    // The clip centre lands at 940,260, since UI y points up and screen y down. Half of 200 x 100
    // off that gives 840,210.
    EXPECT_NE(placed.find("panel UI_Root/List depth 5 clip 0,0 200x100 clipped 840,210 200x100\n"),
              std::string::npos)
        << placed;
    // The row is reported at its full 240 x 40, not cut to the panel's region.
    EXPECT_NE(placed.find("  Sprite UI_Root/List/Row depth 0 240x40 Common/Icon screen 820,195 240x40\n"),
              std::string::npos)
        << placed;

    // A wide phone's screen shows more units across: the same places, further from the left.
    services.Device().SetScreenSize(2340, 1080);
    // No frame runs here, so the root is told to take in the new size. The width becomes 2340 /
    // 1080 * 720 = 1560 and the centre 780, which puts Cut's left edge at 780 - 660 - 50 = 70.
    ui.Root()->GetComponent<UIRoot>()->UpdateScale();
    const std::string wide = DumpUI(options);
    EXPECT_NE(wide.find("screen 1560x720\n"), std::string::npos) << wide;
    EXPECT_NE(wide.find("  Sprite UI_Root/Cut depth 0 100x50 Common/Icon screen 70,335 100x50\n"),
              std::string::npos)
        << wide;
}

} // namespace
