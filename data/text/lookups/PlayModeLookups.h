#pragma once

#include "model/records/PlayMode.h"

#include <string>

// The texts of a kind of match.
class PlayModeLookups
{
public:
    // The mode's looked-up display name; the empty text, not looked up, for NONE and any other value.
    [[nodiscard]] static std::string GetName(PlayMode mode);
};
