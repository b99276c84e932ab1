#include "net/websocket/WebSocketPongFrame.h"

#include "net/websocket/WebSocketPingFrame.h"

namespace Morwick::WebSocket
{

WebSocketPongFrame::WebSocketPongFrame(const WebSocketPingFrame& ping)
    : WebSocketBinaryFrame(WebSocketOpcodes::Pong, ping.Data())
{
}

WebSocketPongFrame::WebSocketPongFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer,
                                       size_t offset)
    : WebSocketBinaryFrame(header, WebSocketOpcodes::Pong)
{
    Receive(buffer, offset);
}

WebSocketPongFrame::WebSocketPongFrame(const WebSocketFrameHeader& header, ByteArray payload)
    : WebSocketBinaryFrame(header, WebSocketOpcodes::Pong)
{
    Receive(std::move(payload));
}

} // namespace Morwick::WebSocket
