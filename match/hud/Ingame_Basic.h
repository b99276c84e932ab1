#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The main match HUD panel. This form keeps what it is told: the time to the next area
// restriction and whether the action buttons are enabled.
class Ingame_Basic : public Ingame_Panel<Ingame_Basic>
{
public:
    // Seconds left until the next area restriction.
    void ShowTime(int32_t secondsLeft) { _shownTime = secondsLeft; }
    void SetActiveAction(bool active) { _actionsActive = active; }

    [[nodiscard]] int32_t p_shownTime() const { return _shownTime; }
    [[nodiscard]] bool p_actionsActive() const { return _actionsActive; }

private:
    int32_t _shownTime = -1;
    bool _actionsActive = true;
};

// The match mini-map. This form keeps the time to the next area restriction it was told.
class Ingame_MiniMap : public Ingame_Panel<Ingame_MiniMap>
{
public:
    void Time(int32_t secondsLeft) { _time = secondsLeft; }
    [[nodiscard]] int32_t p_time() const { return _time; }

private:
    int32_t _time = -1;
};
