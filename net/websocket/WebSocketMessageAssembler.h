#pragma once

#include "net/websocket/WebSocketFrame.h"

#include <cstdint>
#include <memory>

namespace Morwick::WebSocket
{

// Puts fragmented messages back together on the receive side of one connection. Every received
// frame goes through Accept, in order; what comes out is to be dispatched by its own opcode.
// Control frames are not checked for being unfragmented: one whose final flag is clear starts a
// message like a data frame.
class WebSocketMessageAssembler
{
public:
    // `maxMessageLength` bounds every frame and every message assembled (clamped to
    // 0 .. 2^31 - 1).
    explicit WebSocketMessageAssembler(int64_t maxMessageLength = WebSocketFrameHeader::MaxPayloadLength);

    void SetMaxMessageLength(int64_t maxMessageLength);
    int64_t MaxMessageLength() const { return _maxMessageLength; }

    // Gives the frame back when it is whole by itself, the assembled message when the frame was
    // its last fragment, and null while a message is still incomplete. Throws
    // WebSocketException(ProtocolError) for a new fragmented message while one is assembled and
    // for a continuation with none; TooLarge for a frame, or a message with this frame added,
    // longer than the limit. After a throw the message being assembled is dropped.
    [[nodiscard]] std::unique_ptr<WebSocketFrame> Accept(std::unique_ptr<WebSocketFrame> frame);

    // Throws WebSocketException(TooLarge) when the frame of this header, or the message with it
    // added, would be longer than the limit: the check Accept makes, made from the header alone so
    // that nothing need be read or allocated for a frame that will be refused. Changes nothing.
    void Admit(const WebSocketFrameHeader& header) const;

    bool IsAssembling() const { return _incompleteFrame != nullptr; }
    void Reset() { _incompleteFrame.reset(); }

private:
    int64_t _maxMessageLength;
    std::unique_ptr<WebSocketFrame> _incompleteFrame;
};

} // namespace Morwick::WebSocket
