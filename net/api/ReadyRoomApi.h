#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/PlayMode.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IngameRequestResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The broadcast ready rooms a streamer opens for viewers: listing, creating and joining them.
class ReadyRoomApi
{
public:
    struct ReadyRoomResult
    {
        // Absent when the server sent no list (the manager then keeps the one it has).
        std::optional<std::vector<Varnholt::Model::BroadcastReadyRoom>> openRoomList;
        VH_JSON_FRIEND_RECORD(ReadyRoomResult, (openRoomList))
        VH_JSON_FRIEND_RECORD_EXTERN(ReadyRoomResult)
    };

    // The list carries each room's password ("pwd"); a seat answer carries the seat key ("t").
    static constexpr ApiEndpoint<ReadyRoomResult> kAllReadyRoom{ApiMethod::GET, "/broadcast/openRoomList", 0,
                                                                "pwd"};
    static constexpr ApiEndpoint<IngameRequestResult> kCreateReadyRoom{ApiMethod::POST,
                                                                       "/ingame/createOpen/{0}", 0, "t"};
    // The third path segment is the room's password.
    static constexpr ApiEndpoint<IngameRequestResult> kJoinReadyRoom{
        ApiMethod::POST, "/ingame/joinOpen/{0}/{1}/{2}", 1u << 2, "t"};

    // The password path segment of a room without one.
    static constexpr const char* kNoPassword = "0";

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RequestAllReadyRoom()
    {
        return kAllReadyRoom.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestCreateReadyRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam, PlayMode playMode);
    // A blank password is sent as "0", the server's mark of an open room.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestJoinReadyRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam, PlayMode playMode,
                         const std::string& roomKey, const std::string& pass);

    // The room list, by the family's usual form.
    static void RequestAllReadyRoom(std::function<void(std::shared_ptr<ReadyRoomResult>)> resCallback);
    // Creating and joining leave the loading overlay shown on success, while the caller goes on to
    // the room (it closes by itself after 10 s); on an error they hide it, log the message and show
    // it in a box titled "실패", without calling back.
    static void RequestCreateReadyRoom(const Varnholt::Model::BattleOptionParam& param, PlayMode playMode,
                                       std::function<void(std::shared_ptr<IngameRequestResult>)> resCallback);
    static void RequestJoinReadyRoom(const Varnholt::Model::BattleOptionParam& param, PlayMode playMode,
                                     const std::string& roomKey, const std::string& pass,
                                     std::function<void(std::shared_ptr<IngameRequestResult>)> resCallback);
};
