#pragma once

#include "engine/runtime/Component.h"

#include <memory>

// Lets an effect's own animation hide the effect at its end: the timeline's event
// "ActiveFalse" deactivates the object. For the parts of the effect layer that nothing in the
// code hides (the kill banner, the assist mark, exhaustion, the stance twinkle). Main thread only.
class EffectAutoHide : public engine::Component
{
public:
    void ActiveFalse();

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<EffectAutoHide>(*this); }
};
