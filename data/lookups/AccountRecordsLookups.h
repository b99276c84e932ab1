#pragma once

#include "model/records/AccountRecords.h"

#include <cstdint>

class SkillData;

namespace Varnholt::Model
{

struct UserPotentialSkillLookups
{
    // The skill row; null when the table has none. Valid within the calling frame.
    static const SkillData* GetSkillData(const UserPotentialSkill& skill);
};

struct UserCollectionLookups
{
    // The collection exists, its reward is not taken and every skin it lists is owned.
    static bool IsAnyReward(const UserCollection& collection);
    // Sort key: 1 reward ready, 2 still collecting, 3 rewarded.
    static int32_t GetCompare(const UserCollection& collection);
};

} // namespace Varnholt::Model
