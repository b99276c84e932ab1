/*
 * Finds the skill row behind an effect result.
 */
#include "data/lookups/TeamRecordsLookups.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"

namespace Varnholt::Model
{

const SkillData* SkillEffectResultLookups::skillData(const SkillEffectResult& result)
{
    // Zero means no skill, so it is answered without a table search.
    if (result.specialty == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(result.specialty);
}

} // namespace Varnholt::Model
