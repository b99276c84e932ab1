/*
 * Turns address text and resolver results into IpAddress values, and those back into text. Parse
 * reads literals without a name lookup, while ResolveHost blocks on the system resolver; both
 * build their values through FromIpv4 and FromIpv6, with the bytes in network order. FromIpv4
 * leaves the unused bytes and the scope at zero, which the member-wise equality relies on.
 */
#include "engine/net/IpAddress.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine
{

IpAddress IpAddress::FromIpv4(const std::array<uint8_t, 4>& bytes)
{
    IpAddress address;
    address._family = AddressFamily::IPv4;
    std::copy(bytes.begin(), bytes.end(), address._bytes.begin());
    return address;
}

IpAddress IpAddress::FromIpv6(const std::array<uint8_t, 16>& bytes, uint32_t scopeId)
{
    IpAddress address;
    address._family = AddressFamily::IPv6;
    address._bytes = bytes;
    address._scopeId = scopeId;
    return address;
}

std::optional<IpAddress> IpAddress::Parse(std::string_view text)
{
    // inet_pton wants a terminated string; literals are short, so anything long is no literal.
    if (text.empty() || text.size() > 64 || text.find('\0') != std::string_view::npos)
    {
        return std::nullopt;
    }
    std::string literal(text);
    std::array<uint8_t, 4> v4{};
    if (inet_pton(AF_INET, literal.c_str(), v4.data()) == 1)
    {
        return FromIpv4(v4);
    }
    uint32_t scope = 0;
    const size_t percent = literal.find('%');
    if (percent != std::string::npos)
    {
        const std::string zone = literal.substr(percent + 1);
        literal.resize(percent);
        if (zone.empty())
        {
            return std::nullopt;
        }
        if (std::all_of(zone.begin(), zone.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            // Nine digits reach at most 999999999, which fits in 32 bits, so stoul cannot throw
            // and the cast loses nothing.
            if (zone.size() > 9)
            {
                return std::nullopt;
            }
            scope = static_cast<uint32_t>(std::stoul(zone));
        }
        else
        {
            scope = if_nametoindex(zone.c_str());
            // Index 0 means no such interface; if kept, it would read as an address without a
            // scope.
            if (scope == 0)
            {
                return std::nullopt;
            }
        }
    }
    std::array<uint8_t, 16> v6{};
    if (inet_pton(AF_INET6, literal.c_str(), v6.data()) == 1)
    {
        return FromIpv6(v6, scope);
    }
    return std::nullopt;
}

bool IpAddress::IsIpv4MappedIpv6() const
{
    if (_family != AddressFamily::IPv6)
    {
        return false;
    }
    for (size_t i = 0; i < 10; ++i)
    {
        if (_bytes[i] != 0)
        {
            return false;
        }
    }
    return _bytes[10] == 0xFF && _bytes[11] == 0xFF;
}

std::optional<IpAddress> IpAddress::ToIpv4() const
{
    if (_family == AddressFamily::IPv4)
    {
        return *this;
    }
    if (IsIpv4MappedIpv6())
    {
        return FromIpv4({_bytes[12], _bytes[13], _bytes[14], _bytes[15]});
    }
    return std::nullopt;
}

std::string IpAddress::ToString() const
{
    char text[INET6_ADDRSTRLEN + IF_NAMESIZE + 2] = {};
    if (_family == AddressFamily::IPv4)
    {
        inet_ntop(AF_INET, _bytes.data(), text, sizeof(text));
        return text;
    }
    inet_ntop(AF_INET6, _bytes.data(), text, sizeof(text));
    std::string result = text;
    // The scope is written as a number even when it was parsed from a name: "fe80::1%eth0" with
    // interface index 2 comes back as "fe80::1%2".
    if (_scopeId != 0)
    {
        result += '%';
        result += std::to_string(_scopeId);
    }
    return result;
}

ResolveResult ResolveHost(std::string_view host, ResolveFamily family)
{
    ResolveResult result;
    if (host.empty() || host.find('\0') != std::string_view::npos)
    {
        result.error = "Invalid host name";
        return result;
    }
    addrinfo hints{};
    // Naming one socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = family == ResolveFamily::IPv4Only   ? AF_INET
                      : family == ResolveFamily::IPv6Only ? AF_INET6
                                                          : AF_UNSPEC;
    addrinfo* list = nullptr;
    const std::string name(host);
    const int status = getaddrinfo(name.c_str(), nullptr, &hints, &list);
    if (status != 0)
    {
        result.error = gai_strerror(status);
        return result;
    }
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next)
    {
        std::optional<IpAddress> address;
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in))
        {
            sockaddr_in in{};
            std::memcpy(&in, entry->ai_addr, sizeof(in));
            std::array<uint8_t, 4> bytes{};
            std::memcpy(bytes.data(), &in.sin_addr, 4);
            address = IpAddress::FromIpv4(bytes);
        }
        else if (entry->ai_family == AF_INET6 && entry->ai_addrlen >= sizeof(sockaddr_in6))
        {
            sockaddr_in6 in6{};
            std::memcpy(&in6, entry->ai_addr, sizeof(in6));
            std::array<uint8_t, 16> bytes{};
            std::memcpy(bytes.data(), &in6.sin6_addr, 16);
            address = IpAddress::FromIpv6(bytes, in6.sin6_scope_id);
        }
        // Equality includes the scope, so one link-local address seen on two interfaces is kept
        // twice. An entry of another family leaves `address` empty and is skipped.
        if (address &&
            std::find(result.addresses.begin(), result.addresses.end(), *address) == result.addresses.end())
        {
            result.addresses.push_back(*address);
        }
    }
    freeaddrinfo(list);
    // A lookup can succeed without a usable entry; setting an error here keeps Ok() from being
    // true with an empty list.
    if (result.addresses.empty())
    {
        result.error = "No address found";
    }
    return result;
}

} // namespace engine
