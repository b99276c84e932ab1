#pragma once

#include "engine/runtime/Component.h"

// The match scene's script: when it starts, the scene's UI is built and the match screen opened.
class QeBattleSceneObject : public engine::Component
{
protected:
    void Start() override;
};
