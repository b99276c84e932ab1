#pragma once

#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

// The PC store's client library: auth-session tickets and the player's persona name. Main thread.
class IPcStoreClient
{
public:
    using TicketHandle = uint32_t;
    static constexpr TicketHandle kInvalidTicket = 0;
    // The store's result code of a good ticket.
    static constexpr int32_t kResultOk = 1;

    struct TicketResponse
    {
        TicketHandle handle = kInvalidTicket;
        int32_t result = kResultOk;
    };
    using TicketResponseHandler = std::function<void(const TicketResponse&)>;

    virtual ~IPcStoreClient() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual std::string PersonaName() const = 0;
    // Writes a ticket into the buffer and its length into ticketLength; kInvalidTicket when none
    // could be made (not initialised, or the buffer too small). The ticket is good once a response
    // for it arrives.
    [[nodiscard]] virtual TicketHandle GetAuthSessionTicket(std::span<uint8_t> buffer,
                                                            uint32_t& ticketLength) = 0;
    // Every ticket response goes to each handler registered while its token lives. Main thread.
    [[nodiscard]] virtual Subscription OnTicketResponse(TicketResponseHandler handler) = 0;
};

// This platform has no store client: it is never initialised and makes no tickets.
class UninitializedPcStoreClient final : public IPcStoreClient
{
public:
    bool IsInitialized() const override { return false; }
    std::string PersonaName() const override { return {}; }
    TicketHandle GetAuthSessionTicket(std::span<uint8_t>, uint32_t& ticketLength) override;
    Subscription OnTicketResponse(TicketResponseHandler) override { return Subscription(); }
};

// A scriptable store client. Tickets are `ticket`'s bytes with handles counting from 1; tests send
// the responses.
class FakePcStoreClient final : public IPcStoreClient
{
public:
    FakePcStoreClient();

    bool IsInitialized() const override { return initialized; }
    std::string PersonaName() const override { return personaName; }
    TicketHandle GetAuthSessionTicket(std::span<uint8_t> buffer, uint32_t& ticketLength) override;
    Subscription OnTicketResponse(TicketResponseHandler handler) override;

    // Sends a response to every registered handler (a snapshot: handlers may unregister meanwhile).
    void SendTicketResponse(const TicketResponse& response);
    size_t HandlerCount() const { return _handlers->size(); }

    bool initialized = false;
    std::string personaName;
    std::vector<uint8_t> ticket;
    // Handles of the tickets made, in order.
    std::vector<TicketHandle> tickets;

private:
    using Handlers = std::vector<std::pair<uint64_t, TicketResponseHandler>>;
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
    uint64_t _nextHandlerId = 1;
    TicketHandle _nextTicket = 1;
};

} // namespace engine
