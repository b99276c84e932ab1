#pragma once

#include <string>
#include <string_view>

namespace Morwick::WebSocket
{

// Where the IPv6 helpers look; all configuration values.
struct WebSocketIpv6Settings
{
    // The well-known host whose addresses tell whether the network is IPv6-only.
    std::string lookupHost;
    // The one server IPv4 address that maps to the web host name.
    std::string serverAddress;
    std::string webHostName;
    // The bare domain every other IPv4 address maps to.
    std::string domainName;
};

// Resolves the lookup host synchronously and logs "IP LOOKUP: {0}" for each address. True when
// every address is IPv6; false when any is not, or when the lookup fails (logged).
bool CheckIfIpv6OnlyNetwork(const WebSocketIpv6Settings& settings);

// For a ws URL whose host is an IPv4 literal, "ws://{host name}:{port}" with the web host name
// for the configured server address and the domain name for any other; every other URL comes
// back unchanged (an unreadable one after logging "Invalid URL"). No lookup is made.
std::string GetMappedIpv6Address(std::string_view url, const WebSocketIpv6Settings& settings);

} // namespace Morwick::WebSocket
