#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PerkData;

// One player of a watched match as the observer's start data lists it ("observerPlayers"). This
// form carries what the player rows read; `weaponType` and `veteranGrade` are the client's own,
// never sent, and set by InitializeWeaponType and GetVeteranGradeByWeaponType when the player is
// filed. Rows of the tables are looked up on every call. Main thread only.
struct PlayerInformation
{
    int64_t userNum = 0;
    std::string userNickname;
    int32_t characterClass = 0;
    int32_t skinType = 0;
    int32_t teamNumber = 0;
    std::optional<Varnholt::Model::CharacterAbility> characterAbility;
    std::optional<Varnholt::Model::Equipments> equipments;
    std::vector<Varnholt::Model::SkillStatus> skillStatusList;
    std::optional<std::vector<Varnholt::Model::FamiliarityStatus>> weaponVeteranGrades;
    bool isDead = false;
    int32_t characterKillCount = 0;
    int32_t monsterKillCount = 0;
    int32_t assistKillCount = 0;
    int32_t deadCount = 0;
    bool isSlayer = false;
    std::optional<std::vector<int32_t>> perkIdList;
    int32_t researcherTitleCode = 0;

    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    VeteranGrade veteranGrade = VeteranGrade::NONE;

    // The level of the character ability; 0 without one.
    [[nodiscard]] int32_t Level() const { return characterAbility ? characterAbility->level : 0; }
    // PUNCH without equipment, else the equipped weapon's type; a blade-or-stab weapon counts as
    // the one of the two the player is more familiar with (BLADE on a tie).
    [[nodiscard]] QeE_WEAPON_TYPE InitializeWeaponType() const;
    // The total familiarity of the type's first entry; 0 with a warning without one.
    [[nodiscard]] float GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE type) const;
    // BLADE_STAB takes the larger of the blade and stab values.
    [[nodiscard]] float GetFamiliarity(QeE_WEAPON_TYPE type) const;
    // The grade of the mastery rank of `weaponType`'s entry; NONE with a warning without one.
    [[nodiscard]] VeteranGrade GetVeteranGradeByWeaponType() const;
    // The icon of the first potential skill of the skill list; "SkillIcon_6001" without one.
    [[nodiscard]] std::string GetPotentialSprite() const;
    // The perks at positions 0, 1 and 2 of the perk list; null without them.
    [[nodiscard]] const PerkData* GetPerkData() const;
    [[nodiscard]] const PerkData* GetFirstAchievementPerkData() const;
    [[nodiscard]] const PerkData* GetSecondAchievementPerkData() const;
};
VH_JSON_RECORD(PlayerInformation, (userNum, "unm"), (userNickname, "unn"), (characterClass, "cls"),
               (skinType, "ast"), (teamNumber, "tnm"), (characterAbility, "cha"), (equipments, "eqp"),
               (skillStatusList, "sbl"), (weaponVeteranGrades, "wvg"), (isDead, "ded"),
               (characterKillCount, "ckc"), (monsterKillCount, "mkc"), (assistKillCount, "asc"),
               (deadCount, "ddc"), (isSlayer, "isl"), (perkIdList, "pkl"), (researcherTitleCode, "rtc"))
VH_JSON_RECORD_EXTERN(PlayerInformation)
