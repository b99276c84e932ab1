/*
 * Moves one request from Unsent or Sent to a single final state, fixed by the first reply or
 * error; later ones are ignored. A refused reply passes from SetResponse through Refusal into
 * SetException, where failures are stored and classified. The UTC wall clock measures the round
 * trip, the runtime's real clock the wait.
 */
#include "match/session/client/IngameRequest.h"

#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "match/session/client/WebSocketRequest.h"

#include <cmath>

namespace
{

engine::UtcTime UtcNow()
{
    return engine::Services::WallClock()->UtcNow();
}

} // namespace

IngameException::IngameException(const WebSocketMessage& reply)
    : std::runtime_error(reply.msg), _code(reply.code)
{
    // Copying the exception does not run this constructor, so a refusal is logged once.
    QeLogger::LogError("[ERROR] " + std::to_string(_code) + " || " +
                       Varnholt::Model::BattleActionErrorName(_code));
}

IngameRequest::IngameRequest(const WebSocketRequest& envelope, const std::type_info* resultType)
    : RequestId(envelope.id), RequestMethod(envelope.method), ResultType(resultType), _requestTime(UtcNow()),
      _waitingSince(engine::Time::RealClockNow())
{
}

void IngameRequest::SetRequestTime(engine::UtcTime time)
{
    if (_state != IngameRequestStates::Unsent)
        return;
    _requestTime = time;
    _waitingSince = engine::Time::RealClockNow();
    _state = IngameRequestStates::Sent;
    _awaited.Begin();
}

void IngameRequest::SetResponse(std::optional<WebSocketMessage> response)
{
    if (IngameRequestStatesExtension::IsFinal(_state))
        return;
    _awaited.End();
    _response = std::move(response);
    if (!_response)
    {
        SetException(std::make_exception_ptr(std::runtime_error("Null response")));
        return;
    }
    if (_response->code == 200)
    {
        _state = IngameRequestStates::Done;
        return;
    }
    // The state must not be final yet, or SetException would ignore the refusal. The reply stays
    // in _response, so Response() still returns it afterwards.
    SetException(Refusal(*_response));
}

std::exception_ptr IngameRequest::Refusal(const WebSocketMessage& reply) const
{
    return std::make_exception_ptr(IngameException(reply));
}

void IngameRequest::SetException(std::exception_ptr exception)
{
    if (IngameRequestStatesExtension::IsFinal(_state))
        return;
    _awaited.End();
    _exception = exception;
    _state = IngameRequestStates::Error;
    // Rethrowing a null exception_ptr is undefined, so a null error stops here as Error.
    if (!exception)
        return;
    // The stored type can only be told by rethrowing; anything but a time-out keeps the Error set
    // above.
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const IngameTimeoutError&)
    {
        _state = IngameRequestStates::TimedOut;
    }
    catch (...)
    {
    }
}

std::string IngameRequest::ExceptionMessage() const
{
    if (!_exception)
        return {};
    try
    {
        std::rethrow_exception(_exception);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown";
    }
}

std::chrono::system_clock::duration IngameRequest::Elasped() const
{
    return UtcNow() - _requestTime;
}

int64_t IngameRequest::ElaspedMilliseconds() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elasped()).count();
}

int64_t IngameRequest::WaitedMilliseconds() const
{
    // The small addition absorbs floating-point error before the floor: a 2 s wait computed as
    // 1999.9999999 ms gives 2000, not 1999.
    return static_cast<int64_t>(std::floor((engine::Time::RealClockNow() - _waitingSince) * 1000.0 + 1e-6));
}

void IngameRequest::LogResultError(const std::string& message)
{
    QeLogger::LogError("[IgnameReqest] e = {0}", message);
}
