/*
 * Resolves the perks named by a preset into rows of the loaded perk table, with a fresh lookup on
 * each call.
 */
#include "data/lookups/PerkPresetTables.h"

#include "data/GameDB.h"
#include "data/tables/PerkDB.h"

const PerkData* PerkPresetTables::GetPerkData(const PerkApi::PerkPreset& preset)
{
    // The preset keeps the main perk's key in its category field.
    return GameDB::TableOf(GameDB::perk).GetPerkData(preset.category);
}

const PerkData* PerkPresetTables::GetPerkData_NormalFirst(const PerkApi::PerkPreset& preset)
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(preset.baseFirst);
}

const PerkData* PerkPresetTables::GetPerkData_NormalSecond(const PerkApi::PerkPreset& preset)
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(preset.baseSecond);
}
