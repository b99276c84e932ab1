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
#include <functional>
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

    // The results of one envelope, read as a type the caller knows: request<T> reads a T through
    // one (ResultsOf<T>), and a caller that loads many types along one road (the table loader)
    // passes its own. Everything else of the exchange is the same for every type and is
    // instantiated once.
    class EnvelopeResults
    {
    public:
        virtual ~EnvelopeResults() = default;
        // Reads the answer's body: none when it holds no JSON, else the envelope without its results;
        // an error when it does not read. The results are kept, a default value when the body or
        // the envelope has none.
        [[nodiscard]] virtual engine::Result<std::optional<ApiResultContainer<>>> Read(HttpRequest& req) = 0;
        // Whether the envelope of the last Read carried results.
        [[nodiscard]] virtual bool HasResults() const = 0;
    };
    // error: as for ResponseCallback. results: null when the request failed before an envelope was
    // read, else the reader that read it.
    using EnvelopeCallback =
        std::function<void(const std::optional<RequestDelegateError>& error, EnvelopeResults* results)>;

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
        auto results = std::make_shared<ResultsOf<T>>();
        EnvelopeCallback delivered;
        if (callback)
            delivered = [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                                         EnvelopeResults* read)
            { callback(error, read != nullptr ? static_cast<ResultsOf<T>&>(*read).Take() : nullptr); };
        return request(std::move(req), isHandleHttpError, std::move(results), std::move(delivered));
    }
    // The same with the results read by `results`; the callback may be empty.
    static engine::Routine request(std::shared_ptr<HttpRequest> req, bool isHandleHttpError,
                                   std::shared_ptr<EnvelopeResults> results, EnvelopeCallback callback);

    // Reads an envelope of T from the answer into `results` and `hasResults`: EnvelopeResults::Read
    // for a reader of T.
    template <typename T>
    [[nodiscard]] static engine::Result<std::optional<ApiResultContainer<>>>
    ReadEnvelope(HttpRequest& req, std::optional<T>& results, bool& hasResults)
    {
        results.reset();
        hasResults = false;
        engine::Result<std::optional<ApiResultContainer<T>>> parsed = req.ResponseJson<ApiResultContainer<T>>();
        if (parsed.IsError())
            return parsed.GetError();
        if (!parsed.Value())
        {
            results.emplace();
            return std::optional<ApiResultContainer<>>();
        }
        ApiResultContainer<T>& envelope = *parsed.Value();
        hasResults = envelope.results.has_value();
        if (envelope.results)
            results.emplace(std::move(*envelope.results));
        else
            results.emplace();
        return std::optional<ApiResultContainer<>>(std::move(static_cast<ApiResultContainer<>&>(envelope)));
    }

    // The reader of request<T>.
    template <typename T> class ResultsOf final : public EnvelopeResults
    {
    public:
        engine::Result<std::optional<ApiResultContainer<>>> Read(HttpRequest& req) override
        {
            return ReadEnvelope(req, _results, _hasResults);
        }
        bool HasResults() const override { return _hasResults; }
        // What the callback receives; only once, after a Read that succeeded.
        std::shared_ptr<T> Take() { return std::make_shared<T>(std::move(*_results)); }

    private:
        std::optional<T> _results;
        bool _hasResults = false;
    };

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
    static engine::Routine WaitEnveloped(std::shared_ptr<HttpRequest> req, bool isHandleHttpError,
                                         std::shared_ptr<EnvelopeResults> results, EnvelopeCallback callback);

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
