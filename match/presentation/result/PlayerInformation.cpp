#include "match/presentation/result/PlayerInformation.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/reflect/Enum.h"

#include <algorithm>

namespace
{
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

namespace ObserverPlayer
{

int32_t Level(const PlayerInformation& player)
{
    return player.characterAbility ? player.characterAbility->level : 0;
}

QeE_WEAPON_TYPE InitializeWeaponType(const PlayerInformation& player)
{
    const auto& equipments = player.equipments;
    if (!equipments)
        return QeE_WEAPON_TYPE::PUNCH;
    const QeE_WEAPON_TYPE type = Varnholt::Model::EquipmentsLookups::GetEquipedWeaponType(*equipments);
    if (type != QeE_WEAPON_TYPE::BLADE_STAB)
        return type;
    return GetPrimitiveFamilarityValue(player, QeE_WEAPON_TYPE::BLADE) <
                   GetPrimitiveFamilarityValue(player, QeE_WEAPON_TYPE::STAB)
               ? QeE_WEAPON_TYPE::STAB
               : QeE_WEAPON_TYPE::BLADE;
}

float GetPrimitiveFamilarityValue(const PlayerInformation& player, QeE_WEAPON_TYPE type)
{
    if (player.weaponVeteranGrades)
    {
        for (const Varnholt::Model::FamiliarityStatus& status : *player.weaponVeteranGrades)
            if (status.weaponType == type)
                return status.totalFamiliarity();
    }
    QeLogger::LogWarning("[PlayerInformation.GetPrimitiveFamilarityValue] no familiarity of " +
                         WeaponName(type) + " for " + player.userNickname);
    return 0.0f;
}

float GetFamiliarity(const PlayerInformation& player, QeE_WEAPON_TYPE type)
{
    if (type == QeE_WEAPON_TYPE::BLADE_STAB)
        return std::max(GetPrimitiveFamilarityValue(player, QeE_WEAPON_TYPE::BLADE),
                        GetPrimitiveFamilarityValue(player, QeE_WEAPON_TYPE::STAB));
    return GetPrimitiveFamilarityValue(player, type);
}

VeteranGrade GetVeteranGradeByWeaponType(const PlayerInformation& player)
{
    const QeE_WEAPON_TYPE weaponType = player.weaponType;
    if (!player.weaponVeteranGrades)
    {
        QeLogger::LogWarning(
            "[CharacterAbility] GetVeteranGradeOfEquipedWeapon : weaponVeteranGrades is null : type =" +
            WeaponName(weaponType));
        return VeteranGrade::NONE;
    }
    for (const Varnholt::Model::FamiliarityStatus& status : *player.weaponVeteranGrades)
        if (status.weaponType == weaponType)
            return GameDB::TableOf(GameDB::battle).GetMasteryRankData(status.masteryRank).grade;
    QeLogger::LogWarning(
        "[CharacterAbility] GetVeteranGradeOfEquipedWeapon : FamiliarityStatus is null : type =" +
        WeaponName(weaponType));
    return VeteranGrade::NONE;
}

std::string GetPotentialSprite(const PlayerInformation& player)
{
    if (!player.skillStatusList)
        return "SkillIcon_6001";
    for (const Varnholt::Model::SkillStatus& status : *player.skillStatusList)
    {
        const SkillData* skill = Varnholt::Model::SkillStatusLookups::skillData(status);
        if (skill != nullptr && skill->holder == SkillHolder::POTENTIAL)
            return skill->GetIconSprite();
    }
    return "SkillIcon_6001";
}

const PerkData* GetPerkData(const PlayerInformation& player)
{
    return PerkAt(player.perkIdList, 0);
}

const PerkData* GetFirstAchievementPerkData(const PlayerInformation& player)
{
    return PerkAt(player.perkIdList, 1);
}

const PerkData* GetSecondAchievementPerkData(const PlayerInformation& player)
{
    return PerkAt(player.perkIdList, 2);
}

} // namespace ObserverPlayer
