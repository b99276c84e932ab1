#pragma once

#include "net/api/AuthProvider.h"
#include "net/api/QeAuthToken.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One sign-in provider's side of a sign-in: whether the provider's own sign-in is done, running
// it, and fetching the token that proves it to the game server. `Create` makes the acquirer of a
// provider number; the callers (start-up sign-in, version check, account linking, the partner
// bridge, the lobby's sign-in button) send what it returns. Acquirers are plain objects owned
// by whoever holds them. Main thread: every call and every callback.
//
// Failures travel only through the callbacks; no acquirer retries. Their error texts are for logs
// and event logging, and never carry a token value.
class AuthTokenAcquirer : public std::enable_shared_from_this<AuthTokenAcquirer>
{
public:
    // (success, errorMessage): errorMessage is the empty text on success.
    using AuthenticateCallback = std::function<void(bool success, const std::string& errorMessage)>;
    // (error, authProvider, token): on success error is none and token is set; on failure error
    // holds a text and token is null. authProvider is always the acquirer's own.
    using AuthTokenCallback =
        std::function<void(const std::optional<std::string>& error, AuthProvider authProvider,
                           const std::shared_ptr<const QeAuthToken>& token)>;

    virtual ~AuthTokenAcquirer() = default;
    AuthTokenAcquirer(const AuthTokenAcquirer&) = delete;
    AuthTokenAcquirer& operator=(const AuthTokenAcquirer&) = delete;

    // The acquirer of the provider. A provider without an acquirer of its own (3, 4, 5, 7, 14,
    // 15, 16, 19, the unassigned 9, any number outside the enumeration) gets the guest acquirer,
    // whose provider is NONE, not the number asked for.
    [[nodiscard]] static std::shared_ptr<AuthTokenAcquirer> Create(AuthProvider provider);

    // Without a callback, nothing. Authenticated already: calls back (true, "") at once without
    // the provider's own sign-in. Otherwise runs the provider's sign-in.
    void Authenticate(AuthenticateCallback callback);
    // Stores the callback (replacing an earlier one) and fetches a token; every later report of
    // the acquirer goes to it.
    void FetchToken(AuthTokenCallback callback);
    // Reports to the stored callback, if any, with the acquirer's provider.
    void Finish(std::optional<std::string> error, std::shared_ptr<const QeAuthToken> token);

    [[nodiscard]] virtual bool IsAuthenticated() = 0;

    [[nodiscard]] AuthProvider authProvider() const { return _authProvider; }
    [[nodiscard]] bool HasCallback() const { return static_cast<bool>(_callback); }

protected:
    // Logs a debug line naming the provider.
    explicit AuthTokenAcquirer(AuthProvider provider);

    virtual void AuthenticateInternal(AuthenticateCallback callback) = 0;
    virtual void FetchTokenInternal() = 0;

    void ReportError(std::string error) { Finish(std::move(error), nullptr); }
    void ReportToken(std::shared_ptr<const QeAuthToken> token) { Finish(std::nullopt, std::move(token)); }

private:
    const AuthProvider _authProvider;
    AuthTokenCallback _callback;
};

// The device's own proof: its unique identifier, read when the token is made.
class AuthToken_Guest final : public QeAuthToken
{
public:
    AuthToken_Guest();

    std::string GetPlayerId() const override { return deviceId; }
    // "authorizationCode" = deviceId.
    engine::json::Value GetAttributesMap() const override;

    std::string deviceId;
};

// A token with no attributes; its player id is the device's unique identifier.
class AuthToken_Empty final : public QeAuthToken
{
public:
    std::string GetPlayerId() const override;
    engine::json::Value GetAttributesMap() const override;
};

// The guest sign-in: always authenticated; each fetch reports a new guest token.
class AuthTokenAcquirer_Guest final : public AuthTokenAcquirer
{
public:
    AuthTokenAcquirer_Guest() : AuthTokenAcquirer(AuthProvider::NONE) {}

    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;
};

// A plain record of which provider account belongs to which user; nothing in the client makes or
// reads one.
struct AuthMapping
{
    int32_t userNum = 0;
    AuthProvider authProvider = AuthProvider::NONE;
    std::string providerId;
};
