#pragma once

#include "core/QeLogger.h"
#include "core/SingletonSceneObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"
#include "net/api/ApiErrorHandler.h"
#include "net/api/ApiResultContainer.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpResponseJson.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The main-thread waiter that turns a sent API request into one typed callback: it waits for the
// request, measures its round trip, parses the envelope, hands failures to the central error
// handling and calls back with an error or a result, exactly once (never, when the central
// handling took the error). It keeps the session's round-trip statistics (seconds inside,
// milliseconds out). Main thread only; the routines run on the singleton.
class RequestDelegate : public SingletonSceneObject<RequestDelegate>
{
public:
    using HttpRequest = Morwick::Http::HttpRequest;

    float max = 0;
    float min = 10000;
    float avg = 0;
    float total = 0;
    int32_t count = 0;

    // Waits for the request and delivers its envelope; HTTP failures also go to the central box.
    template <typename T>
    static engine::Routine request(std::shared_ptr<HttpRequest> req, ResponseCallback<T> callback)
    {
        return request<T>(std::move(req), true, std::move(callback));
    }
    template <typename T>
    static engine::Routine request(std::shared_ptr<HttpRequest> req, bool isHandleHttpError,
                                   ResponseCallback<T> callback)
    {
        if (!req)
        {
            QeLogger::LogError("[RequestDelegate] HttpRequest is null.");
            return {};
        }
        return Instance()->StartRoutine(
            WaitEnveloped<T>(std::move(req), isHandleHttpError, std::move(callback)));
    }
    // The same; the routine returned lets a caller wait until the callback has run.
    template <typename T>
    static engine::Routine requestCoroutine(std::shared_ptr<HttpRequest> req, ResponseCallback<T> callback)
    {
        return request<T>(std::move(req), true, std::move(callback));
    }
    // Parses the whole body as T, without an envelope and without central handling of failures.
    template <typename T>
    static engine::Routine requestOnly(std::shared_ptr<HttpRequest> req, ResponseCallback<T> callback)
    {
        if (!req)
        {
            QeLogger::LogError("[RequestDelegate] HttpRequest is null.");
            return {};
        }
        return Instance()->StartRoutine(WaitPlain<T>(std::move(req), std::move(callback)));
    }

    [[nodiscard]] static int32_t GetMax();
    [[nodiscard]] static int32_t GetMin();
    [[nodiscard]] static int32_t GetAvg();
    [[nodiscard]] static int32_t GetCount();
    static void Clear();
    // A round trip in seconds; 0 or less is ignored.
    static void UpdateRTT(double seconds);

    // What a failed exchange delivers: the log line, the one http error to the callback (when
    // there is one), then the central box when asked for. Public for the waiters only.
    static void DeliverHttpFailure(HttpRequest& req, bool isHandleHttpError, bool hasCallback,
                                   const std::function<void(const RequestDelegateError&)>& callback);

private:
    template <typename T>
    static engine::Routine WaitEnveloped(std::shared_ptr<HttpRequest> req, bool isHandleHttpError,
                                         ResponseCallback<T> callback)
    {
        if (QeLogger::Enabled())
            QeLogger::Log("[RequestDelegate] SEND: " + req->MaskedUrl());
        const double start = engine::Time::RealtimeSinceStartup();
        co_await req;
        const bool ok = Morwick::Http::HttpResultStatesExtensions::IsOK(req->ResultState());
        if (ok)
            UpdateRTT(engine::Time::RealtimeSinceStartup() - start);
        LogResult(*req);
        if (!ok)
        {
            DisposeAfter guard{req};
            DeliverHttpFailure(*req, isHandleHttpError, static_cast<bool>(callback),
                               [&](const RequestDelegateError& error) { callback(error, nullptr); });
            co_return;
        }
        engine::Result<std::optional<ApiResultContainer<T>>> parsed =
            req->ResponseJson<ApiResultContainer<T>>();
        if (parsed.IsError())
        {
            DisposeAfter guard{req};
            if (QeLogger::Enabled())
                QeLogger::LogWarning("[RequestDelegate] " + req->MaskForLog(parsed.GetError().Message()));
            if (callback)
                callback(
                    RequestDelegateError::CreateByException(req->MaskForLog(parsed.GetError().Message())),
                    nullptr);
            co_return;
        }
        req->Dispose();
        if (!parsed.Value())
        {
            if (callback)
                callback(std::nullopt, std::make_shared<T>());
            co_return;
        }
        ApiResultContainer<T>& envelope = *parsed.Value();
        if (envelope.code != ApiConstantsSuccess &&
            ApiErrorHandler::OnServerError(envelope.code, envelope.errorAction, envelope.msg))
            co_return;
        std::shared_ptr<T> results;
        if (envelope.results)
            results = std::make_shared<T>(std::move(*envelope.results));
        else
        {
            QeLogger::LogWarning("[RequestDelegate] result empty");
            results = std::make_shared<T>();
        }
        if (!callback)
            co_return;
        if (envelope.code == ApiConstantsSuccess)
            callback(std::nullopt, std::move(results));
        else
            callback(RequestDelegateError::CreateByServerError(envelope.code, envelope.errorAction),
                     std::move(results));
    }

    template <typename T>
    static engine::Routine WaitPlain(std::shared_ptr<HttpRequest> req, ResponseCallback<T> callback)
    {
        if (QeLogger::Enabled())
            QeLogger::Log("[RequestDelegate] SEND: " + req->MaskedUrl());
        co_await req;
        LogResult(*req);
        DisposeAfter guard{req};
        if (!Morwick::Http::HttpResultStatesExtensions::IsOK(req->ResultState()))
        {
            DeliverHttpFailure(*req, false, static_cast<bool>(callback),
                               [&](const RequestDelegateError& error) { callback(error, nullptr); });
            co_return;
        }
        engine::Result<std::optional<T>> parsed = req->ResponseJson<T>();
        if (!callback)
            co_return;
        if (parsed.IsError())
            callback(RequestDelegateError::CreateByException(req->MaskForLog(parsed.GetError().Message())),
                     nullptr);
        else
            callback(std::nullopt, parsed.Value() ? std::make_shared<T>(std::move(*parsed.Value()))
                                                  : std::make_shared<T>());
    }

    // Disposes of the request when the scope ends, also when a callback throws.
    struct DisposeAfter
    {
        std::shared_ptr<HttpRequest> req;
        ~DisposeAfter()
        {
            if (req && !req->IsDisposed())
                req->Dispose();
        }
    };

    static void LogResult(HttpRequest& req);
    static constexpr int32_t ApiConstantsSuccess = 200;
};
