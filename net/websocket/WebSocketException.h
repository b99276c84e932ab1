#pragma once

#include "net/websocket/WebSocketStatusCodes.h"

#include <stdexcept>
#include <string>

namespace Morwick::WebSocket
{

// The error type of the WebSocket layer. Every instance carries the close code that a close frame
// sent because of it would carry.
class WebSocketException : public std::runtime_error
{
public:
    // ClientError 4000, with its name as the message.
    WebSocketException();
    // The message is the code's name ("TooLarge").
    explicit WebSocketException(WebSocketStatusCodes code);
    // A failure described by its message alone (time-outs, handshake failures). It carries
    // ClientError 4000, a code a close frame may carry on the wire.
    explicit WebSocketException(const std::string& message);
    WebSocketException(WebSocketStatusCodes code, const std::string& message);

    WebSocketStatusCodes CloseCode() const { return _closeCode; }

private:
    WebSocketStatusCodes _closeCode;
};

} // namespace Morwick::WebSocket
