/*
 * Finds the row of a user's active potential skill by its id in the loaded skill table.
 */
#include "data/lookups/UserLookups.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"

namespace Varnholt::Model
{

const SkillData* UserLookups::GetActivatedPotentialSkillData(const User& user)
{
    return GameDB::TableOf(GameDB::skill).Find(user.activatedPotentialSkillId);
}

} // namespace Varnholt::Model
