#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The sound effects the widget sets and screens play through QeSoundManager::PlayFx. NONE is
// silent. Only the members the client uses so far are listed; the sound channel's effect table
// adds the rest with the same values.
VH_ENUM(QeE_SOUND_FX_TYPE, int32_t, NONE = 0, UI_BTN = 1, UI_POPUP_OPEN = 2, UI_POPUP_CLOSE = 4,
        UI_BTN_WEAK = 5, UI_CHAT = 8, WAITROOM_READY = 12, ITEM_FULL = 51, EFFECT_DEAD = 94)
