#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "lobby/StartupSeams.h"
#include "net/api/AuthProvider.h"

#include <cstdint>
#include <functional>
#include <memory>

class AuthTokenAcquirer;
class QeAuthToken;

// Links the signed-in player's game account to the current sign-in provider (the one the partner
// bridge reports), or moves the device to the account that provider's identity already belongs
// to. The lobby's settings page starts it (ConnectSocial); the lobby screen listens to
// OnUpdateSocial to show the account's provider. A successful link always restarts the game at
// the start scene; a failure leaves the player in the lobby, or quits when they choose so.
//
// Token values never reach a log line: a failed sign-in logs the token's attribute keys, and the
// token's player id is logged masked. Main thread only; replies, token callbacks and box answers
// arrive there.
class QeSocialManager : public QeSingleton<QeSocialManager>
{
public:
    using UpdateSocialHandler = StartupSeams::UpdateSocialHandler;

    struct Settings
    {
        // How many times a refused "/authenticate" is sent again, each with a new token, before
        // the link gives up with the link-failure box.
        int loginRepeatLimit = 3;
    };
    static void Configure(Settings settings) { Instance()._settings = settings; }

    // The lobby screen subscribes while it is enabled (the event is the lobby's own,
    // StartupSeams::AddUpdateSocial).
    [[nodiscard]] engine::Subscription AddUpdateSocial(UpdateSocialHandler handler)
    {
        return StartupSeams::AddUpdateSocial(std::move(handler));
    }
    void UpdateSocial(AuthProvider provider);
    // Raises OnUpdateSocial with the provider of the signed-in player's identity.
    void UpdateUI();

    // A link is in progress from the start of a token fetch or link request until its outcome is
    // shown; the loading overlay (closing itself after 10 s) covers it.
    void BlockingTouch(bool isBlockingOn);
    [[nodiscard]] bool p_isBlockEventState() const { return _isBlockEventState; }
    // Starts the routine on the object kept across scenes; an empty handle without one (logged).
    engine::Routine CoroutineDelegate(engine::Routine routine);
    // Signs out of the current provider. On the partner provider the partner library's sign-out
    // report takes the game back to the start scene and the callback is never run; otherwise the
    // display is refreshed and the callback runs at once.
    void WaitForSignOut(std::function<void()> callback);

    // False with the busy box while match-making waits, and quietly while a link runs.
    [[nodiscard]] bool IsConnectable();
    [[nodiscard]] bool IsGuest() const;
    // The link button.
    void ConnectSocial();
    void StartAssignSocialAccount(std::shared_ptr<AuthTokenAcquirer> auth);
    // Asks the server whose account the provider's identity is.
    void CheckEmail(AuthProvider provider, std::shared_ptr<const QeAuthToken> token);
    // The warning and the typed confirmation code before the guest account is left.
    void RemoveGuestData(AuthProvider provider);
    // Signs in with a fresh token: to the account of userNum, or with 0 to the identity's own.
    void RequestLogin(AuthProvider provider, int64_t userNum);

private:
    friend class QeSingleton<QeSocialManager>;
    QeSocialManager() = default;

    void RequestLogin(AuthProvider provider, int64_t userNum, int repeat);
    void FailLink(const std::string& error);
    static void ShowLinkFailure();

    Settings _settings;
    bool _isBlockEventState = false;
    // The acquirer of the running fetch: acquirers report only while someone holds them.
    std::shared_ptr<AuthTokenAcquirer> _fetching;
};
