#include "model/records/CharacterClass.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"

namespace Varnholt::Model
{

int32_t CharacterClassExtension::GetCode(QeE_CharacterClass characterClass)
{
    return engine::Enum<QeE_CharacterClass>::IsDefined(characterClass)
               ? engine::Enum<QeE_CharacterClass>::ToUnderlying(characterClass)
               : 0;
}

std::string CharacterClassExtension::GetName(QeE_CharacterClass characterClass)
{
    return LocalizationDB::Dynamic(engine::Format(
        "Character/Name/{0:000}", engine::Enum<QeE_CharacterClass>::ToUnderlying(characterClass)));
}

} // namespace Varnholt::Model
