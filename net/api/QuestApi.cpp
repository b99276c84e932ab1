/*
 * Sends the quest requests and routes each typed answer back to the caller. The header's builders
 * send the request, and the wrappers here pass it to ApiEndpointRequest, with options for the
 * loading overlay and the error path where they differ from the defaults. The result callback
 * normally goes through Deliver; RequestListAll joins two callbacks itself, because it also
 * reports the outcome as a flag.
 */
#include "net/api/QuestApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiEndpointRequest.h"

namespace
{

// Hands the result to the callback, when there is one.
template <typename T> std::function<void(std::shared_ptr<T>)> Deliver(std::function<void(std::shared_ptr<T>)> callback)
{
    // The lambda returned is never empty, so the check for a missing callback has to happen inside
    // it, when the result arrives.
    return [callback = std::move(callback)](std::shared_ptr<T> result)
    {
        if (callback)
            callback(std::move(result));
    };
}

} // namespace

void QuestApi::RequestListAll(std::function<void(std::shared_ptr<ListResult>)> resCallback,
                              std::function<void(bool)> callback)
{
    ApiRequestOptions options;
    // Both lambdas need callback, so it is copied here: a move would leave the success path below
    // with an empty function and no callback(true).
    options.onError = [callback](const RequestDelegateError&)
    {
        if (callback)
            callback(false);
    };
    ApiEndpointRequest<ListResult>(
        ListAll(),
        [resCallback = std::move(resCallback), callback](std::shared_ptr<ListResult> result)
        {
            if (resCallback)
                resCallback(std::move(result));
            if (callback)
                callback(true);
        },
        std::move(options));
}

void QuestApi::RequestClearCheck(std::function<void(std::shared_ptr<clearCheckResult>)> resCallback)
{
    ApiRequestOptions options;
    options.showLoading = false;
    ApiEndpointRequest<clearCheckResult>(clearCheck(), Deliver(std::move(resCallback)), std::move(options));
}

void QuestApi::RequestClear(const Varnholt::Model::QuestProgress& questProgress,
                            std::function<void(std::shared_ptr<ClearResult>)> resCallback,
                            std::function<void(const RequestDelegateError&)> errCallback)
{
    ApiRequestOptions options;
    options.onError = std::move(errCallback);
    // The builder reads questProgressId during this call, so questProgress need not outlive it. An
    // id of 57 asks for /quest/clear/57.
    ApiEndpointRequest<ClearResult>(Clear(questProgress), Deliver(std::move(resCallback)), std::move(options));
}

void QuestApi::RequestShareGameResult(std::function<void(std::shared_ptr<ShareGameResult>)> resCallback)
{
    // nullptr becomes an empty onError; the overlay setting stays in one place, the other
    // overload.
    RequestShareGameResult(std::move(resCallback), nullptr);
}

void QuestApi::RequestShareGameResult(std::function<void(std::shared_ptr<ShareGameResult>)> resCallback,
                                      std::function<void(const RequestDelegateError&)> errCallback)
{
    ApiRequestOptions options;
    options.showLoading = false;
    options.onError = std::move(errCallback);
    ApiEndpointRequest<ShareGameResult>(GetShareGameResult(), Deliver(std::move(resCallback)), std::move(options));
}

void QuestApi::RequestReplaceProgress(const Varnholt::Model::QuestProgress& questProgress,
                                      std::function<void(std::shared_ptr<ShareGameResult>)> resCallback)
{
    // The answer is read as the same one-flag record as the share reward.
    ApiEndpointRequest<ShareGameResult>(ReplaceProgress(questProgress), Deliver(std::move(resCallback)));
}

void QuestApi::RequestGemEventList(std::function<void(std::shared_ptr<ListResult>)> resCallback)
{
    ApiEndpointRequest<ListResult>(GemEventList(), Deliver(std::move(resCallback)));
}

void QuestApi::RequestVoteEventList(std::function<void(std::shared_ptr<ListResult>)> resCallback)
{
    ApiEndpointRequest<ListResult>(VoteEventList(), Deliver(std::move(resCallback)));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(QuestApi::ListResult)
VH_JSON_RECORD_INSTANTIATE(QuestApi::ClearResult)
VH_JSON_RECORD_INSTANTIATE(QuestApi::ClearAllResult)
VH_JSON_RECORD_INSTANTIATE(QuestApi::ShareGameResult)
VH_JSON_RECORD_INSTANTIATE(QuestApi::clearCheckResult)
