/*
 * Blends the foreground's bottom gradient colour anew from the value after the toolkit's own
 * update.
 */
#include "ui/widgets/QeUISlider.h"

#include "engine/ui/UISprite.h"

void QeUISlider::FlowGradientColorTopToBottomAccordingValue()
{
    auto* sprite = dynamic_cast<engine::ui::UISprite*>(Foreground());
    if (sprite == nullptr)
        return;
    _flowGradinetColor = true;
    // ForceUpdate overwrites this sprite colour, so call this while the full gradient is still
    // showing.
    _oriGradientBottomColor = sprite->GradientBottom();
}

void QeUISlider::ForceUpdate()
{
    engine::ui::UISlider::ForceUpdate();
    if (!_flowGradinetColor)
        return;
    if (auto* sprite = dynamic_cast<engine::ui::UISprite*>(Foreground()))
        sprite->SetGradientBottom(
            engine::Color::Lerp(sprite->GradientTop(), _oriGradientBottomColor, Value()));
}
