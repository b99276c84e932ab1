/*
 * Carries the status code and reason of a close frame in either direction. They come from the
 * arguments when the frame is made for sending, or from the payload that OnFinal decodes when it
 * is received, and WriteTo turns them back into bytes.
 */
#pragma once

#include "net/websocket/WebSocketFrame.h"
#include "net/websocket/WebSocketStatusCodes.h"

#include <string>
#include <string_view>

namespace Morwick::WebSocket
{

class WebSocketException;

class WebSocketCloseFrame final : public WebSocketFrame
{
public:
    // Normal 1000, "Normal Close".
    WebSocketCloseFrame();
    WebSocketCloseFrame(WebSocketStatusCodes code, std::string_view reason);
    // The error's close code, with its message as the reason.
    explicit WebSocketCloseFrame(const WebSocketException& error);
    WebSocketCloseFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer, size_t offset);
    WebSocketCloseFrame(const WebSocketFrameHeader& header, ByteArray payload);

    // NoStatus 1005 when a received payload is shorter than 2 bytes.
    WebSocketStatusCodes StatusCode() const { return _statusCode; }
    const std::string& Reason() const { return _reason; }

    WebSocketOpcodes Opcode() const override { return WebSocketOpcodes::ConnectionClose; }
    void WriteTo(std::vector<uint8_t>& stream) const override;

protected:
    void OnFinal(WebSocketPayload& payload, bool unmask) override;

private:
    // The reason must already be valid UTF-8. The unused int keeps a temporary std::string passed
    // to the public constructor from selecting this overload.
    WebSocketCloseFrame(WebSocketStatusCodes code, std::string&& validReason, int);

    // Holds for a received frame until OnFinal reads the payload.
    WebSocketStatusCodes _statusCode = WebSocketStatusCodes::NoStatus;
    std::string _reason;
};

} // namespace Morwick::WebSocket
