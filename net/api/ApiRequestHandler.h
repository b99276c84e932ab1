#pragma once

#include "core/QeLogger.h"
#include "core/SingletonSceneObject.h"
#include "net/api/ApiResultContainer.h"
#include "net/api/Session.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpResponseJson.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

// The session header every API request carries, and the second road to finish a request: for
// routines that wait for their request themselves, Process reads the envelope, returns the typed
// result or nothing, and handles every failure itself with boxes that end at the start scene.
// Main thread only.
class ApiRequestHandler : public SingletonSceneObject<ApiRequestHandler>
{
public:
    using HttpRequest = Morwick::Http::HttpRequest;

    // Registers "Accept" and "User-Agent" for every host and "X-Vh-Session" (Base64 of the session
    // JSON) for the API host, replacing the previous session value. The logged session has its
    // key masked.
    static void InitSessionHeader(int32_t shardNum, std::optional<std::string> sessionKey);
    // The session JSON and header value InitSessionHeader registers for these arguments.
    [[nodiscard]] static std::string SessionJson(int32_t shardNum, std::optional<std::string> sessionKey);
    [[nodiscard]] static std::string LogColorful(std::string text) { return text; }

    // `req` has finished. The result, a default T for a success without results, or null after
    // a failure (its box shown, or errorCallback run instead of the error action's handling).
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Process(HttpRequest& req,
                                                    std::function<void()> errorCallback = {})
    {
        // Masking reads the whole answer: only for lines that are written.
        const bool logging = QeLogger::Enabled();
        if (logging)
            QeLogger::Log("<color=#00FF7F>[API: RESULT]</color> " + req.MaskedResponseText());
        if (!Morwick::Http::HttpResultStatesExtensions::IsOK(req.ResultState()))
        {
            HandleHttpError(req);
            return nullptr;
        }
        engine::Result<std::optional<ApiResultContainer<T>>> parsed =
            req.ResponseJson<ApiResultContainer<T>>();
        if (parsed.IsError() || !parsed.Value())
        {
            if (logging)
            {
                QeLogger::LogWarning(
                    "HttpRequest json exception : method={0}, url={1}, resultType={2}, responseText={3}",
                    req.Method(), req.MaskedUrl(), typeid(T).name(), req.MaskedResponseText());
                if (parsed.IsError())
                    QeLogger::LogError(req.MaskForLog(parsed.GetError().Message()));
            }
            OnUnhandledException("");
            return nullptr;
        }
        ApiResultContainer<T>& envelope = *parsed.Value();
        if (envelope.code == 200)
        {
            std::shared_ptr<T> result =
                envelope.results ? std::make_shared<T>(std::move(*envelope.results)) : std::make_shared<T>();
            if constexpr (requires {
                              result->session.shardNum;
                              result->session.sessionKey;
                          })
                HandleLoginResult(result->session);
            return result;
        }
        QeLogger::LogWarning("code={0}, msg={1}, errorAction={2}", envelope.code, envelope.msg,
                             engine::Enum<ErrorAction>::Name(envelope.errorAction, ""));
        req.SetTag(ApiException(envelope));
        if (errorCallback)
            errorCallback();
        else
            HandleErrorAction(envelope.code, envelope.errorAction, envelope.msg);
        return nullptr;
    }

    // A sign-in answer's session becomes the session header.
    static void HandleLoginResult(const Session& session);
    static void HandleErrorAction(int32_t errorType, ErrorAction errorAction, const std::string& msg);
    static void Login(int32_t errorType, const std::string& msg);
    static void ForceUpdate(const std::string& msg);
    static void HandleHttpError(HttpRequest& req);
    static void OnUnhandledException(const std::string& statusCode);
    static void OnServerError();
    static void OnTimedOut();
    static void OnExceptionError();
    static void ReTryLogin();
    static void GoToStartScene();
};
