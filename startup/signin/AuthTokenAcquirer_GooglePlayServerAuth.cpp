#include "startup/signin/AuthTokenAcquirer_GooglePlayServerAuth.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "engine/platform/SignInServices.h"
#include "lobby/shell/GameServicesSignIn.h"

engine::json::Value
AuthTokenAcquirer_GooglePlayServerAuth::AuthToken_GooglePlayServerAuth::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = idToken;
    return attributes;
}

AuthTokenAcquirer_GooglePlayServerAuth::AuthTokenAcquirer_GooglePlayServerAuth()
    : AuthTokenAcquirer(AuthProvider::GOOGLE)
{
    GameServicesSignIn::Prepare();
}

bool AuthTokenAcquirer_GooglePlayServerAuth::IsAuthenticated()
{
    return engine::SignInServices::GameServices()->IsSignedIn();
}

void AuthTokenAcquirer_GooglePlayServerAuth::WaitForSignOut(std::function<void()> callback)
{
    engine::SignInServices::GameServices()->SignOut();
    if (callback)
        callback();
}

void AuthTokenAcquirer_GooglePlayServerAuth::AuthenticateInternal(AuthenticateCallback callback)
{
    QeLogger::Log("[AuthTokenAcquirer_GooglePlayServerAuth] Authenticate");
    GameServicesSignIn::SignIn(std::move(callback));
}

void AuthTokenAcquirer_GooglePlayServerAuth::FetchTokenInternal()
{
    // The client may answer after this acquirer has been dropped; that answer is then dropped too.
    std::weak_ptr<AuthTokenAcquirer> weak = weak_from_this();
    AuthenticateInternal(
        [weak](bool success, const std::string& errorMessage)
        {
            auto self = weak.lock();
            if (!self)
                return;
            if (!success)
            {
                self->Finish(errorMessage, nullptr);
                return;
            }
            std::string idToken = engine::SignInServices::GameServices()->IdToken();
            if (idToken.empty())
            {
                QeLogger::Log("[AuthTokenAcquirer_GooglePlayServerAuth] idToken is empty");
                self->Finish(std::string(kIdTokenEmpty), nullptr);
                return;
            }
            self->Finish(std::nullopt, std::make_shared<AuthToken_GooglePlayServerAuth>(std::move(idToken)));
        });
}
