#pragma once

// Registers the seven scenes with the engine under the build indices of QeE_GAMESCENE_TYPE, each
// with the entry script that builds its root objects. Registering twice is logged by the engine
// and changes nothing.
void RegisterGameScenes();
