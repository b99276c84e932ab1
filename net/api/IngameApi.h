/*
 * Pairs each seat request with an endpoint constant that holds the method, the path pattern, the
 * keys to mask in logs and, as template argument, the record the answer is read into. A Request
 * function fills the pattern's placeholders in order and returns the HTTP request without handling
 * its answer. The seat endpoints are POSTs that share IngameRequestResult; the entry check is a
 * GET with a small record of its own.
 */
#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/PlayMode.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IngameRequestResult.h"

#include <cstdint>
#include <memory>
#include <string>

// Seats on match servers: the match-making queues, a team's waiting room, private rooms, and
// whether a play mode may be entered. Builders only: the match-making socket, the match socket's
// facade and the network manager wait for the answers themselves.
class IngameApi
{
public:
    using IngameRequestResult = ::IngameRequestResult;

    struct IngameEnterableResult
    {
        // False until an answer says otherwise, so a default-made result refuses entry.
        bool isPossible = false;
        VH_JSON_FRIEND_RECORD(IngameEnterableResult, (isPossible))
        VH_JSON_FRIEND_RECORD_EXTERN(IngameEnterableResult)
    };

    // The seat key ("t") of every answer admits the player to the room: masked in every log line.
    static constexpr std::string_view kSeatKeys = "t";

    // The third argument is written out because kSeatKeys comes fourth and can only be reached by
    // position.
    static constexpr ApiEndpoint<IngameRequestResult> kMatchingNormal{ApiMethod::POST, "/ingame/matching/normal", 0,
                                                                      kSeatKeys};
    static constexpr ApiEndpoint<IngameRequestResult> kMatchingRank{ApiMethod::POST, "/ingame/matching/rank", 0,
                                                                    kSeatKeys};
    static constexpr ApiEndpoint<IngameRequestResult> kMatchingTeam{ApiMethod::POST, "/ingame/matching/team", 0,
                                                                    kSeatKeys};
    // {0} takes roomKey; the battle options still travel in the body.
    static constexpr ApiEndpoint<IngameRequestResult> kJoinMatchingTeam{ApiMethod::POST, "/ingame/matchingInfo/{0}",
                                                                        0, kSeatKeys};
    static constexpr ApiEndpoint<IngameRequestResult> kCreatePrivateRoom{ApiMethod::POST, "/ingame/create/{0}", 0,
                                                                         kSeatKeys};
    // {0} takes the play mode's number and {1} roomKey: mode 2 with key "abc" posts to
    // "/ingame/join/2/abc".
    static constexpr ApiEndpoint<IngameRequestResult> kJoinPrivateRoom{ApiMethod::POST, "/ingame/join/{0}/{1}", 0,
                                                                       kSeatKeys};
    // No keys to mask here: the answer carries a flag and no seat.
    static constexpr ApiEndpoint<IngameEnterableResult> kEnterable{ApiMethod::GET, "/gameplay/check/{0}/{1}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestMatchingNormal(const Varnholt::Model::BattleOptionParam& battleOptionParam);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestMatchingRank(const Varnholt::Model::BattleOptionParam& battleOptionParam);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestMatchingTeam(const Varnholt::Model::BattleOptionParam& battleOptionParam);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestJoinMatchingTeam(const Varnholt::Model::BattleOptionParam& battleOptionParam,
                            const std::string& roomKey);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestCreatePrivateRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam, PlayMode playMode);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestJoinPrivateRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam, PlayMode playMode,
                           const std::string& roomKey);
    // Defined in the header, since it sends no body and so needs nothing from ApiBody.h. User 42
    // and mode 3 ask for "/gameplay/check/42/3", so userNum has to come first.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RequestEnterable(int64_t userNum,
                                                                                      PlayMode playMode)
    {
        return kEnterable.Send({userNum, ApiPathArg::Number(playMode)});
    }
};
