#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"

#include <cstdint>

// The navigator's target picker. This form keeps the navigator's current target, so that its
// slot can carry the selected marker, and counts the refreshes asked of it; the pages, tabs and
// presets come with the picker itself.
class NavigatorTargetList : public engine::Component
{
public:
    void SetSelectedItem(int32_t itemCode) { _selectedItemCode = itemCode; }
    [[nodiscard]] int32_t p_selectedItemCode() const { return _selectedItemCode; }
    // The dictionary page follows a new target's markers.
    void UpdateIconState() { ++_iconStateUpdates; }
    [[nodiscard]] int32_t p_iconStateUpdates() const { return _iconStateUpdates; }

    [[nodiscard]] bool IsShown() const { return Owner() != nullptr && Owner()->ActiveSelf(); }
    void Open()
    {
        if (Owner() != nullptr)
            Owner()->SetActive(true);
    }
    void OnClckClose()
    {
        if (Owner() != nullptr)
            Owner()->SetActive(false);
    }

private:
    int32_t _selectedItemCode = 0;
    int32_t _iconStateUpdates = 0;
};
