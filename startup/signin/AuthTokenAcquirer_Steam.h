#pragma once

#include "engine/runtime/Subscription.h"
#include "startup/signin/AuthTokenAcquirer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The PC store's sign-in: the token is an auth-session ticket of the store client. The acquirer
// listens for ticket responses for as long as it lives; a response is not matched against the
// ticket asked for.
class AuthTokenAcquirer_Steam final : public AuthTokenAcquirer
{
public:
    static constexpr uint32_t SESSION_TICKET_MAX_LEN = 1024;
    static constexpr const char* kNotInitialized = "Steam client is not initialized";
    static constexpr const char* kTicketOverflow =
        "SessionTicket is not valid! I think session ticket array overflow.";
    static constexpr const char* kTicketNotValid = "SessionTicket is not valid!";

    class AuthToken_Steam final : public QeAuthToken
    {
    public:
        // The ticket as upper-case hexadecimal, two digits a byte.
        explicit AuthToken_Steam(std::span<const uint8_t> ticket);
        // The store's persona name while the client is initialised, else the empty text.
        std::string GetPlayerId() const override;
        // "authorizationCode" = sessionTicket.
        engine::json::Value GetAttributesMap() const override;

        std::string sessionTicket;
    };

    AuthTokenAcquirer_Steam();

    bool IsAuthenticated() override { return true; }

protected:
    void AuthenticateInternal(AuthenticateCallback callback) override;
    void FetchTokenInternal() override;

private:
    void OnTicketResponse(int32_t result);

    std::vector<uint8_t> _ticket;
    uint32_t _ticketLength = 0;
    engine::Subscription _ticketResponse;
};
