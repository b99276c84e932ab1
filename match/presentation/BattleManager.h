#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The fight view. This form keeps whether a fight sequence runs, whether it is one that holds
// death and win notifications back (a surprise attack or its second sequence), and counts forced
// ends.
class BattleManager : public Ingame_Panel<BattleManager>
{
public:
    [[nodiscard]] bool IsBattle() const { return _isBattle; }
    [[nodiscard]] bool HoldsNotifications() const { return _isBattle && _holdsNotifications; }
    void SetBattle(bool running, bool holdsNotifications)
    {
        _isBattle = running;
        _holdsNotifications = holdsNotifications;
    }
    void ForceEndBattle()
    {
        if (_isBattle)
            ++_forceEndCount;
        _isBattle = false;
        _holdsNotifications = false;
    }
    [[nodiscard]] int32_t p_forceEndCount() const { return _forceEndCount; }

private:
    bool _isBattle = false;
    bool _holdsNotifications = false;
    int32_t _forceEndCount = 0;
};
