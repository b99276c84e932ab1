/*
 * Joins the mini league builders to typed callbacks: each wrapper builds its request, wraps the
 * caller's callback with Deliver and hands both to ApiEndpointRequest, which is told the record
 * type to read.
 */
#include "net/api/MiniLeagueApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiEndpointRequest.h"

#include <utility>

namespace
{
// Makes the callback optional. Calling an empty std::function throws std::bad_function_call, so
// the returned function tests it first and drops the result when there is none to call.
template <typename T>
std::function<void(std::shared_ptr<T>)> Deliver(std::function<void(std::shared_ptr<T>)> callback)
{
    return [callback = std::move(callback)](std::shared_ptr<T> result)
    {
        if (callback)
            callback(std::move(result));
    };
}
} // namespace

void MiniLeagueApi::RequestCurrentLeague(
    std::function<void(std::shared_ptr<GetCurrentLeagueResult>)> resCallback)
{
    ApiEndpointRequest<GetCurrentLeagueResult>(GetCurrentLeague(), Deliver(std::move(resCallback)));
}

void MiniLeagueApi::RequestJoinGroup(std::function<void(std::shared_ptr<JoinResult>)> resCallback)
{
    ApiEndpointRequest<JoinResult>(Join(), Deliver(std::move(resCallback)));
}

void MiniLeagueApi::RequestTakeReward(std::function<void(std::shared_ptr<TakeRewardResult>)> resCallback)
{
    ApiEndpointRequest<TakeRewardResult>(TakeReward(), Deliver(std::move(resCallback)));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(MiniLeagueApi::GetCurrentLeagueResult)
VH_JSON_RECORD_INSTANTIATE(MiniLeagueApi::JoinResult)
VH_JSON_RECORD_INSTANTIATE(MiniLeagueApi::TakeRewardResult)
