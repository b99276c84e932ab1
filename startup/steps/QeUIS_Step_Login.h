#pragma once

#include "net/api/ApiResultContainer.h"
#include "net/api/AuthProvider.h"
#include "net/api/UserApi.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QeAuthToken;

// The start-up's sign-in (step object "Step_LoginRequest"): signs the player in to the game
// server, with the stored sealed user number when there is one, else with a token of the
// provider the partner bridge reports (NONE until the partner's own sign-in succeeded, then the
// partner provider). A sign-in without a provider is never taken as the result: the first one of
// a visit starts the partner sign-in and tries again after the delay rule; later ones ask the
// player to sign in again. A result sets the session header, then stops the start-up for
// maintenance or a blocked account, or initialises the player's state, marks the run signed in
// and ends the step.
//
// Every reply and token callback arrives on the main thread; those that arrive after the step
// stopped running (its visit of the start scene ended) are dropped. Secrets (the sealed number,
// tokens, the device identifier) reach the log masked only.
class QeUIS_Step_Login : public QeUIS_StepBase
{
public:
    void _Excute() override;

    // The legacy guest check, then a token of the current provider (NONE for a legacy guest),
    // signed in with.
    void BeginAuthenticate();
    // Calls back whether the legacy user number stored on the device (removed before it is
    // checked) belongs to a guest account. A failed check retries the whole step.
    void CheckIfOldGuest(std::function<void(bool isGuest)> cb);
    // "/authenticate" with the token, and its reply.
    void RequestLogin(AuthProvider authProvider, std::shared_ptr<const QeAuthToken> token, int64_t userNum);
    void ProcessLoginResult(const UserApi::LoginResult& res);
    void ShowServerMaintainancePopup(const std::string& timeMsg);

    // Set as the step object is made (each visit of the start scene); cleared by the visit's first
    // sign-in without a provider.
    [[nodiscard]] bool p_isFirstTryLogin() const { return _isFirstTryLogin; }

private:
    void OnLoginReply(const std::string& encryptedUserNum, const std::optional<RequestDelegateError>& error,
                      const std::shared_ptr<UserApi::LoginResult>& result);
    void OnAuthenticateReply(AuthProvider authProvider, const std::optional<RequestDelegateError>& error,
                             const std::shared_ptr<UserApi::LoginResult>& result);
    void ShowTokenFailurePopup();
    void ShowReLoginPopup();
    void ShowBlockedPopup(const UserApi::LoginResult& res);
    // The step's object is still running its step: a late reply or callback finds it stopped.
    [[nodiscard]] bool IsRunning() const;

    bool _isFirstTryLogin = true;
};
