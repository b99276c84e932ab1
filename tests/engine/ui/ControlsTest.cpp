/*
 * Drives toggles, sliders, text fields and buttons through simulated clicks, pointer moves and
 * keys, and checks their values, visuals and notifications. Each control sits on an object that
 * also carries a label and a collider, and pointer input enters through UICamera. Step() advances
 * the frame, which starts components, delivers held keys and moves tweens, while direct setters
 * show their effect at once. Handlers are counted or logged so that a missing or repeated
 * notification fails the test.
 */
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

class Controls : public EngineFixture
{
protected:
    // Puts a 100 x 40 label and a collider of the same size on one object and adds T last, when
    // both are already there. The sizes matter to the slider test, which works out values from the
    // width of 100.
    template <class T> T* Make(const std::string& name, float x = 0, float y = 0)
    {
        SceneObject* object = SceneObject::Create(name, ui.Root());
        object->SetLocalPosition({x, y, 0});
        auto* label = object->AddComponent<UILabel>();
        label->SetText(name);
        label->SetDimensions(100, 40);
        label->SetOverflow(Overflow::ClampContent);
        object->AddComponent<UIBoxCollider>()->SetSize({100, 40});
        return object->AddComponent<T>();
    }

    ScopedFakeServices services;
    UITestRoot ui{services};
};

TEST_F(Controls, ToggleGroupsKeepOneOn)
{
    auto* a = Make<UIToggle>("A", -200);
    auto* b = Make<UIToggle>("B", 0);
    auto* free = Make<UIToggle>("Free", 200);
    for (UIToggle* t : {a, b})
        t->SetGroup(3);
    a->SetValue(true); // before start: only the starting state
    std::vector<std::string> changes;
    // Release() gives up the returned handle, so the handlers stay connected after the loop ends.
    for (UIToggle* t : {a, b, free})
        t->onChange.Add([&changes, t](bool on) { changes.push_back(t->Owner()->Name() + (on ? "+" : "-")); })
            .Release();
    Step();
    EXPECT_TRUE(a->Value());
    EXPECT_TRUE(changes.empty()) << "starting states are not notified";

    EXPECT_TRUE(UICamera::ClickObject(*b->Owner()));
    // The toggle that loses its place reports first, then the one that was clicked.
    EXPECT_THAT(changes, ElementsAre("A-", "B+"));
    EXPECT_EQ(UIToggle::GetActiveToggle(3), b);
    EXPECT_TRUE(UICamera::ClickObject(*b->Owner()));
    EXPECT_TRUE(b->Value()) << "a click cannot leave the group empty";
    b->SetOptionCanBeNone(true);
    EXPECT_TRUE(UICamera::ClickObject(*b->Owner()));
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(UIToggle::GetActiveToggle(3), nullptr);

    changes.clear();
    a->Set(true, false);
    EXPECT_TRUE(changes.empty()) << "without notification";
    EXPECT_TRUE(UICamera::ClickObject(*free->Owner()));
    EXPECT_TRUE(UICamera::ClickObject(*free->Owner()));
    // Outside a group nothing holds a toggle on, so the second click turns it off.
    EXPECT_THAT(changes, ElementsAre("Free+", "Free-"));

    // A disabled toggle leaves its group.
    b->Owner()->SetActive(false);
    // Set(false) from code can empty the group even though a click on the last active toggle was
    // refused earlier. The other toggle was off when disabled and comes back off.
    a->Set(false);
    b->Owner()->SetActive(true);
    EXPECT_EQ(UIToggle::GetActiveToggle(3), nullptr);
}

TEST_F(Controls, ToggleShowsItsCheckMark)
{
    auto* toggle = Make<UIToggle>("Check");
    auto* mark = SceneObject::Create("Mark", toggle->Owner())->AddComponent<UISprite>();
    toggle->SetActiveWidget(mark);
    // The toggle is off, so assigning the mark hides it straight away, before any frame runs.
    EXPECT_FLOAT_EQ(mark->Alpha(), 0.0f);
    Step();
    toggle->Set(true);
    EXPECT_FLOAT_EQ(mark->Alpha(), 1.0f);
}

TEST_F(Controls, SliderStepsAndPointer)
{
    auto* slider = Make<UISlider>("Slider");
    auto* track = slider->GetComponent<UILabel>();
    auto* bar = SceneObject::Create("Bar", slider->Owner())->AddComponent<UISprite>();
    bar->SetType(SpriteType::Filled);
    bar->SetFillDirection(FillDirection::Horizontal);
    slider->SetBackground(track);
    slider->SetForeground(bar);
    SceneObject* thumb = SceneObject::Create("Thumb", slider->Owner());
    slider->SetThumb(thumb);
    int changes = 0;
    Subscription counted = slider->onChange.Add([&] { ++changes; });

    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    // The track spans -50 to 50, so a quarter of the way along is -50 + 25 = -25.
    EXPECT_NEAR(thumb->LocalPosition().x, -25, 1e-3);
    slider->SetNumberOfSteps(5);
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f) << "snapped to the nearest of 0, .25, .5, .75, 1";
    EXPECT_EQ(changes, 1) << "the snapped value did not change";

    // Zero steps turns snapping off; with five steps the 0.8 below would become 0.75.
    slider->SetNumberOfSteps(0);
    UICamera::InjectPress(ui.ScreenPoint({30, 0}));
    // The pointer's place on the track sets the value: (30 + 50) / 100 = 0.8, and later (-40 + 50)
    // / 100 = 0.1.
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    UICamera::InjectMove(ui.ScreenPoint({-40, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.1f);
    UICamera::InjectRelease(ui.ScreenPoint({-40, 0}));

    slider->SetFillDirection(ProgressFill::RightToLeft);
    slider->SetValue(0.6f);
    EXPECT_TRUE(bar->Invert());
    // A plain foreground draws part of itself.
    auto* plain = SceneObject::Create("Plain", slider->Owner())->AddComponent<UIWidget>();
    slider->SetForeground(plain);
    // Filling from the right at 0.6 leaves x from 0.4 to 1 drawn; the 0.39 bounds allow for float
    // error.
    EXPECT_TRUE(plain->DrawRegion().Width() > 0.39f && plain->DrawRegion().xMin > 0.39f);
}

TEST_F(Controls, InputValidatesLimitsAndSubmits)
{
    auto* input = Make<UIInput>("Name");
    UILabel* label = input->GetComponent<UILabel>();
    input->SetDefaultText("Type here");
    Step();
    EXPECT_EQ(label->Text(), "Type here");

    input->SetValidation(InputValidation::Integer);
    // A minus sign is accepted only at the front, so the letter and the trailing minus are
    // dropped.
    input->Insert("-12a3-");
    EXPECT_EQ(input->Value(), "-123");
    input->SetValidation(InputValidation::Username);
    input->SetValue("");
    // Username validation lowers the capital and drops the exclamation mark, but keeps the
    // underscore and the digit.
    input->Insert("Ab_c!9");
    EXPECT_EQ(input->Value(), "ab_c9");

    input->SetValidation(InputValidation::None);
    input->SetCharacterLimit(4);
    input->SetValue("");
    input->Insert("가나다라마");
    EXPECT_EQ(input->Value(), "가나다라") << "the limit counts UTF-16 units";
    // Lowering the limit cuts the text already there, not just later input.
    input->SetCharacterLimit(3);
    EXPECT_EQ(input->Value(), "가나다");

    int submits = 0;
    int changes = 0;
    Subscription s1 = input->onSubmit.Add([&] { ++submits; });
    Subscription s2 = input->onChange.Add([&] { ++changes; });
    input->SetSelected(true);
    EXPECT_TRUE(input->IsSelected());
    // The first Step applies Backspace, turning 가나다 into 가나 with one change. Releasing it before
    // the second Step leaves Return as the only key down, which submits without altering the text.
    services.Input().PressKey(KeyCode::Backspace);
    Step();
    services.Input().ReleaseKey(KeyCode::Backspace);
    services.Input().PressKey(KeyCode::Return);
    Step();
    EXPECT_EQ(input->Value(), "가나");
    EXPECT_EQ(label->Text(), "가나");
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(changes, 1);

    input->SetInputType(InputType::Password);
    // Only the label is masked, one asterisk for each of the two characters.
    EXPECT_EQ(label->Text(), "**");
    input->SetValue("");
    input->SetSelected(false);
    EXPECT_EQ(label->Text(), "Type here");
    // Return is still held from before; releasing it first makes the next press a new one, so the
    // unchanged count really tests selection.
    services.Input().ReleaseKey(KeyCode::Return);
    services.Input().PressKey(KeyCode::Return);
    Step();
    EXPECT_EQ(submits, 1) << "keys reach only the selected field";
}

TEST_F(Controls, ButtonColoursAndScalesOverTheirDuration)
{
    auto* button = Make<UIButton>("Ok");
    auto* scale = button->Owner()->AddComponent<UIButtonScale>();
    // A hover scale of one keeps hovering from changing the size, so the numbers below come from
    // the press alone.
    scale->SetHover(Vector3::One());
    UILabel* label = button->GetComponent<UILabel>();
    label->SetColor(Color::White());
    int clicks = 0;
    Subscription counted = button->onClick.Add([&] { ++clicks; });
    Step();

    EXPECT_TRUE(UICamera::PressObject(*button->Owner()));
    Step(0.1);
    EXPECT_NEAR(button->Owner()->LocalScale().x, 1.025f, 1e-4) << "half way to 1.05 after 0.1 of 0.2 s";
    const Color half = label->GetColor();
    // Half way through, the red channel must lie strictly between white and the pressed colour,
    // which shows a blend and not a jump.
    EXPECT_LT(half.r, 1.0f);
    EXPECT_GT(half.r, button->PressedColor().r);
    Step(0.1);
    EXPECT_NEAR(button->Owner()->LocalScale().x, 1.05f, 1e-4);
    EXPECT_TRUE(label->GetColor().ApproxEquals(button->PressedColor()));
    EXPECT_TRUE(UICamera::ReleaseObject(*button->Owner()));
    EXPECT_EQ(clicks, 1);
    // 0.25 s is longer than the 0.2 s tween, so scale and colour are back at rest.
    RunFor(0.25);
    EXPECT_NEAR(button->Owner()->LocalScale().x, 1.0f, 1e-4);
    EXPECT_TRUE(label->GetColor().ApproxEquals(Color::White()));

    // Disabling switches the collider off, which is why the click below finds nothing to hit, and
    // the tint applies without a frame passing.
    button->SetIsEnabled(false);
    EXPECT_FALSE(button->GetComponent<UIBoxCollider>()->Enabled());
    EXPECT_TRUE(label->GetColor().ApproxEquals(button->DisabledColor()));
    EXPECT_FALSE(UICamera::ClickObject(*button->Owner()));
    button->SetIsEnabled(true);
    EXPECT_TRUE(label->GetColor().ApproxEquals(Color::White()));

    // A cleared tween target tints nothing.
    button->SetTweenTarget(nullptr);
    EXPECT_TRUE(UICamera::ClickObject(*button->Owner()));
    RunFor(0.3);
    EXPECT_TRUE(label->GetColor().ApproxEquals(Color::White()));
    EXPECT_EQ(clicks, 2);
}

} // namespace
