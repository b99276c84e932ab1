#pragma once

#include "ui/kit/TessTabButton.h"

namespace engine
{
class Tweener;
}

// A tab that plays every tween of its object forward when selected and back when deselected.
class TessToggleButton : public TessTabButton
{
public:
    TessToggleButton() = default;
    TessToggleButton(const TessToggleButton& other);
    std::unique_ptr<engine::Component> Clone() const override;

    std::vector<engine::Ref<engine::Tweener>> tweens;

protected:
    void Awake() override;
    void SelectEvent() override;
    void DeselectEvent() override;
};
