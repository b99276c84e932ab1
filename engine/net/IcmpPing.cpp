/*
 * Sends one ICMP echo request and collects its reply later without waiting. Start resolves the
 * address, opens a non-blocking socket and sends the packet; Poll then drains that socket until it
 * meets a reply of the right type with this ping's sequence number. Success and failure both set
 * _done and close the socket, so a finished ping holds no descriptor.
 */
#include "engine/net/IcmpPing.h"

#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine
{

namespace
{

// Shared by all pings; wraps from 65535 to 0, so a number repeats only after 65536 pings.
std::atomic<uint16_t> nextSequence{1};

// Ones' complement sum over big-endian 16-bit words. For sequence 1 the words of the IPv4 packet
// add up to 0x12D0A, the carry folds back to give 0x2D0B, and the inverted result is 0xD2F4.
uint16_t Checksum(const uint8_t* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (length % 2 != 0)
        sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

} // namespace

IcmpPing::~IcmpPing()
{
    Close();
}

std::unique_ptr<IcmpPing> IcmpPing::Start(std::string_view address, double timeoutSeconds)
{
    std::unique_ptr<IcmpPing> ping(new IcmpPing());
    ping->_sequence = nextSequence.fetch_add(1);
    const auto now = std::chrono::steady_clock::now();
    ping->_sentAt = now;
    // Counted from before the name lookup, so a slow lookup uses up part of the time-out. With 0
    // or less, the first Poll that finds no reply ends the ping.
    ping->_deadline = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0.0));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string host(address);
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    {
        ping->Fail("cannot resolve the address");
        return ping;
    }
    // Copied out because freeaddrinfo releases the list; only its first entry is used.
    sockaddr_storage target{};
    socklen_t targetLength = static_cast<socklen_t>(found->ai_addrlen);
    std::memcpy(&target, found->ai_addr, found->ai_addrlen);
    ping->_ipv6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);

    ping->_socket = socket(ping->_ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC,
                           ping->_ipv6 ? static_cast<int>(IPPROTO_ICMPV6) : static_cast<int>(IPPROTO_ICMP));
    if (ping->_socket < 0)
    {
        ping->Fail(std::string("the system allows no unprivileged ICMP socket: ") + std::strerror(errno));
        return ping;
    }

    // Type, code, checksum, identifier (the kernel sets it for datagram sockets), sequence, payload.
    std::array<uint8_t, 16> packet{};
    packet[0] = ping->_ipv6 ? static_cast<uint8_t>(ICMP6_ECHO_REQUEST) : static_cast<uint8_t>(ICMP_ECHO);
    packet[6] = static_cast<uint8_t>(ping->_sequence >> 8);
    packet[7] = static_cast<uint8_t>(ping->_sequence & 0xFF);
    std::memcpy(packet.data() + 8, "VHPING01", 8);
    // The ICMPv6 checksum also covers the IP addresses and is left to the kernel. For IPv4, bytes
    // 2 and 3 must still be zero while the sum is taken.
    if (!ping->_ipv6)
    {
        const uint16_t sum = Checksum(packet.data(), packet.size());
        packet[2] = static_cast<uint8_t>(sum >> 8);
        packet[3] = static_cast<uint8_t>(sum & 0xFF);
    }
    // Restarted so that the round trip leaves out the lookup; the deadline does not move.
    ping->_sentAt = std::chrono::steady_clock::now();
    if (sendto(ping->_socket, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target),
               targetLength) < 0)
        ping->Fail(std::string("cannot send the echo: ") + std::strerror(errno));
    return ping;
}

bool IcmpPing::Poll()
{
    if (_done)
        return true;
    std::array<uint8_t, 1500> buffer{};
    for (;;)
    {
        const ssize_t got = recv(_socket, buffer.data(), buffer.size(), 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
            {
                Fail(std::string("receive failed: ") + std::strerror(errno));
                return true;
            }
            break;
        }
        if (got < 8)
            continue;
        const uint8_t replyType =
            _ipv6 ? static_cast<uint8_t>(ICMP6_ECHO_REPLY) : static_cast<uint8_t>(ICMP_ECHOREPLY);
        const uint16_t sequence = static_cast<uint16_t>(buffer[6] << 8 | buffer[7]);
        if (buffer[0] != replyType || sequence != _sequence)
            continue;
        const auto elapsed = std::chrono::steady_clock::now() - _sentAt;
        const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
        // An answer always counts as a time above 0: callers read 0 or less as a failure.
        _timeMs = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(ms)));
        _done = true;
        Close();
        return true;
    }
    // Reached only once the socket is empty, so a reply already queued still counts when Poll
    // comes late.
    if (std::chrono::steady_clock::now() >= _deadline)
    {
        Fail("timed out");
        return true;
    }
    return false;
}

void IcmpPing::Cancel()
{
    if (!_done)
        Fail("cancelled");
}

void IcmpPing::Fail(std::string reason)
{
    _error = std::move(reason);
    _timeMs = -1;
    _done = true;
    Close();
}

void IcmpPing::Close()
{
    // Resetting to -1 makes repeated calls harmless: the destructor calls Close again after a
    // finished ping has done so.
    if (_socket >= 0)
    {
        ::close(_socket);
        _socket = -1;
    }
}

} // namespace engine
