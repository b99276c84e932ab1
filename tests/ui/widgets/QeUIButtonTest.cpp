/*
 * Drives the button widget in its click and hold modes and checks callbacks, sounds, tweens and
 * the disabled look. Each test takes a panel with one button child and attaches behaviour with
 * EventClick or EventPress. Input goes either through UICamera or straight to OnClick and OnPress,
 * while Step, RunFor and RunFrames move the time between inputs. Sounds and log lines are read
 * back through the fixture's Played and logs.
 */
#include "ui/widgets/QeUIButton.h"

#include "WidgetFixture.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/widgets/QeUIButton_Util.h"

#include <gtest/gtest.h>

using engine::SceneObject;

class QeUIButtonTest : public WidgetFixture
{
protected:
    // Returns the panel and not the button, because the static EventClick and EventPress look the
    // button up by name below a parent. The sprite has the size of the hit area and gives the grey
    // and tint tests something to colour.
    SceneObject* MakeButton()
    {
        SceneObject* panel = SceneObject::Create("Panel", root->Root());
        SceneObject* button = MakeHittable("Btn_Ok", {0, 0}, {100, 60}, panel);
        auto* sprite = button->AddComponent<engine::ui::UISprite>();
        sprite->SetDimensions(100, 60);
        return panel;
    }
};

TEST_F(QeUIButtonTest, ClicksCloserThanTheDelayAreDroppedWithoutSound)
{
    SceneObject* panel = MakeButton();
    int clicks = 0;
    SceneObject* button = QeUIButton::EventClick(panel, "Btn_Ok", [&] { ++clicks; });
    ASSERT_NE(button, nullptr);
    Step();

    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_BTN});

    // At 0.3 s the click is still delivered, so ClickObject returns true, but the button drops it:
    // neither the count nor the sounds change.
    RunFor(0.3);
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played().size(), 1u);

    // 0.5 s after the accepted click (not after the dropped one) passes.
    RunFor(0.2);
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*button));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(QeUIButtonTest, SilentButtonsAndUnknownChildren)
{
    SceneObject* panel = MakeButton();
    int clicks = 0;
    QeUIButton::EventClick(
        panel, "Btn_Ok", [&] { ++clicks; }, QeE_SOUND_FX_TYPE::NONE);
    panel->FindDescendant("Btn_Ok")->GetComponent<QeUIButton>()->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Played().empty());

    // A missing child gives a null result and a log line with the panel and child names, so a
    // caller that goes on with the returned object has to check it.
    EXPECT_EQ(QeUIButton::EventClick(panel, "Btn_Missing", [&] { ++clicks; }), nullptr);
    EXPECT_TRUE(logs->Contains("Not found child in Panel : Btn_Missing"));
}

TEST_F(QeUIButtonTest, PressScaleGrowsOnPressNotOnHover)
{
    SceneObject* panel = MakeButton();
    SceneObject* button = QeUIButton::EventClick(panel, "Btn_Ok", [] {});
    auto* scale = button->GetComponent<engine::ui::UIButtonScale>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->Hover(), engine::Vector3::One());
    EXPECT_EQ(scale->Pressed(), (engine::Vector3{1.05f, 1.05f, 1.05f}));
    Step();

    ASSERT_TRUE(engine::ui::UICamera::PressObject(*button));
    RunFor(0.25);
    EXPECT_NEAR(button->LocalScale().x, 1.05f, 1e-4f);
    ASSERT_TRUE(engine::ui::UICamera::ReleaseObject(*button));
    RunFor(0.25);
    EXPECT_NEAR(button->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(QeUIButtonTest, ColourButtonsTintNothingThroughTheToolkit)
{
    SceneObject* panel = MakeButton();
    SceneObject* object = panel->FindDescendant("Btn_Ok");
    auto* button = object->AddComponent<QeUIButton>();
    // The flag is set before EventClick, and the toolkit's colour component is looked up after it.
    // That component exists but has no tween target, so it has nothing to tint.
    button->_OnClickTweenColor = true;
    button->EventClick([] {});
    auto* color = object->GetComponent<engine::ui::UIButtonColor>();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->HoverColor(), engine::Color::White());
    EXPECT_EQ(color->TweenTarget(), nullptr);
}

TEST_F(QeUIButtonTest, HoldRepeatsFasterAndReportsTheRelease)
{
    SceneObject* panel = MakeButton();
    std::vector<std::pair<double, bool>> calls;
    const double start = engine::Time::GameTime();
    SceneObject* button = QeUIButton::EventPress(
        panel, "Btn_Ok", [&](bool held) { calls.emplace_back(engine::Time::GameTime() - start, held); });
    Step();
    // A hold button ignores clicks.
    button->GetComponent<QeUIButton>()->OnClick();
    EXPECT_TRUE(Played().empty());

    // Short frames, so that the frame each wait ends in stays close to its deadline.
    constexpr double kShort = 1.0 / 1024;
    ASSERT_TRUE(engine::ui::UICamera::PressObject(*button));
    const double pressed = engine::Time::GameTime() - start;
    RunFor(2.0, kShort);
    ASSERT_TRUE(engine::ui::UICamera::ReleaseObject(*button));
    // This takes the run to 2.5 s after the press, past the time the next repeat would be due, so
    // a repeat that outlived the release would show up as an extra call.
    RunFor(0.5, kShort);

    // The waits are 0.5, 0.475, 0.45 and 0.425 s, each 0.025 s shorter than the one before, which
    // adds up to these times. A further wait of 0.4 s would end at 2.25 s, after the release at
    // 2.0 s.
    std::vector<double> expected{0.0, 0.5, 0.975, 1.425, 1.85};
    ASSERT_EQ(calls.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_TRUE(calls[i].second);
        // Each wait ends in the first frame after its deadline, so the lateness adds up.
        const double at = calls[i].first - pressed;
        // The allowance grows by one frame per call: the fifth (i = 4) may be up to 5/1024, about
        // 0.005 s, late. The 1e-9 absorbs rounding.
        EXPECT_GE(at, expected[i] - 1e-9) << i;
        EXPECT_LE(at, expected[i] + static_cast<double>(i + 1) * kShort) << i;
    }
    // The extra entry is the release, reported once with false. The sound plays once for the whole
    // hold, not once per repeat.
    EXPECT_FALSE(calls.back().second);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(QeUIButtonTest, AClickButtonIgnoresPresses)
{
    SceneObject* panel = MakeButton();
    SceneObject* button = QeUIButton::EventClick(panel, "Btn_Ok", [] {});
    button->GetComponent<QeUIButton>()->OnPress(true);
    EXPECT_FALSE(button->GetComponent<QeUIButton>()->IsPress());
    EXPECT_TRUE(Played().empty());
}

TEST_F(QeUIButtonTest, PressTweensShrinkAndDarkenButSkipNewMarkers)
{
    SceneObject* panel = MakeButton();
    SceneObject* object = panel->FindDescendant("Btn_Ok");
    // A grey start value tells subtraction from scaling: the press takes 0.25 off each colour
    // channel, so 0.8 becomes 0.55, where a factor of 0.75 would give 0.6. The white icon goes to
    // 0.75, and alpha stays 1.
    object->GetComponent<engine::ui::UISprite>()->SetColor({0.8f, 0.8f, 0.8f, 1});
    auto* icon = SceneObject::Create("Icon", object)->AddComponent<engine::ui::UISprite>();
    auto* marker = SceneObject::Create("Sprite_New", object)->AddComponent<engine::ui::UISprite>();
    auto* button = object->AddComponent<QeUIButton>();
    // With this flag off, the press shrinks the button to 0.98 instead of growing it to 1.05.
    button->_OnClickTweenScale = false;
    button->_OnClickTweenColor = true;
    button->EventClick([] {});
    EXPECT_FALSE(button->IsGrayScale()); // makes the util component
    auto* util = object->GetComponent<QeUIButton_Util>();
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->_colorTweenChild.size(), 1u); // the icon; the own widget has its own tween
    auto* player = object->GetComponent<engine::TweenPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Trigger(), engine::TweenTrigger::OnPress);
    EXPECT_TRUE(player->IncludeChildren());
    Step();

    ASSERT_TRUE(engine::ui::UICamera::PressObject(*object));
    RunFrames(3);
    EXPECT_NEAR(object->LocalScale().x, 0.98f, 1e-4f);
    EXPECT_TRUE(
        object->GetComponent<engine::ui::UISprite>()->GetColor().ApproxEquals({0.55f, 0.55f, 0.55f, 1}));
    EXPECT_TRUE(icon->GetColor().ApproxEquals({0.75f, 0.75f, 0.75f, 1}));
    EXPECT_EQ(marker->GetColor(), engine::Color::White());

    ASSERT_TRUE(engine::ui::UICamera::ReleaseObject(*object));
    RunFrames(3);
    EXPECT_NEAR(object->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(icon->GetColor().ApproxEquals(engine::Color::White()));
}

TEST_F(QeUIButtonTest, DisablingGreysTheButtonAndSwitchesItsCollider)
{
    SceneObject* panel = MakeButton();
    SceneObject* object = panel->FindDescendant("Btn_Ok");
    auto* label = SceneObject::Create("Label", object)->AddComponent<engine::ui::UILabel>();
    // Red and an outline both differ from the disabled look (200 grey, no effect), so the checks
    // after Enable(true) show that the earlier values were kept and put back.
    label->SetColor({1, 0, 0, 1});
    label->SetEffect(engine::ui::LabelEffect::Outline);
    auto* child = SceneObject::Create("Icon", object)->AddComponent<engine::ui::UISprite>();
    auto* button = object->AddComponent<QeUIButton>();
    button->_OnClickTweenColor = true;
    button->EventClick([] {});

    button->Enable(false);
    auto* sprite = object->GetComponent<engine::ui::UISprite>();
    EXPECT_FALSE(object->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    EXPECT_TRUE(sprite->IsGrey());
    EXPECT_TRUE(child->IsGrey());
    EXPECT_EQ(label->GetColor().ToRgba32(), (engine::Rgba32{200, 200, 200, 255}));
    EXPECT_EQ(label->Effect(), engine::ui::LabelEffect::None);
    EXPECT_TRUE(button->IsGrayScale());

    button->Enable(true);
    EXPECT_TRUE(object->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    EXPECT_FALSE(sprite->IsGrey());
    EXPECT_FALSE(child->IsGrey());
    EXPECT_EQ(label->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(label->Effect(), engine::ui::LabelEffect::Outline);

    // Grey look only: the collider stays on; with the sprite-only flag the own sprite stays grey.
    button->GrayScale(true);
    EXPECT_TRUE(object->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    // The util component can be used without a null check because IsGrayScale has made it by now.
    object->GetComponent<QeUIButton_Util>()->_onlySpriteGry = true;
    button->Enable(true);
    EXPECT_TRUE(sprite->IsGrey());
    EXPECT_FALSE(child->IsGrey());
}
