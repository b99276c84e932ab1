#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morwick::Http
{

// An absolute address taken apart as far as the request layer needs it: to match default
// headers by host and port, and to name a downloaded picture. Pure; any thread.
class HttpUrl
{
public:
    // Reads "scheme://[user@]host[:port][/path][?query][#fragment]". The scheme and the host are
    // lower-cased; an IPv6 host keeps its brackets ("[::1]"). Gives none for a text that is not an
    // absolute address (no scheme, empty host, a port that is not a number from 0 to 65535).
    static std::optional<HttpUrl> Parse(std::string_view text);

    const std::string& Scheme() const { return _scheme; }
    const std::string& Host() const { return _host; }
    // The explicit port, else the scheme's default (80 for http and ws, 443 for https and wss);
    // -1 for another scheme without an explicit port.
    int Port() const { return _port; }
    bool HasExplicitPort() const { return _explicitPort; }
    // The path without the query, "/" when the address has none; as written (not decoded).
    const std::string& Path() const { return _path; }
    // The text after "?", without the fragment; empty when there is none.
    const std::string& Query() const { return _query; }

    // The default port of a scheme (lower case), -1 when it has none known here.
    static int DefaultPort(std::string_view scheme);

    // The text as one path segment: keeps the unreserved characters of RFC 3986 (letters, digits,
    // "-", ".", "_", "~") and writes every other byte of the UTF-8 text as %XX (upper-case hex);
    // all dots become "%2E" when the text is nothing but dots, so the segment never means "." or
    // "..".
    static std::string EncodeSegment(std::string_view text);

private:
    std::string _scheme;
    std::string _host;
    int _port = -1;
    bool _explicitPort = false;
    std::string _path;
    std::string _query;
};

} // namespace Morwick::Http
