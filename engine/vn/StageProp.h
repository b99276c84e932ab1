#pragma once

#include "engine/runtime/Component.h"

#include <memory>

namespace engine::vn
{

// Marks a scene object that a script placed below the engine's root (an effect or an object
// template), so that the stage listing shows it beside the actors. It carries nothing else and
// goes with its object.
class StageProp final : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<StageProp>(); }
};

} // namespace engine::vn
