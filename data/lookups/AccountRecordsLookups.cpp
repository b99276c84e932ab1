/*
 * Joins an account's skill and collection records to their game table rows, and ranks collections
 * by building GetCompare on IsAnyReward.
 */
#include "data/lookups/AccountRecordsLookups.h"

#include "data/GameDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/SkillDB.h"

#include <algorithm>

namespace Varnholt::Model
{

const SkillData* UserPotentialSkillLookups::GetSkillData(const UserPotentialSkill& skill)
{
    return GameDB::TableOf(GameDB::skill).Find(skill.skillId);
}

bool UserCollectionLookups::IsAnyReward(const UserCollection& collection)
{
    const SkinCollectionData* row =
        GameDB::TableOf(GameDB::collection).GetSkinCollectionData(collection.collection);
    // A negative value is clamped to 0 before the unsigned cast; otherwise -1 would become a huge
    // count and pass the comparison. With three listed skins, value 3 passes and 2 does not.
    return row != nullptr && !collection.rewarded &&
           static_cast<size_t>(std::max(collection.value, 0)) >= row->characterSkinTypes.size();
}

int32_t UserCollectionLookups::GetCompare(const UserCollection& collection)
{
    if (collection.rewarded)
        return 3;
    return IsAnyReward(collection) ? 1 : 2;
}

} // namespace Varnholt::Model
