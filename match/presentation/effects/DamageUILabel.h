#pragma once

#include "engine/ui/UILabel.h"

#include <memory>

// A label for numbers: shown exactly as set, in the label's own font. Enabling it neither looks
// its text up as a text key nor switches it to the language's font. Main thread only.
class DamageUILabel : public engine::ui::UILabel
{
public:
    DamageUILabel() = default;
    DamageUILabel(const DamageUILabel& other) = default;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DamageUILabel>(*this); }

protected:
    void OnEnable() override { engine::ui::UIWidget::OnEnable(); }
};
