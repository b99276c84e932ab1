/*
 * Gives a character class its number, or 0 for a value that matches no enum member.
 */
#include "model/records/CharacterClass.h"


namespace Varnholt::Model
{

int32_t CharacterClassExtension::GetCode(QeE_CharacterClass characterClass)
{
    return engine::Enum<QeE_CharacterClass>::IsDefined(characterClass)
               ? engine::Enum<QeE_CharacterClass>::ToUnderlying(characterClass)
               : 0;
}

} // namespace Varnholt::Model
