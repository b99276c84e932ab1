/*
 * Checks three components that pass a plain public field on to a widget as frames run: a label's
 * alpha, a sprite's or texture's fill amount, and a sprite's depth. Each test sets the field, runs
 * a frame with Step and reads the widget.
 */
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "support/TestWorld.h"
#include "ui/kit/Depth_Animation.h"
#include "ui/kit/FillAmount_Animation.h"
#include "ui/kit/Label_Animation.h"

#include <gtest/gtest.h>

namespace
{

class AnimatedBridgesTest : public engine::EngineFixture
{
};

TEST_F(AnimatedBridgesTest, LabelAlphaFollowsTheValueAndKeepsTheColourItWokeWith)
{
    engine::SceneObject* object = engine::SceneObject::Create("Title");
    auto* label = object->AddComponent<engine::ui::UILabel>();
    label->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    // The label's colour is remembered at this point, so it has to be set before the component is
    // added.
    auto* bridge = object->AddComponent<Label_Animation>();
    label->SetColor({0.0f, 0.0f, 0.0f, 1.0f}); // later changes are not the remembered colour
    bridge->value = 0.4f;
    Step();
    // Red, green and blue come from the remembered colour and the alpha from the value, so the
    // black set in between is overwritten.
    EXPECT_EQ(label->GetColor(), (engine::Color{1.0f, 0.5f, 0.25f, 0.4f}));
}

TEST_F(AnimatedBridgesTest, FillAmountStartsFromNothingWhenEnabledAndFollowsTheValue)
{
    struct Case
    {
        FillAmount_Animation::State type;
        bool texture;
    };
    for (const Case c :
         {Case{FillAmount_Animation::State::Texture, true}, Case{FillAmount_Animation::State::Sprite, false}})
    {
        engine::SceneObject* object = engine::SceneObject::Create("Gauge");
        engine::ui::UIBasicSprite* widget = nullptr;
        if (c.texture)
            widget = object->AddComponent<engine::ui::UITexture>();
        else
            widget = object->AddComponent<engine::ui::UISprite>();
        widget->SetFillAmount(0.9f);
        // The object is switched off so that the type can be chosen before the component is
        // enabled for the first time.
        object->SetActive(false);
        auto* bridge = object->AddComponent<FillAmount_Animation>();
        bridge->type = c.type;
        bridge->value = 0.6f;
        // Enabling resets both sides: the 0.6 in the field and the 0.9 in the widget become 0, so
        // an animation never begins with an old fill.
        object->SetActive(true);
        EXPECT_EQ(bridge->value, 0.0f);
        EXPECT_EQ(widget->FillAmount(), 0.0f);
        bridge->value = 0.75f;
        Step();
        EXPECT_FLOAT_EQ(widget->FillAmount(), 0.75f);
        // Takes effect at once, with no frame in between.
        bridge->Clear();
        EXPECT_EQ(widget->FillAmount(), 0.0f);
    }
}

TEST_F(AnimatedBridgesTest, DepthFollowsTheValueEveryFrame)
{
    engine::SceneObject* object = engine::SceneObject::Create("Badge");
    auto* sprite = object->AddComponent<engine::ui::UISprite>();
    auto* bridge = object->AddComponent<Depth_Animation>();
    bridge->depth = 7;
    Step();
    EXPECT_EQ(sprite->Depth(), 7);
    // A depth set by hand lasts until the next frame, when the field's 7 is written again.
    sprite->SetDepth(1);
    Step();
    EXPECT_EQ(sprite->Depth(), 7);
}

} // namespace
