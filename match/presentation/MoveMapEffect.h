#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>

// The area-change transition. This form plays it on game time: the search area and the move
// buttons go off, the fade runs, and 0.3 s after it ends the facade's moving flag clears, the
// buttons and the search area come back and the callback runs. Main thread only.
class MoveMapEffect : public Ingame_Panel<MoveMapEffect>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Static); }

public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kAfterFadeSeconds = 0.3f;

    void OnStartMoveEffect(int32_t mapType, std::function<void()> callback);

    [[nodiscard]] bool p_isPlaying() const { return _playing; }
    [[nodiscard]] int32_t p_mapType() const { return _mapType; }

private:
    engine::Routine Transition(std::function<void()> callback);

    bool _playing = false;
    int32_t _mapType = 0;
    engine::Routine _transition;
};
