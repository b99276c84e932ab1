#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <vector>

namespace engine::ui
{
class UIAnchor;
} // namespace engine::ui

// Moves the edge anchors of a screen away from a display notch: left-side anchors move
// value x 100 UI units right of the place their layout gave them (their pixel offset when the
// screen was made), right-side ones as far left, the others keep theirs; each anchor is
// re-enabled a frame later so that it re-applies. Registered with the
// screen manager's notch listeners while enabled. Every screen carries one.
class QeNotchAnchor : public engine::Component
{
public:
    static constexpr float DISPLAY_NOTCH_MAX = 100.0f;

    // Applies the manager's current notch value.
    void UpdateAnchor();
    // Nothing when value equals the value last applied.
    void SetDisplayNotch(float value);
    float NotchValue() const { return _notchValue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ReapplyAnchor(engine::Ref<engine::ui::UIAnchor> anchor, engine::Vector2 base, float offset);

    float _notchValue = 0.0f;
    std::vector<engine::Ref<engine::ui::UIAnchor>> _uiAnchorList;
    // Each anchor's pixel offset as the layout gave it, in the order of _uiAnchorList.
    std::vector<engine::Vector2> _basePixelOffsets;
    int _listenerToken = 0;
};
