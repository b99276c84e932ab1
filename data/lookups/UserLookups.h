#pragma once

#include "model/records/User.h"

class SkillData;

namespace Varnholt::Model
{

struct UserLookups
{
    // The skill row of the active potential skill; null without one. Valid within the calling frame.
    static const SkillData* GetActivatedPotentialSkillData(const User& user);
};

} // namespace Varnholt::Model
