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

    // Always valid UTF-8; empty while a fragmented message is incomplete. The view lives as long
    // as the frame. Valid text collected in an array of its own is this array, not a copy.
    std::string_view Text() const { return _text; }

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

    // Where the text lies: the payload array itself when it arrived whole and valid, else a
    // copy of its own (sanitised when it was not valid UTF-8).
    ByteArray _payload;
    std::string _owned;
    std::string_view _text;
};

} // namespace Morwick::WebSocket
