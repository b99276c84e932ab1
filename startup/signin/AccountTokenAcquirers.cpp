#include "startup/signin/AccountTokenAcquirers.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "net/api/ApiConstants.h"
#include "startup/signin/QeVexaManager.h"

namespace
{

void Succeed(const AuthTokenAcquirer::AuthenticateCallback& callback)
{
    if (callback)
        callback(true, std::string());
}

} // namespace

engine::json::Value AuthTokenAcquirer_Email::AuthToken_Email::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = email;
    return attributes;
}

void AuthTokenAcquirer_Email::AuthenticateInternal(AuthenticateCallback callback)
{
    Succeed(callback);
}

void AuthTokenAcquirer_Email::FetchTokenInternal()
{
    ReportToken(std::make_shared<AuthToken_Email>(ApiConstants::connectEmail()));
}

engine::json::Value AuthTokenAcquirer_Kelvo::AuthToken_Kelvo::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    for (const char* key : {"mobileinfo", "account", "accountid", "logintype", "token"})
        attributes[key] = email;
    return attributes;
}

void AuthTokenAcquirer_Kelvo::AuthenticateInternal(AuthenticateCallback callback)
{
    Succeed(callback);
}

void AuthTokenAcquirer_Kelvo::FetchTokenInternal()
{
    ReportToken(std::make_shared<AuthToken_Kelvo>(ApiConstants::connectEmail()));
}

engine::json::Value AuthTokenAcquirer_VEXA::AuthToken_VEXA::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = viewerId;
    attributes["authorizationParam"] = engine::json::Value::object();
    attributes["authorizationParam"]["onetimeToken"] = onetimeToken;
    return attributes;
}

void AuthTokenAcquirer_VEXA::AuthenticateInternal(AuthenticateCallback callback)
{
    Succeed(callback);
}

void AuthTokenAcquirer_VEXA::FetchTokenInternal()
{
    const QeVexaManager& vexa = QeVexaManager::Instance();
    const std::optional<std::string> viewerId = vexa.GetViewerId();
    const std::optional<std::string> onetimeToken = vexa.GetOnetimeToken();
    if (!viewerId || !onetimeToken)
    {
        ReportError(kArgsError);
        return;
    }
    ReportToken(std::make_shared<AuthToken_VEXA>(*viewerId, *onetimeToken));
}

engine::json::Value AuthToken_SocialApp::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = machine_num;
    engine::json::Value param = engine::json::Value::object();
    param["id"] = id;
    param["authorizationCode"] = machine_num;
    param["token"] = access_token;
    attributes["authorizationParam"] = std::move(param);
    return attributes;
}

void AuthTokenAcquirer_WeChat::AuthenticateInternal(AuthenticateCallback callback)
{
    Succeed(callback);
}

void AuthTokenAcquirer_QQ::AuthenticateInternal(AuthenticateCallback callback)
{
    Succeed(callback);
}

engine::json::Value AuthTokenAcquirer_AppleGameCenter::AuthToken_AppleGameCenter::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = vs.playerId;
    attributes["publicKeyUrl"] = vs.publicKeyUrl;
    attributes["signature"] = vs.signature;
    attributes["salt"] = vs.salt;
    attributes["timestamp"] = vs.timestamp;
    attributes["playerId"] = vs.playerId;
    return attributes;
}

bool AuthTokenAcquirer_AppleGameCenter::IsAuthenticated()
{
    QeLogger::LogError(kNotSupportedPlatform);
    return false;
}

void AuthTokenAcquirer_AppleGameCenter::AuthenticateInternal(AuthenticateCallback callback)
{
    if (callback)
        callback(false, kNotSupportedPlatform);
}

void AuthTokenAcquirer_AppleGameCenter::FetchTokenInternal()
{
    ReportError(kNotSupportedPlatform);
}
