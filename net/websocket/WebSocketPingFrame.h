#pragma once

#include "net/websocket/WebSocketBinaryFrame.h"

#include <string_view>

namespace Morwick::WebSocket
{

class WebSocketPingFrame final : public WebSocketBinaryFrame
{
public:
    // A ping carrying the UTF-8 bytes of the text, which it keeps as Text.
    explicit WebSocketPingFrame(std::string_view text);
    explicit WebSocketPingFrame(ByteArray data);
    explicit WebSocketPingFrame(std::span<const uint8_t> data);
    WebSocketPingFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer, size_t offset);
    WebSocketPingFrame(const WebSocketFrameHeader& header, ByteArray payload);

    const std::optional<std::string>& Text() const { return PayloadText(); }
    WebSocketOpcodes Opcode() const override { return WebSocketOpcodes::Ping; }

private:
    WebSocketPingFrame(std::string&& validText, int);
};

} // namespace Morwick::WebSocket
