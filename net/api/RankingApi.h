#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Ranking.h"
#include "net/api/ApiEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The season's top rankings (and a league ranking that nothing asks for).
class RankingApi
{
public:
    struct RankingResult
    {
        std::optional<Varnholt::Model::Ranking> myRanking;
        std::vector<Varnholt::Model::Ranking> rankings;
        VH_JSON_FRIEND_RECORD(RankingResult, (myRanking), (rankings))
        VH_JSON_FRIEND_RECORD_EXTERN(RankingResult)
    };

    static constexpr ApiEndpoint<RankingResult> kTopRankings{ApiMethod::GET, "/rankings/top"};
    // No caller fixes its answer; it is read as the raw results.
    static constexpr ApiEndpoint<engine::json::Value> kLeagueRankings{ApiMethod::GET, "/rankings/league"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> topRankings()
    {
        return kTopRankings.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> leagueRankings()
    {
        return kLeagueRankings.Send();
    }

    // Unlike the other wrappers, calls back after an error too, with no result, so the ranking
    // screen sees every outcome (central boxes aside).
    static void RequestTopRankings(std::function<void(std::shared_ptr<RankingResult>)> resCallback);
};
