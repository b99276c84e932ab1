#pragma once

#include "lobby/shell/GameServicesSignIn.h"
#include "startup/signin/AuthTokenAcquirer.h"

#include <functional>
#include <string>

// The platform game services' sign-in; the token is the signed-in player's ID token. Each
// construction initialises the game-services client afresh (server auth code without forced
// refresh, ID token, debug log on) and makes it the active social platform. The client answers a
// fetch later; the answer reaches an acquirer held by a shared pointer (as Create makes them) and
// is dropped once the acquirer is gone.
class AuthTokenAcquirer_GooglePlayServerAuth final : public AuthTokenAcquirer
{
public:
    static constexpr const char* kFailedToAuthenticate = GameServicesSignIn::kFailedToAuthenticate;
    static constexpr const char* kIdTokenEmpty = "idToken Empty";

    class AuthToken_GooglePlayServerAuth final : public QeAuthToken
    {
    public:
        explicit AuthToken_GooglePlayServerAuth(std::string idToken) : idToken(std::move(idToken)) {}
        std::string GetPlayerId() const override { return {}; }
        // "authorizationCode" = idToken.
        engine::json::Value GetAttributesMap() const override;

        std::string idToken;
    };

    AuthTokenAcquirer_GooglePlayServerAuth();

    // Whether the game-services client has a signed-in player.
    bool IsAuthenticated() override;
    // Signs out of the game-services client, then runs the callback when one is given.
    void WaitForSignOut(std::function<void()> callback);

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    // Signs in when needed; a failed sign-in reports "failed to authenticate", an empty ID token
    // "idToken Empty".
    void FetchTokenInternal() override;
};
