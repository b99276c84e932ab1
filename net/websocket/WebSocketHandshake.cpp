#include "net/websocket/WebSocketHandshake.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/log/Log.h"
#include "engine/platform/StrongRandom.h"
#include "net/websocket/WebSocketException.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Morwick::WebSocket
{

namespace
{

constexpr std::string_view CrLf = "\r\n";

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text)
{
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// RFC 7230 token characters.
bool IsTokenChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

void CheckHeader(const std::string& name, const std::string& value)
{
    const bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
    const bool valueOk = value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
    if (nameOk && valueOk)
    {
        return;
    }
    // The value is not logged: headers may carry the session.
    const std::string text = "Invalid request header : " + (nameOk ? name : std::string("(invalid name)"));
    engine::Logger::Write(engine::LogLevel::Error, "[WebSocket] " + text);
    throw WebSocketException(text);
}

// Reads bytes as ASCII; a byte above 127 becomes "?".
std::string Ascii(std::span<const uint8_t> bytes)
{
    std::string text(bytes.size(), '\0');
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](uint8_t b) { return b < 0x80 ? static_cast<char>(b) : '?'; });
    return text;
}

std::optional<int> ParseStatusCode(std::string_view text)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text)
    {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string WebSocketHandshakeResponse::Header(std::string_view lowerName) const
{
    const auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

WebSocketHandshake::WebSocketHandshake(const WebSocketUrl& url, const HeaderList& defaultHeaders,
                                       const HeaderList& extraHeaders)
    : _key(CreateKey())
{
    _requestHeaders.Set("User-Agent", UserAgent);
    for (const auto& [name, value] : defaultHeaders)
    {
        _requestHeaders.Set(name, value);
    }
    for (const auto& [name, value] : extraHeaders)
    {
        _requestHeaders.Set(name, value);
    }
    _requestHeaders.Set("Host", url.Authority());
    _requestHeaders.Set("Upgrade", "websocket");
    _requestHeaders.Set("Connection", "Upgrade");
    _requestHeaders.Set("Sec-WebSocket-Key", _key);
    _requestHeaders.Set("Sec-WebSocket-Version", "13");
    _requestHeaders.Set("Origin", "null");

    _requestText = "GET " + url.PathAndQuery() + " HTTP/1.1" + std::string(CrLf);
    for (const auto& [name, value] : _requestHeaders.Entries())
    {
        CheckHeader(name, value);
        _requestText += name;
        _requestText += ": ";
        _requestText += value;
        _requestText += CrLf;
    }
    _requestText += CrLf;
}

std::optional<size_t> WebSocketHandshake::CheckResponse(std::span<const uint8_t> held) const
{
    const auto response = ParseResponse(held);
    if (!response)
    {
        return std::nullopt;
    }
    ValidateResponse(*response, _key);
    return response->length;
}

std::string WebSocketHandshake::CreateKey()
{
    // A version-4 GUID's 16 bytes: 122 of them drawn from the strong random source.
    return engine::crypto::Base64Encode(engine::Guid::NewGuid().Bytes());
}

std::string WebSocketHandshake::ComputeAccept(std::string_view key)
{
    return engine::crypto::Base64Encode(engine::crypto::Sha1(std::string(key) + std::string(Guid)));
}

std::optional<WebSocketHandshakeResponse> WebSocketHandshake::ParseResponse(std::span<const uint8_t> held)
{
    static constexpr uint8_t End[] = {'\r', '\n', '\r', '\n'};
    const auto found = std::search(held.begin(), held.end(), std::begin(End), std::end(End));
    if (found == held.end())
    {
        if (held.size() >= MaxResponseHeaderLength)
        {
            throw WebSocketException("Too large response header");
        }
        return std::nullopt;
    }
    const auto blockLength = static_cast<size_t>(found - held.begin());
    const std::string block = Ascii(held.first(blockLength));

    WebSocketHandshakeResponse response;
    response.length = blockLength + sizeof(End);
    size_t lineStart = 0;
    size_t lineEnd = block.find(CrLf);
    response.statusLine = block.substr(0, lineEnd);

    std::vector<std::string_view> parts;
    std::string_view status = response.statusLine;
    for (size_t space = status.find(' '); space != std::string_view::npos; space = status.find(' '))
    {
        parts.push_back(status.substr(0, space));
        status.remove_prefix(space + 1);
    }
    parts.push_back(status);
    const auto code = parts.size() >= 3 ? ParseStatusCode(parts[1]) : std::nullopt;
    if (!code)
    {
        throw WebSocketException("Invalid HTTP status-line : " + response.statusLine);
    }
    response.statusCode = *code;

    while (lineEnd != std::string::npos)
    {
        lineStart = lineEnd + CrLf.size();
        lineEnd = block.find(CrLf, lineStart);
        const std::string_view line = std::string_view(block).substr(
            lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
        if (line.empty())
        {
            break;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
        {
            continue;
        }
        response.headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    return response;
}

void WebSocketHandshake::ValidateResponse(const WebSocketHandshakeResponse& response, std::string_view key)
{
    const std::string upgrade = response.Header("upgrade");
    const std::string connection = response.Header("connection");
    if (response.statusCode != 101 || Lower(upgrade) != "websocket" || Lower(connection) != "upgrade")
    {
        throw WebSocketException("Handshake failed : status-code=" + std::to_string(response.statusCode) +
                                 ",upgrade=" + upgrade + ",connection=" + connection);
    }
    if (Lower(ComputeAccept(key)) != Lower(response.Header("sec-websocket-accept")))
    {
        throw WebSocketException("Handshake failed : invalid Sec-WebSocket-Accept");
    }
}

} // namespace Morwick::WebSocket
