#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The match screen's effects. This form counts the exhaustion effects it was asked to play.
class EffectManager : public Ingame_Panel<EffectManager>
{
public:
    // The exhaustion animation, sound and overlay.
    void OnStartExhaust() { ++_exhaustCount; }
    [[nodiscard]] int32_t p_exhaustCount() const { return _exhaustCount; }

private:
    int32_t _exhaustCount = 0;

    // ---- Team modes ----
public:
    // The assist effect (the player helped a team-mate's kill).
    void ShowAssist() { ++_assistCount; }
    [[nodiscard]] int32_t p_assistCount() const { return _assistCount; }

private:
    int32_t _assistCount = 0;
};
