#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Character.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Varnholt::Model
{

// One line of a player's match history.
struct BattleHistory
{
    std::string killerNickname;
    int64_t retainedCharacterNum = 0;
    int32_t characterSkinType = 0;
    int32_t playerKill = 0;
    float playerHitDamage = 0.0f;
    int32_t rank = 0;
    int64_t playTimeSeconds = 0;
    std::optional<engine::json::Instant> battleDtm;
    int32_t chest = 0;
    int32_t leg = 0;
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t trinket = 0;
    int32_t arm = 0;
    int32_t players = 0;
    int32_t monsterKill = 0;
    float monsterHitDamage = 0.0f;
    float health = 0.0f;
    float stamina = 0.0f;
    float offence = 0.0f;
    float defence = 0.0f;
    float gunFamiliarity = 0.0f;
    float bladeFamiliarity = 0.0f;
    float throwFamiliarity = 0.0f;
    float punchFamiliarity = 0.0f;
    float bowFamiliarity = 0.0f;
    float bluntFamiliarity = 0.0f;
    float stabFamiliarity = 0.0f;
    int32_t characterLevel = 0;
    std::vector<int32_t> inventoryItems;
    int32_t gameMode = 0;
    int32_t potentialSkill = 0;
    UnitType killerUnitType = UnitType::NONE;
    int32_t assistCount = 0;
    int32_t deadCount = 0;
    int32_t redTeamScore = 0;
    int32_t blueTeamScore = 0;
    int32_t teamNumber = 0;
    int32_t mainPerk = 0;
    int32_t firstPerk = 0;
    int32_t secondPerk = 0;
    bool upgrade = false;
    int32_t tournamentStage = 0;

    // The player's team (1 red, 2 blue) scored more; false in solo modes and for a draw.
    bool isWin() const;
    // TEAM or TEAM_PRIVATE.
    bool IsTeamMode() const;
    // Weapon, head, arm, chest, leg, trinket.
    std::vector<int32_t> GetEquipmentList() const;
    // The strongest weapon family, in the order gun, blade, throw, punch, bow, blunt, stab: a later
    // family wins only when strictly stronger; NONE and 0 when none is above 0.
    void GetTopFamiliarity(QeE_WEAPON_TYPE& type, float& familiarity) const;
};
VH_JSON_RECORD(BattleHistory, (killerNickname, "knn"), (retainedCharacterNum, "rcn"),
               (characterSkinType, "skn"), (playerKill, "pkc"), (playerHitDamage, "tdtc"), (rank, "rak"),
               (playTimeSeconds, "pts"), (battleDtm, "bdt"), (chest, "cht"), (leg, "leg"), (head, "hed"),
               (weapon, "wep"), (trinket, "trk"), (arm, "arm"), (players, "pla"), (monsterKill, "mkc"),
               (monsterHitDamage, "tdtm"), (health, "hea"), (stamina, "sta"), (offence, "off"),
               (defence, "def"), (gunFamiliarity, "gfa"), (bladeFamiliarity, "bfa"),
               (throwFamiliarity, "tfa"), (punchFamiliarity, "pfa"), (bowFamiliarity, "wfa"),
               (bluntFamiliarity, "lfa"), (stabFamiliarity, "sfa"), (characterLevel, "clv"),
               (inventoryItems, "inventoryItems"), (gameMode, "gmd"), (potentialSkill, "psid"),
               (killerUnitType, "kut"), (assistCount, "asc"), (deadCount, "ddc"), (redTeamScore, "rts"),
               (blueTeamScore, "bts"), (teamNumber, "tnm"), (mainPerk, "mpk"), (firstPerk, "fpk"),
               (secondPerk, "spk"), (upgrade, "upg"), (tournamentStage, "ts"))
VH_JSON_RECORD_EXTERN(BattleHistory)

} // namespace Varnholt::Model

// A player's statistics for one character, mode and season. Each top... field is the server's top
// value of the counter of the same name.
struct BattleRecordDetail
{
    int64_t userNum = 0;
    int32_t level = 0;
    int32_t battleMode = 0;
    int32_t characterClass = 0;
    int32_t characterSkinType = 0;
    int32_t season = 0;
    int32_t playCount = 0;
    int32_t winCount = 0;
    int32_t playerKillCount = 0;
    int32_t monsterKillCount = 0;
    int32_t assistCount = 0;
    int32_t deadCount = 0;
    int32_t searchCount = 0;
    int32_t shiftFieldCount = 0;
    int32_t findEnemyCount = 0;
    int32_t findMonsterCount = 0;
    int32_t attackEnemyCount = 0;
    int32_t attackMonsterCount = 0;
    int32_t activeSkillPassive = 0;
    int32_t activeSkillCombat = 0;
    int32_t activeSkillField = 0;
    int32_t gainRankPoint = 0;
    int32_t playTime = 0;
    int32_t masteryResult = 0;
    std::string getMasteryRank;
    int32_t playerHitDamage = 0;
    int32_t monsterHitDamage = 0;
    int32_t topPlayerHitDamage = 0;
    int32_t topMonsterHitDamage = 0;
    int32_t topPlayerKillCount = 0;
    int32_t topMonsterKillCount = 0;
    int32_t topDeadCount = 0;
    int32_t topAssistCount = 0;
    int32_t topSearchCount = 0;
    int32_t topShiftFieldCount = 0;
    int32_t topFindEnemyCount = 0;
    int32_t topFindMonsterCount = 0;
    int32_t topAttackEnemyCount = 0;
    int32_t topAttackMonsterCount = 0;
    int32_t topActiveSkillPassive = 0;
    int32_t topActiveSkillCombat = 0;
    int32_t topActiveSkillField = 0;

    // Wins per play in percent; 0 when either count is 0.
    float GetWinPercent() const;
    // Player kills per play; 0 when either count is 0.
    float GetKillPerGameValue() const;
    // Play time per play, cut toward zero; 0 without plays.
    int32_t GetAveragePlayTime() const;
    // The mastery rank as shown: "NONE" becomes (and is stored as) "F"; "_PLUS" reads "+".
    std::string GetMaysteryRank();
};
VH_JSON_RECORD(BattleRecordDetail, (userNum, "unm"), (level, "lvl"), (battleMode, "bmd"),
               (characterClass, "chc"), (characterSkinType, "cst"), (season, "sea"), (playCount, "pcnt"),
               (winCount, "wcnt"), (playerKillCount, "pkcnt"), (monsterKillCount, "mkcnt"),
               (assistCount, "ascnt"), (deadCount, "dcnt"), (searchCount, "scnt"), (shiftFieldCount, "sfcnt"),
               (findEnemyCount, "fecnt"), (findMonsterCount, "fmcnt"), (attackEnemyCount, "aecnt"),
               (attackMonsterCount, "amcnt"), (activeSkillPassive, "asp"), (activeSkillCombat, "asc"),
               (activeSkillField, "asf"), (gainRankPoint, "grp"), (playTime, "pdtm"), (masteryResult, "mrs"),
               (getMasteryRank, "grd"), (playerHitDamage, "phdam"), (monsterHitDamage, "mhdam"),
               (topPlayerHitDamage, "tphdam"), (topMonsterHitDamage, "tmhdam"),
               (topPlayerKillCount, "tpkcnt"), (topMonsterKillCount, "tmkcnt"), (topDeadCount, "tdcnt"),
               (topAssistCount, "tascnt"), (topSearchCount, "tscnt"), (topShiftFieldCount, "tsfcnt"),
               (topFindEnemyCount, "tfecnt"), (topFindMonsterCount, "tfmcnt"),
               (topAttackEnemyCount, "taecnt"), (topAttackMonsterCount, "tamcnt"),
               (topActiveSkillPassive, "tasp"), (topActiveSkillCombat, "tasc"), (topActiveSkillField, "tasf"))
VH_JSON_RECORD_EXTERN(BattleRecordDetail)
