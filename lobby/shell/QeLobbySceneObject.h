#pragma once

#include "engine/runtime/Component.h"
#include "services/TessAsync.h"

#include <vector>

// The lobby scene's script. When its object wakes it builds the lobby's screens and opens the
// lobby screen behind the fade cover; when it starts it refreshes what the lobby shows with
// thirteen requests run side by side, and once every one has reported success it refreshes the
// lobby screen's buttons, banners, opening events and red dots (and, back from a pass story, opens
// that story's pass episode). The lobby's screens and managers are reached through
// LobbyStartSeams. Main thread only.
class QeLobbySceneObject : public engine::Component
{
public:
    // The lobby start: prepares the per-visit services, then runs the thirteen tasks with the
    // completion step as their success action (no failure action: a task that does not report
    // keeps the lobby without it).
    static void LobbyDataRequest();

    // The thirteen tasks in the order they start, and the completion step; made once per run.
    [[nodiscard]] static const std::vector<TessAsync::Task>& Tasks();
    static void OnLobbyDataLoaded();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
};
