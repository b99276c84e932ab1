#include "net/api/PerkApi.h"

#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "data/text/LocalizationDB.h"

std::string PerkApi::PerkPreset::GetName() const
{
    return name == "DEFAULT" ? LocalizationDB::Dynamic("HV_PERK_22") : name;
}

const PerkData* PerkApi::PerkPreset::GetPerkData() const
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(category);
}

const PerkData* PerkApi::PerkPreset::GetPerkData_NormalFirst() const
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(baseFirst);
}

const PerkData* PerkApi::PerkPreset::GetPerkData_NormalSecond() const
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(baseSecond);
}
