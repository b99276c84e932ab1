/*
 * Finds a character class's display name through a localization key made from its number, padded
 * to three digits: class 7 reads "Character/Name/007".
 */
#include "data/lookups/CharacterClassLookups.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"

namespace Varnholt::Model
{

std::string CharacterClassLookups::GetName(QeE_CharacterClass characterClass)
{
    return LocalizationDB::Dynamic(engine::Format(
        "Character/Name/{0:000}", engine::Enum<QeE_CharacterClass>::ToUnderlying(characterClass)));
}

} // namespace Varnholt::Model
