/*
 * Describes the mini league calls, each as a result record, a constexpr endpoint that ties the
 * record to a method and path, and a builder that returns the request. The Request functions add a
 * typed callback on top; a caller that wants to wait for the request itself uses the builder
 * alone.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/MiniLeague.h"
#include "net/api/ApiEndpoint.h"

#include <functional>
#include <memory>
#include <optional>

// The mini league: the player's current group, joining a group, collecting the reward. The
// wrappers store nothing; the callers keep the returned league.
class MiniLeagueApi
{
public:
    struct GetCurrentLeagueResult
    {
        // Empty when the answer brings no league: test it before reading.
        std::optional<Varnholt::Model::MiniLeague> miniLeague;
        VH_JSON_FRIEND_RECORD(GetCurrentLeagueResult, (miniLeague))
        VH_JSON_FRIEND_RECORD_EXTERN(GetCurrentLeagueResult)
    };
    // Same shape as GetCurrentLeagueResult but a type of its own, so a callback declared for one
    // call cannot be passed to the other.
    struct JoinResult
    {
        std::optional<Varnholt::Model::MiniLeague> miniLeague;
        VH_JSON_FRIEND_RECORD(JoinResult, (miniLeague))
        VH_JSON_FRIEND_RECORD_EXTERN(JoinResult)
    };
    struct TakeRewardResult
    {
        std::optional<Varnholt::Model::MiniLeague> miniLeague;
        // Separate from the league: either can be empty without the other, so test both.
        std::optional<Varnholt::Model::Goods> reward;
        VH_JSON_FRIEND_RECORD(TakeRewardResult, (miniLeague), (reward))
        VH_JSON_FRIEND_RECORD_EXTERN(TakeRewardResult)
    };

    static constexpr ApiEndpoint<GetCurrentLeagueResult> kGetCurrentLeague{ApiMethod::GET,
                                                                           "/miniLeague/current"};
    // The path has no placeholder: the caller cannot choose which group to join.
    static constexpr ApiEndpoint<JoinResult> kJoin{ApiMethod::GET, "/miniLeague/join"};
    static constexpr ApiEndpoint<TakeRewardResult> kTakeReward{ApiMethod::GET, "/miniLeague/reward"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetCurrentLeague()
    {
        return kGetCurrentLeague.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Join() { return kJoin.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> TakeReward()
    {
        return kTakeReward.Send();
    }

    static void
    RequestCurrentLeague(std::function<void(std::shared_ptr<GetCurrentLeagueResult>)> resCallback);
    static void RequestJoinGroup(std::function<void(std::shared_ptr<JoinResult>)> resCallback);
    static void RequestTakeReward(std::function<void(std::shared_ptr<TakeRewardResult>)> resCallback);
};
