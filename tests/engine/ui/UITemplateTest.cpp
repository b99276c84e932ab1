/*
 * Builds object trees from JSON layouts and checks that components read their properties, that
 * names in the data bind to the right objects, and that a clone is independent of its original.
 * The fixture registers the component types, sets the screen size and provides the "Common" atlas
 * before a layout is instantiated. Build() then parses the shared layout, instantiates it and runs
 * one step, after which the tests look objects up by path and read their state. The last test
 * brings its own small layout, where two children share a name, to pin down the order in which a
 * name is searched.
 */
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWrapContent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace engine::ui;

namespace
{

// A popup layout written as data, with one of every widget kind, bound by child names.
constexpr const char* kLayout = R"json({
  "name": "UI_Root",
  "components": [ { "type": "UIRoot", "manualWidth": 1280, "manualHeight": 720 }, { "type": "UIPanel" } ],
  "children": [
    { "name": "Camera", "components": [ { "type": "Camera", "orthographicSize": 1 }, { "type": "UICamera" } ] },
    { "name": "Popup", "components": [ { "type": "UIPanel", "depth": 20, "alpha": 0.5, "sortingLayer": "Default" } ],
      "children": [
        { "name": "Bg", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Frame", "spriteType": "Sliced",
            "width": 400, "height": 300, "depth": 1, "color": "FF8800" } ] },
        { "name": "Label_Title", "position": [0, 120],
          "components": [ { "type": "UILabel", "text": "Notice", "fontSize": 24, "overflow": "ShrinkContent",
            "depth": 2, "effect": "Outline", "pivot": "Top",
            "anchors": { "left": { "target": "../Bg", "relative": 0, "absolute": 10 },
                         "right": { "target": "../Bg", "relative": 1, "absolute": -10 } } } ] },
        { "name": "Icon", "components": [ { "type": "UITexture", "texture": "UI_Mark.png", "uv": [0, 0, 0.5, 0.5],
            "shader": "Unlit/Transparent Colored (Gray)", "grey": true, "depth": 3 } ] },
        { "name": "Button_Close", "position": [180, 130],
          "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Close", "depth": 4, "width": 40, "height": 40 },
                          { "type": "UIBoxCollider", "size": [40, 40] },
                          { "type": "UIButton", "duration": 0.1, "pressedSprite": "CloseDown" },
                          { "type": "UIButtonScale", "pressed": [1.1, 1.1] } ] },
        { "name": "Toggle", "components": [ { "type": "UIToggle", "group": 7, "startsActive": true, "activeWidget": "Check" } ],
          "children": [ { "name": "Check", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Check" } ] } ] },
        { "name": "Slider", "components": [ { "type": "UISlider", "value": 0.25, "steps": 5, "foreground": "Slider/Fill" } ],
          "children": [ { "name": "Fill", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Bar",
              "spriteType": "Filled", "fillDirection": "Horizontal" } ] } ] },
        { "name": "Input", "components": [ { "type": "UIInput", "defaultText": "Name", "characterLimit": 12,
            "validation": "Username", "keyboardType": "NumberPad" } ],
          "children": [ { "name": "Label", "components": [ { "type": "UILabel", "text": "" } ] } ] },
        { "name": "Scroll", "components": [ { "type": "UIPanel", "clipping": "SoftClip", "clipRegion": [0, 0, 300, 200] },
                                           { "type": "UIScrollView", "movement": "Vertical", "dragEffect": "Momentum" } ],
          "children": [
            { "name": "Grid", "components": [ { "type": "UIGrid", "cellWidth": 300, "cellHeight": 50, "maxPerLine": 1 } ] },
            { "name": "Table", "components": [ { "type": "UITable", "columns": 2, "padding": [2, 3] } ] },
            { "name": "Wrap", "components": [ { "type": "UIWrapContent", "itemSize": 50, "cullContent": false } ] } ] },
        { "name": "Pin", "components": [ { "type": "UIAnchor", "side": "TopRight", "pixelOffset": [-20, -20] } ] },
        { "name": "Broken", "components": [ { "type": "UILabel", "fontSize": "big", "overflow": "Wobbly",
            "anchors": { "top": { "target": "../Nowhere" } } } ] }
      ] }
  ]
})json";

// Fixture for tests that instantiate layouts. The fake services live as long as one test, but the
// registered types and the atlas registry are static, so the types are registered once for the
// suite while the atlas is put in and cleared around each test.
class UITemplates : public EngineFixture
{
protected:
    static void SetUpTestSuite() { RegisterUIComponents(); }
    void SetUp() override
    {
        // The same size as the layout's manualWidth and manualHeight, so one layout unit matches
        // one screen pixel and expected positions can be worked out directly from the layout's
        // numbers.
        services.Device().SetScreenSize(1280, 720);
        std::vector<UISpriteData> sprites;
        // These are the sprite names the layouts refer to, including "CloseDown", which the button
        // names as its pressed picture. The rectangles are all alike because no test here looks at
        // them.
        for (const char* name : {"Frame", "Close", "CloseDown", "Check", "Bar"})
            sprites.push_back({name, 0, 0, 32, 32});
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>("Common", "Common.png", sprites));
    }
    void TearDown() override
    {
        // The registry outlives the fixture, so without this the atlas would still be found by
        // later tests in the same process.
        UIAtlasRegistry::Clear();
        EngineFixture::TearDown();
    }
    // The layout instantiated and started; its root.
    SceneObject* Build()
    {
        auto layout = ParseObjectTemplate("UIL_Test.prefab", kLayout);
        EXPECT_NE(layout, nullptr);
        // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
        // value. The empty object keeps the null layout from being dereferenced, and a caller's
        // lookup of "Popup" then fails in its own ASSERT.
        SceneObject* root = layout != nullptr ? layout->Instantiate() : SceneObject::Create("Empty");
        // One step lets the components start, so the tests see bound children and applied anchors
        // rather than the bare values from the layout.
        Step();
        return root;
    }

    ScopedFakeServices services;
};

TEST_F(UITemplates, EveryWidgetKindReadsItsProperties)
{
    SceneObject* popup = Build()->Find("Popup");
    ASSERT_NE(popup, nullptr);

    auto* panel = popup->GetComponent<UIPanel>();
    EXPECT_EQ(panel->Depth(), 20);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.5f);
    auto* bg = popup->Find("Bg")->GetComponent<UISprite>();
    EXPECT_EQ(bg->Type(), SpriteType::Sliced);
    EXPECT_EQ(bg->SpriteName(), "Frame");
    // "FF8800" has no alpha digits, so the colour comes out opaque: red 255, green 0x88 = 136 of
    // 255, blue 0.
    EXPECT_TRUE(bg->GetColor().ApproxEquals({1, 0x88 / 255.0f, 0, 1}));
    auto* title = popup->Find("Label_Title")->GetComponent<UILabel>();
    EXPECT_EQ(title->Effect(), LabelEffect::Outline);
    EXPECT_EQ(title->GetPivot(), Pivot::Top);
    // The background is 400 wide, from -200 to 200. The anchors inset both sides by 10, to -190
    // and 190, which leaves 380.
    EXPECT_EQ(title->Width(), 380) << "left and right anchored inside the background";
    auto* icon = popup->Find("Icon")->GetComponent<UITexture>();
    EXPECT_EQ(icon->TextureName(), "UI_Mark.png");
    EXPECT_EQ(icon->UVRect(), (Rect{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(icon->ShaderName(), "Unlit/Transparent Colored (Gray)");
    EXPECT_TRUE(icon->IsGrey());
    auto* toggle = popup->Find("Toggle")->GetComponent<UIToggle>();
    EXPECT_EQ(toggle->Group(), 7);
    EXPECT_TRUE(toggle->Value());
    // The toggle starts active, so the widget it names as "activeWidget" is fully shown.
    EXPECT_FLOAT_EQ(popup->Find("Toggle/Check")->GetComponent<UISprite>()->Alpha(), 1.0f);
    auto* slider = popup->Find("Slider")->GetComponent<UISlider>();
    EXPECT_EQ(slider->NumberOfSteps(), 5);
    // The fill amount is not in the layout: the slider passes its value on to the sprite it names
    // as foreground. With five stops spread evenly from 0 to 1, 0.25 is already one of them, so
    // rounding to a stop would not change it.
    EXPECT_FLOAT_EQ(popup->Find("Slider/Fill")->GetComponent<UISprite>()->FillAmount(), 0.25f);
    auto* input = popup->Find("Input")->GetComponent<UIInput>();
    EXPECT_EQ(input->GetKeyboardType(), KeyboardType::NumberPad);
    EXPECT_EQ(input->CharacterLimit(), 12);
    // The label's own text is empty in the layout and the input names no label. The input finds
    // the one on its child and writes its default text there.
    EXPECT_EQ(popup->Find("Input/Label")->GetComponent<UILabel>()->Text(), "Name");
    auto* view = popup->Find("Scroll")->GetComponent<UIScrollView>();
    EXPECT_EQ(view->Movement(), ScrollMovement::Vertical);
    EXPECT_EQ(view->GetDragEffect(), DragEffect::Momentum);
    EXPECT_EQ(popup->Find("Scroll")->GetComponent<UIPanel>()->BaseClipSize(), (Vector2{300, 200}));
    EXPECT_EQ(popup->Find("Scroll/Grid")->GetComponent<UIGrid>()->CellHeight(), 50);
    EXPECT_EQ(popup->Find("Scroll/Table")->GetComponent<UITable>()->Padding(), (Vector2{2, 3}));
    EXPECT_EQ(popup->Find("Scroll/Wrap")->GetComponent<UIWrapContent>()->itemSize, 50);
    // The top right corner of a 1280 by 720 screen is (640, 360) from the centre. The pixel offset
    // of -20 on both axes gives (620, 340).
    EXPECT_TRUE(popup->Find("Pin")->LocalPosition().ApproxEquals({620, 340, 0}, 0.01f));

    // Bad values are logged by name and the defaults kept.
    auto* broken = popup->Find("Broken")->GetComponent<UILabel>();
    // The layout gives the text "big" where a number belongs. The label is still created and the
    // rest of the popup is built as usual.
    EXPECT_EQ(broken->FontSize(), 16);
    EXPECT_EQ(broken->GetOverflow(), Overflow::ShrinkContent);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "'fontSize' must be a whole number"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "not a known name: 'Wobbly'"));
    // The warning names both the path and the object that holds the anchor, so the entry can be
    // found in a large layout.
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "anchor target '../Nowhere' of 'Broken' not found"));

    // The button works from the layout alone.
    int clicks = 0;
    // The handler captures the counter by reference. The subscription is declared after the
    // counter, so it goes out of scope first.
    Subscription counted =
        popup->Find("Button_Close")->GetComponent<UIButton>()->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(UICamera::ClickObject(*popup->Find("Button_Close")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITemplates, ClonesKeepWidgetStateAndAnchorsPointIntoTheCopy)
{
    SceneObject* root = Build();
    SceneObject* popup = root->Find("Popup");
    ASSERT_NE(popup, nullptr);
    // Out of its group, so the copy's starting state does not switch the original off.
    popup->Find("Toggle")->GetComponent<UIToggle>()->SetGroup(0);
    // The copy goes under the same root as the original, so the two dumped trees differ in the
    // popup's name but not in the path above it.
    SceneObject* copy = popup->Clone(root, {.name = "PopupCopy"});
    Step();
    // Same picture as the original, under the copy's name.
    std::string original = DumpUI({.under = popup});
    std::string cloned = DumpUI({.under = copy});
    // "UI_Root/Popup" is 13 characters long, and the replacement begins with the same 13. Moving
    // on by one character keeps the search from finding the text it has just written, which would
    // repeat forever.
    for (size_t at = 0; (at = original.find("UI_Root/Popup", at)) != std::string::npos; at += 1)
        original.replace(at, 13, "UI_Root/PopupCopy");
    // The first line of each dump is left out of the comparison. Were there no line break, npos +
    // 1 wraps to 0 and the whole text would be compared.
    EXPECT_EQ(original.substr(original.find('\n') + 1), cloned.substr(cloned.find('\n') + 1));

    // The copied title follows the copied background, not the original.
    copy->Find("Bg")->GetComponent<UISprite>()->SetWidth(200);
    auto* title = copy->Find("Label_Title")->GetComponent<UILabel>();
    // Called directly, so the new width can be read without running another step.
    title->UpdateAnchors();
    // The same insets on the narrower background: 200 - 10 - 10 = 180. The original title must
    // stay at 380, which shows that its anchors still point to its own background.
    EXPECT_EQ(title->Width(), 180);
    EXPECT_EQ(popup->Find("Label_Title")->GetComponent<UILabel>()->Width(), 380);
}

} // namespace

// Bars that each name their own "Fill" drive their own picture, not the first "Fill" of the tree;
// a name the bar does not hold is still found in the whole tree.
TEST_F(UITemplates, APathNamesTheObjectsOwnChildBeforeTheRestOfTheTree)
{
    // Both bars name "Fill" and each has a child of that name. "Back" is no child of "Health" but
    // its sibling, so it can be found only by searching beyond the bar.
    constexpr const char* kBars = R"({ "name": "Bars", "children": [
        { "name": "Exp", "components": [ { "type": "UIProgressBar", "foreground": "Fill" } ],
          "children": [ { "name": "Fill", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Bar" } ] } ] },
        { "name": "Health", "components": [ { "type": "UIProgressBar", "foreground": "Fill", "background": "Back" } ],
          "children": [ { "name": "Fill", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Bar" } ] } ] },
        { "name": "Back", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Frame" } ] } ] })";
    auto layout = ParseObjectTemplate("UIL_Bars.prefab", kBars);
    ASSERT_NE(layout, nullptr);
    SceneObject* root = layout->Instantiate();
    Step();
    for (const char* bar : {"Exp", "Health"})
    {
        SCOPED_TRACE(bar);
        auto* progress = root->Find(bar)->GetComponent<UIProgressBar>();
        ASSERT_NE(progress->Foreground(), nullptr);
        // Comparing the owner object, not just the name, is what tells the two fills apart. A
        // search of the whole tree from its top would give "Health" the fill that belongs to
        // "Exp".
        EXPECT_EQ(progress->Foreground()->Owner(), root->Find(std::string(bar) + "/Fill"));
    }
    EXPECT_EQ(root->Find("Health")->GetComponent<UIProgressBar>()->Background()->Owner(), root->Find("Back"));
}
