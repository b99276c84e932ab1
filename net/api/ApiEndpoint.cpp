/*
 * Turns an endpoint's declaration and arguments into a running HTTP request. It builds the
 * address, collects the values to mask in logs, then either opens and sends a spending call step
 * by step or hands a repeatable one to the factory function for its method. A standard exception
 * on the way is logged and becomes a null request, so callers must check the result.
 */
#include "net/api/ApiEndpoint.h"

#include "core/QeLogger.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestData.h"
#include "net/http/HttpRequestFactory.h"

#include <exception>
#include <string>
#include <utility>

namespace
{
std::string_view MethodName(ApiMethod method)
{
    switch (method)
    {
    case ApiMethod::GET:
        return "GET";
    case ApiMethod::POST:
        return "POST";
    case ApiMethod::PUT:
        return "PUT";
    case ApiMethod::DELETE:
        return "DELETE";
    }
    return "GET";
}
} // namespace

std::shared_ptr<Morwick::Http::HttpRequest> SendApiEndpoint(ApiMethod method, std::string_view path,
                                                            uint32_t secretArgs,
                                                            std::string_view secretBodyKeys, ApiRepeat repeat,
                                                            std::initializer_list<ApiPathArg> args,
                                                            const Morwick::Http::HttpRequestData* body)
{
    using Morwick::Http::HttpRequestFactory;
    const Morwick::Http::HttpRequestData noBody;
    try
    {
        std::string url = ApiConstants::Url(path, args);
        Morwick::Http::HttpSensitiveData sensitive = ApiEndpointSensitive(secretArgs, secretBodyKeys, args);
        // Tested before the method, so a spending GET comes this way too and does not get the
        // factory's usual retries.
        if (repeat == ApiRepeat::Spending)
        {
            // Opened, then sent with no retry left: the worker reads the count as it starts.
            std::shared_ptr<Morwick::Http::HttpRequest> request =
                HttpRequestFactory::Open(MethodName(method), std::move(url), {}, std::move(sensitive));
            request->SetMaxRetry(0);
            // On a connection of its own: the transport would otherwise send it again by itself
            // when a kept connection turns out to have died before the answer.
            request->SetFreshConnection(true);
            request->SendObject(body ? *body : noBody);
            return request;
        }
        switch (method)
        {
        case ApiMethod::GET:
            return HttpRequestFactory::Get(std::move(url), {}, std::move(sensitive));
        case ApiMethod::DELETE:
            return HttpRequestFactory::Delete(std::move(url), {}, std::move(sensitive));
        case ApiMethod::PUT:
            return HttpRequestFactory::Put(std::move(url), body ? *body : noBody, {}, std::move(sensitive));
        case ApiMethod::POST:
            return HttpRequestFactory::Post(std::move(url), body ? *body : noBody, {}, std::move(sensitive));
        }
    }
    catch (const std::exception& error)
    {
        QeLogger::LogException(error);
    }
    // Reached after a logged exception, and also by a repeatable call whose method is outside the
    // enumeration.
    return nullptr;
}

Morwick::Http::HttpSensitiveData ApiEndpointSensitive(uint32_t secretArgs, std::string_view secretBodyKeys,
                                                      std::initializer_list<ApiPathArg> args)
{
    Morwick::Http::HttpSensitiveData sensitive;
    uint32_t index = 0;
    for (const ApiPathArg& arg : args)
    {
        // Bit i stands for argument i: secretArgs 5, binary 101, marks the first and third. The
        // bound on index is needed because shifting a 32-bit value by 32 or more is undefined, so
        // later arguments cannot be marked. An empty text has nothing to mask.
        if (index < 32 && (secretArgs & (1u << index)) != 0 && !arg.Text().empty())
            sensitive.pathSegments.push_back(arg.Text());
        ++index;
    }
    // Splits at commas and drops empty pieces: "a,,b" gives "a" and "b". Spaces are kept, so "a,
    // b" would give " b" as its second key.
    for (std::string_view keys = secretBodyKeys; !keys.empty();)
    {
        const size_t comma = keys.find(',');
        const std::string_view key = keys.substr(0, comma);
        if (!key.empty())
            sensitive.bodyKeys.emplace_back(key);
        keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
    }
    return sensitive;
}
