#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

// One ICMP echo to one address, sent on an unprivileged ICMP datagram socket (the kind Linux
// grants to the groups in net.ipv4.ping_group_range, and which needs no raw-socket privilege).
// Where the system refuses such a socket the ping fails at once; it never falls back to a raw
// socket or to a helper program.
//
// Nothing blocks after Start (except resolving a host name, which Start does once): Poll looks at
// the socket without waiting, so the main thread can poll a ping once per frame. A ping that got
// no answer within its time-out ends as failed. Main thread only; not copyable.
class IcmpPing
{
public:
    ~IcmpPing();
    IcmpPing(const IcmpPing&) = delete;
    IcmpPing& operator=(const IcmpPing&) = delete;

    // Resolves `address` (an IPv4 or IPv6 address, or a host name) and sends the echo. A ping
    // that cannot be sent is returned already done and failed, with the reason in Error().
    [[nodiscard]] static std::unique_ptr<IcmpPing> Start(std::string_view address, double timeoutSeconds);

    // Takes an answer that has arrived and checks the time-out. True once the ping has ended.
    bool Poll();
    [[nodiscard]] bool IsDone() const { return _done; }
    // The round trip in whole milliseconds (at least 1) once answered; -1 while running or when it
    // failed or timed out.
    [[nodiscard]] int32_t TimeMs() const { return _timeMs; }
    // Why it failed; empty while running or when answered.
    [[nodiscard]] const std::string& Error() const { return _error; }
    // Ends a running ping as failed and closes its socket.
    void Cancel();

private:
    IcmpPing() = default;
    void Fail(std::string reason);
    void Close();

    int _socket = -1;
    bool _ipv6 = false;
    uint16_t _sequence = 0;
    std::chrono::steady_clock::time_point _sentAt{};
    std::chrono::steady_clock::time_point _deadline{};
    bool _done = false;
    int32_t _timeMs = -1;
    std::string _error;
};

} // namespace engine
