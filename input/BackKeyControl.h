#pragma once

#include "core/SingletonSceneObject.h"

#include <string>

// The back key of the match, spectator and scenario scenes (the platform's Escape key; a phone's
// back button arrives as the same key), answered once per frame on the key's release. The lobby's
// back key goes through the screen manager instead. In a match it closes the top closable layer
// or else asks whether to give up; after the match it leaves through the end banners and the
// result; in the Observer scene it presses the end panel's end button, or else the result's leave,
// or else (the match still watched) asks whether to stop watching; in a scenario it asks whether to skip or to stop. The status
// it reads and sets is the player's BackKeyStatusInScence, which the panels share: a question
// answered or open leaves it at QUIT, and the next press only sets it back to NONE. While the
// tutorial locks the back key, nothing happens. The one placed in the scene; it is found, never
// created. Main thread only.
class BackKeyControl : public SceneObjectInstance<BackKeyControl>
{
public:
    // No operation reads it.
    std::string returnActionPanel;
    // While set, the key is left to the match's give-up question of a solo match alone.
    bool ignoreBackKey = false;

    // True in the frame the Escape key is released.
    [[nodiscard]] static bool IsOnClickedBackKey();
    // Ends the watching: the session goes first (no replay runs on), then the room is left. Static:
    // the exit's answer may come after this object is gone.
    static void ExitObserverRoom();
    // Closes the top closable match layer; true when something was closed, or when a popup of the
    // popup builder stands over everything and is left to its own buttons.
    [[nodiscard]] static bool IsRemainClosePanel();
    // Always false; nothing calls it.
    [[nodiscard]] static bool ExceptionReturnActionException() { return false; }

    void CheckBackKeyEventInGame();
    void CheckBackKeyEventInPlayEnd();
    void CheckBackKeyEventInScenario();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;

private:
    void CheckBackKeyEventInObserver();
    void CheckIgnoredBackKey();
};
