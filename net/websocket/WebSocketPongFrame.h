#pragma once

#include "net/websocket/WebSocketBinaryFrame.h"

namespace Morwick::WebSocket
{

class WebSocketPingFrame;

class WebSocketPongFrame final : public WebSocketBinaryFrame
{
public:
    // The answer to a ping: exactly the ping's payload.
    explicit WebSocketPongFrame(const WebSocketPingFrame& ping);
    WebSocketPongFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer, size_t offset);
    WebSocketPongFrame(const WebSocketFrameHeader& header, ByteArray payload);

    const std::optional<std::string>& Text() const { return PayloadText(); }
    WebSocketOpcodes Opcode() const override { return WebSocketOpcodes::Pong; }
};

} // namespace Morwick::WebSocket
