#pragma once

#include "engine/runtime/Subscription.h"
#include "net/api/AuthProvider.h"

#include <functional>
#include <memory>

// What the lobby asks of start-up, which lies above it: the account link that the lobby's link
// button starts and the publishing partner's user centre behind the settings page's terms button,
// and two pieces of sign-in state that start-up writes and the lobby reads: the provider of the
// current sign-in and the account provider the lobby shows. Main thread only.

// Start-up's account linking and partner sign-in. Start-up installs it at boot; until then the
// null object logs each request as not carried out and does nothing else.
class ILobbySignIn
{
public:
    virtual ~ILobbySignIn() = default;
    // The link button: links the signed-in account to the current sign-in provider, or moves the
    // device to the account that provider's identity already belongs to.
    virtual void ConnectSocial() = 0;
    // The partner's user centre, where the partner's library offers one.
    virtual void ShowPartnerUserCenter() = 0;
};

class StartupSeams
{
public:
    using UpdateSocialHandler = std::function<void(AuthProvider)>;

    // Null puts the null object back.
    static void InstallSignIn(std::shared_ptr<ILobbySignIn> signIn);
    // The null object back and the sign-in provider NONE again.
    static void Reset();
    static ILobbySignIn& SignIn();

    // The provider of the current sign-in: NONE until the partner bridge reports a partner
    // sign-in (QeAuthTokenAcquirer_Halvane_Handler::p_authProvider names this value). The
    // match-making session sends it in the session header, also before any start-up object
    // exists.
    static inline AuthProvider signInProvider = AuthProvider::NONE;

    // The account's provider as the lobby shows it: the lobby screen listens while it is enabled;
    // account linking and the lobby's summary raise it. Listeners are dropped with the managers
    // between tests, as the managers are.
    [[nodiscard]] static engine::Subscription AddUpdateSocial(UpdateSocialHandler handler);
    static void UpdateSocial(AuthProvider provider);
    // UpdateSocial with the provider of the signed-in player's identity (NONE without one).
    static void UpdateSocialFromIdentity();
};
