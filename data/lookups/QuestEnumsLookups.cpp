/*
 * Names the weapon family of a quest in the current language. The Korean literals are the keys
 * handed to the text lookup, not the final texts, so editing one changes which entry is asked for.
 */
#include "data/lookups/QuestEnumsLookups.h"

#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

std::string QuestWeaponTypeExtension::GetName(QuestWeaponType type)
{
    switch (type)
    {
    case QuestWeaponType::PUNCH:
        return LocalizationDB::Dynamic("권법");
    case QuestWeaponType::BLUNT:
        return LocalizationDB::Dynamic("둔기");
    case QuestWeaponType::BLADE:
        return LocalizationDB::Dynamic("베기");
    case QuestWeaponType::STAB:
        return LocalizationDB::Dynamic("찌르기");
    case QuestWeaponType::THROW:
        return LocalizationDB::Dynamic("던지기");
    case QuestWeaponType::BOW:
        return LocalizationDB::Dynamic("활");
    case QuestWeaponType::GUN:
        return LocalizationDB::Dynamic("총");
    default:
        // Returned without a lookup, so no key is requested for NONE.
        return std::string();
    }
}

} // namespace Varnholt::Model
