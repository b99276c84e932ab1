#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The crafting navigator. This form keeps the chosen target and counts how often it was asked to
// refresh its area hints; the plan of what is still missing comes with the recipe tree.
class Ingame_TreeNavigator : public Ingame_Panel<Ingame_TreeNavigator>
{
public:
    // The player's area changed: the hints follow it.
    void UpdateCurrentMap() { ++_mapUpdates; }
    [[nodiscard]] int32_t p_mapUpdates() const { return _mapUpdates; }
    // Set-up by the HUD at its first frame: the hints start from the player's area.
    void Init() { ++_inits; }
    [[nodiscard]] int32_t p_inits() const { return _inits; }

    // Makes the item the target; 0 is ignored.
    void OnClickTarget(int32_t itemCode)
    {
        if (itemCode != 0)
            _targetItem = itemCode;
    }
    void ClearTarget() { _targetItem = 0; }
    [[nodiscard]] bool IsExistTarget() const { return _targetItem != 0; }
    [[nodiscard]] bool IsTarget(int32_t itemCode) const { return IsExistTarget() && _targetItem == itemCode; }
    // Whether the item is a material of the chosen target; false until the plan is computed,
    // which in this form is never.
    [[nodiscard]] bool IsMaterial(int32_t /*itemCode*/) const { return false; }

private:
    int32_t _mapUpdates = 0;
    int32_t _inits = 0;
    int32_t _targetItem = 0;
};
