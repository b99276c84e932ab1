#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The kind of a chat line, sent with "chat" and received with the chat notification. The line's
// sub-type is a number whose meaning depends on the kind: the area for Public, 0 otherwise.
VH_ENUM(ChatType, int32_t, NONE = 0, NOTICE = 1, FIGHT = 2, SHOUT = 3, TEAM = 4, WHISPER = 5, DEADWORD = 6,
        Hacking = 7, Public = 8, Observer = 9, Emoji = 10)
