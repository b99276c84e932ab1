#include "model/records/BattleHistory.h"

#include "core/QeColorUtil.h"
#include "data/text/LocalizationDB.h"
#include "model/records/PlayMode.h"

#include <cmath>

namespace Varnholt::Model
{

bool BattleHistory::isWin() const
{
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
    return {weapon, head, arm, chest, leg, trinket};
}

std::pair<std::string, engine::Rgba32> BattleHistory::GetBattleTagInfo() const
{
    const auto mode = static_cast<PlayMode>(gameMode);
    switch (mode)
    {
    case PlayMode::HIDDEN:
        return {LocalizationDB::Dynamic("비공개"), QeColorUtil::PRIVATE_TAG};
    case PlayMode::AI:
        return {LocalizationDB::Dynamic("싱글"), QeColorUtil::SINGLE_TAG};
    case PlayMode::NORMAL:
        return {LocalizationDB::Dynamic("도감일반"), QeColorUtil::NORMAL_TAG};
    case PlayMode::RANK:
        return {LocalizationDB::Dynamic(upgrade ? "Promotion_System_01" : "랭크"), QeColorUtil::RANK_TAG};
    case PlayMode::TEAM:
        return {LocalizationDB::Dynamic("팀대전"), QeColorUtil::TEAM_TAG};
    case PlayMode::TEAM_PRIVATE:
        return {PlayModeExtension::GetName(mode), QeColorUtil::PRIVATE_TAG};
    case PlayMode::TOURNURMENT:
        return {PlayModeExtension::GetName(mode), QeColorUtil::TOURNAMENT_TAG};
    case PlayMode::TUTORIAL:
        return {LocalizationDB::Dynamic("시나리오"), QeColorUtil::SCENARIO_TAG};
    default:
        return {std::string(), engine::Rgba32{0, 0, 0, 0}};
    }
}

} // namespace Varnholt::Model

float BattleRecordDetail::GetWinPercent() const
{
    if (winCount == 0 || playCount == 0)
        return 0.0f;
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
        getMasteryRank = "F";
        return getMasteryRank;
    }
    std::string shown = getMasteryRank;
    for (size_t at = shown.find("_PLUS"); at != std::string::npos; at = shown.find("_PLUS", at + 1))
        shown.replace(at, 5, "+");
    return shown;
}
