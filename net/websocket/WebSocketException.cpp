/*
 * Turns WebSocket status codes and opcodes into text and builds the exception thrown by the frame
 * classes, the header code and the frame reader. A constructor given only a code passes it through
 * ToString to fill what(), so the names returned here surface as error texts. IsKnownOpcode lists
 * the same opcodes as the opcode ToString; the frame reader relies on it to refuse a frame before
 * collecting its payload.
 */
#include "net/websocket/WebSocketException.h"

#include "net/websocket/WebSocketOpcodes.h"

namespace Morwick::WebSocket
{

std::string ToString(WebSocketStatusCodes code)
{
    switch (code)
    {
    case WebSocketStatusCodes::Normal:
        return "Normal";
    case WebSocketStatusCodes::GoingAway:
        return "GoingAway";
    case WebSocketStatusCodes::ProtocolError:
        return "ProtocolError";
    case WebSocketStatusCodes::Unsupported:
        return "Unsupported";
    case WebSocketStatusCodes::NoStatus:
        return "NoStatus";
    case WebSocketStatusCodes::Abnormal:
        return "Abnormal";
    case WebSocketStatusCodes::InconsistentData:
        return "InconsistentData";
    case WebSocketStatusCodes::ViolatePolicy:
        return "ViolatePolicy";
    case WebSocketStatusCodes::TooLarge:
        return "TooLarge";
    case WebSocketStatusCodes::ClientError:
        return "ClientError";
    case WebSocketStatusCodes::UncleanClose:
        return "UncleanClose";
    }
    // A value outside the cases yields its decimal digits, so an exception built from it still has
    // a usable message.
    return std::to_string(static_cast<unsigned>(code));
}

bool IsKnownOpcode(WebSocketOpcodes opcode)
{
    switch (opcode)
    {
    case WebSocketOpcodes::Continuation:
    case WebSocketOpcodes::Text:
    case WebSocketOpcodes::Binary:
    case WebSocketOpcodes::ConnectionClose:
    case WebSocketOpcodes::Ping:
    case WebSocketOpcodes::Pong:
        return true;
    }
    // Received data can get here, because the header parser stores the low four bits of the first
    // byte as the opcode without checking them.
    return false;
}

std::string ToString(WebSocketOpcodes opcode)
{
    switch (opcode)
    {
    case WebSocketOpcodes::Continuation:
        return "Continuation";
    case WebSocketOpcodes::Text:
        return "Text";
    case WebSocketOpcodes::Binary:
        return "Binary";
    case WebSocketOpcodes::ConnectionClose:
        return "ConnectionClose";
    case WebSocketOpcodes::Ping:
        return "Ping";
    case WebSocketOpcodes::Pong:
        return "Pong";
    }
    return std::to_string(static_cast<unsigned>(opcode));
}

WebSocketException::WebSocketException() : WebSocketException(WebSocketStatusCodes::ClientError) {}

WebSocketException::WebSocketException(WebSocketStatusCodes code)
    : std::runtime_error(ToString(code)), _closeCode(code)
{
}

WebSocketException::WebSocketException(const std::string& message)
    : std::runtime_error(message), _closeCode(WebSocketStatusCodes::ClientError)
{
}

// The message replaces the code's name in what(), so CloseCode is then the reliable way to learn
// which code applies.
WebSocketException::WebSocketException(WebSocketStatusCodes code, const std::string& message)
    : std::runtime_error(message), _closeCode(code)
{
}

} // namespace Morwick::WebSocket
