#pragma once

#include "net/api/ApiPath.h"
#include "net/http/HttpFwd.h"
#include "net/http/HttpLogMask.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

enum class ApiMethod
{
    GET,
    POST,
    PUT,
    DELETE,
};

// Whether a failed attempt of the call may be repeated by the HTTP layer. A call that spends or
// grants something on the server (a purchase, a revival, a new slot) is Spending: its lost answer
// may have been applied, so it is sent once, as a download is, whatever its method.
enum class ApiRepeat
{
    Repeatable,
    Spending,
};

// The untyped work of ApiEndpoint, compiled once. `body` may be null (nothing is sent).
[[nodiscard]] std::shared_ptr<Morwick::Http::HttpRequest>
SendApiEndpoint(ApiMethod method, std::string_view path, uint32_t secretArgs, std::string_view secretBodyKeys,
                ApiRepeat repeat, std::initializer_list<ApiPathArg> args,
                const Morwick::Http::HttpRequestData* body);
[[nodiscard]] Morwick::Http::HttpSensitiveData ApiEndpointSensitive(uint32_t secretArgs,
                                                                    std::string_view secretBodyKeys,
                                                                    std::initializer_list<ApiPathArg> args);

// One server call of an endpoint class, declared once:
//
//     static constexpr ApiEndpoint<MailsResult> kRead{ApiMethod::PUT, "/mails/{0}/read"};
//     static std::shared_ptr<HttpRequest> read(int64_t mailNum) { return kRead.Send({mailNum}); }
//
// The path is joined to the API base by ApiConstants::Url with the arguments in their path form
// (ApiPathArg: numbers in decimal, enumerations by name, texts as one percent-encoded segment).
// `secretArgs` marks the arguments (bit i for {i}) whose values must never reach a log line, and
// `secretBodyKeys` (comma-separated) the body keys with secret values; both are masked in every log
// line about the request. Send opens and sends at once through the HTTP factory and returns the
// running request; a body is any record (ApiBodyOf of ApiBody.h) or JSON value. No query keys, no
// tag. A spending call is declared with `.repeat = ApiRepeat::Spending`:
//
//     static constexpr ApiEndpoint<RecoverResult> kRecover{
//         ApiMethod::GET, "/characters/recover/{0}", 0, {}, ApiRepeat::Spending};
//
// This header is what the API headers declare their endpoints with, and what the record headers
// of every answer pull in through them: it names the HTTP layer without its definitions. Waiting
// for an answer is in ApiEndpointRequest.h, building a body in ApiBody.h.
template <typename Result> struct ApiEndpoint
{
    using ResultType = Result;

    ApiMethod method;
    std::string_view path;
    uint32_t secretArgs = 0;
    std::string_view secretBodyKeys = {};
    ApiRepeat repeat = ApiRepeat::Repeatable;

    // Null (logged as an exception) when the address cannot be built or opened. A PUT or POST
    // without a body sends none. The calls are qualified: argument-dependent lookup would
    // instantiate HttpRequestData, whose alternatives this header leaves undefined.
    [[nodiscard]] std::shared_ptr<Morwick::Http::HttpRequest>
    Send(std::initializer_list<ApiPathArg> args = {}) const
    {
        return ::SendApiEndpoint(method, path, secretArgs, secretBodyKeys, repeat, args, nullptr);
    }
    // The body goes with a PUT or POST only.
    [[nodiscard]] std::shared_ptr<Morwick::Http::HttpRequest>
    Send(std::initializer_list<ApiPathArg> args, const Morwick::Http::HttpRequestData& body) const
    {
        return ::SendApiEndpoint(method, path, secretArgs, secretBodyKeys, repeat, args,
                                 std::addressof(body));
    }

    [[nodiscard]] Morwick::Http::HttpSensitiveData Sensitive(std::initializer_list<ApiPathArg> args) const
    {
        return ::ApiEndpointSensitive(secretArgs, secretBodyKeys, args);
    }
};
