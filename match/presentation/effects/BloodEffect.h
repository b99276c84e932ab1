#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The blood overlay at the screen's edges: the lower the health, the heavier it is drawn. This
// form keeps the level it was given (1 none to 5 heaviest, as the health states count).
class BloodEffect : public Ingame_Panel<BloodEffect>
{
public:
    void SetStatus(int32_t level) { _level = level; }
    [[nodiscard]] int32_t p_level() const { return _level; }

private:
    int32_t _level = 0;
};
