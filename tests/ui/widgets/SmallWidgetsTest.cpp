/*
 * Covers the smaller widgets: tab groups, the on/off toggle, the slider gradient, the combo box
 * and the parenting helper. Each test builds the child objects a widget expects by name, attaches
 * the widget and then clicks it or sets its value. The toggle and the combo box share one rule: a
 * user's choice is passed to a callback, and the display changes when the owner calls SetUI or
 * SetSelectItem. Tab groups are reached through static calls, so they have to be emptied after
 * each test.
 */
#include "WidgetFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIComboBox.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUISlider.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUIToggleOnOff.h"
#include "ui/widgets/QeUIUtill.h"
#include "ui/widgets/QeUIWrapContent.h"

#include <gtest/gtest.h>

using engine::SceneObject;

// The enumerator names matter as well as the values, because the combo box test compares the name
// carried by the reported QeEnumValue.
VH_ENUM(ComboTestKind, int32_t, A = 0, B = 1, C = 2)

class SmallWidgetsTest : public WidgetFixture
{
protected:
    void TearDown() override
    {
        // Clearing comes before the base TearDown, so the group lets go of its tabs first and the
        // next test starts with an empty group.
        QeUITabButton::ClearTab(QeE_TOOGLE_GROUP::L_Shop);
        WidgetFixture::TearDown();
    }

    // Attaches the tab component through EventClick and reads it back from the object. The marker
    // child starts hidden, so a visible marker means that the tab was selected. The counter is
    // captured by reference and must outlive the tab.
    QeUITabButton* MakeTab(SceneObject* parent, const char* name, int& clicks)
    {
        SceneObject* object = SceneObject::Create(name, parent);
        SceneObject::Create("Selected", object)->SetActive(false);
        QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Shop, parent, name, [&clicks] { ++clicks; });
        return object->GetComponent<QeUITabButton>();
    }
};

TEST_F(SmallWidgetsTest, TabsShowOneMarkerAndDebounce)
{
    SceneObject* tabs = SceneObject::Create("Tabs", root->Root());
    int clicksA = 0;
    int clicksB = 0;
    QeUITabButton* a = MakeTab(tabs, "Tab_A", clicksA);
    QeUITabButton* b = MakeTab(tabs, "Tab_B", clicksB);
    EXPECT_EQ(QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP::L_Shop).size(), 2u);

    b->OnClick();
    EXPECT_EQ(clicksB, 1);
    EXPECT_TRUE(b->p_selectUI()->ActiveSelf());
    EXPECT_FALSE(a->p_selectUI()->ActiveSelf());
    // Only 0.2 s have passed, so the second click is dropped: neither the callback nor the sound
    // happens again.
    RunFor(0.2);
    b->OnClick();
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(Played().size(), 1u);

    // Selecting from code moves the marker without a sound and is not held back by the click
    // delay, even though a click was dropped just before.
    EXPECT_EQ(QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Shop, "Tab_A"), a);
    EXPECT_TRUE(a->p_selectUI()->ActiveSelf());
    EXPECT_FALSE(b->p_selectUI()->ActiveSelf());
    // An unknown name returns null but still changes the group: the marker of the tab selected so
    // far is switched off.
    EXPECT_EQ(QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Shop, "Tab_X"), nullptr);
    EXPECT_FALSE(a->p_selectUI()->ActiveSelf());
    EXPECT_EQ(Played().size(), 1u);

    // A hidden tab drops out of its group until shown again.
    a->Owner()->SetActive(false);
    EXPECT_EQ(QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Shop, "Tab_A"), nullptr);
    a->Owner()->SetActive(true);
    EXPECT_EQ(QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Shop, "Tab_A"), a);
    EXPECT_EQ(QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Quest, "Tab_A"), nullptr);
}

TEST_F(SmallWidgetsTest, ToggleOnlyReportsAndTheOwnerMovesTheKnob)
{
    SceneObject* object = SceneObject::Create("Toggle", root->Root());
    object->SetActive(false);
    SceneObject::Create("Sprite_Toogle", object)->AddComponent<engine::ui::UISprite>()->SetDimensions(40, 40);
    SceneObject::Create("Btn_Toogle", object);
    SceneObject::Create("Label_ToggleTitle", object)->AddComponent<engine::ui::UILabel>();
    auto* toggle = object->AddComponent<QeUIToggleOnOff>();
    object->SetActive(true);

    int calls = 0;
    toggle->SetData(
        true, [&] { ++calls; }, "Sound");
    SceneObject* knob = object->Find("Sprite_Toogle");
    // The knob sits half its width from the centre: 40 / 2 = 20, to the right for on and to the
    // left for off.
    EXPECT_EQ(knob->LocalPosition().x, 20.0f);
    EXPECT_EQ(object->Find("Label_ToggleTitle")->GetComponent<engine::ui::UILabel>()->Text(), "Sound");
    auto* button = object->Find("Btn_Toogle")->GetComponent<QeUIButton>();
    ASSERT_NE(button, nullptr);
    button->OnClick();
    // The pause keeps the second click from being dropped by the button's delay.
    RunFor(0.5);
    button->OnClick();
    EXPECT_EQ(calls, 2);
    // Two clicks gave two callbacks, yet the value is still the one passed to SetData. SetUI is
    // what moves the knob.
    EXPECT_TRUE(toggle->p_value());
    toggle->SetUI(false);
    EXPECT_EQ(knob->LocalPosition().x, -20.0f);
}

TEST_F(SmallWidgetsTest, SliderGradientFlattensWithTheValue)
{
    SceneObject* object = SceneObject::Create("Slider", root->Root());
    auto* bar = SceneObject::Create("Fg", object)->AddComponent<engine::ui::UISprite>();
    bar->SetGradientTop({0, 0, 0, 1});
    bar->SetGradientBottom({1, 1, 1, 1});
    auto* slider = object->AddComponent<QeUISlider>();
    slider->SetForeground(bar);
    slider->FlowGradientColorTopToBottomAccordingValue();
    slider->SetValue(0.5f);
    slider->ForceUpdate();
    // The bottom colour is blended from the top colour by the value: black to white at 0.5 gives
    // 0.5 per channel. At 0 both ends are equal and the gradient is flat.
    EXPECT_TRUE(bar->GradientBottom().ApproxEquals({0.5f, 0.5f, 0.5f, 1}));
    slider->SetValue(0.0f);
    slider->ForceUpdate();
    EXPECT_TRUE(bar->GradientBottom().ApproxEquals({0, 0, 0, 1}));
}

TEST_F(SmallWidgetsTest, ComboBoxShowsTheSelectionReportsChoicesAndClosesOnOutsideTaps)
{
    SceneObject* object = SceneObject::Create("Combo", root->Root());
    object->SetActive(false);
    MakeHittable("Btn_SeletedBox", {0, 200}, {200, 60}, object);
    SceneObject::Create("Label_Select", object)->AddComponent<engine::ui::UILabel>();
    SceneObject* listBox = SceneObject::Create("ListBox", object);
    SceneObject* viewObject = SceneObject::Create("ScrollView", listBox);
    auto* panel = viewObject->AddComponent<engine::ui::UIPanel>();
    panel->SetClipping(engine::ui::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0}, {200, 300});
    viewObject->AddComponent<QeUIScrollView>()->SetMovement(engine::ui::ScrollMovement::Vertical);
    SceneObject* container = SceneObject::Create("Grid", viewObject);
    container->AddComponent<QeUIWrapContent>()->itemSize = 60;
    SceneObject* rowTemplate = MakeHittable("ListItem", {0, 0}, {200, 60}, object);
    SceneObject::Create("Label_Type", rowTemplate)->AddComponent<engine::ui::UILabel>();
    SceneObject::Create("Sprite_SelectBG", rowTemplate)->AddComponent<engine::ui::UISprite>();
    auto* box = object->AddComponent<QeUIComboBox>();
    object->SetActive(true);
    // This target lies outside both the select button around (0, 200) and the 200 by 300 list, so
    // a tap on it counts as a tap elsewhere.
    MakeHittable("Elsewhere", {-500, -300});
    EXPECT_FALSE(listBox->ActiveSelf());

    auto list = std::make_shared<QeUIComboBox::DataList>();
    // The first entry spells out std::pair because the element type of the list is deduced from
    // it; the other braces are then converted to that type.
    for (auto [kind, text] :
         {std::pair{ComboTestKind::A, "Alpha"}, {ComboTestKind::B, "Beta"}, {ComboTestKind::C, "Gamma"}})
        list->push_back(std::make_shared<QeUIComboBox::QeDropDownData>(kind, text));
    std::vector<std::string> reported;
    box->SetData(ComboTestKind::A, list, [&](QeEnumValue value) { reported.push_back(value.name); });
    box->SetSelectItem(ComboTestKind::B);
    auto* selectLabel = object->Find("Label_Select")->GetComponent<engine::ui::UILabel>();
    EXPECT_EQ(selectLabel->Text(), "Beta");
    Step();

    box->OnClick_Btn_Select();
    EXPECT_TRUE(box->IsOpen());
    Step();
    // A tap elsewhere, through the frame's input.
    const engine::Vector2 elsewhere = root->ScreenPoint({-500, -300});
    services.Input().MoveMouse({elsewhere.x, elsewhere.y});
    // Press and release are put in separate frames, so that the input code sees the button go down
    // and then come up.
    services.Input().PressMouseButton(0);
    Step();
    services.Input().ReleaseMouseButton(0);
    Step();
    EXPECT_FALSE(box->IsOpen());

    box->Open();
    auto rows = viewObject->GetComponent<QeUIScrollView>()->GetItemList<QeUIComboBoxInfo>().value();
    ASSERT_EQ(rows.size(), 3u);
    QeUIComboBoxInfo* gamma = rows[2];
    EXPECT_EQ(gamma->Data()->p_text, "Gamma");
    gamma->Owner()->GetComponent<QeUIButton>()->OnClick();
    // C is the sole entry, so neither SetData nor SetSelectItem called the callback earlier.
    EXPECT_EQ(reported, std::vector<std::string>{"C"});
    EXPECT_FALSE(box->IsOpen());
    // The label keeps the old text after the choice, because showing the new one is left to the
    // owner through SetSelectItem.
    EXPECT_EQ(selectLabel->Text(), "Beta");

    // A real tap reaches the row through its button only: the choice is reported once.
    box->Open();
    Step();
    reported.clear();
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*rows[0]->Owner()));
    Step();
    // Exactly one entry is expected; a row that handled the tap itself besides its button would
    // add a second A.
    EXPECT_EQ(reported, std::vector<std::string>{"A"});
}

TEST_F(SmallWidgetsTest, ZeroPositionParentingResetsTheTransform)
{
    SceneObject* parent = SceneObject::Create("Parent", root->Root());
    parent->SetLocalPosition({100, 50, 0});
    SceneObject* go = SceneObject::Create("Go", root->Root());
    go->SetLocalPosition({7, 8, 0});
    go->SetLocalScale({2, 2, 2});
    // Position and scale start away from their defaults so that the reset is visible. Keeping the
    // place on screen would instead have given a local position of (7 - 100, 8 - 50) = (-93, -42).
    QeUIUtill::SetParent(go, parent, QeE_InitializeType::ZeroPositionStays);
    EXPECT_EQ(go->Parent(), parent);
    EXPECT_EQ(go->LocalPosition(), engine::Vector3{});
    EXPECT_EQ(go->LocalScale(), engine::Vector3::One());
}
