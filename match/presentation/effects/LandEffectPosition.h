#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>

// Places an effect on the anchor of the object it belongs to: the child "Land" of its parent, or
// of its parent's parent, taken once when the effect starts (it does not follow the anchor). An
// effect with no anchor on either level logs a warning and stays where it is. Main thread only.
class LandEffectPosition : public engine::Component
{
public:
    static constexpr const char* kLandName = "Land";

    [[nodiscard]] engine::SceneObject* p_land() const { return land.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LandEffectPosition>(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::SceneObject> land;
};
