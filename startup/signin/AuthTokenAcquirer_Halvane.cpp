#include "startup/signin/AuthTokenAcquirer_Halvane.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "engine/platform/SignInServices.h"
#include "net/api/ApiConstants.h"
#include "startup/signin/AccountTokenAcquirers.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

namespace
{

engine::json::Value TextOrNull(const std::optional<std::string>& text)
{
    return text ? engine::json::Value(*text) : engine::json::Value(nullptr);
}

} // namespace

AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android::AuthToken_Halvane_Android(
    const NativeData& data)
    : pid(data.uniqueNum), token(data.token), userName(data.userName), appId(data.appId),
      channelId(data.channelId)
{
}

engine::json::Value AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = pid;
    engine::json::Value param = engine::json::Value::object();
    param["id"] = pid;
    param["access_token"] = token;
    param["userName"] = TextOrNull(userName);
    param["appId"] = TextOrNull(appId);
    param["channelId"] = TextOrNull(channelId);
    attributes["authorizationParam"] = std::move(param);
    return attributes;
}

AuthTokenAcquirer_Halvane_Android::AuthTokenAcquirer_Halvane_Android()
    : AuthTokenAcquirer(AuthProvider::HALVANE_ANDROID)
{
    SetHandler();
}

bool AuthTokenAcquirer_Halvane_Android::IsAuthenticated()
{
    auto* handler = QeAuthTokenAcquirer_Halvane_Handler::Existing();
    return handler != nullptr && handler->p_isAuthenticated();
}

void AuthTokenAcquirer_Halvane_Android::finishLogin(const NativeMethod& message)
{
    if (HasCallback())
        ReportToken(std::make_shared<AuthToken_Halvane_Android>(message.data));
}

void AuthTokenAcquirer_Halvane_Android::AuthenticateInternal(AuthenticateCallback callback)
{
    if (callback)
        callback(true, std::string());
}

void AuthTokenAcquirer_Halvane_Android::FetchTokenInternal()
{
    auto* handler = QeAuthTokenAcquirer_Halvane_Handler::Existing();
    if (handler == nullptr || !handler->p_nativeData())
    {
        // Only reachable when the bridge has signed out since this acquirer was made: there is no
        // account to build a token from, and a token of empty texts would sign in nobody.
        QeLogger::LogWarning("[AuthTokenAcquirer_Halvane_Android] no partner account to make a token from");
        ReportError(kNoPartnerAccount);
        return;
    }
    ReportToken(std::make_shared<AuthToken_Halvane_Android>(*handler->p_nativeData()));
}

void AuthTokenAcquirer_Halvane_Android::SetHandler()
{
    if (!isNeedHandler)
        return;
    isNeedHandler = false;
    engine::SignInServices::PartnerLibrary()->setLoginListener(
        ApiConstants::getJavaObject(), QeAuthTokenAcquirer_Halvane_Handler::kObjectName,
        QeAuthTokenAcquirer_Halvane_Handler::kLoginResult);
}

void AuthTokenAcquirer_Halvane_Android::TryLogin()
{
    SetHandler();
    engine::SignInServices::PartnerLibrary()->login(ApiConstants::getJavaObject(), "Login");
}

void AuthTokenAcquirer_Halvane_Android::Logout()
{
    engine::SignInServices::PartnerLibrary()->logout(ApiConstants::getJavaObject(), "Logout");
}

void AuthTokenAcquirer_Halvane_Android::ShowUserCenter()
{
    auto library = engine::SignInServices::PartnerLibrary();
    const std::any& activity = ApiConstants::getJavaObject();
    if (library->getData(activity, "isUserCenterExist", std::string()) == "YES")
        library->setData(activity, "userCenter", std::string());
    else
        QeLogger::Log("[ShowUserCenter] the user center service is not available");
}

AuthTokenAcquirer_Halvane_iOS::AuthToken_Halvane_iOS::AuthToken_Halvane_iOS(const NativeData& data)
{
    pid = data.uniqueNum;
    token = data.token;
}

bool AuthTokenAcquirer_Halvane_iOS::IsAuthenticated()
{
    QeLogger::LogError(kNotSupportedPlatform);
    return false;
}

void AuthTokenAcquirer_Halvane_iOS::ShowUserCenter()
{
    QeLogger::Log("[ShowUserCenter]");
}

void AuthTokenAcquirer_Halvane_iOS::AuthenticateInternal(AuthenticateCallback callback)
{
    if (callback)
        callback(false, kNotSupportedPlatform);
}

void AuthTokenAcquirer_Halvane_iOS::FetchTokenInternal()
{
    ReportError(kNotSupportedPlatform);
}
