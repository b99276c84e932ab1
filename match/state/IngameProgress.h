#pragma once

#include "core/SingletonSceneObject.h"

// The match's per-frame tick object: one per match scene, absent outside it.
class IngameProgress : public SingletonSceneObject<IngameProgress>
{
public:
    // Destroys the current tick object, when there is one.
    static void Destroy();
};
