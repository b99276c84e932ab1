#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The crafting navigator. This form counts how often it was asked to refresh its area hints.
class Ingame_TreeNavigator : public Ingame_Panel<Ingame_TreeNavigator>
{
public:
    // The player's area changed: the hints follow it.
    void UpdateCurrentMap() { ++_mapUpdates; }
    [[nodiscard]] int32_t p_mapUpdates() const { return _mapUpdates; }
    // Set-up by the HUD at its first frame: the hints start from the player's area.
    void Init() { ++_inits; }
    [[nodiscard]] int32_t p_inits() const { return _inits; }
    // Whether the item is a material of the chosen target; false while no target is chosen,
    // which in this form is always.
    [[nodiscard]] bool IsMaterial(int32_t /*itemCode*/) const { return false; }

private:
    int32_t _mapUpdates = 0;
    int32_t _inits = 0;
};
