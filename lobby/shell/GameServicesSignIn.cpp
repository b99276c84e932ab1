/*
 * Sets up the platform's game-services client and signs the player in through it. Prepare
 * configures the client before activating it; SignIn asks the client for its state first and
 * starts a sign-in only when there is none.
 */
#include "lobby/shell/GameServicesSignIn.h"

#include "core/QeLogger.h"
#include "engine/platform/SignInServices.h"

#include <utility>

void GameServicesSignIn::Prepare()
{
    auto services = engine::SignInServices::GameServices();
    services->Initialize(engine::GameServicesConfig{
        .requestServerAuthCode = true, .forceRefreshAuthCode = false, .requestIdToken = true});
    services->SetDebugLog(true);
    services->Activate();
}

void GameServicesSignIn::SignIn(Callback callback)
{
    if (!callback)
        return;
    auto services = engine::SignInServices::GameServices();
    if (services->IsSignedIn())
    {
        // This runs before SignIn returns, so the caller's state must be ready before the call.
        callback(true, std::string());
        return;
    }
    services->SignIn(
        [callback = std::move(callback)](bool success, const std::string& message)
        {
            // The client's own message goes to the log alone; the caller gets the fixed error
            // text.
            QeLogger::Log("[GameServicesSignIn] sign-in: {0} {1}", success, message);
            callback(success, success ? std::string() : std::string(kFailedToAuthenticate));
        });
}
