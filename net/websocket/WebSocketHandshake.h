#pragma once

#include "net/websocket/WebSocketRequestHeaders.h"
#include "net/websocket/WebSocketUrl.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morwick::WebSocket
{

// The server's answer to the opening request, as far as the handshake reads it.
struct WebSocketHandshakeResponse
{
    std::string statusLine;
    int statusCode = 0;
    // Lower-case name to trimmed value; a repeated name keeps its last value.
    std::map<std::string, std::string, std::less<>> headers;
    // The bytes up to and including the blank line; frames the server sent right behind the
    // response start here.
    size_t length = 0;

    // The value, or the empty text when absent. `lowerName` is lower-case.
    std::string Header(std::string_view lowerName) const;
};

// The opening handshake of one connection (RFC 6455, section 4.1): the request with its fresh
// key, and the check of the response.
class WebSocketHandshake
{
public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view Guid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    static constexpr std::string_view UserAgent = "Morwick.WebSocket";
    // The response header must fit the receive buffer.
    static constexpr size_t MaxResponseHeaderLength = 8192;

    // Builds the request headers in this order: "User-Agent", the default headers of the HTTP
    // layer for this host and port, the caller's extra headers (replacing values of names already
    // present), then "Host", "Upgrade", "Connection", "Sec-WebSocket-Key" (a new key),
    // "Sec-WebSocket-Version" "13" and "Origin" "null". Throws WebSocketException (and logs the
    // header's name) for a header whose name is not an HTTP token or whose value holds CR, LF or
    // NUL, since either would let it rewrite the request. Throws std::runtime_error when the strong
    // random source fails.
    WebSocketHandshake(const WebSocketUrl& url, const HeaderList& defaultHeaders,
                       const HeaderList& extraHeaders);

    const std::string& Key() const { return _key; }
    const WebSocketRequestHeaders& RequestHeaders() const { return _requestHeaders; }
    // "GET {path and query} HTTP/1.1", the headers and the blank line, all CR LF terminated: the
    // bytes to send in one write.
    const std::string& RequestText() const { return _requestText; }

    // Looks at the bytes received so far. None while the blank line that ends the response header
    // has not arrived; the offset just behind it once the response is valid. Throws
    // WebSocketException with the texts of ParseResponse and ValidateResponse.
    [[nodiscard]] std::optional<size_t> CheckResponse(std::span<const uint8_t> held) const;

    // The Base64 text of the 16 bytes of a new random (version 4) GUID.
    static std::string CreateKey();
    // Base64(SHA-1(key + Guid)): the "Sec-WebSocket-Accept" value the server must send.
    static std::string ComputeAccept(std::string_view key);
    // Reads the response header. None while the blank line is missing and fewer than
    // MaxResponseHeaderLength bytes are held; throws "Too large response header" once that many
    // are held without it, and "Invalid HTTP status-line : " followed by the line for a status
    // line of fewer than three parts or a status code that is no number.
    static std::optional<WebSocketHandshakeResponse> ParseResponse(std::span<const uint8_t> held);
    // Throws "Handshake failed : status-code={0},upgrade={1},connection={2}" unless the status is
    // 101 with "Upgrade: websocket" and "Connection: upgrade" (any case), and "Handshake failed :
    // invalid Sec-WebSocket-Accept" unless the accept value matches the key (any case).
    static void ValidateResponse(const WebSocketHandshakeResponse& response, std::string_view key);

private:
    std::string _key;
    WebSocketRequestHeaders _requestHeaders;
    std::string _requestText;
};

} // namespace Morwick::WebSocket
