/*
 * Lists, creates and joins broadcast ready rooms. Each action has two overloads: one without a
 * callback that sends the request, and one with a callback that passes that request on for
 * delivery. The list goes through ApiEndpointRequest, while creating and joining go through
 * RequestSeat, which uses RequestDelegate directly and so decides itself when the overlay comes
 * down.
 */
#include "net/api/ReadyRoomApi.h"

#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"

namespace
{

// The seat wrappers: the overlay stays up on success for the room entry that follows.
void RequestSeat(std::shared_ptr<Morwick::Http::HttpRequest> req,
                 std::function<void(std::shared_ptr<IngameRequestResult>)> resCallback)
{
    // The overlay goes up before the request is checked, so both failure branches below have to
    // take it down themselves.
    IApiErrorPresenter::Current().ShowLoading(10);
    if (!req)
    {
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    // With true, an HTTP failure runs this callback first and then goes to the central handling as
    // well.
    RequestDelegate::request<IngameRequestResult>(
        std::move(req), true,
        [resCallback = std::move(resCallback)](const std::optional<RequestDelegateError>& error,
                                               std::shared_ptr<IngameRequestResult> result)
        {
            if (error)
            {
                IApiErrorPresenter::Current().HideLoading();
                QeLogger::LogError(error->message);
                ApiBox box;
                box.message = error->message;
                box.title = LocalizationDB::Dynamic("실패");
                box.kind = ApiBoxKind::ERROR_OK;
                IApiErrorPresenter::Current().ShowBox(std::move(box));
                return;
            }
            // Without an error the result is not null: an answer with no JSON or no results
            // arrives as a default IngameRequestResult.
            if (resCallback)
                resCallback(std::move(result));
        });
}

} // namespace

std::shared_ptr<Morwick::Http::HttpRequest>
ReadyRoomApi::RequestJoinReadyRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam, PlayMode playMode,
                                   const std::string& roomKey, const std::string& pass)
{
    // Without the substitute an empty password would leave the last path segment blank. The
    // conditional yields a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& password = pass.empty() ? std::string(kNoPassword) : pass;
    // The values fill {0}, {1} and {2} in this order; the endpoint's 1u << 2 marks the password by
    // its index, so it must stay third.
    return kJoinReadyRoom.Send({ApiPathArg::Number(playMode), roomKey, password},
                               ApiBodyOf(battleOptionParam));
}

void ReadyRoomApi::RequestAllReadyRoom(std::function<void(std::shared_ptr<ReadyRoomResult>)> resCallback)
{
    ApiEndpointRequest<ReadyRoomResult>(RequestAllReadyRoom(), std::move(resCallback));
}

void ReadyRoomApi::RequestCreateReadyRoom(const Varnholt::Model::BattleOptionParam& param, PlayMode playMode,
                                          std::function<void(std::shared_ptr<IngameRequestResult>)> resCallback)
{
    RequestSeat(RequestCreateReadyRoom(param, playMode), std::move(resCallback));
}

void ReadyRoomApi::RequestJoinReadyRoom(const Varnholt::Model::BattleOptionParam& param, PlayMode playMode,
                                        const std::string& roomKey, const std::string& pass,
                                        std::function<void(std::shared_ptr<IngameRequestResult>)> resCallback)
{
    RequestSeat(RequestJoinReadyRoom(param, playMode, roomKey, pass), std::move(resCallback));
}

std::shared_ptr<Morwick::Http::HttpRequest>
ReadyRoomApi::RequestCreateReadyRoom(const Varnholt::Model::BattleOptionParam& battleOptionParam,
                                     PlayMode playMode)
{
    return kCreateReadyRoom.Send({ApiPathArg::Number(playMode)}, ApiBodyOf(battleOptionParam));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(ReadyRoomApi::ReadyRoomResult)
