/*
 * Builds a text key from the animal's group and a random variant, then looks the line up.
 */
#include "match/state/MonsterExtension.h"

#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"

std::string MonsterExtension::GetMonsterGenActionLog(Varnholt::Model::Monster monster)
{
    using Varnholt::Model::Monster;
    // Drawn first, whatever the animal, as every appearance takes one draw.
    const int variant = engine::Services::Random()->RangeInclusive(1, 2);
    const auto value = static_cast<int32_t>(monster);
    std::string kind;
    // The groups are ranges of enum values, so an animal numbered between CROW and BAT gets the
    // bird text.
    if (value >= static_cast<int32_t>(Monster::CROW) && value <= static_cast<int32_t>(Monster::BAT))
        kind = "birds_";
    else if (value >= static_cast<int32_t>(Monster::HUNTING_DOG) && value <= static_cast<int32_t>(Monster::BEAR))
        kind = "mammals_";
    else
        return std::string();
    // A crow with variant 2 reads "wild_animal_appearance/birds_2".
    return LocalizationDB::FindProgressiveData("actionlog", "notice",
                                               "wild_animal_appearance/" + kind + std::to_string(variant));
}
