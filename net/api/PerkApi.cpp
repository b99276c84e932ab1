#include "net/api/PerkApi.h"

#include "data/text/LocalizationDB.h"

std::string PerkApi::PerkPreset::GetName() const
{
    return name == "DEFAULT" ? LocalizationDB::Dynamic("HV_PERK_22") : name;
}
