#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <string>

// The HUD's rotating inventory: its pages (Normal 0 is the first) and the warning it shakes
// with. Main thread only.
class InventoryRotate : public Ingame_Panel<InventoryRotate>
{
public:
    static constexpr int32_t Normal = 0;

    // Turns the inventory to the page of that slot.
    void SetInventoryPosition(int32_t page) { _page = page; }
    [[nodiscard]] bool EqualInventoryType(int32_t page) const { return _page == page; }
    // Logs the text in the warning colour and shakes the inventory for 0.5 s.
    void Vibrate(const std::string& text)
    {
        _lastWarning = "[DD5817FF]" + text + "[-]";
        ++_warningCount;
    }

    [[nodiscard]] const std::string& p_lastWarning() const { return _lastWarning; }
    [[nodiscard]] int32_t p_warningCount() const { return _warningCount; }

private:
    int32_t _page = Normal;
    std::string _lastWarning;
    int32_t _warningCount = 0;
};
