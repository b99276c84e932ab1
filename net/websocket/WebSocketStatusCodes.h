#pragma once

#include <cstdint>
#include <string>

namespace Morwick::WebSocket
{

// Close codes: those of RFC 6455 the client uses, and two of its own. A code received from the
// peer may be any 16-bit value, so a variable of this type can hold values outside the list.
enum class WebSocketStatusCodes : uint16_t
{
    Normal = 1000,
    GoingAway = 1001,
    ProtocolError = 1002,
    Unsupported = 1003,
    NoStatus = 1005,
    Abnormal = 1006,
    InconsistentData = 1007,
    ViolatePolicy = 1008,
    TooLarge = 1009,
    // A failure on this side that has no code of its own.
    ClientError = 4000,
    // The connection ended without a close handshake.
    UncleanClose = 4001,
};

// The enumerator name ("ProtocolError"), or the decimal value for a code outside the list.
std::string ToString(WebSocketStatusCodes code);

} // namespace Morwick::WebSocket
