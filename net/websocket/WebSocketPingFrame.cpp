#include "net/websocket/WebSocketPingFrame.h"

#include "engine/text/Utf.h"

namespace Morwick::WebSocket
{

WebSocketPingFrame::WebSocketPingFrame(std::string_view text)
    : WebSocketPingFrame(engine::SanitizeUtf8(text), 0)
{
}

WebSocketPingFrame::WebSocketPingFrame(std::string&& validText, int)
    : WebSocketBinaryFrame(WebSocketOpcodes::Ping, ByteArray(validText.begin(), validText.end()))
{
    KeepPayloadText(std::move(validText));
}

WebSocketPingFrame::WebSocketPingFrame(ByteArray data)
    : WebSocketBinaryFrame(WebSocketOpcodes::Ping, std::move(data))
{
}

WebSocketPingFrame::WebSocketPingFrame(std::span<const uint8_t> data)
    : WebSocketPingFrame(ByteArray(data.begin(), data.end()))
{
}

WebSocketPingFrame::WebSocketPingFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer,
                                       size_t offset)
    : WebSocketBinaryFrame(header, WebSocketOpcodes::Ping)
{
    Receive(buffer, offset);
}

WebSocketPingFrame::WebSocketPingFrame(const WebSocketFrameHeader& header, ByteArray payload)
    : WebSocketBinaryFrame(header, WebSocketOpcodes::Ping)
{
    Receive(std::move(payload));
}

} // namespace Morwick::WebSocket
