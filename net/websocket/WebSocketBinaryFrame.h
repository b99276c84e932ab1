#pragma once

#include "net/websocket/WebSocketFrame.h"

#include <optional>
#include <string>

namespace Morwick::WebSocket
{

class WebSocketBinaryFrame : public WebSocketFrame
{
public:
    explicit WebSocketBinaryFrame(ByteArray data);
    // A frame to send carrying a copy of the bytes.
    explicit WebSocketBinaryFrame(std::span<const uint8_t> data);
    WebSocketBinaryFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer, size_t offset);
    WebSocketBinaryFrame(const WebSocketFrameHeader& header, ByteArray payload);

    // The unmasked payload; empty while a fragmented message is incomplete.
    const ByteArray& Data() const { return _data; }

    WebSocketOpcodes Opcode() const override { return WebSocketOpcodes::Binary; }
    void WriteTo(std::vector<uint8_t>& stream) const override;

protected:
    // For the control frames that carry bytes like a binary frame.
    WebSocketBinaryFrame(WebSocketOpcodes opcode, ByteArray data);
    WebSocketBinaryFrame(const WebSocketFrameHeader& header, WebSocketOpcodes expected);
    void OnFinal(WebSocketPayload& payload, bool unmask) override;

    // The payload read as UTF-8, made on first request and kept; none while incomplete.
    const std::optional<std::string>& PayloadText() const;
    void KeepPayloadText(std::string text) { _text = std::move(text); }

private:
    ByteArray _data;
    mutable std::optional<std::string> _text;
};

} // namespace Morwick::WebSocket
