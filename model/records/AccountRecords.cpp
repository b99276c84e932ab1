#include "model/records/AccountRecords.h"

#include "engine/json/Record.h"
#include "data/GameDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/SkillDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/records/Instants.h"

#include <algorithm>
#include <chrono>

namespace Varnholt::Model
{

void UserPotentialSkill::SetExpiredTime()
{
    _expiredTime =
        SaturatingAdd(engine::Services::WallClock()->UtcNow(), std::chrono::milliseconds(remainTime));
}

const SkillData* UserPotentialSkill::GetSkillData() const
{
    return GameDB::TableOf(GameDB::skill).Find(skillId);
}

bool UserCollection::IsAnyReward() const
{
    const SkinCollectionData* row = GameDB::TableOf(GameDB::collection).GetSkinCollectionData(collection);
    return row != nullptr && !rewarded &&
           static_cast<size_t>(std::max(value, 0)) >= row->characterSkinTypes.size();
}

int32_t UserCollection::GetCompare() const
{
    if (rewarded)
        return 3;
    return IsAnyReward() ? 1 : 2;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(UserPotentialSkill)
VH_JSON_RECORD_INSTANTIATE(UserCollection)
VH_JSON_RECORD_INSTANTIATE(UserRecord)

} // namespace Varnholt::Model
VH_JSON_RECORD_INSTANTIATE(FriendInformation)
