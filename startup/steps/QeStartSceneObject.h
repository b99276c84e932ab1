#pragma once

#include "engine/runtime/Component.h"

// The start scene's script: prepares the application once per run, on the first visit of the
// start scene (a later visit, once signed in, finds everything made already). Main thread only.
class QeStartSceneObject : public engine::Component
{
protected:
    void Awake() override;
    void OnApplicationQuit() override;
};
