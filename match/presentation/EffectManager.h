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

    // ---- Area: the restricted-area alert ----
public:
    // Starts (isOn) or stops the alert that the player's area is about to be restricted; `forever`
    // when it will stay restricted for good.
    void SetRestrictionAlert(bool isOn, bool forever)
    {
        _restrictionAlertOn = isOn;
        _restrictionAlertForever = isOn && forever;
        ++_restrictionAlertCalls;
    }
    [[nodiscard]] bool p_restrictionAlertOn() const { return _restrictionAlertOn; }
    [[nodiscard]] bool p_restrictionAlertForever() const { return _restrictionAlertForever; }
    [[nodiscard]] int32_t p_restrictionAlertCalls() const { return _restrictionAlertCalls; }
    // Flashes the hit effect; `attacked` when the player was hit by someone (a trap counts).
    void OnStartHitEffect(bool attacked)
    {
        ++_hitEffectCount;
        _lastHitAttacked = attacked;
    }
    [[nodiscard]] int32_t p_hitEffectCount() const { return _hitEffectCount; }
    [[nodiscard]] bool p_lastHitAttacked() const { return _lastHitAttacked; }

private:
    int32_t _hitEffectCount = 0;
    bool _lastHitAttacked = false;
    bool _restrictionAlertOn = false;
    bool _restrictionAlertForever = false;
    int32_t _restrictionAlertCalls = 0;
};
