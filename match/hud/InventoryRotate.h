#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <string>

// The HUD's rotating inventory: its pages (the normal inventory and the set-item page) and the
// slot it is turned to.
class InventoryRotate : public Ingame_Panel<InventoryRotate>
{
public:
    enum class InventoryType : int32_t
    {
        Normal = 0,
        SetItem = 1,
    };

    // Turns to a slot; a negative slot (no such item) leaves it where it is.
    void SetInventoryPosition(int32_t slot)
    {
        if (slot >= 0)
            _position = slot;
    }
    [[nodiscard]] bool EqualInventoryType(InventoryType type) const { return _type == type; }
    void SetInventoryType(InventoryType type) { _type = type; }
    // Logs the text in the warning colour and shakes the inventory for 0.5 s.
    void Vibrate(const std::string& text)
    {
        _lastWarning = "[DD5817FF]" + text + "[-]";
        ++_warningCount;
    }

    [[nodiscard]] int32_t p_position() const { return _position; }
    [[nodiscard]] const std::string& p_lastWarning() const { return _lastWarning; }
    [[nodiscard]] int32_t p_warningCount() const { return _warningCount; }

private:
    InventoryType _type = InventoryType::Normal;
    int32_t _position = 0;
    std::string _lastWarning;
    int32_t _warningCount = 0;
};
