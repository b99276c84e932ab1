#pragma once

#include "engine/runtime/Component.h"

// The old-TV look of the end broadcast, as two image filters on the camera that draws the end
// panel. They only keep their settings: the renderer reads them while the component is enabled,
// and the end animation switches them on and off. Main thread only.

// Bends the picture like the glass of a tube.
class OldTvTubeFilter final : public engine::Component
{
public:
    float radialDistortion = 0.0f;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<OldTvTubeFilter>(*this);
    }
};

// Snow over the picture, with a band of static that rolls upwards.
class OldTvScreenFilter final : public engine::Component
{
public:
    float noiseMagnitude = 0.0f;
    // Where the rolling band is, from 0 (bottom) to below 1 (top).
    float staticOffsetY = 0.0f;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<OldTvScreenFilter>(*this);
    }
};
