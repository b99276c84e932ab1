#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/BroadcastRoom.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Live broadcast rooms that streamers register: every live room, the player's own room,
// registering and removing it. The wrappers take the signed-in player's number; without a
// signed-in player they log and send nothing.
class BroadcastApi
{
public:
    struct BroadcastResult
    {
        std::optional<Varnholt::Model::BroadcastRoom> broadcastRoom;
        std::optional<std::vector<Varnholt::Model::BroadcastRoom>> broadcastRoomList;
        std::optional<Varnholt::Model::BroadcastInfo> broadcastInfo;
        VH_JSON_FRIEND_RECORD(BroadcastResult, (broadcastRoom), (broadcastRoomList), (broadcastInfo))
        VH_JSON_FRIEND_RECORD_EXTERN(BroadcastResult)
    };
    using Callback = std::function<void(std::shared_ptr<BroadcastResult>)>;

    static constexpr ApiEndpoint<BroadcastResult> kAllLiveRoom{ApiMethod::GET, "/broadcast/getAllRoom"};
    static constexpr ApiEndpoint<BroadcastResult> kStreamerLiveRoom{ApiMethod::GET, "/broadcast/getInfo/{0}"};
    static constexpr ApiEndpoint<BroadcastResult> kCreateLiveRoom{ApiMethod::POST,
                                                                  "/broadcast/addRoomInfo/{0}"};
    static constexpr ApiEndpoint<BroadcastResult> kDestroyLiveRoom{ApiMethod::GET,
                                                                   "/broadcast/removeRoomInfo/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> allLiveRoom()
    {
        return kAllLiveRoom.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> streamerLiveRoom(int64_t userNum)
    {
        return kStreamerLiveRoom.Send({userNum});
    }
    // The room as one JSON object under its short keys.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    RequestCreateLiveRoom(int64_t userNum, const Varnholt::Model::BroadcastRoom& broadcastRoom);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RequestDestroyLiveRoom(int64_t userNum)
    {
        return kDestroyLiveRoom.Send({userNum});
    }

    // `failed` (may be empty) runs instead of the callback when the request fails without the
    // central handling taking it, or cannot be sent.
    static void RequestAllLiveRoom(Callback resCallback, std::function<void()> failed = nullptr);
    static void RequestStreamerLiveRoom(Callback resCallback, std::function<void()> failed = nullptr);
    // A refused address (9351) shows the rejection box; no callback after an error.
    static void RequestCreateLiveRoom(const Varnholt::Model::BroadcastRoom& room, Callback resCallback);
    // A room that does not exist (9350) shows a box; no callback after an error.
    static void RequestDestroyLiveRoom(Callback resCallback);
};
