#pragma once

#include "engine/core/ByteArray.h"
#include "net/websocket/WebSocketFrameHeader.h"
#include "net/websocket/WebSocketOpcodes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Morwick::WebSocket
{

class WebSocketContinuationFrame;

// A received payload as the frames keep it: sized without being zeroed, since the read that
// follows fills it.
using ByteArray = engine::ByteArray;

// The bytes seen as text, for decoding; the view lives as long as the bytes.
inline std::string_view AsText(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The whole payload of a received frame as handed to a frame class: either bytes that lie in the
// connection's receive buffer (valid only during the call) or an array the frame may keep.
class WebSocketPayload
{
public:
    explicit WebSocketPayload(std::span<uint8_t> inBuffer) : _bytes(inBuffer) {}
    explicit WebSocketPayload(ByteArray&& owned) : _owned(std::move(owned)), _bytes(_owned), _isOwned(true) {}
    WebSocketPayload(const WebSocketPayload&) = delete;
    WebSocketPayload& operator=(const WebSocketPayload&) = delete;

    std::span<uint8_t> Bytes() const { return _bytes; }
    // Whether Take moves the array out rather than copying the bytes.
    bool IsOwned() const { return _isOwned; }
    // The bytes as an array of their own: moved out when owned, copied otherwise. Once only.
    ByteArray Take();

private:
    ByteArray _owned;
    std::span<uint8_t> _bytes;
    bool _isOwned = false;
};

// One frame, to send or received. Every frame made to send is final and carries a fresh mask.
// A received frame is complete once constructed, unless its final flag is clear: it then holds
// the first part of a fragmented message, and Append adds the continuations until the last.
class WebSocketFrame
{
public:
    virtual ~WebSocketFrame();
    WebSocketFrame(const WebSocketFrame&) = delete;
    WebSocketFrame& operator=(const WebSocketFrame&) = delete;

    const WebSocketFrameHeader& Header() const { return _header; }
    virtual WebSocketOpcodes Opcode() const = 0;
    // Appends the whole frame to the stream: the header, then the payload, masked when the header
    // has a mask.
    virtual void WriteTo(std::vector<uint8_t>& stream) const = 0;
    // The whole frame in one array sized for it, ready for a single write.
    std::vector<uint8_t> ToBytes() const;

    // Builds the received frame whose payload starts at `offset` in the receive buffer and has
    // the header's length; a final text frame is unmasked and decoded where it lies, so the
    // buffer's bytes are changed. Throws WebSocketException: Unsupported for an opcode outside
    // the list, TooLarge for a length of 2^31 or more. Throws std::out_of_range when the payload
    // does not lie within the buffer.
    static std::unique_ptr<WebSocketFrame> Create(const WebSocketFrameHeader& header,
                                                  std::span<uint8_t> buffer, size_t offset);
    // The same from an array that holds exactly the payload, which the frame keeps when it can.
    static std::unique_ptr<WebSocketFrame> Create(const WebSocketFrameHeader& header, ByteArray payload);

    // Adds the next fragment to the message this frame started. When the continuation is final,
    // the message is completed and this frame then reads as a whole one. Throws
    // WebSocketException: "Final frame", "Not continuation frame", or TooLarge once the message
    // reaches 2^31 bytes.
    void Append(std::unique_ptr<WebSocketFrame> continuation);

    // Unmasks `count` bytes at `offset` in place with this frame's mask; nothing without a mask.
    void Unmask(std::span<uint8_t> buffer, size_t offset, size_t count) const;
    // XORs the bytes with the key, byte i with key byte (start + i) mod 4.
    static void ApplyMask(const WebSocketFrameHeader::MaskKey& mask, std::span<uint8_t> bytes,
                          size_t start = 0);

protected:
    // A frame to send: final, with the opcode, the length and a fresh mask.
    WebSocketFrame(WebSocketOpcodes opcode, int64_t payloadLength);
    // A received frame. Throws "Invalid opcode" unless the header carries `expected`, and
    // TooLarge for a length of 2^31 or more.
    WebSocketFrame(const WebSocketFrameHeader& header, WebSocketOpcodes expected);

    // Takes the payload of a received frame; called by the constructor of the concrete class.
    void Receive(std::span<uint8_t> buffer, size_t offset);
    void Receive(ByteArray&& payload);
    // Completes the frame from its whole payload. `unmask` says whether the payload still needs
    // unmasking with the header's mask.
    virtual void OnFinal(WebSocketPayload& payload, bool unmask) = 0;
    // Receiving a fragment that is not final: the frame keeps an unmasked copy until Append.
    virtual void OnFragment(WebSocketPayload& payload);

    // Writes the header, then the payload parts as one masked sequence.
    void WriteFrame(std::vector<uint8_t>& stream, std::span<const std::span<const uint8_t>> parts) const;

private:
    void Accept(WebSocketPayload& payload);

    WebSocketFrameHeader _header;
    ByteArray _incompletePayload;
    std::vector<std::unique_ptr<WebSocketContinuationFrame>> _continuationFrames;
};

} // namespace Morwick::WebSocket
