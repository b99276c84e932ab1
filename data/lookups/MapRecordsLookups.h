#pragma once

#include "model/records/MapRecords.h"

#include <string>

class ItemData;
class SkillData;

namespace Varnholt::Model
{

// The texts of the skill row a status lying on an area names.
struct FieldStatusSetLookups
{
    // Null for a skill the table lacks; the texts are then empty.
    static const SkillData* skillData(const FieldStatusSet& status);
    static std::string GetIconSprite(const FieldStatusSet& status);
    static std::string GetName(const FieldStatusSet& status);
    static std::string GetDesc(const FieldStatusSet& status);
    static std::string GetDesc_Add(const FieldStatusSet& status);
    // The skill's action-log text into `text`; false (with the empty text) when it is empty.
    static bool GetActionLog(const FieldStatusSet& status, std::string& text);
};

struct InstalledTrapLookups
{
    // The item row of the trap, looked up each time; the item table's empty row for a code without
    // one. Valid within the calling frame.
    static const ::ItemData& ItemData(const InstalledTrap& trap);
};

} // namespace Varnholt::Model
