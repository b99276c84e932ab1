#pragma once

#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/PeerWait.h"
#include "engine/runtime/Waitable.h"
#include "match/session/client/WebSocketEnvelope.h"
#include "model/records/BattleActionErrorType.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

class WebSocketRequest;

VH_ENUM(IngameRequestStates, int32_t, Unsent = 0, Sent = 1, Done = 2, Error = 3, TimedOut = 4)

struct IngameRequestStatesExtension
{
    // Done, Error or TimedOut: the request will not change any more.
    static bool IsFinal(IngameRequestStates state) { return state > IngameRequestStates::Sent; }
    static bool IsDone(IngameRequestStates state) { return state == IngameRequestStates::Done; }
};

// A request that waited too long, or was still pending when its connection went away unnoticed.
// Failing a request with this error (or one derived from it) makes it TimedOut instead of Error.
class IngameTimeoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server refused a request: the reply's code and text. Building one logs
// "[ERROR] <code> || <name of the code>".
class IngameException : public std::runtime_error
{
public:
    explicit IngameException(const WebSocketMessage& reply);

    int32_t Code() const { return _code; }
    Varnholt::Model::BattleActionErrorType ErrorType() const
    {
        return static_cast<Varnholt::Model::BattleActionErrorType>(_code);
    }

private:
    int32_t _code;
};

// One match request in flight, from the envelope to its reply or failure. Made on the main thread
// and changed only there; a routine may wait on it (co_await a shared_ptr to it), which resumes
// once the state is Done, Error or TimedOut. Its request time is read from the UTC wall clock of
// engine::Services, so tests move it with a fake clock; how long it has waited for its answer, what
// its time-out is measured by, from the runtime's real clock (engine::Time::RealClockNow), which an
// unpaced run's calendar races ahead of.
class IngameRequest : public engine::Waitable
{
public:
    const int64_t RequestId;
    const std::string RequestMethod;
    // The record the reply's result is read into; null for requests that expect none.
    const std::type_info* const ResultType;

    IngameRequest(const WebSocketRequest& envelope, const std::type_info* resultType);

    IngameRequestStates State() const { return _state; }
    engine::UtcTime RequestTime() const { return _requestTime; }
    // Marks the request sent at `time`, and now on the real clock; only while Unsent, ignored
    // afterwards.
    void SetRequestTime(engine::UtcTime time);

    // Takes the reply unless the state is final: code 200 gives Done; another code fails the
    // request with the error of Refusal; none fails it with "Null response".
    void SetResponse(std::optional<WebSocketMessage> response);
    const WebSocketMessage* Response() const { return _response ? &*_response : nullptr; }

    // Fails the request unless the state is final: TimedOut for an IngameTimeoutError (or one
    // derived from it), Error for anything else, a null error included.
    void SetException(std::exception_ptr exception);
    std::exception_ptr Exception() const { return _exception; }
    // The stored error's message; empty without one.
    std::string ExceptionMessage() const;

    // UTC now minus the request time: the round trip the server clock's estimate takes.
    std::chrono::system_clock::duration Elasped() const;
    int64_t ElaspedMilliseconds() const;
    // How long the request has waited for its answer since it was made or sent, on the real clock:
    // what a time-out compares.
    int64_t WaitedMilliseconds() const;

    // The reply's result read as T; null without a reply, without a "result" member, or when it
    // does not read as T (logged "[IgnameReqest] e = <error>").
    template <class T> std::shared_ptr<T> Result() const
    {
        if (!_response)
            return nullptr;
        auto read = WebSocketResult<T>::Read(*_response);
        if (read.IsError())
        {
            LogResultError(read.GetError().Message());
            return nullptr;
        }
        return std::move(read.Value().result);
    }

    // Waitable: done once the state is final.
    bool IsDone() const override { return IngameRequestStatesExtension::IsFinal(_state); }

protected:
    // The error a reply with a code other than 200 fails the request with: an IngameException.
    // The one thing a socket's own kind of request changes.
    [[nodiscard]] virtual std::exception_ptr Refusal(const WebSocketMessage& reply) const;

private:
    static void LogResultError(const std::string& message);

    IngameRequestStates _state = IngameRequestStates::Unsent;
    engine::UtcTime _requestTime;
    double _waitingSince = 0.0; // engine::Time::RealClockNow
    // Held from the send until the state is final: the server's answer is awaited.
    engine::PeerWait _awaited;
    std::optional<WebSocketMessage> _response;
    std::exception_ptr _exception;
};
