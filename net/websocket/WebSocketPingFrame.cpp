#include "net/websocket/WebSocketPingFrame.h"

#include "net/websocket/WebSocketUtf8.h"

namespace Morwick::WebSocket
{

namespace
{

std::vector<uint8_t> BytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

WebSocketPingFrame::WebSocketPingFrame(std::string_view text)
    : WebSocketBinaryFrame(WebSocketOpcodes::Ping, BytesOf(DecodeUtf8(text)))
{
    KeepPayloadText(DecodeUtf8(text));
}

WebSocketPingFrame::WebSocketPingFrame(std::vector<uint8_t> data)
    : WebSocketBinaryFrame(WebSocketOpcodes::Ping, std::move(data))
{
}

WebSocketPingFrame::WebSocketPingFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer,
                                       size_t offset)
    : WebSocketBinaryFrame(header, WebSocketOpcodes::Ping)
{
    Receive(buffer, offset);
}

WebSocketPingFrame::WebSocketPingFrame(const WebSocketFrameHeader& header, std::vector<uint8_t> payload)
    : WebSocketBinaryFrame(header, WebSocketOpcodes::Ping)
{
    Receive(std::move(payload));
}

} // namespace Morwick::WebSocket
