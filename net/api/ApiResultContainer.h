#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "net/api/ErrorType.h"
#include "net/http/HttpRequestStates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// What the client must do about an error of the envelope (a number on the wire).
VH_ENUM(ErrorAction, int32_t, NONE = 0, LOGIN = 1, FORCEUPDATE = 2, BATTLE_RESUME = 3, SERVER_ERROR = 4,
        CHECK = 9998, UPDATE_REQUIRED = 9999)

// The envelope of every API answer: {"cod": code, "msg": message, "eac": error action, "rst": results}.
// ApiResultContainer<> is the envelope without its results; ApiResultContainer<T> adds them, and
// they stay none when the answer carries no "rst" (or null).
template <typename T = void> struct ApiResultContainer;

template <> struct ApiResultContainer<void>
{
    int32_t code = 0;
    std::string msg;
    ErrorAction errorAction = ErrorAction::NONE;
};
constexpr auto VhJsonRecord(engine::json::RecordTag<ApiResultContainer<void>>)
{
    using S = ApiResultContainer<void>;
    return engine::json::MakeRecord<S>("ApiResultContainer", engine::json::Field(&S::code, "code", "cod"),
                                       engine::json::Field(&S::msg, "msg", "msg"),
                                       engine::json::Field(&S::errorAction, "errorAction", "eac"));
}

template <typename T> struct ApiResultContainer : ApiResultContainer<void>
{
    std::optional<T> results;
};
template <typename T> constexpr auto VhJsonRecord(engine::json::RecordTag<ApiResultContainer<T>>)
{
    using S = ApiResultContainer<T>;
    return engine::json::MakeRecord<S, ApiResultContainer<void>>(
        "ApiResultContainer", engine::json::Field(&S::results, "results", "rst"));
}

// What a response callback receives instead of, or beside, a result.
struct RequestDelegateError
{
    VH_NESTED_ENUM(Type, int32_t, server = 0, http = 1, exception = 2)

    Type type = Type::server;
    std::string message;
    int32_t errorType = 0;
    ErrorAction errorAction = ErrorAction::NONE;

    // Logs "[RequestDelegateError] {type}: {message}"; the message keeps no value of a key that is
    // secret in every request ("snk", "sessionKey", "encryptedUserNum").
    RequestDelegateError(Type type, std::string message);

    // message = the code's ErrorType name (its digits when it has none).
    [[nodiscard]] static RequestDelegateError CreateByServerError(int32_t code, ErrorAction action);
    // message = "Http" + the state's name, then "_" + msg when msg is not empty.
    [[nodiscard]] static RequestDelegateError CreateHttpError(Morwick::Http::HttpResultStates state,
                                                              const std::string& msg);
    // message = the failure's own message (the inner cause's first, when it has one).
    [[nodiscard]] static RequestDelegateError CreateByException(const std::string& message);
};

// A refused envelope, attached to the request that carried it by the self-waited road.
class ApiException : public std::runtime_error
{
public:
    explicit ApiException(const ApiResultContainer<>& envelope)
        : std::runtime_error(envelope.msg), _code(envelope.code), _errorAction(envelope.errorAction)
    {
    }
    [[nodiscard]] int32_t Code() const { return _code; }
    [[nodiscard]] ErrorAction GetErrorAction() const { return _errorAction; }

private:
    int32_t _code;
    ErrorAction _errorAction;
};

// error: none on success. result: none when the request failed before an envelope was read.
template <typename T>
using ResponseCallback =
    std::function<void(const std::optional<RequestDelegateError>& error, std::shared_ptr<T> result)>;
