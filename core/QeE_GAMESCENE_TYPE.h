#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The scenes of the game. Each value is also the scene's build index, so the scenes are
// registered with the engine under exactly these numbers.
VH_ENUM(QeE_GAMESCENE_TYPE, int32_t, StartScene = 0, LobbyScene = 1, Ingame = 2, Observer = 3, Story = 4,
        IlvenneStory = 5, PrologueTutorial = 6)
