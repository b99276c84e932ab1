/*
 * Sends the live room requests and routes each outcome to the caller's callback, its failure
 * function or a message box. The wrappers for the player's own room first resolve the signed-in
 * user number and stop before sending when there is none. Success travels through Deliver, and the
 * error side travels in ApiRequestOptions, filled by Failing or in place where an error code has
 * its own box.
 */
#include "net/api/BroadcastApi.h"

#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "model/records/User.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/ErrorType.h"
#include "net/api/IApiAccount.h"

#include <string>
#include <utility>

namespace
{

// Reads the user anew on each call, so no number is kept across a change of account. `caller` only
// names the wrapper in the log line.
std::optional<int64_t> SignedInUserNum(const char* caller)
{
    if (const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser())
        return user->userNum;
    QeLogger::LogError(std::string("[BroadcastApi.") + caller + "] no signed-in user");
    return std::nullopt;
}

// Calling an empty std::function throws, so the test sits inside the wrapper and callers may pass
// no callback.
BroadcastApi::Callback Deliver(BroadcastApi::Callback callback)
{
    return [callback = std::move(callback)](std::shared_ptr<BroadcastApi::BroadcastResult> result)
    {
        if (callback)
            callback(std::move(result));
    };
}

ApiRequestOptions Failing(std::function<void()> failed)
{
    ApiRequestOptions options;
    // For an empty `failed`, onError stays unset and the request keeps the default options,
    // instead of getting a handler that would call an empty function.
    if (failed)
        options.onError = [failed = std::move(failed)](const RequestDelegateError&) { failed(); };
    return options;
}

} // namespace

void BroadcastApi::RequestAllLiveRoom(Callback resCallback, std::function<void()> failed)
{
    ApiEndpointRequest<BroadcastResult>(allLiveRoom(), Deliver(std::move(resCallback)),
                                        Failing(std::move(failed)));
}

void BroadcastApi::RequestStreamerLiveRoom(Callback resCallback, std::function<void()> failed)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestStreamerLiveRoom");
    if (!userNum)
    {
        // No request exists that could report this failure, so `failed` runs here, before the
        // wrapper returns.
        if (failed)
            failed();
        return;
    }
    ApiEndpointRequest<BroadcastResult>(streamerLiveRoom(*userNum), Deliver(std::move(resCallback)),
                                        Failing(std::move(failed)));
}

void BroadcastApi::RequestCreateLiveRoom(const Varnholt::Model::BroadcastRoom& room, Callback resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestCreateLiveRoom");
    if (!userNum)
        return;
    ApiRequestOptions options;
    options.onError = [](const RequestDelegateError& error)
    {
        // Errors made from an HTTP state or an exception leave errorType at 0, so this box answers
        // only the server's own code.
        if (error.errorType == static_cast<int32_t>(ErrorType::NOT_CONTAIN_ESSENTIAL_TEXT))
            IApiAccount::Current().ShowTextBox(
                LocalizationDB::Dynamic("VHBC_VHLive_BCSetting_Popup_Rejected_URL2"), "", ApiBoxKind::OK,
                nullptr);
    };
    // The leading user number picks the overload that builds the request, so this is not a
    // recursive call.
    ApiEndpointRequest<BroadcastResult>(RequestCreateLiveRoom(*userNum, room),
                                        Deliver(std::move(resCallback)), std::move(options));
}

void BroadcastApi::RequestDestroyLiveRoom(Callback resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestDestroyLiveRoom");
    if (!userNum)
        return;
    ApiRequestOptions options;
    options.onError = [](const RequestDelegateError& error)
    {
        if (error.errorType == static_cast<int32_t>(ErrorType::NO_EXIST_BROADCAST_ROOM))
            IApiAccount::Current().ShowTextBox(LocalizationDB::Dynamic("방이 존재하지 않습니다."), "",
                                               ApiBoxKind::ERROR_OK, nullptr);
    };
    ApiEndpointRequest<BroadcastResult>(RequestDestroyLiveRoom(*userNum), Deliver(std::move(resCallback)),
                                        std::move(options));
}

std::shared_ptr<Morwick::Http::HttpRequest>
BroadcastApi::RequestCreateLiveRoom(int64_t userNum, const Varnholt::Model::BroadcastRoom& broadcastRoom)
{
    return kCreateLiveRoom.Send({userNum}, ApiBodyOf(broadcastRoom));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(BroadcastApi::BroadcastResult)
