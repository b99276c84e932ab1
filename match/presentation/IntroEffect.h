#pragma once

#include "match/hud/Ingame_Panel.h"

// The match intro. This form keeps whether it waits for the other players and whether it ended.
class IntroEffect : public Ingame_Panel<IntroEffect>
{
public:
    void WaitOtherPlayers() { _waiting = true; }
    // Ends the intro; `immediately` skips what is left of it.
    void Clear(bool immediately)
    {
        _ended = true;
        _waiting = false;
        _clearedImmediately = immediately;
    }
    [[nodiscard]] bool IsEnd() const { return _ended; }
    [[nodiscard]] bool p_waiting() const { return _waiting; }
    [[nodiscard]] bool p_clearedImmediately() const { return _clearedImmediately; }

private:
    bool _waiting = false;
    bool _ended = false;
    bool _clearedImmediately = false;
};
