#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morwick::WebSocket
{

// A WebSocket address, taken apart for the connect and the opening request. The connection is
// plain TCP whatever the scheme, so the scheme only decides the port when none is given.
class WebSocketUrl
{
public:
    // The port of "ws" and "http" addresses that name none.
    static constexpr uint16_t DefaultPort = 80;

    // Reads "scheme://host[:port][/path][?query]"; the scheme and the host are case-insensitive
    // and the host may be an IPv6 literal in brackets.
    // - "ws" and "http" default to port 80.
    // - "wss" and "https" are refused: they promise TLS, which this connection does not have, and
    //   what was meant to travel encrypted is never sent in the clear.
    // - Any other scheme is taken only with an explicit port.
    // Anything refused is logged with the reason (never with the address's path or query, which
    // may carry tokens) and gives none. A user part is ignored and a fragment dropped; characters
    // a request line cannot carry are percent-encoded.
    static std::optional<WebSocketUrl> Parse(std::string_view text);

    const std::string& Scheme() const { return _scheme; }
    // Lower-case, without brackets for an IPv6 literal: the form to resolve or connect to.
    const std::string& Host() const { return _host; }
    uint16_t Port() const { return _port; }
    // Whether the scheme has a port of its own ("ws", "http").
    bool HasDefaultPort() const { return _scheme == "ws" || _scheme == "http"; }
    // Whether the port is the scheme's own, which the "Host" header then leaves out.
    bool IsDefaultPort() const { return HasDefaultPort() && _port == DefaultPort; }
    bool IsIpv6Literal() const { return _ipv6Literal; }
    // The path and query for the request line; "/" when the address has neither.
    const std::string& PathAndQuery() const { return _pathAndQuery; }
    // The value of the "Host" header: the host (in brackets when IPv6), and ":" and the port
    // unless it is the default one.
    std::string Authority() const;

private:
    std::string _scheme;
    std::string _host;
    uint16_t _port = DefaultPort;
    bool _ipv6Literal = false;
    std::string _pathAndQuery;
};

} // namespace Morwick::WebSocket
