/*
 * Resolves area statuses and installed traps to their table rows. Each status text getter goes
 * through skillData and substitutes an empty string when the row is null, so callers need no check
 * of their own. The trap getter returns a reference and has no null case.
 */
#include "data/lookups/MapRecordsLookups.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"

namespace Varnholt::Model
{

// ---- FieldStatusSet ----

const SkillData* FieldStatusSetLookups::skillData(const FieldStatusSet& status)
{
    return GameDB::TableOf(GameDB::skill).Find(status.skillId);
}

std::string FieldStatusSetLookups::GetIconSprite(const FieldStatusSet& status)
{
    const SkillData* row = skillData(status);
    return row != nullptr ? row->GetIconSprite() : std::string();
}

std::string FieldStatusSetLookups::GetName(const FieldStatusSet& status)
{
    const SkillData* row = skillData(status);
    return row != nullptr ? row->GetName() : std::string();
}

std::string FieldStatusSetLookups::GetDesc(const FieldStatusSet& status)
{
    const SkillData* row = skillData(status);
    return row != nullptr ? row->GetDesc() : std::string();
}

std::string FieldStatusSetLookups::GetDesc_Add(const FieldStatusSet& status)
{
    const SkillData* row = skillData(status);
    return row != nullptr ? row->GetDescAdd() : std::string();
}

// The text is overwritten on every call, even on failure, so nothing from an earlier status
// survives in a reused string. A missing row and a row with an empty log both return false.
bool FieldStatusSetLookups::GetActionLog(const FieldStatusSet& status, std::string& text)
{
    const SkillData* row = skillData(status);
    text = row != nullptr ? row->GetActionLog() : std::string();
    return !text.empty();
}

// ---- InstalledTrap ----

const ::ItemData& InstalledTrapLookups::ItemData(const InstalledTrap& trap)
{
    return GameDB::TableOf(GameDB::item).Find(trap.trap);
}

} // namespace Varnholt::Model
