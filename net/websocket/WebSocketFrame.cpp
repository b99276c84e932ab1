/*
 * Builds received frames and turns outgoing ones into bytes. Create picks the concrete class by
 * opcode; the base constructor checks the header, then Receive wraps the payload and Accept passes
 * it to OnFinal or OnFragment. A message whose first frame is not final stays in that frame:
 * Append collects the continuations beside it until the last, joins the parts and calls OnFinal on
 * the whole. XOR masking undoes itself, so ApplyMask serves both directions.
 */
#include "net/websocket/WebSocketFrame.h"

#include "net/websocket/WebSocketBinaryFrame.h"
#include "net/websocket/WebSocketCloseFrame.h"
#include "net/websocket/WebSocketContinuationFrame.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketPingFrame.h"
#include "net/websocket/WebSocketPongFrame.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Morwick::WebSocket
{

namespace
{

bool IsTooLarge(int64_t length)
{
    // A 64-bit wire length with its top bit set turns negative when stored as int64_t, so a value
    // below zero also counts as too large.
    return length < 0 || length > WebSocketFrameHeader::MaxPayloadLength;
}

} // namespace

ByteArray WebSocketPayload::Take()
{
    if (_isOwned)
    {
        // Flag and view are cleared before the array leaves, so Bytes is empty afterwards and a
        // second call returns an empty array. Code that needs the view of an owned payload must
        // use it before calling Take.
        _isOwned = false;
        _bytes = {};
        return std::move(_owned);
    }
    return ByteArray(_bytes.begin(), _bytes.end());
}

WebSocketFrame::~WebSocketFrame() = default;

WebSocketFrame::WebSocketFrame(WebSocketOpcodes opcode, int64_t payloadLength)
    : _header(opcode, payloadLength)
{
}

WebSocketFrame::WebSocketFrame(const WebSocketFrameHeader& header, WebSocketOpcodes expected)
    : _header(header)
{
    if (header.Opcode() != expected)
    {
        throw WebSocketException("Invalid opcode");
    }
    // Negative lengths are refused here as well, which lets both Receive overloads cast the length
    // to unsigned.
    if (IsTooLarge(header.PayloadLength()))
    {
        throw WebSocketException(WebSocketStatusCodes::TooLarge);
    }
}

std::vector<uint8_t> WebSocketFrame::ToBytes() const
{
    std::vector<uint8_t> bytes;
    // This is only a capacity. Length may report a received header longer than the shortest form
    // WriteTo produces, and the max keeps a negative length from becoming a huge size_t.
    bytes.reserve(_header.Length() + static_cast<size_t>(std::max<int64_t>(_header.PayloadLength(), 0)));
    WriteTo(bytes);
    return bytes;
}

std::unique_ptr<WebSocketFrame> WebSocketFrame::Create(const WebSocketFrameHeader& header,
                                                       std::span<uint8_t> buffer, size_t offset)
{
    switch (header.Opcode())
    {
    case WebSocketOpcodes::Continuation:
        return std::make_unique<WebSocketContinuationFrame>(header, buffer, offset);
    case WebSocketOpcodes::Text:
        return std::make_unique<WebSocketTextFrame>(header, buffer, offset);
    case WebSocketOpcodes::Binary:
        return std::make_unique<WebSocketBinaryFrame>(header, buffer, offset);
    case WebSocketOpcodes::ConnectionClose:
        return std::make_unique<WebSocketCloseFrame>(header, buffer, offset);
    case WebSocketOpcodes::Ping:
        return std::make_unique<WebSocketPingFrame>(header, buffer, offset);
    case WebSocketOpcodes::Pong:
        return std::make_unique<WebSocketPongFrame>(header, buffer, offset);
    }
    throw WebSocketException(WebSocketStatusCodes::Unsupported);
}

std::unique_ptr<WebSocketFrame> WebSocketFrame::Create(const WebSocketFrameHeader& header, ByteArray payload)
{
    switch (header.Opcode())
    {
    case WebSocketOpcodes::Continuation:
        return std::make_unique<WebSocketContinuationFrame>(header, std::move(payload));
    case WebSocketOpcodes::Text:
        return std::make_unique<WebSocketTextFrame>(header, std::move(payload));
    case WebSocketOpcodes::Binary:
        return std::make_unique<WebSocketBinaryFrame>(header, std::move(payload));
    case WebSocketOpcodes::ConnectionClose:
        return std::make_unique<WebSocketCloseFrame>(header, std::move(payload));
    case WebSocketOpcodes::Ping:
        return std::make_unique<WebSocketPingFrame>(header, std::move(payload));
    case WebSocketOpcodes::Pong:
        return std::make_unique<WebSocketPongFrame>(header, std::move(payload));
    }
    throw WebSocketException(WebSocketStatusCodes::Unsupported);
}

void WebSocketFrame::Receive(std::span<uint8_t> buffer, size_t offset)
{
    const auto length = static_cast<uint64_t>(_header.PayloadLength());
    // The offset is tested first so that the unsigned subtraction cannot wrap. In a 100-byte
    // buffer with offset 90, a length of 10 passes and 11 throws.
    if (offset > buffer.size() || length > buffer.size() - offset)
    {
        throw std::out_of_range("Frame payload lies outside the buffer");
    }
    WebSocketPayload payload(buffer.subspan(offset, static_cast<size_t>(length)));
    Accept(payload);
}

void WebSocketFrame::Receive(ByteArray&& bytes)
{
    if (bytes.size() != static_cast<uint64_t>(_header.PayloadLength()))
    {
        throw std::invalid_argument("Frame payload differs from the header's length");
    }
    WebSocketPayload payload(std::move(bytes));
    Accept(payload);
}

// Calls virtual methods during construction, which works because Receive is run by the concrete
// class's constructor. Called from this class's own constructor, the pure virtual OnFinal would
// have no override to reach.
void WebSocketFrame::Accept(WebSocketPayload& payload)
{
    if (_header.Final())
    {
        OnFinal(payload, true);
    }
    else
    {
        OnFragment(payload);
    }
}

void WebSocketFrame::OnFragment(WebSocketPayload& payload)
{
    // Bytes lying in the receive buffer are valid only during this call, so they are copied. The
    // copy is unmasked now because a continuation is masked with its own key, not with this one.
    _incompletePayload = payload.Take();
    Unmask(_incompletePayload, 0, _incompletePayload.size());
}

void WebSocketFrame::Append(std::unique_ptr<WebSocketFrame> continuation)
{
    if (!continuation)
    {
        throw std::invalid_argument("No continuation frame");
    }
    // Add refuses a header that is already final or a part with another opcode before the part is
    // stored. It also updates the length and final flag that the checks below read.
    _header.Add(continuation->Header());
    auto* typed = dynamic_cast<WebSocketContinuationFrame*>(continuation.get());
    if (typed == nullptr)
    {
        throw WebSocketException("Not continuation frame");
    }
    continuation.release();
    _continuationFrames.emplace_back(typed);
    // Refused as soon as the message passes the limit, rather than buffering on until its end.
    if (IsTooLarge(_header.PayloadLength()))
    {
        throw WebSocketException(WebSocketStatusCodes::TooLarge);
    }
    if (!_header.Final())
    {
        return;
    }
    // The total comes from the bytes actually held, so the copies below fill the new array
    // exactly: parts of 3, 4 and 2 bytes give 9.
    uint64_t total = _incompletePayload.size();
    for (const auto& part : _continuationFrames)
    {
        total += part->Data().size();
    }
    if (total > static_cast<uint64_t>(WebSocketFrameHeader::MaxPayloadLength))
    {
        throw WebSocketException(WebSocketStatusCodes::TooLarge);
    }
    ByteArray whole(static_cast<size_t>(total));
    auto at = std::copy(_incompletePayload.begin(), _incompletePayload.end(), whole.begin());
    for (const auto& part : _continuationFrames)
    {
        at = std::copy(part->Data().begin(), part->Data().end(), at);
    }
    // The parts are released before OnFinal, so the message is not held twice while it is being
    // decoded.
    _incompletePayload = {};
    _continuationFrames.clear();
    // Every part was unmasked with its own key when it arrived.
    WebSocketPayload payload(std::move(whole));
    OnFinal(payload, false);
}

void WebSocketFrame::Unmask(std::span<uint8_t> buffer, size_t offset, size_t count) const
{
    // A frame without a mask, or a range that does not fit the buffer, leaves the bytes unchanged
    // and raises no error.
    if (!_header.Mask() || offset > buffer.size() || count > buffer.size() - offset)
    {
        return;
    }
    ApplyMask(*_header.Mask(), buffer.subspan(offset, count));
}

void WebSocketFrame::ApplyMask(const WebSocketFrameHeader::MaskKey& mask, std::span<uint8_t> bytes,
                               size_t start)
{
    uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    size_t i = 0;
    // Whole words at a time once the key is aligned with the data; the result is the same.
    if (size >= 16)
    {
        uint8_t rotated[8];
        // Eight is a multiple of the key's four bytes, so one rotated word fits each chunk. With
        // start 1 it holds key bytes 1, 2, 3, 0, 1, 2, 3, 0. Going through memcpy on both sides
        // allows unaligned data and makes the result independent of byte order.
        for (size_t k = 0; k < 8; ++k)
        {
            rotated[k] = mask[(start + k) % 4];
        }
        uint64_t word = 0;
        std::memcpy(&word, rotated, 8);
        for (; i + 8 <= size; i += 8)
        {
            uint64_t chunk = 0;
            std::memcpy(&chunk, data + i, 8);
            chunk ^= word;
            std::memcpy(data + i, &chunk, 8);
        }
    }
    // Handles the tail, or everything when there are fewer than 16 bytes. For size 20 the word
    // loop stops at 16 and four bytes remain.
    for (; i < size; ++i)
    {
        data[i] ^= mask[(start + i) % 4];
    }
}

void WebSocketFrame::WriteFrame(std::vector<uint8_t>& stream,
                                std::span<const std::span<const uint8_t>> parts) const
{
    _header.WriteTo(stream);
    size_t index = 0;
    for (const auto& part : parts)
    {
        // Kept as an index because insert may reallocate the stream; the data pointer is fetched
        // only afterwards.
        const size_t at = stream.size();
        stream.insert(stream.end(), part.begin(), part.end());
        if (_header.Mask())
        {
            // The key runs on across the parts: they form one payload.
            ApplyMask(*_header.Mask(), std::span<uint8_t>(stream.data() + at, part.size()), index);
        }
        // After a first part of 2 bytes, the second part starts with key byte 2.
        index += part.size();
    }
}

} // namespace Morwick::WebSocket
