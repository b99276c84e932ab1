#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine::ui
{
class UILabel;
}

// The box on the lobby screen ("VHLive") that invites a streamer to open their broadcast room, or
// to extend one live for an hour or more. It shows only while the player has not dismissed it,
// and never again in a run once a match has ended. Registering or closing dismisses it, and so
// does its own close 10 s after it shows; that timed close is dropped whenever the box is hidden.
// Main thread only.
class QeUIL_LobbyVHLive : public engine::Component
{
public:
    static constexpr double kAutoCloseSeconds = 10.0;

    // Finds the labels and wires the two buttons; runs once.
    void Init();
    // Shows the box and decides whether it stays, with which texts, and starts its timed close.
    void Show();
    // Reopens the own room, then closes.
    void OnClickRegistration();
    // Dismisses the box until the player next opens a broadcast room.
    void Close();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool _isInit = false;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UILabel> _btnLabel;
};
