/*
 * Builds the raw bytes of WebSocket frames for tests that feed a receiver directly. Frame
 * serialises a header, appends the payload and masks it if a key is given; Join then strings
 * several frames together, as they might arrive in one read.
 */
#pragma once

#include "net/websocket/WebSocketFrame.h"
#include "net/websocket/WebSocketFrameHeader.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace FrameBytes
{

using Morwick::WebSocket::WebSocketFrameHeader;
using Morwick::WebSocket::WebSocketOpcodes;

inline std::vector<uint8_t> Bytes(std::string_view text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A frame as a server would send it: unmasked unless a key is given.
inline std::vector<uint8_t> Frame(WebSocketOpcodes opcode, const std::vector<uint8_t>& payload,
                                  bool final = true,
                                  std::optional<WebSocketFrameHeader::MaskKey> mask = std::nullopt)
{
    WebSocketFrameHeader header(final, opcode, static_cast<int64_t>(payload.size()), mask);
    std::vector<uint8_t> bytes = header.RawHeader();
    // Remembered as an index because the insert may reallocate the buffer. Only bytes from here on
    // are masked, as the receiver must read the key from a plain header.
    const size_t at = bytes.size();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (mask)
    {
        Morwick::WebSocket::WebSocketFrame::ApplyMask(*mask, std::span<uint8_t>(bytes).subspan(at));
    }
    return bytes;
}

inline std::vector<uint8_t> Frame(WebSocketOpcodes opcode, std::string_view payload, bool final = true,
                                  std::optional<WebSocketFrameHeader::MaskKey> mask = std::nullopt)
{
    return Frame(opcode, Bytes(payload), final, mask);
}

// Order is kept and nothing is put between the parts, so fragments must be listed in sending
// order.
inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace FrameBytes
