#pragma once

#include "net/websocket/WebSocketFrame.h"

#include <string>
#include <string_view>

namespace Morwick::WebSocket
{

class WebSocketTextFrame final : public WebSocketFrame
{
public:
    // A frame to send. Text that is not valid UTF-8 is sent with U+FFFD in place of the bad bytes,
    // since a peer must refuse a text frame that is not UTF-8.
    explicit WebSocketTextFrame(std::string_view text);
    WebSocketTextFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer, size_t offset);
    WebSocketTextFrame(const WebSocketFrameHeader& header, ByteArray payload);

    // Always valid UTF-8; empty while a fragmented message is incomplete.
    const std::string& Text() const { return _text; }

    WebSocketOpcodes Opcode() const override { return WebSocketOpcodes::Text; }
    void WriteTo(std::vector<uint8_t>& stream) const override;

protected:
    void OnFinal(WebSocketPayload& payload, bool unmask) override;

private:
    struct ValidText
    {
        std::string text;
    };
    explicit WebSocketTextFrame(ValidText&& text);

    std::string _text;
};

} // namespace Morwick::WebSocket
