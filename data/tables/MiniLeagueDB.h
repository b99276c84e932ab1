#pragma once

#include "core/QeSingleton.h"
#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/MiniLeague.h"

#include <cstdint>
#include <optional>
#include <vector>

// A mini-league tier's borders: ranks up to `promotionRank` are promoted, ranks from
// `relegationRank` on relegated.
struct MiniLeagueTierData
{
    Varnholt::Model::MiniLeagueTier code = Varnholt::Model::MiniLeagueTier::NONE;
    int32_t promotionRank = 0;
    int32_t relegationRank = 0;
};
VH_JSON_RECORD(MiniLeagueTierData, (code, "c"), (promotionRank, "p"), (relegationRank, "r"))
VH_JSON_RECORD_EXTERN(MiniLeagueTierData)

// The reward of a band of final ranks within a tier.
struct MiniLeagueReward
{
    Varnholt::Model::MiniLeagueTier tier = Varnholt::Model::MiniLeagueTier::NONE;
    int32_t startRank = 0;
    int32_t endRank = 0;
    Varnholt::Model::Goods rewardGoods;

    // The band holds the rank: inclusive at both ends.
    [[nodiscard]] bool IsInnerRank(int32_t rank) const { return startRank <= rank && rank <= endRank; }
};
VH_JSON_RECORD(MiniLeagueReward, (tier, "t"), (startRank, "sr"), (endRank, "er"), (rewardGoods, "r"))
VH_JSON_RECORD_EXTERN(MiniLeagueReward)

// The mini-league table ("miniLeague"): tiers and reward bands. The singleton base is not used:
// callers read the table the loader stored in GameDB. Read-only once built; main thread only.
class MiniLeagueDB : public QeSingleton<MiniLeagueDB>
{
public:
    struct Model
    {
        std::vector<MiniLeagueTierData> tier;
        std::vector<MiniLeagueReward> rewards;
        VH_JSON_FRIEND_RECORD(Model, (tier), (rewards))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<MiniLeagueTierData> tier;
    std::vector<MiniLeagueReward> rewards;

    MiniLeagueDB() = default;
    explicit MiniLeagueDB(Model model) : tier(std::move(model.tier)), rewards(std::move(model.rewards)) {}

    // PROMOTION, KEEP or RELEGATION by the tier's borders (promotion wins where they overlap). A
    // tier without a row has no borders: NONE, logged as an error.
    Varnholt::Model::MiniLeagueStatus GetMiniLeagueStatus(Varnholt::Model::MiniLeagueTier tier,
                                                          int32_t rank) const;
    // The first band of the tier that holds the rank, or null.
    const MiniLeagueReward* FindMiniLeagueReward(Varnholt::Model::MiniLeagueTier tier, int32_t rank) const;
    // The tier's bands in table order; none (logged) without any.
    std::optional<std::vector<const MiniLeagueReward*>>
    FindMiniLeagueRewards(Varnholt::Model::MiniLeagueTier tier) const;
    // The reward of the tier's band that starts at rank 1; null (logged) without one.
    const Varnholt::Model::Goods* FindTierTopReward(Varnholt::Model::MiniLeagueTier tier) const;
};
