#pragma once

#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/NativeMethod.h"

#include <optional>
#include <string>

// The publishing partner's sign-in (HALVANE_ANDROID): the partner's own library signs the player
// in and the partner bridge (QeAuthTokenAcquirer_Halvane_Handler) keeps the account it reported;
// the token is made from that account. The statics are the calls into the partner's library.
class AuthTokenAcquirer_Halvane_Android final : public AuthTokenAcquirer
{
public:
    // The partner account's token; the iOS one copies only pid and token (the rest stays absent
    // and travels as null).
    class AuthToken_Halvane_Android : public QeAuthToken
    {
    public:
        AuthToken_Halvane_Android() = default;
        explicit AuthToken_Halvane_Android(const NativeData& data);

        std::string GetPlayerId() const override { return pid; }
        // "authorizationCode" = pid; "authorizationParam" = {"id" = pid, "access_token" = token,
        // "userName", "appId", "channelId"}.
        engine::json::Value GetAttributesMap() const override;

        std::string pid;
        std::string token;
        std::optional<std::string> userName;
        std::optional<std::string> appId;
        std::optional<std::string> channelId;
    };

    // The error reported when no partner account is kept (the bridge signed out meanwhile).
    static constexpr const char* kNoPartnerAccount = "no partner sign-in data";

    // Registers the partner library's login listener (once per run).
    AuthTokenAcquirer_Halvane_Android();

    // The partner bridge's p_isAuthenticated (false while there is no bridge).
    bool IsAuthenticated() override;
    // With a stored token callback, reports success with a token made from the message's data.
    void finishLogin(const NativeMethod& message);

    // The first call of a run registers the listener: native setLoginListener(activity,
    // "HalVane_Handler", "LoginResult"). Later calls do nothing.
    static void SetHandler();
    // SetHandler, then native login(activity, "Login").
    static void TryLogin();
    // Native logout(activity, "Logout").
    static void Logout();
    // Opens the partner's user centre when native getData(activity, "isUserCenterExist", "")
    // answers "YES" (native setData(activity, "userCenter", "")); otherwise only logs.
    static void ShowUserCenter();

    // Set until the listener is registered; tests put it back between runs.
    static inline bool isNeedHandler = true;

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    // Reports a token made from the bridge's partner account at the time of the fetch.
    void FetchTokenInternal() override;
};

// The partner's sign-in on the other phone platform, which this build does not serve: never
// authenticated, and every request fails with "Not supported platform"; its statics do nothing.
class AuthTokenAcquirer_Halvane_iOS final : public AuthTokenAcquirer
{
public:
    class AuthToken_Halvane_iOS final : public AuthTokenAcquirer_Halvane_Android::AuthToken_Halvane_Android
    {
    public:
        // Copies pid and token only.
        explicit AuthToken_Halvane_iOS(const NativeData& data);
    };

    AuthTokenAcquirer_Halvane_iOS() : AuthTokenAcquirer(AuthProvider::HALVANE_IOS) {}

    // Logs "Not supported platform" as an error.
    bool IsAuthenticated() override;

    static void SetHandler() {}
    static void TryLogin() {}
    static void Logout() {}
    // Logs "[ShowUserCenter]" only.
    static void ShowUserCenter();

    // Kept for symmetry with the Android side; nothing reads it.
    static inline bool isNeedHandler = true;

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;
};
