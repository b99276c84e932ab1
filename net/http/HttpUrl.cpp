/*
 * Splits an absolute address into its parts and encodes text for use as a path segment. Parsing
 * works from the outside in: it checks the scheme, drops the fragment, cuts the authority from the
 * path and query, and only then separates user, host and port. A part that breaks the rules ends
 * the parse with none, so a caller never gets a half-filled address.
 */
#include "net/http/HttpUrl.h"

#include "net/http/HttpText.h"

#include <algorithm>
#include <cctype>

namespace Morwick::Http
{

namespace
{

// A scheme has to begin with a letter; digits, "+", "-" and "." count only after it.
bool IsSchemeChar(char c, bool first)
{
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
        return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

} // namespace

int HttpUrl::DefaultPort(std::string_view scheme)
{
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    return -1;
}

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text)
{
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return std::nullopt;
    for (size_t i = 0; i < schemeEnd; ++i)
        if (!IsSchemeChar(text[i], i == 0))
            return std::nullopt;

    HttpUrl url;
    url._scheme = AsciiLower(text.substr(0, schemeEnd));

    std::string_view rest = text.substr(schemeEnd + 3);
    // The fragment goes first, because a "/", "?" or "@" inside it would otherwise be taken for a
    // separator below.
    const size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    const size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    // The last "@" ends the user part, which is dropped and not kept anywhere in the result.
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority = authority.substr(at + 1);

    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host contains colons itself, so only what follows the "]" can be a port:
    // "[::1]:8080" gives "[::1]" and "8080".
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty())
        {
            if (after.front() != ':')
                return std::nullopt;
            port = after.substr(1);
            url._explicitPort = true;
        }
    }
    else
    {
        const size_t colon = authority.rfind(':');
        if (colon != std::string_view::npos)
        {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            url._explicitPort = true;
        }
    }
    if (host.empty() || host == "[]")
        return std::nullopt;
    url._host = AsciiLower(host);

    if (url._explicitPort)
    {
        // A colon without digits is refused. At most five digits means value cannot pass 99999, so
        // the int does not overflow before the range test.
        if (port.empty() || port.size() > 5)
            return std::nullopt;
        int value = 0;
        for (char c : port)
        {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > 65535)
            return std::nullopt;
        url._port = value;
    }
    else
    {
        // The lookup is case-sensitive and relies on the scheme having been lower-cased above.
        url._port = DefaultPort(url._scheme);
    }

    const size_t question = pathAndQuery.find('?');
    std::string_view path = pathAndQuery.substr(0, question);
    url._path = path.empty() ? "/" : std::string(path);
    if (question != std::string_view::npos)
        url._query = std::string(pathAndQuery.substr(question + 1));
    return url;
}

std::string HttpUrl::EncodeSegment(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A dot is normally kept, so "a.b" stays as it is, but ".." becomes "%2E%2E". An empty text
    // gives an empty segment.
    const bool onlyDots =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; });
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '~' ||
                                (byte == '.' && !onlyDots);
        if (unreserved)
            out.push_back(c);
        else
        {
            out.push_back('%');
            // The high four bits come first: byte 0xC3 is written as "%C3".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

} // namespace Morwick::Http
