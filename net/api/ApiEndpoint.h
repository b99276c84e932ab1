#pragma once

#include "core/QeLogger.h"
#include "engine/json/Record.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "net/http/HttpRequestFactory.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

enum class ApiMethod
{
    GET,
    POST,
    PUT,
    DELETE,
};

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
// running request; a body is any record or JSON value. No query keys, no tag.
template <typename Result> struct ApiEndpoint
{
    using ResultType = Result;

    ApiMethod method;
    std::string_view path;
    uint32_t secretArgs = 0;
    std::string_view secretBodyKeys = {};

    // Null (logged as an exception) when the address cannot be built or opened.
    [[nodiscard]] std::shared_ptr<Morwick::Http::HttpRequest>
    Send(std::initializer_list<ApiPathArg> args = {}, Morwick::Http::HttpRequestData body = {}) const
    {
        using Morwick::Http::HttpRequestFactory;
        try
        {
            std::string url = ApiConstants::Url(path, args);
            Morwick::Http::HttpSensitiveData sensitive = Sensitive(args);
            switch (method)
            {
            case ApiMethod::GET:
                return HttpRequestFactory::Get(std::move(url), {}, std::move(sensitive));
            case ApiMethod::DELETE:
                return HttpRequestFactory::Delete(std::move(url), {}, std::move(sensitive));
            case ApiMethod::PUT:
                return HttpRequestFactory::Put(std::move(url), body, {}, std::move(sensitive));
            case ApiMethod::POST:
                return HttpRequestFactory::Post(std::move(url), body, {}, std::move(sensitive));
            }
        }
        catch (const std::exception& error)
        {
            QeLogger::LogException(error);
        }
        return nullptr;
    }

    // A record (or any value the JSON writer takes) as the request body.
    template <typename Body> static Morwick::Http::HttpRequestData BodyOf(const Body& body)
    {
        return engine::json::Write(body);
    }

    [[nodiscard]] Morwick::Http::HttpSensitiveData Sensitive(std::initializer_list<ApiPathArg> args) const
    {
        Morwick::Http::HttpSensitiveData sensitive;
        uint32_t index = 0;
        for (const ApiPathArg& arg : args)
        {
            if (index < 32 && (secretArgs & (1u << index)) != 0 && !arg.Text().empty())
                sensitive.pathSegments.push_back(arg.Text());
            ++index;
        }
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
};

// How a Request... wrapper departs from the family's usual form.
struct ApiRequestOptions
{
    // Central box for HTTP failures.
    bool isHandleHttpError = true;
    // Runs (after the overlay is hidden and the error logged) with the error when the request
    // failed and the central handling did not take the failure; the usual form has none.
    std::function<void(const RequestDelegateError&)> onError;
    // The loading overlay around the request; a few quiet requests go without it.
    bool showLoading = true;
    // Logged as the error in place of the error's own message, when set.
    std::optional<std::string> errorLog;
};

// The second layer of every endpoint class: shows the loading overlay (closing by itself after
// 10 s), hands the running request to the waiter, and when it answers hides the overlay; on an
// error it logs the error's message and calls no screen back (failures reach the player through
// the central handling); on success `onSuccess` applies the result to the account state and
// calls the screen's callback. Null requests only hide the overlay again.
template <typename T>
void ApiEndpointRequest(std::shared_ptr<Morwick::Http::HttpRequest> req,
                        std::function<void(std::shared_ptr<T>)> onSuccess, ApiRequestOptions options = {})
{
    const bool showLoading = options.showLoading;
    if (showLoading)
        IApiErrorPresenter::Current().ShowLoading(10);
    if (!req)
    {
        if (showLoading)
            IApiErrorPresenter::Current().HideLoading();
        return;
    }
    RequestDelegate::request<T>(
        std::move(req), options.isHandleHttpError,
        [onSuccess = std::move(onSuccess), onError = std::move(options.onError), showLoading,
         errorLog = std::move(options.errorLog)](const std::optional<RequestDelegateError>& error,
                                                 std::shared_ptr<T> result)
        {
            if (showLoading)
                IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                QeLogger::LogError(errorLog ? *errorLog : error->message);
                if (onError)
                    onError(*error);
                return;
            }
            if (onSuccess)
                onSuccess(std::move(result));
        });
}
