/*
 * Runs an enveloped API exchange as a routine on the singleton, from the sent request to its
 * callback. After the null check in request, WaitEnveloped waits, times and reads the answer,
 * disposes of the request and chooses between the callback and ApiErrorHandler. DeliverHttpFailure
 * also serves the header's waiter for plain bodies. The timing figures live on the singleton:
 * UpdateRTT adds samples, Clear resets them and the getters convert them to milliseconds.
 */
#include "net/api/RequestDelegate.h"

#include <cmath>

namespace
{
int32_t Milliseconds(float seconds)
{
    // Rounds to the nearest millisecond instead of cutting off: 0.0625 s is 62.5 ms and gives 63.
    return static_cast<int32_t>(std::lround(static_cast<double>(seconds) * 1000.0));
}
} // namespace

engine::Routine RequestDelegate::request(std::shared_ptr<HttpRequest> req, bool isHandleHttpError,
                                        std::shared_ptr<EnvelopeResults> results, EnvelopeCallback callback)
{
    if (!req)
    {
        QeLogger::LogError("[RequestDelegate] HttpRequest is null.");
        // No routine is started, so the callback does not run either.
        return {};
    }
    return Instance()->StartRoutine(
        WaitEnveloped(std::move(req), isHandleHttpError, std::move(results), std::move(callback)));
}

engine::Routine RequestDelegate::WaitEnveloped(std::shared_ptr<HttpRequest> req, bool isHandleHttpError,
                                               std::shared_ptr<EnvelopeResults> results, EnvelopeCallback callback)
{
    if (QeLogger::Enabled())
        QeLogger::Log("[RequestDelegate] SEND: " + req->MaskedUrl());
    // The round trip on the real clock: how long the server took, not how many frames ran.
    const double start = engine::Time::RealClockNow();
    co_await req;
    // Only a successful exchange counts towards the round-trip statistics.
    const bool ok = Morwick::Http::HttpResultStatesExtensions::IsOK(req->ResultState());
    if (ok)
        UpdateRTT(engine::Time::RealClockNow() - start);
    LogResult(*req);
    if (!ok)
    {
        // Disposal waits for the end of this block because DeliverHttpFailure still reads the
        // request's status and text.
        DisposeAfter guard{req};
        // The lambda itself is never empty, so whether a real callback exists travels as a
        // separate flag.
        DeliverHttpFailure(*req, isHandleHttpError, static_cast<bool>(callback),
                           [&](const RequestDelegateError& error) { callback(error, nullptr); });
        co_return;
    }
    engine::Result<std::optional<ApiResultContainer<>>> parsed = results->Read(*req);
    if (parsed.IsError())
    {
        DisposeAfter guard{req};
        if (QeLogger::Enabled())
            QeLogger::LogWarning("[RequestDelegate] " + req->MaskForLog(parsed.GetError().Message()));
        if (callback)
            callback(RequestDelegateError::CreateByException(req->MaskForLog(parsed.GetError().Message())),
                     nullptr);
        co_return;
    }
    // The results now live in the reader, so the request can go before the callback runs.
    req->Dispose();
    // A body without JSON counts as a success: the callback gets the reader holding a default
    // value.
    if (!parsed.Value())
    {
        if (callback)
            callback(std::nullopt, results.get());
        co_return;
    }
    const ApiResultContainer<>& envelope = *parsed.Value();
    // When OnServerError returns true, the routine ends without the callback. On false it goes on,
    // and the callback below receives the error together with the results.
    if (envelope.code != ApiConstantsSuccess &&
        ApiErrorHandler::OnServerError(envelope.code, envelope.errorAction, envelope.msg))
        co_return;
    if (!results->HasResults())
        QeLogger::LogWarning("[RequestDelegate] result empty");
    if (!callback)
        co_return;
    if (envelope.code == ApiConstantsSuccess)
        callback(std::nullopt, results.get());
    else
        callback(RequestDelegateError::CreateByServerError(envelope.code, envelope.errorAction), results.get());
}

void RequestDelegate::LogResult(HttpRequest& req)
{
    // Masking reads the whole answer: only for a line that is written.
    if (QeLogger::Enabled())
        QeLogger::Log("[RequestDelegate] RESULT: " + req.MaskedResponseText());
}

void RequestDelegate::DeliverHttpFailure(HttpRequest& req, bool isHandleHttpError, bool hasCallback,
                                         const std::function<void(const RequestDelegateError&)>& callback)
{
    if (QeLogger::Enabled())
        QeLogger::LogWarning("HttpRequest Error [" + std::to_string(req.StatusCode()) +
                                 "] : method={0}, url={1}, statusCode={2}, responseText={3}",
                             req.Method(), req.MaskedUrl(), req.StatusCode(), req.MaskedResponseText());
    if (!hasCallback)
        return;
    const std::string exception = req.Exception() ? req.MaskForLog(req.Exception()->what()) : std::string();
    QeLogger::LogError("isHandleHttpError : {0}", isHandleHttpError);
    // One callback whatever the state: a state the central handling does not box (not finished)
    // is not delivered a second time.
    callback(RequestDelegateError::CreateHttpError(req.ResultState(), exception));
    if (isHandleHttpError)
        ApiErrorHandler::OnHttpError(req.ResultState(), exception);
}

int32_t RequestDelegate::GetMax()
{
    return Milliseconds(Instance()->max);
}
int32_t RequestDelegate::GetMin()
{
    return Milliseconds(Instance()->min);
}
int32_t RequestDelegate::GetAvg()
{
    return Milliseconds(Instance()->avg);
}
int32_t RequestDelegate::GetCount()
{
    return Instance()->count;
}

void RequestDelegate::Clear()
{
    RequestDelegate& self = *Instance();
    self.count = 0;
    self.max = 0;
    // Starts high so that the first ordinary round trip replaces it; from 0, std::min would never
    // move.
    self.min = 10000;
    self.avg = 0;
    self.total = 0;
}

void RequestDelegate::UpdateRTT(double seconds)
{
    // Written as a negation so that NaN is turned away too; one NaN would spoil total and avg
    // until the next Clear.
    if (!(seconds > 0))
        return;
    RequestDelegate& self = *Instance();
    const auto s = static_cast<float>(seconds);
    self.max = std::max(self.max, s);
    self.min = std::min(self.min, s);
    self.total += s;
    ++self.count;
    // Round trips of 0.2 s and 0.4 s give total 0.6, count 2 and avg 0.3, which GetAvg reports as
    // 300.
    self.avg = self.total / static_cast<float>(self.count);
}
