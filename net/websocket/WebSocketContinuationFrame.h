#pragma once

#include "net/websocket/WebSocketFrame.h"

namespace Morwick::WebSocket
{

// A later fragment of a message. Its payload is unmasked on arrival, whether it is the last
// fragment or not, and is taken over by the frame that started the message.
class WebSocketContinuationFrame final : public WebSocketFrame
{
public:
    explicit WebSocketContinuationFrame(ByteArray data);
    WebSocketContinuationFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer, size_t offset);
    WebSocketContinuationFrame(const WebSocketFrameHeader& header, ByteArray payload);

    const ByteArray& Data() const { return _data; }

    WebSocketOpcodes Opcode() const override { return WebSocketOpcodes::Continuation; }
    void WriteTo(std::vector<uint8_t>& stream) const override;

protected:
    // Throws WebSocketException(ProtocolError) when asked to complete without unmasking: a
    // continuation never starts a message, so nothing is ever assembled into one.
    void OnFinal(WebSocketPayload& payload, bool unmask) override;
    void OnFragment(WebSocketPayload& payload) override;

private:
    ByteArray _data;
};

} // namespace Morwick::WebSocket
