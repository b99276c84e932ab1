#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The match's modal backdrop. This form counts the taps it was asked to act as.
class Ingame_MainCollider : public Ingame_Panel<Ingame_MainCollider>
{
public:
    // Acts as a tap on the backdrop.
    void Close() { ++_closeCount; }
    [[nodiscard]] int32_t p_closeCount() const { return _closeCount; }

private:
    int32_t _closeCount = 0;

    // ---- Fights and the end of the match ----
public:
    // Closes every closable popup panel that is open and the backdrop with them.
    void CloseAllPopupPanel();
    [[nodiscard]] int32_t p_closeAllCount() const { return _closeAllCount; }

private:
    int32_t _closeAllCount = 0;
};
