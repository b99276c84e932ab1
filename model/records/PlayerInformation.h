#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model::Spectator
{

// One player of a watched match as the observer's start data lists it ("observerPlayers"). The
// record alone: the observer's context adds the running skills and keeps it up to date.
struct PlayerInformation
{
    int64_t userNum = 0;
    std::string userNickname;
    int32_t characterClass = 0;
    int32_t skinType = 0;
    int32_t teamNumber = 0;
    bool activeLive2D = false;
    std::optional<CharacterAbility> characterAbility;
    std::optional<Inventory> inventory;
    std::optional<Equipments> equipments;
    // As sent at the start; the wounds shown are `wounds`.
    std::optional<std::vector<WoundType>> woundTypes;
    float CharacterOffence = 0.0f;
    float CharacterDefence = 0.0f;
    CharacterStance characterStance = CharacterStance::NONE;
    int32_t currentFieldType = 0;
    HealthStatus characterHealthStatus = HealthStatus::NONE;
    std::optional<std::vector<SkillStatus>> skillStatusList;
    std::optional<std::vector<FamiliarityStatus>> weaponVeteranGrades;
    bool isDead = false;
    int32_t characterKillCount = 0;
    int32_t monsterKillCount = 0;
    int32_t assistKillCount = 0;
    int32_t deadCount = 0;
    bool isSlayer = false;
    std::optional<std::vector<ItemBaseStat>> properties;
    std::string announceSubtype;
    std::string lanternSubtype;
    std::string voiceName;
    // The loadout perk first, then two achievement perks.
    std::optional<std::vector<int32_t>> perkIdList;
    int32_t researcherTitleCode = 0;

    // Kept by the client, never sent: set when the observer adds the player.
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
    std::vector<WoundType> wounds;
};
VH_JSON_RECORD(PlayerInformation, (userNum, "unm"), (userNickname, "unn"), (characterClass, "cls"),
               (skinType, "ast"), (teamNumber, "tnm"), (activeLive2D, "l2d"), (characterAbility, "cha"),
               (inventory, "ivn"), (equipments, "eqp"), (woundTypes, "wdt"), (CharacterOffence, "cto"),
               (CharacterDefence, "ctd"), (characterStance, "chs"), (currentFieldType, "cft"),
               (characterHealthStatus, "cht"), (skillStatusList, "sbl"), (weaponVeteranGrades, "wvg"),
               (isDead, "ded"), (characterKillCount, "ckc"), (monsterKillCount, "mkc"),
               (assistKillCount, "asc"), (deadCount, "ddc"), (isSlayer, "isl"), (properties, "aep"),
               (announceSubtype, "ant"), (lanternSubtype, "ltt"), (voiceName, "cvt"), (perkIdList, "pkl"),
               (researcherTitleCode, "rtc"))
VH_JSON_RECORD_EXTERN(PlayerInformation)

} // namespace Varnholt::Model::Spectator
