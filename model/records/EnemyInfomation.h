#pragma once

#include "engine/json/Record.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PerkData;

namespace Varnholt::Model
{

// What the player knows of one other player of the match. The game context files these by
// nickname; this first form carries the record and its own queries.
struct EnemyInfomation
{
    std::optional<engine::json::Instant> lastEncounteredAt;
    int32_t lastEncounteredFieldType = 0;
    int32_t activeCharacterSkinType = 0;
    std::string userNickname;
    int64_t userNumber = 0;
    std::optional<std::vector<WoundType>> woundedTypes;
    std::string userLastword;
    std::string userWatchword;
    std::optional<Equipments> equipments;
    int32_t characterKillCount = 0;
    bool Dead = false;
    int32_t level = 0;
    bool mute = false;
    int32_t potentialCode = 0;
    float health = 0.0f;
    float signedHealth = 0.0f;
    float maxHealth = 0.0f;
    int32_t weaponType = 0;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
    bool isAi = false;
    int32_t deadCount = 0;
    int32_t teamNumber = 0;
    int32_t currentFildType = 0;
    float exp = 0.0f;
    bool isSlayer = false;
    int32_t assistKillCount = 0;
    std::optional<std::vector<int32_t>> teamBuffList;
    bool activeLive2D = false;
    bool transformMode = false;
    std::optional<std::vector<int32_t>> perkIdList;
    int32_t researcherTitleCode = 0;

    // The potential skill's icon; empty without a row.
    std::string GetPotentialSprite() const;
    // The perk rows of entries 0, 1 and 2 of the perk list; null without them.
    const PerkData* GetPerkData() const;
    const PerkData* GetFirstAchievementPerkData() const;
    const PerkData* GetSecondAchievementPerkData() const;
};
VH_JSON_RECORD(EnemyInfomation, (lastEncounteredAt, "lea"), (lastEncounteredFieldType, "lef"),
               (activeCharacterSkinType, "ast"), (userNickname, "unn"), (userNumber, "unb"),
               (woundedTypes, "wtp"), (userLastword, "lwd"), (userWatchword, "wwd"), (equipments, "eqp"),
               (characterKillCount, "ckc"), (Dead, "ded"), (level, "lvl"), (mute, "sil"),
               (potentialCode, "ptc"), (health, "hea"), (signedHealth, "sht"), (maxHealth, "mha"),
               (weaponType, "wpt"), (veteranGrade, "vgr"), (isAi, "ai"), (deadCount, "ddc"),
               (teamNumber, "tnb"), (currentFildType, "ctf"), (exp, "exp"), (isSlayer, "sly"),
               (assistKillCount, "asc"), (teamBuffList, "tbl"), (activeLive2D, "l2d"), (transformMode, "tfm"),
               (perkIdList, "pkl"), (researcherTitleCode, "rtc"))

} // namespace Varnholt::Model
