/*
 * Tests the tab variants that change their own look when selected: swapped sprites, colours by
 * role, folding details and tweens played both ways. Children and tweens are put in place before
 * the tab is attached, since it looks for them as it wakes; the tests then push and pop it and
 * read the looks back. Looks that are set outright are read at once, those moved by a tween only
 * after more time than its duration has run. The last test builds a whole group from a JSON layout
 * and so covers factory names, property keys and group behaviour together.
 */
#include "KitFixture.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessBigPopupTabButton.h"
#include "ui/kit/TessBroadcastTabButton.h"
#include "ui/kit/TessLeagueTabButton.h"
#include "ui/kit/TessParalleoTabButton.h"
#include "ui/kit/TessRewardTabButton.h"
#include "ui/kit/TessToggleButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Color;
using engine::SceneObject;
using engine::ui::UILabel;
using engine::ui::UISprite;

namespace
{
// Compares with a tolerance, since colours made from bytes or moved by tweens are rarely exact
// floats, and prints the channels when they differ.
void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_TRUE(actual.ApproxEquals(expected))
        << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ")";
}

// Takes channels from 0 to 255; alpha is fixed at 255, fully opaque.
Color Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return Color::FromRgba32({r, g, b, 255});
}

// Walks down a path, makes the objects that are missing and adds a W to the last one. Steps that
// exist are reused, so "Summary/Selection" and then "Summary/Bg/Fill" share one Summary.
template <class W> W* Child(SceneObject* parent, const std::string& path)
{
    SceneObject* at = parent;
    size_t start = 0;
    while (start <= path.size())
    {
        // For "Frame/Text" the first round finds the slash at 5 and takes "Frame"; the second
        // starts at 6, finds no slash, takes the rest and ends the loop.
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = at->Find(name);
        at = next != nullptr ? next : SceneObject::Create(name, at);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at->AddComponent<W>();
}

// A folding scale tween on a new child, shut (y 0.01) and disabled.
engine::TweenScale* Fold(SceneObject* parent, const std::string& name)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->SetLocalScale({1, 0.01f, 1});
    auto* tween = engine::GetOrAddTween<engine::TweenScale>(*object);
    // The start equals the shut scale set above, so playing the tween backwards ends shut and
    // playing it forwards ends at full height.
    tween->SetFrom({1, 0.01f, 1});
    tween->SetTo({1, 1, 1});
    tween->SetDuration(0.2);
    return tween;
}

// Marks a sprite with a role: the broadcast and parallel tabs read optionText to decide which
// colours it gets.
void AddProperty(UISprite* sprite, const std::string& text)
{
    sprite->Owner()->AddComponent<ButtonProperty>()->optionText = text;
}
} // namespace

class TessTabButtonVariantsTest : public KitFixture
{
};

TEST_F(TessTabButtonVariantsTest, RewardTabFoldsItsBoosterTableOpenAndShut)
{
    SceneObject* row = SceneObject::Create("Row", root->Root());
    // The table and its background are siblings of the tab below Row, not its children, so the tab
    // has to find them through its parent.
    Fold(row, "boosterTable");
    Fold(row, "bg");
    SceneObject* object = MakeSpriteObject("Tab", {0, 0}, Color::White(), row);
    auto* open = Child<UISprite>(object, "detail_open_icon");
    auto* close = Child<UISprite>(object, "detail_close_icon");
    auto* tab = Attach<TessRewardTabButton>(object);
    SceneObject* table = row->Find("boosterTable");

    // Created: both set open, then folded shut by the deselected look.
    EXPECT_TRUE(open->Owner()->ActiveSelf());
    EXPECT_FALSE(close->Owner()->ActiveSelf());
    // Outlasts the 0.2 seconds of the fold, so the tween has reached its end when the scale is
    // read.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(table->LocalScale().y, 0.01f);
    EXPECT_FLOAT_EQ(row->Find("bg")->LocalScale().y, 0.01f);

    tab->PushButton();
    // The icons swap at once, without waiting for the fold. The open icon shows while the table is
    // shut and the close icon while it is open.
    EXPECT_FALSE(open->Owner()->ActiveSelf());
    EXPECT_TRUE(close->Owner()->ActiveSelf());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(table->LocalScale().y, 1.0f);

    tab->PopButton();
    EXPECT_TRUE(open->Owner()->ActiveSelf());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(table->LocalScale().y, 0.01f);
}

TEST_F(TessTabButtonVariantsTest, ToggleButtonPlaysItsOwnTweensForwardAndBack)
{
    SceneObject* object = MakeSpriteObject("Toggle", {0, 0});
    // This tween is on the object before the tab is attached, which is how the tab comes to list
    // it as its own.
    auto* move = engine::GetOrAddTween<engine::TweenPosition>(*object);
    move->SetFrom({0, 0, 0});
    move->SetTo({0, 50, 0});
    move->SetDuration(0.1);
    auto* tab = Attach<TessToggleButton>(object);
    // The button adds its press tweens to this same object. Were they listed too, each push and
    // pop would also play the pressed look.
    ASSERT_EQ(tab->tweens.size(), 1u) << "the press tweens are not among them";

    tab->PushButton();
    RunFor(0.2);
    EXPECT_FLOAT_EQ(object->LocalPosition().y, 50.0f);
    // Popping plays the same tween backwards, from 50 to 0; no second tween is needed.
    tab->PopButton();
    RunFor(0.2);
    EXPECT_FLOAT_EQ(object->LocalPosition().y, 0.0f);
}

TEST_F(TessTabButtonVariantsTest, BigPopupTabSwapsItsSpriteAndSetsItsLabel)
{
    SceneObject* object = MakeSpriteObject("Tab", {0, 0});
    // The label sits two levels down, at the path where the tab looks for it; SetLabel below
    // writes to this one.
    auto* label = Child<UILabel>(object, "Frame/Text");
    auto* tab = Attach<TessBigPopupTabButton>(object);
    auto* sprite = object->GetComponent<UISprite>();

    tab->PushButton();
    EXPECT_EQ(sprite->SpriteName(), "PopupTabButton_Select");
    tab->PopButton();
    EXPECT_EQ(sprite->SpriteName(), "PopupTabButton_Normal");
    tab->SetLabel("Shop");
    EXPECT_EQ(label->Text(), "Shop");
}

TEST_F(TessTabButtonVariantsTest, BroadcastTabColoursItsButtonsAndFirstDecorations)
{
    SceneObject* object = MakeSpriteObject("Tab", {0, 0});
    auto* label = Child<UILabel>(object, "Label");
    auto* inner = Child<UISprite>(object, "Inner");
    auto* first = Child<UISprite>(object, "First");
    AddProperty(first, "First");
    auto* second = Child<UISprite>(object, "Second");
    AddProperty(second, "Second");
    auto* otherRole = Child<UISprite>(object, "Third");
    AddProperty(otherRole, "Third");
    auto* tab = Attach<TessBroadcastTabButton>(object);
    auto* own = object->GetComponent<UISprite>();
    // The two buttons are the tab's own sprite and Inner, which has no property. Second is the one
    // entry of the second decorations, and Third, with a role this tab does not know, is in
    // neither list.
    EXPECT_EQ(tab->buttonList.size(), 2u);
    EXPECT_EQ(tab->secondDecoList.size(), 1u);

    tab->PushButton();
    EXPECT_EQ(label->FontSize(), 27);
    ExpectColor(label->EffectColor(), Rgb(9, 83, 140));
    EXPECT_EQ(label->EffectDistance(), (engine::Vector2{1.5f, 1.5f}));
    ExpectColor(own->GetColor(), Rgb(57, 151, 224));
    ExpectColor(inner->GetColor(), Rgb(57, 151, 224));
    ExpectColor(first->GetColor(), Rgb(129, 197, 245));
    // Second is listed but keeps its white: a push recolours the buttons and the first decorations
    // only.
    ExpectColor(second->GetColor(), Color::White());
    ExpectColor(otherRole->GetColor(), Color::White());

    // The second number is the size of the deselected label, so the pop below gives 20.
    tab->SetFontSize(30, 20);
    tab->PopButton();
    EXPECT_EQ(label->FontSize(), 20);
    ExpectColor(label->EffectColor(), Color::Black());
    EXPECT_EQ(label->EffectDistance(), (engine::Vector2{1, 1}));
    ExpectColor(own->GetColor(), Rgb(100, 100, 100));
    ExpectColor(first->GetColor(), Rgb(210, 222, 233));

    // The tab colours itself, so a press must not bring back the layout's colours.
    EXPECT_EQ(object->GetComponent<engine::TweenColor>(), nullptr);
    EXPECT_EQ(inner->Owner()->GetComponent<engine::TweenColor>(), nullptr);
    // The tap selects the tab again. Its press and release are over after the Step, and Inner has
    // to show the selected colour, not the white it had in the layout.
    Tap({0, 0});
    Step();
    ExpectColor(inner->GetColor(), Rgb(57, 151, 224));
}

TEST_F(TessTabButtonVariantsTest, LeagueTabShowsItsSelectionAndUnfoldsItsDetail)
{
    SceneObject* object = MakeSpriteObject("Tab", {0, 0});
    auto* selection = Child<UISprite>(object, "Summary/Selection");
    auto* fill = Child<UISprite>(object, "Summary/Bg/Fill");
    engine::TweenScale* detail = Fold(object, "Detail");
    auto* tab = Attach<TessLeagueTabButton>(object);

    tab->PushButton();
    // The selection mark is switched by its alpha, 1 or 0, at once, while the detail takes its
    // tween's time to unfold.
    EXPECT_FLOAT_EQ(selection->Alpha(), 1.0f);
    ExpectColor(fill->GetColor(), TessLeagueTabButton::LEAGUE_ITEM_SELECTED);
    // Pins the constant itself to its bytes; the line above would still pass if both the constant
    // and the fill changed together.
    ExpectColor(TessLeagueTabButton::LEAGUE_ITEM_SELECTED, Rgb(23, 34, 59));
    RunFor(0.3);
    EXPECT_FLOAT_EQ(detail->Owner()->LocalScale().y, 1.0f);

    tab->PopButton();
    EXPECT_FLOAT_EQ(selection->Alpha(), 0.0f);
    ExpectColor(fill->GetColor(), Rgb(21, 25, 33));
    RunFor(0.3);
    EXPECT_FLOAT_EQ(detail->Owner()->LocalScale().y, 0.01f);

    // Without its children the tab says what is missing and still switches.
    auto* bare = Attach<TessLeagueTabButton>(MakeSpriteObject("Bare", {300, 0}));
    EXPECT_TRUE(logs->Contains("Not found child in Bare : Summary/Selection"));
    EXPECT_TRUE(logs->Contains("Not found child in Bare : Detail"));
    bare->PushButton();
    EXPECT_TRUE(bare->IsPushed());
}

TEST_F(TessTabButtonVariantsTest, ParallelTabColoursItsButtonsDecorationsAndLabelOutline)
{
    SceneObject* object = MakeSpriteObject("Tab", {0, 0});
    auto* label = Child<UILabel>(object, "Label");
    auto* deco = Child<UISprite>(object, "Deco");
    AddProperty(deco, "deco");
    auto* marked = Child<UISprite>(object, "Marked");
    // In this tab any role other than "deco" counts as a button, so Marked takes the button
    // colour; the broadcast tab leaves a sprite with an unknown role as it was.
    AddProperty(marked, "other");
    auto* tab = Attach<TessParalleoTabButton>(object);
    auto* own = object->GetComponent<UISprite>();

    tab->PushButton();
    ExpectColor(label->EffectColor(), Rgb(5, 62, 121));
    ExpectColor(own->GetColor(), Rgb(69, 137, 189));
    ExpectColor(marked->GetColor(), Rgb(69, 137, 189));
    ExpectColor(deco->GetColor(), Rgb(106, 172, 225));

    tab->PopButton();
    ExpectColor(label->EffectColor(), Color::Black());
    ExpectColor(own->GetColor(), Rgb(100, 100, 100));
    // Deselected decorations have a grey of their own, slightly lighter than the 100 of the
    // buttons.
    ExpectColor(deco->GetColor(), Rgb(122, 128, 135));
    tab->SetLabel("Live");
    EXPECT_EQ(label->Text(), "Live");
}

TEST_F(TessTabButtonVariantsTest, ALayoutBuildsATabGroupWithRolesAndPressTweens)
{
    // The layout names its components by type, so the toolkit's and the kit's types have to be
    // registered before it is instantiated.
    engine::ui::RegisterUIComponents();
    RegisterKitComponents();
    const nlohmann::json layout = nlohmann::json::parse(R"({
      "children": [
        { "name": "Tab_Live", "position": [-150, 0, 0], "components": [
            { "type": "UISprite", "width": 100, "height": 60 },
            { "type": "UIBoxCollider", "size": [100, 60] },
            { "type": "TessParalleoTabButton", "groupName": "broadcast", "startSelection": true } ],
          "children": [
            { "name": "Label", "components": [ { "type": "UILabel", "text": "Live" } ] },
            { "name": "Deco", "components": [ { "type": "UISprite" },
                                              { "type": "ButtonProperty", "optionText": "deco",
                                                "optionNumber": 3, "optionLongNumber": 9007199254740993 } ] } ] },
        { "name": "Tab_Replay", "position": [150, 0, 0], "components": [
            { "type": "UISprite", "width": 100, "height": 60 },
            { "type": "UIBoxCollider", "size": [100, 60] },
            { "type": "TessTabButton", "groupName": "broadcast", "isStrictButton": true,
              "buttonExcutePushOnly": false } ],
          "children": [ { "name": "Icon_New", "components": [ { "type": "UISprite" } ] },
                        { "name": "Icon", "components": [ { "type": "UISprite" } ] } ] } ] })");
    auto screen = engine::ObjectTemplateFromJson("UIL_Broadcast.prefab", layout);
    ASSERT_NE(screen, nullptr);
    SceneObject* object = screen->Instantiate(root->Root());
    EXPECT_FALSE(logs->Contains("has no property")) << "every key of the layout is read";

    auto* live = object->Find("Tab_Live")->GetComponent<TessParalleoTabButton>();
    auto* replay = object->Find("Tab_Replay")->GetComponent<TessTabButton>();
    auto* property = object->Find("Tab_Live/Deco")->GetComponent<ButtonProperty>();
    EXPECT_EQ(property->optionNumber, 3);
    // This is 2^53 + 1, which a double would round to 9007199254740992, so the value has to stay
    // an integer all the way from the JSON.
    EXPECT_EQ(property->optionLongNumber, 9007199254740993LL);
    ASSERT_EQ(live->decoList.size(), 1u);
    EXPECT_TRUE(live->IsPushed()) << "the start tab selects itself when enabled";
    // Objects wake in layout order: the start tab selected itself before this one had joined, so
    // there was nobody to deselect and this tab stays in None.
    EXPECT_EQ(replay->buttonState, TessTabButton::ButtonState::None) << "it was not in the group yet";
    EXPECT_EQ(TessTabButton::GroupTabs("broadcast"), (std::vector<TessTabButton*>{live, replay}));
    // The children were there when the tab woke: they got their press tweens, "new" aside.
    EXPECT_NE(object->Find("Tab_Replay/Icon")->GetComponent<engine::TweenColor>(), nullptr);
    EXPECT_EQ(object->Find("Tab_Replay/Icon_New")->GetComponent<engine::TweenColor>(), nullptr);

    // The tab is 100 wide around x 150, so this hits Tab_Replay and not Tab_Live at -150.
    Tap({150, 0});
    EXPECT_TRUE(replay->IsPushed());
    EXPECT_FALSE(live->IsPushed());
    ExpectColor(live->Owner()->GetComponent<UISprite>()->GetColor(), Rgb(100, 100, 100));
    Tap({150, 0});
    EXPECT_FALSE(replay->IsPushed()) << "not push-only: a second click deselects";
}
