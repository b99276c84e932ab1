#include "startup/signin/AuthTokenAcquirer_Steam.h"

#include "core/QeLogger.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/platform/SignInServices.h"

AuthTokenAcquirer_Steam::AuthToken_Steam::AuthToken_Steam(std::span<const uint8_t> ticket)
    : sessionTicket(engine::crypto::HexEncode(ticket, engine::crypto::HexCase::Upper))
{
}

std::string AuthTokenAcquirer_Steam::AuthToken_Steam::GetPlayerId() const
{
    auto client = engine::SignInServices::PcStore();
    return client->IsInitialized() ? client->PersonaName() : std::string();
}

engine::json::Value AuthTokenAcquirer_Steam::AuthToken_Steam::GetAttributesMap() const
{
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = sessionTicket;
    return attributes;
}

AuthTokenAcquirer_Steam::AuthTokenAcquirer_Steam()
    : AuthTokenAcquirer(AuthProvider::STEAM), _ticket(SESSION_TICKET_MAX_LEN)
{
    // The handler is this acquirer's own: the token ends the registration with it.
    _ticketResponse = engine::SignInServices::PcStore()->OnTicketResponse(
        [this](const engine::IPcStoreClient::TicketResponse& response)
        { OnTicketResponse(response.result); });
}

void AuthTokenAcquirer_Steam::AuthenticateInternal(AuthenticateCallback callback)
{
    if (callback)
        callback(true, std::string());
}

void AuthTokenAcquirer_Steam::FetchTokenInternal()
{
    auto client = engine::SignInServices::PcStore();
    if (!client->IsInitialized())
    {
        ReportError(kNotInitialized);
        return;
    }
    _ticketLength = 0;
    if (client->GetAuthSessionTicket(_ticket, _ticketLength) == engine::IPcStoreClient::kInvalidTicket)
        ReportError(kTicketOverflow);
}

void AuthTokenAcquirer_Steam::OnTicketResponse(int32_t result)
{
    if (result != engine::IPcStoreClient::kResultOk)
    {
        QeLogger::LogWarning("[AuthTokenAcquirer_Steam] the ticket was refused: result {0}", result);
        ReportError(kTicketNotValid);
        return;
    }
    const uint32_t length = std::min<uint32_t>(_ticketLength, SESSION_TICKET_MAX_LEN);
    ReportToken(std::make_shared<AuthToken_Steam>(std::span<const uint8_t>(_ticket.data(), length)));
}
