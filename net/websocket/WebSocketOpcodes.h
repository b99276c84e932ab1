#pragma once

#include <cstdint>
#include <string>

namespace Morwick::WebSocket
{

// The frame opcodes the client understands; a received frame with any other value is refused.
enum class WebSocketOpcodes : uint8_t
{
    Continuation = 0,
    Text = 1,
    Binary = 2,
    ConnectionClose = 8,
    Ping = 9,
    Pong = 10,
};

bool IsKnownOpcode(WebSocketOpcodes opcode);
// The enumerator name, or the decimal value for an opcode outside the list.
std::string ToString(WebSocketOpcodes opcode);

} // namespace Morwick::WebSocket
