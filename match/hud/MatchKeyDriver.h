#pragma once

#include "engine/runtime/Component.h"

// Drives the match screen by bound keys. Once the match panels exist it loads the player's key
// bindings ("keySetting"), builds one key controller per match UI state into the state machine,
// fills the key hints for the keyboard and starts in BASIC. Then each frame: refresh every
// binding, ask the current controller which state the screen is in, switch when it differs (and
// show that state's hints), and run the current controller's handlers. It does nothing while a
// tutorial runs or a scenario plays: their guided steps wait for taps. Lives on the match
// screen; main thread only.
class MatchKeyDriver : public engine::Component
{
public:
    void Update() override;

    [[nodiscard]] bool p_started() const { return _started; }

protected:
    void OnDestroy() override;

private:
    // The controllers and the hints, once.
    void StartKeys();

    bool _started = false;
};
