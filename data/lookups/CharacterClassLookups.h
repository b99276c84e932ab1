/*
 * Declares the lookup from a character class value to its display name.
 */
#pragma once

#include "model/records/CharacterClass.h"

#include <string>

namespace Varnholt::Model
{

struct CharacterClassLookups
{
    // The looked-up "Character/Name/{number:000}".
    static std::string GetName(QeE_CharacterClass characterClass);
};

} // namespace Varnholt::Model
