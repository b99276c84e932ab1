/*
 * Turns the raw lists of a player record into the weapon type, familiarity, grade, perks and icon
 * that a row shows. The methods are const and store nothing, so the caller has to assign the
 * results to weaponType and veteranGrade. Order matters: GetVeteranGradeByWeaponType searches by
 * the stored weaponType, so InitializeWeaponType's result must be in place first. Absent data
 * gives a fallback value, in the familiarity and grade searches along with a warning.
 */
#include "observer/PlayerInformation.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/Record.h"
#include "engine/reflect/Enum.h"

#include <algorithm>

namespace
{
// An absent list and a list that is too short both give null: with two perks, index 2 fails the
// size check before the list is read.
const PerkData* PerkAt(const std::optional<std::vector<int32_t>>& perks, size_t index)
{
    if (!perks || index >= perks->size())
        return nullptr;
    return GameDB::TableOf(GameDB::perk).GetPerkData((*perks)[index]);
}

std::string WeaponName(QeE_WEAPON_TYPE type)
{
    return std::string(engine::Enum<QeE_WEAPON_TYPE>::Name(type));
}
} // namespace

QeE_WEAPON_TYPE PlayerInformation::InitializeWeaponType() const
{
    if (!equipments)
        return QeE_WEAPON_TYPE::PUNCH;
    const QeE_WEAPON_TYPE type = equipments->GetEquipedWeaponType();
    if (type != QeE_WEAPON_TYPE::BLADE_STAB)
        return type;
    // A missing entry counts as 0 here: with no BLADE entry and a STAB value of 30, 0 < 30 picks
    // STAB and a warning is logged. The strict comparison is what leaves a tie with BLADE.
    return GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::BLADE) < GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::STAB)
               ? QeE_WEAPON_TYPE::STAB
               : QeE_WEAPON_TYPE::BLADE;
}

float PlayerInformation::GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE type) const
{
    if (weaponVeteranGrades)
    {
        for (const Varnholt::Model::FamiliarityStatus& status : *weaponVeteranGrades)
            if (status.weaponType == type)
                return status.totalFamiliarity();
    }
    QeLogger::LogWarning("[PlayerInformation.GetPrimitiveFamilarityValue] no familiarity of " + WeaponName(type) +
                         " for " + userNickname);
    return 0.0f;
}

float PlayerInformation::GetFamiliarity(QeE_WEAPON_TYPE type) const
{
    if (type == QeE_WEAPON_TYPE::BLADE_STAB)
        return std::max(GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::BLADE),
                        GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::STAB));
    return GetPrimitiveFamilarityValue(type);
}

VeteranGrade PlayerInformation::GetVeteranGradeByWeaponType() const
{
    if (!weaponVeteranGrades)
    {
        QeLogger::LogWarning("[CharacterAbility] GetVeteranGradeOfEquipedWeapon : weaponVeteranGrades is null : type =" +
                             WeaponName(weaponType));
        return VeteranGrade::NONE;
    }
    // The search compares exact types, so weaponType should already be BLADE or STAB as
    // InitializeWeaponType resolves it.
    for (const Varnholt::Model::FamiliarityStatus& status : *weaponVeteranGrades)
        if (status.weaponType == weaponType)
            return GameDB::TableOf(GameDB::battle).GetMasteryRankData(status.masteryRank).grade;
    QeLogger::LogWarning("[CharacterAbility] GetVeteranGradeOfEquipedWeapon : FamiliarityStatus is null : type =" +
                         WeaponName(weaponType));
    return VeteranGrade::NONE;
}

std::string PlayerInformation::GetPotentialSprite() const
{
    for (const Varnholt::Model::SkillStatus& status : skillStatusList)
    {
        const SkillData* skill = status.skillData();
        // A status without a table row is passed over, and the search goes on to the next skill.
        if (skill != nullptr && skill->holder == SkillHolder::POTENTIAL)
            return skill->GetIconSprite();
    }
    return "SkillIcon_6001";
}

const PerkData* PlayerInformation::GetPerkData() const
{
    return PerkAt(perkIdList, 0);
}

const PerkData* PlayerInformation::GetFirstAchievementPerkData() const
{
    return PerkAt(perkIdList, 1);
}

const PerkData* PlayerInformation::GetSecondAchievementPerkData() const
{
    return PerkAt(perkIdList, 2);
}

VH_JSON_RECORD_INSTANTIATE(PlayerInformation)
