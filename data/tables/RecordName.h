#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>

// A chapter of a character's experiment diary; 0 marks the entry that records the character's
// selection.
VH_ENUM(RecordName, int32_t, NONE = 0, PATTERN = 1, WEAKNESS = 2, LIKE = 3, INTERVIEW = 4)

class RecordeNameExtension
{
public:
    // The chapter's title in the current language; the empty text for NONE and any value outside
    // the enumeration.
    static std::string GetName(RecordName record);
};
