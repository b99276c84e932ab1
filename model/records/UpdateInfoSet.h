/*
 * Carries a player's stats, items and grades between JSON and memory, as a plain record with no
 * logic of its own.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <vector>

namespace Varnholt::Model::Spectator
{

// The refreshed state of the acting player in a replayed battle action.
struct UpdateInfoSet
{
    float currenHp = 0.0f;
    float maxHp = 0.0f;
    float currenSt = 0.0f;
    float maxSt = 0.0f;
    float offence = 0.0f;
    float defence = 0.0f;
    std::vector<FieldItem> inventoryItems;
    std::vector<FieldItem> equipmentItems;
    int32_t level = 0;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
};
// Each pair ties a field to its JSON key. A field can be renamed freely, but changing a quoted key
// changes the data format, and a new field has to be listed here to be read or written.
VH_JSON_RECORD(UpdateInfoSet, (currenHp, "chp"), (maxHp, "mhp"), (currenSt, "cst"), (maxSt, "mst"),
               (offence, "cto"), (defence, "ctd"), (inventoryItems, "iit"), (equipmentItems, "eit"),
               (level, "lv"), (weaponType, "wtp"), (veteranGrade, "vg"))
VH_JSON_RECORD_EXTERN(UpdateInfoSet)

} // namespace Varnholt::Model::Spectator
