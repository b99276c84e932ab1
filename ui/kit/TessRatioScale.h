#pragma once

#include "engine/runtime/Component.h"

// Stretches its object along one axis so that a layout designed for `width` x `height` covers a
// screen of another shape: when enabled, with design aspect d and screen aspect s, the local
// scale becomes (s / d, 1, 0) on a screen wider than the design and (1, d / s, 0) otherwise.
// (The zero depth scale flattens the object onto the UI plane.) Nothing on a screen without a
// size yet. Main thread only.
class TessRatioScale : public engine::Component
{
public:
    TessRatioScale() = default;
    TessRatioScale(const TessRatioScale& other) = default;

    int width = 1280;
    int height = 720;

    // Applies the scale for the current screen now (what enabling does).
    void Apply();

    // Reads "width" and "height".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessRatioScale>(*this);
    }

protected:
    void OnEnable() override { Apply(); }
};

// The same component under the name the older layouts use.
class QeRatioScale final : public TessRatioScale
{
public:
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeRatioScale>(*this);
    }
};
