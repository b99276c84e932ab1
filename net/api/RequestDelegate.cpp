#include "net/api/RequestDelegate.h"

#include <cmath>

namespace
{
int32_t Milliseconds(float seconds)
{
    return static_cast<int32_t>(std::lround(static_cast<double>(seconds) * 1000.0));
}
} // namespace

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
    self.min = 10000;
    self.avg = 0;
    self.total = 0;
}

void RequestDelegate::UpdateRTT(double seconds)
{
    if (!(seconds > 0))
        return;
    RequestDelegate& self = *Instance();
    const auto s = static_cast<float>(seconds);
    self.max = std::max(self.max, s);
    self.min = std::min(self.min, s);
    self.total += s;
    ++self.count;
    self.avg = self.total / static_cast<float>(self.count);
}
