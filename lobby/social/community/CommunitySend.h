/*
 * Wraps one request with the loading overlay and error logging, then passes the answer to one of
 * two optional handlers.
 */
#pragma once

// The shared request handling's template; included only by the community units that send.
#include "core/QeLogger.h"
#include "lobby/social/community/CommunityShared.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"

namespace community
{

template <class T>
void Send(std::shared_ptr<Morwick::Http::HttpRequest> request, std::string where,
          std::function<void(std::shared_ptr<T>)> onSuccess, ErrorHandler onError)
{
    IApiErrorPresenter::Current().ShowLoading(10);
    // The caller gets neither handler for a null request.
    if (!request)
    {
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    RequestDelegate::request<T>(
        std::move(request), true,
        [where = std::move(where), onSuccess = std::move(onSuccess), onError = std::move(onError)](
            const std::optional<RequestDelegateError>& error, std::shared_ptr<T> result)
        {
            // Hidden before the handlers run, so that a handler which sends again does not have
            // its new overlay hidden by this answer.
            IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                // The handler runs before the logging because its return value decides whether to
                // log.
                const ErrorLog log = onError ? onError(*error) : ErrorLog::Logged;
                if (log == ErrorLog::Logged)
                    QeLogger::LogError("[" + where + "] " + error->message);
                return;
            }
            // A success without a body arrives as a default-built T, so handlers can read the
            // result without a null test.
            if (onSuccess)
                onSuccess(result != nullptr ? std::move(result) : std::make_shared<T>());
        });
}

} // namespace community
