#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"

namespace engine::ui
{
class UILabel;
}

// Bridges an animated number to the own label's alpha: every frame the label shows the colour it
// had when this component woke, with alpha `value`.
class Label_Animation : public engine::Component
{
public:
    float value = 1.0f;

    // "value".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Label_Animation>(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ui::UILabel> _label;
    engine::Color _color;
};
