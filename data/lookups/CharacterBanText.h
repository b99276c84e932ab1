#pragma once

#include "net/api/CharacterApi.h"

#include <cstdint>
#include <string>

// The texts of the current bans that the ban popup shows: play-mode names and the character
// table's names, in the current language.
class CharacterBanText
{
public:
    // The display names of the play modes banned now, joined by ", ".
    [[nodiscard]] static std::string GetModeBanDesc(const CharacterApi::CharacterBanListResult& bans);
    // One line per play mode with banned characters: "{mode} : {names}" and a line break, the
    // entered character's name in red. A mode without a display name gives no line (logged).
    [[nodiscard]] static std::string GetCharacterBanDesc(const CharacterApi::CharacterBanListResult& bans,
                                                         int32_t enterCharacterClass);
};
