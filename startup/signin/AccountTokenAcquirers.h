#pragma once

#include "core/TessIosGameCenter.h"
#include "startup/signin/AuthTokenAcquirer.h"

#include <string>

// The acquirers whose proof is a value the client already has (an e-mail address, the PC
// platform's launch arguments) or that this platform cannot give (Game Center, WeChat, QQ).

// The error text of the acquirers this platform cannot serve.
inline constexpr const char* kNotSupportedPlatform = "Not supported platform";

// The developer e-mail sign-in: always authenticated; each fetch reads the connect e-mail anew.
class AuthTokenAcquirer_Email final : public AuthTokenAcquirer
{
public:
    class AuthToken_Email final : public QeAuthToken
    {
    public:
        explicit AuthToken_Email(std::string email) : email(std::move(email)) {}
        std::string GetPlayerId() const override { return email; }
        // "authorizationCode" = email.
        engine::json::Value GetAttributesMap() const override;

        std::string email;
    };

    AuthTokenAcquirer_Email() : AuthTokenAcquirer(AuthProvider::EMAIL) {}
    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;
};

// The studio's own account service, signed in with the connect e-mail as well.
class AuthTokenAcquirer_Kelvo final : public AuthTokenAcquirer
{
public:
    class AuthToken_Kelvo final : public QeAuthToken
    {
    public:
        explicit AuthToken_Kelvo(std::string email) : email(std::move(email)) {}
        std::string GetPlayerId() const override { return email; }
        // "mobileinfo", "account", "accountid", "logintype" and "token", all five = email.
        engine::json::Value GetAttributesMap() const override;

        std::string email;
    };

    AuthTokenAcquirer_Kelvo() : AuthTokenAcquirer(AuthProvider::KELVO) {}
    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;
};

// The regional PC platform: the viewer id and one-time token from its launch arguments
// (QeVexaManager). A fetch without both reports "VEXA args err".
class AuthTokenAcquirer_VEXA final : public AuthTokenAcquirer
{
public:
    static constexpr const char* kArgsError = "VEXA args err";

    class AuthToken_VEXA final : public QeAuthToken
    {
    public:
        AuthToken_VEXA(std::string viewerId, std::string onetimeToken)
            : viewerId(std::move(viewerId)), onetimeToken(std::move(onetimeToken))
        {
        }
        std::string GetPlayerId() const override { return viewerId; }
        // "authorizationCode" = viewerId; "authorizationParam" = {"onetimeToken": onetimeToken}.
        engine::json::Value GetAttributesMap() const override;

        std::string viewerId;
        std::string onetimeToken;
    };

    AuthTokenAcquirer_VEXA() : AuthTokenAcquirer(AuthProvider::VEXA) {}
    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;
};

// The token layout of the WeChat and QQ sign-ins.
class AuthToken_SocialApp : public QeAuthToken
{
public:
    AuthToken_SocialApp(std::string id, std::string machine_num, std::string access_token)
        : id(std::move(id)), machine_num(std::move(machine_num)), access_token(std::move(access_token))
    {
    }
    std::string GetPlayerId() const override { return id; }
    // "authorizationCode" = machine_num; "authorizationParam" = {"id", "authorizationCode" =
    // machine_num, "token" = access_token}.
    engine::json::Value GetAttributesMap() const override;

    std::string id;
    std::string machine_num;
    std::string access_token;
};

// WeChat: authenticated, but no way to a token exists yet, so a fetch never calls back.
class AuthTokenAcquirer_WeChat final : public AuthTokenAcquirer
{
public:
    class AuthToken_WeChat final : public AuthToken_SocialApp
    {
    public:
        using AuthToken_SocialApp::AuthToken_SocialApp;
    };

    AuthTokenAcquirer_WeChat() : AuthTokenAcquirer(AuthProvider::WECHAT) {}
    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override {}
};

// QQ: as WeChat.
class AuthTokenAcquirer_QQ final : public AuthTokenAcquirer
{
public:
    class AuthToken_QQ final : public AuthToken_SocialApp
    {
    public:
        using AuthToken_SocialApp::AuthToken_SocialApp;
    };

    AuthTokenAcquirer_QQ() : AuthTokenAcquirer(AuthProvider::QQ) {}
    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override {}
};

// Game Center exists only on the phone platform of another maker: never authenticated, and every
// request fails with "Not supported platform".
class AuthTokenAcquirer_AppleGameCenter final : public AuthTokenAcquirer
{
public:
    class AuthToken_AppleGameCenter final : public QeAuthToken
    {
    public:
        explicit AuthToken_AppleGameCenter(TessIosGameCenter::VerificationSignature vs) : vs(std::move(vs)) {}
        std::string GetPlayerId() const override { return vs.playerId; }
        // "authorizationCode" = vs.playerId, "publicKeyUrl", "signature", "salt", "timestamp" (a
        // number), "playerId".
        engine::json::Value GetAttributesMap() const override;

        TessIosGameCenter::VerificationSignature vs;
    };

    AuthTokenAcquirer_AppleGameCenter() : AuthTokenAcquirer(AuthProvider::APPLE) {}
    // Logs "Not supported platform" as an error.
    bool IsAuthenticated() override;

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;
};
