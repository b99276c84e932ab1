#pragma once

#include <cstdint>
#include <string>

namespace Morwick::WebSocket
{

// The life of one connection, in the order a successful one passes through it.
enum class WebSocketStates : uint16_t
{
    Connecting = 0,
    Handshaking = 1,
    Open = 2,
    Closing = 3,
    Closed = 4,
};

struct WebSocketStatesExtension
{
    // Only Open carries messages both ways.
    static bool IsOpen(WebSocketStates state) { return state == WebSocketStates::Open; }
};

// The enumerator name ("Handshaking"), or the decimal value for one outside the list.
std::string ToString(WebSocketStates state);

} // namespace Morwick::WebSocket
