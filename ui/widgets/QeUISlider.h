#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/UIProgressBar.h"

// The toolkit's slider with an optional gradient on its foreground sprite that flattens as the
// value falls: at 0 the bar is one flat colour (the top colour), at 1 the full gradient.
class QeUISlider : public engine::ui::UISlider
{
public:
    // Turns the flattening on and remembers the gradient's bottom colour (needs a foreground sprite).
    void FlowGradientColorTopToBottomAccordingValue();
    void ForceUpdate() override;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<QeUISlider>(*this); }

private:
    bool _flowGradinetColor = false;
    engine::Color _oriGradientBottomColor;
};
