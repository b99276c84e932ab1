#pragma once

#include "net/websocket/WebSocketFrame.h"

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
    // Gives the frame back when it is whole by itself, the assembled message when the frame was
    // its last fragment, and null while a message is still incomplete. Throws
    // WebSocketException(ProtocolError) for a new fragmented message while one is assembled and
    // for a continuation with none; TooLarge once a message reaches 2^31 bytes. After a throw the
    // message being assembled is dropped.
    [[nodiscard]] std::unique_ptr<WebSocketFrame> Accept(std::unique_ptr<WebSocketFrame> frame);

    bool IsAssembling() const { return _incompleteFrame != nullptr; }
    void Reset() { _incompleteFrame.reset(); }

private:
    std::unique_ptr<WebSocketFrame> _incompleteFrame;
};

} // namespace Morwick::WebSocket
