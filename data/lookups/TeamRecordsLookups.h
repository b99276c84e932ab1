#pragma once

#include "model/records/TeamRecords.h"

class SkillData;

namespace Varnholt::Model
{

struct SkillEffectResultLookups
{
    // The row of the character skill; null for 0 or a skill the table lacks.
    static const SkillData* skillData(const SkillEffectResult& result);
};

} // namespace Varnholt::Model
