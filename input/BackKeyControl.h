#pragma once

#include "core/SingletonSceneObject.h"

#include <string>

// The back key of the battle scenes (the platform's Escape key; a phone's back button arrives as
// the same key), answered once per frame on the key's release. The lobby's back key goes through
// the screen manager instead. This form answers it in the Observer scene: it presses the end
// panel's end button or else the result's leave, and asks whether to stop watching; confirmed, the
// observer's exit is sent and the room is left. While the tutorial locks the back key, nothing
// happens. The one placed in the scene; it is found, never created. Main thread only.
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

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Update() override;

private:
    void CheckBackKeyEventInObserver();
};
