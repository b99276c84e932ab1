/*
 * Sends the friend and invitation calls and passes their answers to account state, tournament
 * state and the caller's callback. The two wrappers that act for the signed-in user look up that
 * number first and send nothing without it; the received check takes its number from the caller.
 * The builders at the end only fill in an endpoint's path and JSON body and return the request, so
 * storing results and showing boxes is left to the wrappers.
 */
#include "net/api/CommunityApi.h"

#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IAccountTournament.h"
#include "net/api/IApiAccount.h"
#include "net/api/INetworkSession.h"

#include <algorithm>
#include <utility>

namespace
{

// The caller's name serves only the log line. On nullopt both wrappers return at once, so their
// callback never runs; a screen must not wait on it to leave a busy state.
std::optional<int64_t> SignedInUserNum(std::string_view caller)
{
    if (const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser())
        return user->userNum;
    QeLogger::LogError("[CommunityApi." + std::string(caller) + "] no signed-in user");
    return std::nullopt;
}

} // namespace

void CommunityApi::RequestAllFriends(std::function<void(std::shared_ptr<FriendListResult>)> resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestAllFriends");
    if (!userNum)
        return;
    ApiRequestOptions options;
    // Ignores the error's details, so every failure shows the same text. The caller's callback is
    // not captured here and hears nothing of a failure.
    options.onError = [](const RequestDelegateError&)
    {
        ApiBox box;
        // The key holds a backslash and an "n", not a line break.
        box.message = LocalizationDB::Dynamic("서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");
        box.title = LocalizationDB::Dynamic("알림");
        box.kind = ApiBoxKind::ERROR_OK;
        IApiErrorPresenter::Current().ShowBox(std::move(box));
    };
    ApiEndpointRequest<FriendListResult>(
        AllFriends(*userNum),
        [resCallback = std::move(resCallback)](std::shared_ptr<FriendListResult> result)
        {
            // Both stores are updated before the callback, so it can already read the new state
            // through them. They must also stay above the callback because result is moved into
            // it. An absent tournament start is passed on as nullopt, not skipped.
            IApiAccount::Current().SetFriends(result->userFriendList);
            IAccountTournament::Current().SetStartDtm(result->tournamentStartDtm);
            if (resCallback)
                resCallback(std::move(result));
        },
        std::move(options));
}

void CommunityApi::RequestInviteRoom(int64_t targetNum,
                                     std::function<void(const engine::json::Value&)> resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestInviteRoom");
    if (!userNum)
        return;
    IApiErrorPresenter::Current().ShowLoading(10);

    // Stays nullopt without match options; otherwise location 0 is used. The log line prints an
    // empty string for nullopt, but the body still receives the nullopt. Log before building the
    // request, which moves the value away.
    std::optional<std::string> targetServer;
    if (const std::optional<Varnholt::Model::BattleOptionParam> options =
            INetworkSession::Current().GetBattleOption())
        targetServer = options->GetLocationByIndex(0);
    QeLogger::Log("Invite location : {0}", targetServer ? *targetServer : std::string());

    std::shared_ptr<Morwick::Http::HttpRequest> request =
        InviteRoom(*userNum, targetNum, INetworkSession::Current().secretRoomKey(),
                   static_cast<int32_t>(IApiAccount::Current().CurrentPlayMode()), std::move(targetServer));
    // No request means the completion below never runs, so the overlay shown above has to be
    // hidden here.
    if (!request)
    {
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    // Goes to the delegate directly because the completion needs the error's type and number to
    // pick out one case.
    RequestDelegate::request<engine::json::Value>(
        std::move(request), true,
        [resCallback = std::move(resCallback)](const std::optional<RequestDelegateError>& error,
                                               std::shared_ptr<engine::json::Value> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            // Copied out of the shared result so that the box handler can keep it until the player
            // answers. A missing result becomes a default Value, so the callback never has to deal
            // with a null pointer.
            const engine::json::Value value = result ? *result : engine::json::Value();
            if (!error)
            {
                if (resCallback)
                    resCallback(value);
                return;
            }
            QeLogger::LogError(error->message);
            // Both parts must match: 10159 with a type other than server is only logged, like any
            // other error.
            if (error->type != RequestDelegateError::Type::server || error->errorType != 10159)
                return;
            // A repeated invitation: the screen treats it as sent once the player has read the box.
            ApiBox box;
            box.message = LocalizationDB::Dynamic("HV_FM_028");
            box.kind = ApiBoxKind::OK;
            // Holds its own copies of the callback and value, since it runs after this completion
            // has returned. Whichever answer closes the box, the callback runs the same way.
            box.handler = [resCallback, value](ApiBoxAnswer)
            {
                if (resCallback)
                    resCallback(value);
            };
            IApiErrorPresenter::Current().ShowBox(std::move(box));
        });
}

void CommunityApi::RequestCheckReceived(int64_t userNum,
                                        std::function<void(std::shared_ptr<CheckReceivedResult>)> callback)
{
    ApiEndpointRequest<CheckReceivedResult>(
        CheckReceive(userNum),
        [callback = std::move(callback)](std::shared_ptr<CheckReceivedResult> result)
        {
            if (callback)
                callback(std::move(result));
        });
}

// Only the user number goes into the path: 42 gives /community/friend/find/42, with the nickname
// in the body.
std::shared_ptr<Morwick::Http::HttpRequest> CommunityApi::PostFindUser(int64_t userNum,
                                                                       const std::string& nickName)
{
    return kPostFindUser.Send({userNum}, engine::json::Value(nickName));
}

std::shared_ptr<Morwick::Http::HttpRequest> CommunityApi::DeleteFriends(int64_t userNum,
                                                                        const std::vector<int64_t>& users)
{
    return kDeleteFriends.Send({userNum}, engine::json::Value(users));
}

// The path has no placeholders, so the argument list is empty and everything travels in the body.
// The record takes the room key first: user 7 inviting 9 to room "AB" in mode 2 gives rk "AB",
// hunm 7, tunm 9, bm 2. Swapping the two numbers would still compile and reverse host and guest.
std::shared_ptr<Morwick::Http::HttpRequest> CommunityApi::InviteRoom(int64_t userNum, int64_t targetNum,
                                                                     const std::string& roomKey, int32_t mode,
                                                                     std::optional<std::string> targetServer)
{
    return kInviteRoom.Send(
        {}, ApiBodyOf(GameInviteInfo(roomKey, userNum, targetNum, mode, std::move(targetServer))));
}

std::shared_ptr<Morwick::Http::HttpRequest> CommunityApi::getHost(int64_t userNum, const DomainResult& result)
{
    return kGetHost.Send({userNum}, ApiBodyOf(result));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(CommunityRequsetResult)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::RequestListResult)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::RequestsAndRecommendsResult)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::FriendListResult)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::FindUserResult)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::CheckReceivedResult)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::GameInviteInfo)
VH_JSON_RECORD_INSTANTIATE(CommunityApi::DomainResult)
