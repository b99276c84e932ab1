#pragma once

#include "net/websocket/WebSocketOpcodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Morwick::WebSocket
{

// The header of one frame (RFC 6455, section 5.2): final flag, opcode, payload length and the
// optional 4-byte mask. The three reserved bits are always written as 0 and ignored when read.
class WebSocketFrameHeader
{
public:
    using MaskKey = std::array<uint8_t, 4>;

    static constexpr uint8_t ByteZero = 0;
    static constexpr uint8_t FinalBit = 0x80;
    static constexpr uint8_t OpcodeMask = 0x0F;
    static constexpr uint8_t MaskBit = 0x80;
    static constexpr uint8_t TwoBytesPayloadLength = 126;
    static constexpr uint8_t EightBytesPayloadLength = 127;
    static constexpr size_t MaskLength = 4;
    static constexpr uint8_t PayloadLenthMask = 0x7F;
    // The largest payload, or assembled message, the client accepts: 2^31 - 1 bytes.
    static constexpr int64_t MaxPayloadLength = (int64_t{1} << 31) - 1;
    // The longest header on the wire: 2 bytes, an 8-byte length and the mask.
    static constexpr size_t MaxLength = 14;

    // A header to send, with a fresh mask from the strong random source (throws
    // WebSocketException if that source fails).
    WebSocketFrameHeader(bool final, WebSocketOpcodes opcode, int64_t payloadLength);
    WebSocketFrameHeader(WebSocketOpcodes opcode, int64_t payloadLength);
    // A header with the given mask, or none.
    WebSocketFrameHeader(bool final, WebSocketOpcodes opcode, int64_t payloadLength,
                         const std::optional<MaskKey>& mask);

    bool Final() const { return _final; }
    WebSocketOpcodes Opcode() const { return _opcode; }
    int64_t PayloadLength() const { return _payloadLength; }
    const std::optional<MaskKey>& Mask() const { return _mask; }

    // The header's size on the wire. For a received header it follows the length code that was
    // received, which a peer may have chosen longer than needed.
    size_t Length() const;
    static size_t CalcHeaderLength(int64_t payloadLength, bool hasMask);

    // Appends the encoded header (shortest length code, then the mask).
    void WriteTo(std::vector<uint8_t>& out) const;
    std::vector<uint8_t> RawHeader() const;

    // Parses the header that starts at `offset`, looking at no more than `count` bytes; none while
    // those bytes do not yet hold the whole header. The opcode is taken as it stands, unknown
    // values included, and the length as a signed 64-bit number; the caller rejects what it
    // cannot take. `offset + count` must lie within the buffer.
    static std::optional<WebSocketFrameHeader> TryGet(std::span<const uint8_t> buffer, size_t offset,
                                                      size_t count);

    // Extends the header of a fragmented message by the header of its next continuation: the
    // final flag is taken over and the length grows. Throws WebSocketException "Final frame" when
    // this header is final already, "Not continuation frame" when the other is no continuation.
    void Add(const WebSocketFrameHeader& continuation);

    // "WebSocketFrameHeader: final=True, opcode=Text, payload-length=5, mask=0A-1B-2C-3D".
    std::string ToString() const;

private:
    bool _final;
    WebSocketOpcodes _opcode;
    int64_t _payloadLength;
    std::optional<MaskKey> _mask;
    // The received size on the wire; 0 for a header made here.
    size_t _receivedLength = 0;
};

} // namespace Morwick::WebSocket
