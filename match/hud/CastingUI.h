#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/MatchEnums.h"

#include <functional>

// The casting bar of timed actions: rests, bandages, item and skill casts, and the potential
// skill's duration. This form keeps the running kind and counts down on game time. Main thread
// only.
class CastingUI : public Ingame_Panel<CastingUI>
{
public:
    // The kind running now; NONE when no bar is up (also without a bar at all).
    [[nodiscard]] static CastingType CurrentType();

    [[nodiscard]] CastingType getCastingType() const { return castingType; }
    // True while a timed action runs; a bandage does not count when `bandageIgnore`.
    [[nodiscard]] bool GetRestStatus(bool bandageIgnore) const;
    // The kinds an attack or death cancels.
    [[nodiscard]] bool IsCancelType() const { return static_cast<int32_t>(castingType) < 5; }

    // Starts a bar of that kind for `duration` seconds of game time; the callback runs when it
    // completes, after which the bar ends by itself.
    void ShowUI(CastingType type, float duration, std::function<void()> callback);
    // Shows the potential skill's duration.
    void ShowPotentialUI(float duration);
    // Seconds of a potential duration still to run; 0 for other kinds.
    [[nodiscard]] float RemainingPotential() const;
    // Closes the bar and resets it; a potential duration that still runs is ended on the server
    // (Ingame_Socket::PotentialCancel). A field cast goes back to idle.
    void OnEventEndRest();

    [[nodiscard]] int32_t p_endCount() const { return _endCount; }

private:
    engine::Routine Countdown(float duration);

    CastingType castingType = CastingType::NONE;
    double _endTime = 0.0;
    std::function<void()> _callback;
    engine::Routine _countdown;
    int32_t _endCount = 0;
};
