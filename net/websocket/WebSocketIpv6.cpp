#include "net/websocket/WebSocketIpv6.h"

#include "engine/log/Log.h"
#include "engine/net/IpAddress.h"
#include "net/websocket/WebSocketUrl.h"

#include <algorithm>

namespace Morwick::WebSocket
{

bool CheckIfIpv6OnlyNetwork(const WebSocketIpv6Settings& settings)
{
    const engine::ResolveResult result = engine::ResolveHost(settings.lookupHost);
    if (!result.Ok())
    {
        engine::Logger::Write(engine::LogLevel::Error,
                              "[CheckIfIpv6OnlyNetwork] " + settings.lookupHost + ": " + result.error);
        return false;
    }
    for (const engine::IpAddress& address : result.addresses)
    {
        engine::Logger::Write(engine::LogLevel::Info, "IP LOOKUP: " + address.ToString());
    }
    return std::all_of(result.addresses.begin(), result.addresses.end(),
                       [](const engine::IpAddress& address)
                       { return address.Family() == engine::AddressFamily::IPv6; });
}

std::string GetMappedIpv6Address(std::string_view url, const WebSocketIpv6Settings& settings)
{
    const auto parsed = WebSocketUrl::Parse(url);
    if (!parsed || parsed->Host().empty())
    {
        engine::Logger::Write(engine::LogLevel::Error, "Invalid URL");
        return std::string(url);
    }
    const auto address = engine::IpAddress::Parse(parsed->Host());
    if (!address)
    {
        engine::Logger::Write(engine::LogLevel::Info,
                              "[GetMappedIpv6Address] not an IP address: " + parsed->Host());
        return std::string(url);
    }
    if (address->Family() == engine::AddressFamily::IPv6)
    {
        return std::string(url);
    }
    const std::string& host =
        parsed->Host() == settings.serverAddress ? settings.webHostName : settings.domainName;
    return "ws://" + host + ":" + std::to_string(parsed->Port());
}

} // namespace Morwick::WebSocket
