/*
 * Answers questions about mini-league tiers from two flat row lists, the tier borders and the
 * reward bands, by scanning them in table order. Results are pointers into those lists, so they
 * hold only while the table lives and its vectors stay unchanged. A tier without the rows asked
 * for is logged by name, except in FindMiniLeagueReward, where no match quietly gives null.
 */
#include "data/tables/MiniLeagueDB.h"

#include "core/QeLogger.h"
#include "data/tables/GameTable.h"
#include "engine/json/Record.h"

using Varnholt::Model::MiniLeagueStatus;
using Varnholt::Model::MiniLeagueTier;

namespace
{

// A tier value the enum has no name for is written as its number, so the log still tells which
// code arrived.
std::string TierName(MiniLeagueTier tier)
{
    return std::string(engine::Enum<MiniLeagueTier>::Name(
        tier, std::to_string(engine::Enum<MiniLeagueTier>::ToUnderlying(tier))));
}

} // namespace

MiniLeagueStatus MiniLeagueDB::GetMiniLeagueStatus(MiniLeagueTier tierCode, int32_t rank) const
{
    const MiniLeagueTierData* data = GameTable::FindFirst(tier, [tierCode](const MiniLeagueTierData& row)
                                                          { return row.code == tierCode; });
    if (data == nullptr)
    {
        QeLogger::LogError("[MiniLeagueDB.GetMiniLeagueStatus] tier is not found = {0}", TierName(tierCode));
        return MiniLeagueStatus::NONE;
    }
    QeLogger::DebugHighlight("[MiniLeagueDB.GetMiniLeagueStatus]  data tier = {0} / promotionRank = {1} / "
                             "relegationRank = {2}",
                             TierName(data->code), data->promotionRank, data->relegationRank);
    // With promotionRank 5 and relegationRank 16, rank 5 is promoted, ranks 6 to 15 stay and rank
    // 16 is relegated.
    if (rank <= data->promotionRank)
        return MiniLeagueStatus::PROMOTION;
    if (rank >= data->relegationRank)
        return MiniLeagueStatus::RELEGATION;
    return MiniLeagueStatus::KEEP;
}

const MiniLeagueReward* MiniLeagueDB::FindMiniLeagueReward(MiniLeagueTier tierCode, int32_t rank) const
{
    return GameTable::FindFirst(rewards, [tierCode, rank](const MiniLeagueReward& row)
                                { return row.tier == tierCode && row.IsInnerRank(rank); });
}

std::optional<std::vector<const MiniLeagueReward*>>
MiniLeagueDB::FindMiniLeagueRewards(MiniLeagueTier tierCode) const
{
    std::vector<const MiniLeagueReward*> bands =
        GameTable::FindAll(rewards, [tierCode](const MiniLeagueReward& row) { return row.tier == tierCode; });
    // The empty list becomes nullopt, so a caller that gets a value can count on at least one band
    // in it.
    if (bands.empty())
    {
        QeLogger::LogError("[MiniLeague.FindMiniLeagueRewards] rewards is not found = {0}",
                           TierName(tierCode));
        return std::nullopt;
    }
    return bands;
}

const Varnholt::Model::Goods* MiniLeagueDB::FindTierTopReward(MiniLeagueTier tierCode) const
{
    // Asks for startRank exactly 1, not for a band that merely holds rank 1. The answer points at
    // the goods inside the row, not at a copy.
    if (const MiniLeagueReward* band =
            GameTable::FindFirst(rewards, [tierCode](const MiniLeagueReward& row)
                                 { return row.tier == tierCode && row.startRank == 1; }))
        return &band->rewardGoods;
    QeLogger::LogError("[MiniLeague.FindTierTopReward] miniLeagueReward is not found / tier = {0}",
                       TierName(tierCode));
    return nullptr;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(MiniLeagueTierData)
VH_JSON_RECORD_INSTANTIATE(MiniLeagueReward)
VH_JSON_RECORD_INSTANTIATE(MiniLeagueDB::Model)
