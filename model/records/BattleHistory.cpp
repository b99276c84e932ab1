/*
 * Derives display values from two kinds of record: a single past match, and a player's running
 * statistics. The answers are computed from the stored fields on every call, and the ratios check
 * for zero counts before dividing. GetMaysteryRank is the one method that can change its record.
 */
#include "model/records/BattleHistory.h"

#include "engine/json/Record.h"

#include <cmath>

namespace Varnholt::Model
{

bool BattleHistory::isWin() const
{
    // Each team compares from its own side: with red 3 and blue 5, team 2 wins and team 1 does
    // not.
    if (teamNumber == 2)
        return redTeamScore < blueTeamScore;
    if (teamNumber == 1)
        return blueTeamScore < redTeamScore;
    return false;
}

bool BattleHistory::IsTeamMode() const
{
    return gameMode == 40 || gameMode == 41;
}

std::vector<int32_t> BattleHistory::GetEquipmentList() const
{
    // Empty slots keep their place as 0, so the list has six entries and a position identifies the
    // slot.
    return {weapon, head, arm, chest, leg, trinket};
}

void BattleHistory::GetTopFamiliarity(QeE_WEAPON_TYPE& type, float& familiarity) const
{
    type = QeE_WEAPON_TYPE::NONE;
    familiarity = 0.0f;
    const std::pair<QeE_WEAPON_TYPE, float> families[] = {
        {QeE_WEAPON_TYPE::GUN, gunFamiliarity},     {QeE_WEAPON_TYPE::BLADE, bladeFamiliarity},
        {QeE_WEAPON_TYPE::THROW, throwFamiliarity}, {QeE_WEAPON_TYPE::PUNCH, punchFamiliarity},
        {QeE_WEAPON_TYPE::BOW, bowFamiliarity},     {QeE_WEAPON_TYPE::BLUNT, bluntFamiliarity},
        {QeE_WEAPON_TYPE::STAB, stabFamiliarity}};
    for (const auto& [family, value] : families)
    {
        // With gun 40, blade 55 and bow 55 the result is BLADE and 55, because the equal bow does
        // not replace it.
        if (value > familiarity)
        {
            type = family;
            familiarity = value;
        }
    }
}

} // namespace Varnholt::Model

float BattleRecordDetail::GetWinPercent() const
{
    if (winCount == 0 || playCount == 0)
        return 0.0f;
    // Casting before the division keeps the fraction: 3 wins in 8 plays give 37.5.
    return static_cast<float>(winCount) / static_cast<float>(playCount) * 100.0f;
}

float BattleRecordDetail::GetKillPerGameValue() const
{
    if (playerKillCount == 0 || playCount == 0)
        return 0.0f;
    return static_cast<float>(playerKillCount) / static_cast<float>(playCount);
}

int32_t BattleRecordDetail::GetAveragePlayTime() const
{
    if (playCount == 0)
        return 0;
    return static_cast<int32_t>(std::trunc(static_cast<double>(playTime) / static_cast<double>(playCount)));
}

std::string BattleRecordDetail::GetMaysteryRank()
{
    if (getMasteryRank == "NONE")
    {
        // This write is why the method is not const; the "_PLUS" path below edits a copy and
        // leaves the field alone.
        getMasteryRank = "F";
        return getMasteryRank;
    }
    std::string shown = getMasteryRank;
    // The search resumes just after the inserted "+": "A_PLUS" becomes "A+".
    for (size_t at = shown.find("_PLUS"); at != std::string::npos; at = shown.find("_PLUS", at + 1))
        shown.replace(at, 5, "+");
    return shown;
}

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(BattleHistory)

} // namespace Varnholt::Model
// BattleRecordDetail is declared at global scope, unlike BattleHistory, so its instantiation
// stands outside the namespace.
VH_JSON_RECORD_INSTANTIATE(BattleRecordDetail)
