#pragma once

#include "core/QeLogger.h"
#include "net/api/ApiResultContainer.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// How a Request... wrapper departs from the family's usual form.
struct ApiRequestOptions
{
    // Central box for HTTP failures.
    bool isHandleHttpError = true;
    // Runs (after the overlay is hidden and the error logged) with the error when the request
    // failed and the central handling did not take the failure; the usual form has none.
    std::function<void(const RequestDelegateError&)> onError;
    // The loading overlay around the request; a few quiet requests go without it.
    bool showLoading = true;
    // Logged as the error in place of the error's own message, when set.
    std::optional<std::string> errorLog;
};

// The second layer of every endpoint class: shows the loading overlay (closing by itself after
// 10 s), hands the running request to the waiter, and when it answers hides the overlay; on an
// error it logs the error's message and calls no screen back (failures reach the player through
// the central handling); on success `onSuccess` applies the result to the account state and
// calls the screen's callback. Null requests only hide the overlay again.
//
// It instantiates the waiter's coroutines and the envelope's reader for T, so it lives apart
// from ApiEndpoint.h, in the endpoint units and the few callers that wait themselves.
template <typename T>
void ApiEndpointRequest(std::shared_ptr<Morwick::Http::HttpRequest> req,
                        std::function<void(std::shared_ptr<T>)> onSuccess, ApiRequestOptions options = {})
{
    const bool showLoading = options.showLoading;
    if (showLoading)
        IApiErrorPresenter::Current().ShowLoading(10);
    if (!req)
    {
        if (showLoading)
            IApiErrorPresenter::Current().HideLoading();
        return;
    }
    RequestDelegate::request<T>(
        std::move(req), options.isHandleHttpError,
        [onSuccess = std::move(onSuccess), onError = std::move(options.onError), showLoading,
         errorLog = std::move(options.errorLog)](const std::optional<RequestDelegateError>& error,
                                                 std::shared_ptr<T> result)
        {
            if (showLoading)
                IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                QeLogger::LogError(errorLog ? *errorLog : error->message);
                if (onError)
                    onError(*error);
                return;
            }
            if (onSuccess)
                onSuccess(std::move(result));
        });
}
