/*
 * Checks the tweens that drive widgets, panels and progress bars, by running simulated frames and
 * reading the target component back. The component tweens look up what they change on their scene
 * object, whereas the library tweens are bound directly to the widget passed in. The last test
 * reads tween settings from a JSON template and runs no frames.
 */
#include "engine/anim/WidgetTweens.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace
{

class WidgetTweens : public EngineFixture
{
protected:
    SceneObject* object = SceneObject::Create("Sprite");
    // Declared after object because its initialiser uses it; members are initialised in order of
    // declaration.
    ui::UIWidget* widget = object->AddComponent<ui::UIWidget>();
};

TEST_F(WidgetTweens, AlphaOfAWidgetOrAPanel)
{
    TweenAlpha* fade = TweenAlpha::Begin(*object, 1.0, 0.0f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.75f);

    SceneObject* root = SceneObject::Create("Root");
    auto* panel = root->AddComponent<ui::UIPanel>();
    object->SetParent(root);
    // The fade on the widget is still running, so both tweens advance together. After 0.5 s more
    // the widget is at 1 - 0.75 = 0.25 and the panel at 0.5, and the final alpha is their product,
    // 0.125.
    TweenAlpha* panelFade = TweenAlpha::Begin(*root, 0.5, 0.5f);
    EXPECT_FLOAT_EQ(panelFade->From(), 1.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(widget->FinalAlpha(), 0.125f);
    RunFor(0.25);
    EXPECT_FALSE(fade->Enabled());
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.0f);
}

TEST_F(WidgetTweens, ColourFromToAndReverse)
{
    TweenColor* tint = GetOrAddTween<TweenColor>(*object);
    tint->SetFrom(Color::White());
    tint->SetTo({0.75f, 0.75f, 0.75f, 1.0f});
    tint->SetDuration(0.5);
    tint->PlayForward();
    EXPECT_EQ(widget->GetColor(), Color::White());
    RunFor(0.5);
    EXPECT_TRUE(widget->GetColor().ApproxEquals({0.75f, 0.75f, 0.75f, 1.0f}));
    // Halfway back from 0.75 to 1 is 0.875 for the three colour channels; alpha is 1 at both ends
    // and does not move.
    tint->PlayReverse();
    RunFor(0.25);
    EXPECT_TRUE(widget->GetColor().ApproxEquals({0.875f, 0.875f, 0.875f, 1.0f}));
}

TEST_F(WidgetTweens, SizesRoundToWholeUnits)
{
    widget->SetDimensions(100, 40);
    // Width and height are separate tweens on one widget, so each must change its own dimension
    // and leave the other alone.
    TweenWidth* width = TweenWidth::Begin(*widget, 1.0, 103);
    TweenHeight* height = TweenHeight::Begin(*widget, 1.0, 20);
    RunFor(0.5);
    EXPECT_EQ(widget->Width(), 102); // 101.5 rounds away from zero
    EXPECT_EQ(widget->Height(), 30);
    RunFor(0.5);
    EXPECT_EQ(widget->Width(), 103);
    EXPECT_EQ(widget->Height(), 20);
    EXPECT_FALSE(width->Enabled());
    EXPECT_FALSE(height->Enabled());
}

TEST_F(WidgetTweens, SliderValueTellsTheBarsListeners)
{
    auto* bar = object->AddComponent<ui::UIProgressBar>();
    bar->SetValue(0.0f);
    int changes = 0;
    Subscription token = bar->onChange.Add([&] { ++changes; });
    TweenSliderValue* tween = TweenSliderValue::Begin(*object, 0.5, 1.0f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
    // Listeners hear about the steps along the way, 32 of them in half a second, not just the
    // final value.
    EXPECT_EQ(changes, 32);
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(WidgetTweens, WithoutAWidgetNothingChangesAndOneWarningIsLogged)
{
    SceneObject* bare = SceneObject::Create("Bare");
    TweenAlpha* fade = TweenAlpha::Begin(*bare, 0.5, 0.0f);
    // The tween runs its course and disables itself even with nothing to change. The missing
    // target is reported once, not on each frame.
    RunFor(0.5);
    EXPECT_FALSE(fade->Enabled());
    size_t warnings = 0;
    for (const LogRecord& record : logs->Records())
        warnings += record.text.find("has no widget or panel") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(WidgetTweens, LibraryFadeAndTintTargetTheComponent)
{
    Tween fade = Tweens::Fade(widget, 0.0f, 1.0).SetEase(Ease::Linear);
    Tween tint = Tweens::Tint(widget, Color::Clear(), 1.0).SetEase(Ease::Linear);
    RunFor(0.5);
    // The tint starts after the fade's first step in the same frame, so its alpha starts a hair lower.
    EXPECT_TRUE(widget->GetColor().ApproxEquals({0.5f, 0.5f, 0.5f, 0.5f}, 0.01f));
    EXPECT_FLOAT_EQ(widget->GetColor().r, 0.5f);
    // Both act on the widget, so killing the widget's tweens ends both; the object has none.
    EXPECT_EQ(Tweens::Kill(object), 0u);
    // Complete moves both tweens to their end values at once, so the colour is clear without
    // another frame.
    EXPECT_EQ(Tweens::Complete(widget), 2u);
    EXPECT_EQ(widget->GetColor(), Color::Clear());
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_TRUE(tint.IsComplete());
}

TEST_F(WidgetTweens, TemplatesGiveColoursAndSizes)
{
    RegisterAnimComponents();
    // Colours may be given as a hex string or as an array of numbers. The object has no widget,
    // which does not matter here since just the parsed settings are read.
    auto popup = ObjectTemplateFromJson("Glow.prefab", nlohmann::json::parse(R"({
      "components": [ { "type": "TweenColor", "from": "FFFFFF", "to": [0, 0, 0, 1], "duration": 0.5 },
                      { "type": "TweenWidth", "from": 10, "to": 30, "duration": 0.5, "style": "PingPong" } ] })"));
    ASSERT_NE(popup, nullptr);
    SceneObject* glow = popup->Instantiate();
    auto* tint = glow->GetComponent<TweenColor>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->From(), Color::White());
    EXPECT_EQ(tint->To(), Color::Black());
    auto* width = glow->GetComponent<TweenWidth>();
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->To(), 30);
    EXPECT_EQ(width->Style(), TweenStyle::PingPong);
}

} // namespace
