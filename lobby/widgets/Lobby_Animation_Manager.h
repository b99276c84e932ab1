#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <vector>

// Ends the lobby's entry animation: the animation switches the UI's input off while it plays and
// calls OnFinishLobbyAnimation (or EnableInput) at its end, which gives the input back and runs
// the shared finish list. A safety check 4 s after creation gives the input back as well, but only
// once the finish has been signalled. Main thread only.
class Lobby_Animation_Manager : public engine::Component
{
public:
    static constexpr double SAFETY_DELAY = 4.0;

    // Shared by every instance for the whole run; nothing in the lobby adds to it.
    static inline std::vector<std::function<void()>> onFinish;

    Lobby_Animation_Manager() = default;
    Lobby_Animation_Manager(const Lobby_Animation_Manager& other) : engine::Component(other) {}

    // The mouse and touch switches of the first UI camera; nothing without one.
    void EnableInput(bool enable);
    void OnFinishLobbyAnimation();

    bool finishCalled = false;

    // "OnFinishLobbyAnimation", and "EnableInput" with an int (0 off, anything else on).
    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<Lobby_Animation_Manager>(*this);
    }

protected:
    void Awake() override;

private:
    engine::Routine Safety();
    void EnableInputByEvent(int enable) { EnableInput(enable != 0); }
};
