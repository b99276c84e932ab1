#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine::ui
{
class UIWidget;
}

// Bridges an animated number to the own widget's depth, every frame.
class Depth_Animation : public engine::Component
{
public:
    int depth = 0;

    // "depth".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Depth_Animation>(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::ui::UIWidget> widget;
};
