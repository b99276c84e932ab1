#include "model/records/TeamRecords.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"

namespace Varnholt::Model
{

const SkillData* SkillEffectResult::skillData() const
{
    if (specialty == 0)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(specialty);
}

} // namespace Varnholt::Model
