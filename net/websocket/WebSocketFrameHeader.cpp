/*
 * Encodes, parses and extends frame headers. The constructors that take no mask draw a key from
 * the strong random source, and WriteTo encodes the result for sending. TryGet goes the other way
 * and also records how many bytes the header took, which Length reports so that the frame reader
 * can find the start of the payload. Limits on length and opcode are left to the callers.
 */
#include "net/websocket/WebSocketFrameHeader.h"

#include "engine/platform/StrongRandom.h"
#include "net/websocket/WebSocketException.h"

#include <cstdio>

namespace Morwick::WebSocket
{

namespace
{

WebSocketFrameHeader::MaskKey NewMask()
{
    WebSocketFrameHeader::MaskKey mask{};
    if (!engine::StrongRandom::Fill(mask))
    {
        // Predictable masks would defeat their purpose; no frame goes out without a good one.
        throw WebSocketException("Strong random source failed");
    }
    return mask;
}

} // namespace

WebSocketFrameHeader::WebSocketFrameHeader(bool final, WebSocketOpcodes opcode, int64_t payloadLength)
    : WebSocketFrameHeader(final, opcode, payloadLength, NewMask())
{
}

WebSocketFrameHeader::WebSocketFrameHeader(WebSocketOpcodes opcode, int64_t payloadLength)
    : WebSocketFrameHeader(true, opcode, payloadLength)
{
}

WebSocketFrameHeader::WebSocketFrameHeader(bool final, WebSocketOpcodes opcode, int64_t payloadLength,
                                           const std::optional<MaskKey>& mask)
    : _final(final), _opcode(opcode), _payloadLength(payloadLength), _mask(mask)
{
}

size_t WebSocketFrameHeader::Length() const
{
    // A received size is never 0, since TryGet needs at least 2 bytes, so 0 can mark a header made
    // locally. A masked 5-byte payload sent with the 2-byte length code reports 8 here, where the
    // shortest form would be 6.
    return _receivedLength != 0 ? _receivedLength : CalcHeaderLength(_payloadLength, _mask.has_value());
}

size_t WebSocketFrameHeader::CalcHeaderLength(int64_t payloadLength, bool hasMask)
{
    // Must choose the same form as WriteTo. Without a mask, 125 gives 2, 126 and 65535 give 4, and
    // 65536 gives 10. A negative length takes the 8-byte form in both methods.
    size_t length = 2;
    if (payloadLength < 0 || payloadLength > 0xFFFF)
    {
        length += 8;
    }
    else if (payloadLength >= TwoBytesPayloadLength)
    {
        length += 2;
    }
    return hasMask ? length + MaskLength : length;
}

void WebSocketFrameHeader::WriteTo(std::vector<uint8_t>& out) const
{
    out.push_back(
        static_cast<uint8_t>((_final ? FinalBit : ByteZero) | (static_cast<uint8_t>(_opcode) & OpcodeMask)));
    const uint8_t maskBit = _mask ? MaskBit : ByteZero;
    if (_payloadLength >= 0 && _payloadLength < TwoBytesPayloadLength)
    {
        out.push_back(static_cast<uint8_t>(maskBit | _payloadLength));
    }
    else if (_payloadLength >= 0 && _payloadLength <= 0xFFFF)
    {
        out.push_back(maskBit | TwoBytesPayloadLength);
        // High byte first, as the protocol's network byte order requires. A masked length of 300
        // (0x012C) is written as FE 01 2C.
        out.push_back(static_cast<uint8_t>(_payloadLength >> 8));
        out.push_back(static_cast<uint8_t>(_payloadLength));
    }
    else
    {
        out.push_back(maskBit | EightBytesPayloadLength);
        const auto length = static_cast<uint64_t>(_payloadLength);
        for (int shift = 56; shift >= 0; shift -= 8)
        {
            out.push_back(static_cast<uint8_t>(length >> shift));
        }
    }
    if (_mask)
    {
        out.insert(out.end(), _mask->begin(), _mask->end());
    }
}

std::vector<uint8_t> WebSocketFrameHeader::RawHeader() const
{
    std::vector<uint8_t> out;
    out.reserve(Length());
    WriteTo(out);
    return out;
}

std::optional<WebSocketFrameHeader> WebSocketFrameHeader::TryGet(std::span<const uint8_t> buffer,
                                                                 size_t offset, size_t count)
{
    // Testing the offset before subtracting keeps the difference from wrapping. A range outside
    // the buffer gives the same empty result as a header that is still incomplete.
    if (offset > buffer.size() || count > buffer.size() - offset || count < 2)
    {
        return std::nullopt;
    }
    const uint8_t* bytes = buffer.data() + offset;
    const bool final = (bytes[0] & FinalBit) != 0;
    const auto opcode = static_cast<WebSocketOpcodes>(bytes[0] & OpcodeMask);
    const bool hasMask = (bytes[1] & MaskBit) != 0;
    const uint8_t code = bytes[1] & PayloadLenthMask;

    size_t lengthBytes = 0;
    if (code == TwoBytesPayloadLength)
    {
        lengthBytes = 2;
    }
    else if (code == EightBytesPayloadLength)
    {
        lengthBytes = 8;
    }
    // The second byte alone decides the full header size, so this test covers the reads of the
    // length and mask below.
    const size_t headerLength = 2 + lengthBytes + (hasMask ? MaskLength : 0);
    if (count < headerLength)
    {
        return std::nullopt;
    }

    // Codes up to 125 are the length itself; 126 and 127 only announce the bytes that follow and
    // are replaced below.
    uint64_t length = code;
    if (lengthBytes > 0)
    {
        length = 0;
        for (size_t i = 0; i < lengthBytes; ++i)
        {
            // Builds the number from the high byte down: 01 2C gives 1, then 1 * 256 + 44 = 300.
            length = (length << 8) | bytes[2 + i];
        }
    }
    std::optional<MaskKey> mask;
    if (hasMask)
    {
        MaskKey key{};
        for (size_t i = 0; i < MaskLength; ++i)
        {
            key[i] = bytes[2 + lengthBytes + i];
        }
        mask = key;
    }
    WebSocketFrameHeader header(final, opcode, static_cast<int64_t>(length), mask);
    // Set only here, so that Length follows the bytes received even when the peer used a longer
    // length code than necessary.
    header._receivedLength = headerLength;
    return header;
}

void WebSocketFrameHeader::Add(const WebSocketFrameHeader& continuation)
{
    if (_final)
    {
        throw WebSocketException("Final frame");
    }
    if (continuation._opcode != WebSocketOpcodes::Continuation)
    {
        throw WebSocketException("Not continuation frame");
    }
    // Nothing changes until both checks have passed, so a refused continuation leaves this header
    // as it was. The opcode and mask stay those of the first frame.
    _final = continuation._final;
    // Both lengths were checked against the 2^31 limit on arrival, and the message is refused as
    // soon as it passes that limit, so the sum cannot overflow.
    _payloadLength += continuation._payloadLength;
}

std::string WebSocketFrameHeader::ToString() const
{
    std::string mask = "null";
    if (_mask)
    {
        // Four pairs of hex digits and three dashes make 11 characters, plus the terminating zero.
        char text[12];
        std::snprintf(text, sizeof(text), "%02X-%02X-%02X-%02X", (*_mask)[0], (*_mask)[1], (*_mask)[2],
                      (*_mask)[3]);
        mask = text;
    }
    return "WebSocketFrameHeader: final=" + std::string(_final ? "True" : "False") +
           ", opcode=" + Morwick::WebSocket::ToString(_opcode) +
           ", payload-length=" + std::to_string(_payloadLength) + ", mask=" + mask;
}

} // namespace Morwick::WebSocket
