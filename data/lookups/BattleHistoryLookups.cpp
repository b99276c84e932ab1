/*
 * Turns a battle history line into what a list shows: perk rows found by the stored perk ids, and
 * a coloured tag for the play mode. The perk getters differ just in which id they pass. Tag texts
 * come from the localization table or from the shared play mode names, depending on the mode.
 */
#include "data/lookups/BattleHistoryLookups.h"

#include "core/QeColorUtil.h"
#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "model/records/PlayMode.h"

namespace Varnholt::Model
{

const PerkData* BattleHistoryLookups::GetPerkData(const BattleHistory& history)
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(history.mainPerk);
}

const PerkData* BattleHistoryLookups::GetFirstAchievementPerkData(const BattleHistory& history)
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(history.firstPerk);
}

const PerkData* BattleHistoryLookups::GetSecondAchievementPerkData(const BattleHistory& history)
{
    return GameDB::TableOf(GameDB::perk).GetPerkData(history.secondPerk);
}

std::pair<std::string, engine::Rgba32> BattleHistoryLookups::GetBattleTagInfo(const BattleHistory& history)
{
    // The record stores the mode as a plain value; one that matches no case below falls through to
    // the default.
    const auto mode = static_cast<PlayMode>(history.gameMode);
    switch (mode)
    {
    case PlayMode::HIDDEN:
        return {LocalizationDB::Dynamic("비공개"), QeColorUtil::PRIVATE_TAG};
    case PlayMode::AI:
        return {LocalizationDB::Dynamic("싱글"), QeColorUtil::SINGLE_TAG};
    case PlayMode::NORMAL:
        return {LocalizationDB::Dynamic("도감일반"), QeColorUtil::NORMAL_TAG};
    case PlayMode::RANK:
        // A ranked game with the upgrade flag set changes its text but keeps the rank colour, so
        // colour alone does not tell the two apart.
        return {LocalizationDB::Dynamic(history.upgrade ? "Promotion_System_01" : "랭크"),
                QeColorUtil::RANK_TAG};
    case PlayMode::TEAM:
        return {LocalizationDB::Dynamic("팀대전"), QeColorUtil::TEAM_TAG};
    case PlayMode::TEAM_PRIVATE:
        // Shares its colour with HIDDEN, so the text is what separates them.
        return {PlayModeLookups::GetName(mode), QeColorUtil::PRIVATE_TAG};
    case PlayMode::TOURNURMENT:
        return {PlayModeLookups::GetName(mode), QeColorUtil::TOURNAMENT_TAG};
    case PlayMode::TUTORIAL:
        return {LocalizationDB::Dynamic("시나리오"), QeColorUtil::SCENARIO_TAG};
    default:
        return {std::string(), engine::Rgba32{0, 0, 0, 0}};
    }
}

} // namespace Varnholt::Model
