#include "startup/signin/AuthTokenAcquirer.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "startup/signin/AccountTokenAcquirers.h"
#include "startup/signin/AuthTokenAcquirer_GooglePlayServerAuth.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/AuthTokenAcquirer_Steam.h"
#include "startup/signin/SignInLog.h"

AuthTokenAcquirer::AuthTokenAcquirer(AuthProvider provider) : _authProvider(provider)
{
    QeLogger::Debug("[AuthTokenAcquirer] created for " + ProviderText(provider));
}

std::shared_ptr<AuthTokenAcquirer> AuthTokenAcquirer::Create(AuthProvider provider)
{
    switch (provider)
    {
    case AuthProvider::GOOGLE:
        return std::make_shared<AuthTokenAcquirer_GooglePlayServerAuth>();
    case AuthProvider::APPLE:
        return std::make_shared<AuthTokenAcquirer_AppleGameCenter>();
    case AuthProvider::EMAIL:
        return std::make_shared<AuthTokenAcquirer_Email>();
    case AuthProvider::STEAM:
        return std::make_shared<AuthTokenAcquirer_Steam>();
    case AuthProvider::VEXA:
        return std::make_shared<AuthTokenAcquirer_VEXA>();
    case AuthProvider::KELVO:
        return std::make_shared<AuthTokenAcquirer_Kelvo>();
    case AuthProvider::WECHAT:
        return std::make_shared<AuthTokenAcquirer_WeChat>();
    case AuthProvider::QQ:
        return std::make_shared<AuthTokenAcquirer_QQ>();
    case AuthProvider::HALVANE_IOS:
        return std::make_shared<AuthTokenAcquirer_Halvane_iOS>();
    case AuthProvider::HALVANE_ANDROID:
        return std::make_shared<AuthTokenAcquirer_Halvane_Android>();
    default:
        return std::make_shared<AuthTokenAcquirer_Guest>();
    }
}

void AuthTokenAcquirer::Authenticate(AuthenticateCallback callback)
{
    if (!callback)
        return;
    if (IsAuthenticated())
    {
        callback(true, std::string());
        return;
    }
    AuthenticateInternal(std::move(callback));
}

void AuthTokenAcquirer::FetchToken(AuthTokenCallback callback)
{
    _callback = std::move(callback);
    FetchTokenInternal();
}

void AuthTokenAcquirer::Finish(std::optional<std::string> error, std::shared_ptr<const QeAuthToken> token)
{
    if (!_callback)
        return;
    // A copy: the callback may replace the acquirer's holder, and with it this acquirer.
    AuthTokenCallback callback = _callback;
    const AuthProvider provider = _authProvider;
    callback(error, provider, token);
}

AuthToken_Guest::AuthToken_Guest() : deviceId(engine::Services::Device()->DeviceUniqueId()) {}

engine::json::Value AuthToken_Guest::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = deviceId;
    return attributes;
}

std::string AuthToken_Empty::GetPlayerId() const
{
    return engine::Services::Device()->DeviceUniqueId();
}

engine::json::Value AuthToken_Empty::GetAttributesMap() const
{
    return engine::json::Value::object();
}

void AuthTokenAcquirer_Guest::AuthenticateInternal(AuthenticateCallback callback)
{
    if (callback)
        callback(true, std::string());
}

void AuthTokenAcquirer_Guest::FetchTokenInternal()
{
    ReportToken(std::make_shared<AuthToken_Guest>());
}
