#pragma once

#include "net/api/PerkApi.h"

class PerkData;

// The perk-table rows a perk preset names (GameDB::perk). Rows belong to the table: valid within
// the calling frame.
class PerkPresetTables
{
public:
    // The rows of the main perk and of the two normal perks; null when the table has no such row.
    [[nodiscard]] static const PerkData* GetPerkData(const PerkApi::PerkPreset& preset);
    [[nodiscard]] static const PerkData* GetPerkData_NormalFirst(const PerkApi::PerkPreset& preset);
    [[nodiscard]] static const PerkData* GetPerkData_NormalSecond(const PerkApi::PerkPreset& preset);
};
