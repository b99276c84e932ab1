#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/AccountRecords.h"
#include "model/records/RequestInformation.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The base of the results that carry the server's flag that a new friend request or invitation is
// waiting; no operation of the client reads it, but every such answer carries the key first.
struct CommunityRequsetResult
{
    bool newRequestArrived = false;
};
VH_JSON_RECORD(CommunityRequsetResult, (newRequestArrived))
VH_JSON_RECORD_EXTERN(CommunityRequsetResult)

// Friends and invitations. The screens call most builders themselves with the signed-in user's
// number; the three wrappers follow the family's form with their own departures. Texts in paths
// (nicknames, room keys) are one percent-encoded segment each. Main thread only.
class CommunityApi
{
public:
    CommunityApi() = default;

    // The requests and invitations after a change.
    struct RequestListResult
    {
        std::vector<RequestInformation> userRequestList;
        VH_JSON_FRIEND_RECORD(RequestListResult, (userRequestList))
        VH_JSON_FRIEND_RECORD_EXTERN(RequestListResult)
    };
    // The sent requests and the recommended players.
    struct RequestsAndRecommendsResult
    {
        std::vector<RequestInformation> userRequestList;
        std::vector<FriendInformation> userFriendList;
        VH_JSON_FRIEND_RECORD(RequestsAndRecommendsResult, (userRequestList), (userFriendList))
        VH_JSON_FRIEND_RECORD_EXTERN(RequestsAndRecommendsResult)
    };
    // The friend list, and the tournament's start; the list is absent when the server sent none.
    struct FriendListResult
    {
        std::optional<std::vector<FriendInformation>> userFriendList;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD(FriendListResult, (userFriendList), (tournamentStartDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(FriendListResult)
    };
    struct FindUserResult
    {
        FriendInformation userFriend;
        VH_JSON_FRIEND_RECORD(FindUserResult, (userFriend))
        VH_JSON_FRIEND_RECORD_EXTERN(FindUserResult)
    };
    struct CheckReceivedResult
    {
        bool isReceived = false;
        VH_JSON_FRIEND_RECORD(CheckReceivedResult, (isReceived))
        VH_JSON_FRIEND_RECORD_EXTERN(CheckReceivedResult)
    };
    // One room invitation; the target server is null when the match options name none.
    struct GameInviteInfo
    {
        std::string roomKey;
        int64_t hostUserNum = 0;
        int64_t targetUserNum = 0;
        int32_t mode = 0;
        std::optional<std::string> targetServer;

        GameInviteInfo() = default;
        GameInviteInfo(std::string roomKey_, int64_t hostUserNum_, int64_t targetUserNum_, int32_t mode_,
                       std::optional<std::string> targetServer_)
            : roomKey(std::move(roomKey_)), hostUserNum(hostUserNum_), targetUserNum(targetUserNum_),
              mode(mode_), targetServer(std::move(targetServer_))
        {
        }
        VH_JSON_FRIEND_RECORD(GameInviteInfo, (roomKey, "rk"), (hostUserNum, "hunm"), (targetUserNum, "tunm"),
                              (mode, "bm"), (targetServer, "ts"))
        VH_JSON_FRIEND_RECORD_EXTERN(GameInviteInfo)
    };
    // Address diagnostics of a server host.
    struct DomainResult
    {
        std::string url;
        std::string ipStack;
        std::string dnsHost;
        VH_JSON_FRIEND_RECORD(DomainResult, (url), (ipStack), (dnsHost))
        VH_JSON_FRIEND_RECORD_EXTERN(DomainResult)
    };
    static constexpr ApiEndpoint<FriendListResult> kAllFriends{ApiMethod::GET, "/community/friend/list/{0}"};
    static constexpr ApiEndpoint<RequestListResult> kAllReceiveRequests{ApiMethod::GET,
                                                                        "/community/request/receiveList/{0}"};
    static constexpr ApiEndpoint<RequestsAndRecommendsResult> kAllSendRequests{
        ApiMethod::GET, "/community/request/sendList/{0}"};
    static constexpr ApiEndpoint<FindUserResult> kFindUser{ApiMethod::GET, "/community/friend/find/{1}/{0}"};
    static constexpr ApiEndpoint<FindUserResult> kPostFindUser{ApiMethod::POST, "/community/friend/find/{0}"};
    static constexpr ApiEndpoint<RequestListResult> kAddFriend{ApiMethod::GET,
                                                               "/community/friend/add/{0}/{1}"};
    static constexpr ApiEndpoint<RequestListResult> kCancelAddFriend{ApiMethod::GET,
                                                                     "/community/friend/cancel/{0}/{1}"};
    static constexpr ApiEndpoint<RequestListResult> kAcceptAddFriend{ApiMethod::GET,
                                                                     "/community/friend/accept/{0}/{1}"};
    static constexpr ApiEndpoint<RequestListResult> kRejectAddFriend{ApiMethod::GET,
                                                                     "/community/friend/reject/{0}/{1}"};
    static constexpr ApiEndpoint<RequestListResult> kRejectAll{ApiMethod::GET,
                                                               "/community/request/clearReceiveList/{0}"};
    static constexpr ApiEndpoint<FriendListResult> kDeleteFriends{ApiMethod::POST,
                                                                  "/community/friend/delete/{0}"};
    static constexpr ApiEndpoint<engine::json::Value> kInviteRoom{ApiMethod::POST, "/community/game/invite/"};
    static constexpr ApiEndpoint<RequestListResult> kCancelInviteRoom{ApiMethod::GET,
                                                                      "/community/game/invite/{0}/{1}"};
    static constexpr ApiEndpoint<RequestListResult> kAcceptRoom{ApiMethod::GET,
                                                                "/community/game/accept/{0}/{1}"};
    static constexpr ApiEndpoint<RequestListResult> kRejectRoom{ApiMethod::GET,
                                                                "/community/game/reject/{0}/{1}"};
    static constexpr ApiEndpoint<CheckReceivedResult> kCheckReceive{ApiMethod::GET,
                                                                    "/community/request/receiveCheck/{0}"};
    static constexpr ApiEndpoint<engine::json::Value> kGetHost{ApiMethod::POST, "/kelvo/domain/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AllFriends(int64_t userNum)
    {
        return kAllFriends.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AllReceiveRequests(int64_t userNum)
    {
        return kAllReceiveRequests.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AllSendRequests(int64_t userNum)
    {
        return kAllSendRequests.Send({userNum});
    }
    // The user number stands second in the path, the nickname first.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> FindUser(int64_t userNum,
                                                                              const std::string& nick)
    {
        return kFindUser.Send({nick, userNum});
    }
    // The nickname as one JSON string.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    PostFindUser(int64_t userNum, const std::string& nickName);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RequestAddFriend(int64_t userNum,
                                                                                      int64_t friendNum)
    {
        return kAddFriend.Send({userNum, friendNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> CancelAddFriend(int64_t userNum,
                                                                                     int64_t targetNum)
    {
        return kCancelAddFriend.Send({userNum, targetNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AcceptAddFriend(int64_t userNum,
                                                                                     int64_t targetNum)
    {
        return kAcceptAddFriend.Send({userNum, targetNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RejectAddFriend(int64_t userNum,
                                                                                     int64_t targetNum)
    {
        return kRejectAddFriend.Send({userNum, targetNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RejectAll(int64_t userNum)
    {
        return kRejectAll.Send({userNum});
    }
    // The friends' numbers as a JSON array (an empty list sends []).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    DeleteFriends(int64_t userNum, const std::vector<int64_t>& users);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    InviteRoom(int64_t userNum, int64_t targetNum, const std::string& roomKey, int32_t mode,
               std::optional<std::string> targetServer);
    // The room key first, the user number second.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    CancelInviteRoom(int64_t userNum, const std::string& roomKey)
    {
        return kCancelInviteRoom.Send({roomKey, userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AcceptRoom(int64_t userNum,
                                                                                const std::string& roomKey)
    {
        return kAcceptRoom.Send({roomKey, userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> RejectRoom(int64_t userNum,
                                                                                const std::string& roomKey)
    {
        return kRejectRoom.Send({roomKey, userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> CheckReceive(int64_t userNum)
    {
        return kCheckReceive.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getHost(int64_t userNum,
                                                                             const DomainResult& result);

    // On success the friend list becomes the answer's (emptied first, so an answer without a list
    // leaves none), newest friendship first, the tournament's start is handed on, then the
    // callback. Every failure is logged and shown in an error box; the list stays as it was.
    static void RequestAllFriends(std::function<void(std::shared_ptr<FriendListResult>)> resCallback);
    // Invites a friend into the private room the player waits in. The callback gets the answer's
    // results; a repeated invitation (10159) shows "HV_FM_028" and calls back once that box is
    // closed; every other error is only logged.
    static void RequestInviteRoom(int64_t targetNum,
                                  std::function<void(const engine::json::Value&)> resCallback);
    static void RequestCheckReceived(int64_t userNum,
                                     std::function<void(std::shared_ptr<CheckReceivedResult>)> callback);
};
