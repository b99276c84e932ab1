#include "net/websocket/WebSocketUrl.h"

#include "engine/log/Log.h"
#include "engine/net/IpAddress.h"

#include <algorithm>
#include <cctype>

namespace Morwick::WebSocket
{

namespace
{

// Logs and returns the empty result together, so a check in Parse can refuse with a single return.
// Pass a reason that holds no path or query, since it goes to the log as it is.
std::optional<WebSocketUrl> Refuse(std::string_view reason)
{
    engine::Logger::Write(engine::LogLevel::Error, "[WebSocket] URL refused: " + std::string(reason));
    return std::nullopt;
}

std::string Lower(std::string_view text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 0x7F can be.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters a path or query may hold as they are (RFC 3986: unreserved, sub-delims, ":", "@",
// "/", "?"). Everything else is percent-encoded, as is a "%" that starts no valid escape.
bool IsPathChar(char c)
{
    if (std::isalnum(static_cast<unsigned char>(c)))
    {
        return true;
    }
    return std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

std::string EncodePathAndQuery(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // A valid escape passes through, so "%20" is not encoded twice, while "%zz" becomes
        // "%25zz". The bound i + 2 keeps both hex digits inside the text.
        if (IsPathChar(c) || (c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])))
        {
            out += c;
            continue;
        }
        // The high and low four bits each pick a digit: a space, 0x20, becomes "%20". CR and LF
        // become "%0D" and "%0A", so they cannot break the request line in two.
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

// RFC 3986: a letter, then letters, digits, "+", "-" and ".".
bool IsScheme(std::string_view scheme)
{
    const auto isSchemeChar = [](char c)
    { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; };
    return !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
           std::all_of(scheme.begin(), scheme.end(), isSchemeChar);
}

bool IsRegNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::optional<WebSocketUrl> WebSocketUrl::Parse(std::string_view text)
{
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
    {
        return Refuse("not an absolute URL");
    }
    const std::string scheme = Lower(text.substr(0, schemeEnd));
    // Tested on the lower-case scheme, so "WSS" is refused too, and ahead of the port, so naming a
    // port does not let it through.
    if (scheme == "wss" || scheme == "https")
    {
        return Refuse(scheme + ":// needs TLS, which this connection does not have; refusing to send in "
                               "the clear what was meant to be encrypted");
    }
    if (!IsScheme(scheme))
    {
        return Refuse("invalid scheme");
    }

    std::string_view rest = text.substr(schemeEnd + 3);
    // The fragment is cut before the authority is sought, so a "/" or "?" behind the "#" cannot be
    // taken for the start of the path.
    const size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos)
    {
        rest = rest.substr(0, fragment);
    }
    const size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view pathAndQuery =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // The last "@" ends the user part: "a@b@host" leaves "host". An "@" in the path is not seen
    // here, as the authority stops before it.
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
    {
        authority = authority.substr(at + 1);
    }

    WebSocketUrl url;
    url._scheme = scheme;
    std::string_view portText;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
        {
            return Refuse("unterminated IPv6 address");
        }
        // For "[::1]:81" the bracket closes at 4, so the literal is the 3 characters "::1" and the
        // text after it is ":81".
        const std::string_view literal = authority.substr(1, close - 1);
        const auto address = engine::IpAddress::Parse(literal);
        if (!address || address->Family() != engine::AddressFamily::IPv6)
        {
            return Refuse("invalid IPv6 address");
        }
        url._host = Lower(literal);
        url._ipv6Literal = true;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty())
        {
            if (after.front() != ':')
            {
                return Refuse("unexpected text after the IPv6 address");
            }
            portText = after.substr(1);
            hasPort = true;
        }
    }
    else
    {
        // The first colon splits host and port. An IPv6 address without brackets, such as "::1",
        // therefore has an empty host and is refused.
        const size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        if (host.empty())
        {
            return Refuse("no host");
        }
        if (!std::all_of(host.begin(), host.end(), IsRegNameChar))
        {
            return Refuse("invalid character in the host name");
        }
        url._host = Lower(host);
        if (colon != std::string_view::npos)
        {
            portText = authority.substr(colon + 1);
            hasPort = true;
        }
    }
    // A colon with nothing behind it counts as a port and is refused as empty. With no colon, "ws"
    // and "http" keep the initial 80.
    if (hasPort)
    {
        if (portText.empty() || portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; }))
        {
            return Refuse("invalid port");
        }
        // At most five digits reach this line, so the value is 99999 or less and std::stoul can
        // neither throw nor overflow.
        const unsigned long port = std::stoul(std::string(portText));
        if (port == 0 || port > 65535)
        {
            return Refuse("port out of range");
        }
        url._port = static_cast<uint16_t>(port);
    }
    else if (!url.HasDefaultPort())
    {
        // Guessing a port for a scheme nobody defined one for would connect somewhere arbitrary.
        return Refuse("the scheme \"" + scheme + "\" has no default port; the address must name one");
    }
    // A request line needs a leading slash: "?q=1" becomes "/?q=1", while "/a" already brings its
    // own.
    if (pathAndQuery.empty() || pathAndQuery.front() == '?')
    {
        url._pathAndQuery = '/';
    }
    url._pathAndQuery += EncodePathAndQuery(pathAndQuery);
    return url;
}

std::string WebSocketUrl::Authority() const
{
    std::string authority;
    if (_ipv6Literal)
    {
        authority.append(1, '[').append(_host).append(1, ']');
    }
    else
    {
        authority = _host;
    }
    if (!IsDefaultPort())
    {
        authority += ':';
        authority += std::to_string(_port);
    }
    return authority;
}

} // namespace Morwick::WebSocket
