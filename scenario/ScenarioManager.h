#pragma once

#include "core/SingletonSceneObject.h"

// The interpreter of a running XML scenario in local scripted play. This form is only the handle
// the match screen releases when the player gives up; the interpreter's steps come with the
// scenario matches. Absent outside scripted play. Main thread only.
class ScenarioManager : public SceneObjectInstance<ScenarioManager>
{
public:
    // Stops the scenario; its steps run no more.
    void Release() { _released = true; }
    [[nodiscard]] bool p_released() const { return _released; }

private:
    bool _released = false;
};
