#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class AddressFamily
{
    IPv4,
    IPv6,
};

// Which families a name lookup may return.
enum class ResolveFamily
{
    Any,
    IPv4Only,
    IPv6Only,
};

// One IPv4 or IPv6 address. IPv4 uses the first 4 bytes; IPv6 all 16 and, for link-local
// addresses, a scope (interface index).
class IpAddress
{
public:
    static IpAddress FromIpv4(const std::array<uint8_t, 4>& bytes);
    static IpAddress FromIpv6(const std::array<uint8_t, 16>& bytes, uint32_t scopeId = 0);
    // Reads a literal ("127.0.0.1", "::1", "fe80::1%2"); none for anything else, host names included.
    static std::optional<IpAddress> Parse(std::string_view text);

    AddressFamily Family() const { return _family; }
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    uint32_t ScopeId() const { return _scopeId; }
    bool IsIpv4MappedIpv6() const;
    // The IPv4 form: the address itself, or the embedded address of an IPv4-mapped IPv6 one; none
    // for any other IPv6 address, which has no IPv4 form.
    std::optional<IpAddress> ToIpv4() const;
    // The conventional text form ("10.0.0.1", "2001:db8::1"), without brackets.
    std::string ToString() const;

    friend bool operator==(const IpAddress&, const IpAddress&) = default;

private:
    AddressFamily _family = AddressFamily::IPv4;
    std::array<uint8_t, 16> _bytes{};
    uint32_t _scopeId = 0;
};

struct ResolveResult
{
    // In the order the resolver returned them, without duplicates.
    std::vector<IpAddress> addresses;
    // The resolver's message when the lookup failed; empty on success.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Resolves a host name (or reads an address literal) synchronously; blocks the calling thread
// for as long as the system resolver takes. A successful result holds at least one address.
[[nodiscard]] ResolveResult ResolveHost(std::string_view host, ResolveFamily family = ResolveFamily::Any);

} // namespace engine
