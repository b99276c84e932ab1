#pragma once

#include "net/websocket/WebSocketFrame.h"
#include "net/websocket/WebSocketFrameHeader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Morwick::WebSocket
{

// The receive side of one connection. One buffer of BufferSize bytes is made once and reused for
// every read: frames complete in it are cut from it in place, a partial header is moved to its
// start, and only a payload that has not all arrived gets an array of its own, of exactly the
// payload's length, which the following reads fill where it lies (it is not zeroed first, and it
// becomes the frame's payload without a copy). Every length is checked against the limits before
// anything is made for it, so a header that announces gigabytes costs nothing.
//
// The connection reads into ReadTarget(), then reports the count: during the opening handshake
// with CommitRead (it looks at Held() itself), afterwards with OnRead, which hands every complete
// frame to the handler in order. Main thread only.
class WebSocketFrameReader
{
public:
    static constexpr size_t BufferSize = 8192;
    using FrameHandler = std::function<void(std::unique_ptr<WebSocketFrame>)>;
    // Sees each header once it is whole, before any of its payload is taken; throwing
    // WebSocketException refuses the frame like a bad header (the connection refuses a message
    // that would grow past its limit this way, before its bytes arrive).
    using HeaderCheck = std::function<void(const WebSocketFrameHeader&)>;

    // `maxPayloadLength` is the largest payload taken (clamped to 0 .. 2^31 - 1); a longer one is
    // refused with WebSocketException(TooLarge).
    explicit WebSocketFrameReader(int64_t maxPayloadLength = WebSocketFrameHeader::MaxPayloadLength);

    void SetMaxPayloadLength(int64_t maxPayloadLength);
    int64_t MaxPayloadLength() const { return _maxPayloadLength; }
    void SetHeaderCheck(HeaderCheck check) { _headerCheck = std::move(check); }

    // Where the next read stores its bytes: the free rest of the buffer being filled. Valid until
    // the next call of a non-const member. Empty only when the handshake filled the whole buffer.
    std::span<uint8_t> ReadTarget();
    // Counts `count` bytes that a read stored at the start of ReadTarget().
    void CommitRead(size_t count);
    // The bytes held in the default buffer, for the handshake to look at.
    std::span<const uint8_t> Held() const;

    // After a read of `count` (> 0) bytes in the frame phase: completes a collected payload, or
    // cuts every complete frame from the buffer, calling the handler for each in order.
    // Throws WebSocketException for a frame that cannot be taken (Unsupported opcode, TooLarge
    // length, or what the header check refuses); the stream cannot be followed after that, so the reader then
    // discards everything it receives (IsDiscarding). An exception from the handler also ends the pass, after
    // the frames already handed over, and leaves the reader discarding as well.
    void OnRead(size_t count, const FrameHandler& onFrame);
    // Cuts complete frames from the held bytes, starting at `offset`: for the bytes that followed
    // the handshake response in the same read. Same contract as OnRead.
    void ProcessFrames(size_t offset, const FrameHandler& onFrame);

    // Back to an empty default buffer, with no payload collected and no longer discarding. May be
    // called from inside the handler; the pass then stops after that frame.
    void Reset();

    bool IsCollectingPayload() const { return _header.has_value(); }
    bool IsDiscarding() const { return _discarding; }
    // The bytes held: in the default buffer, or collected in the dedicated payload array.
    size_t BufferPos() const { return _bufferPos; }

private:
    void Process(size_t offset, const FrameHandler& onFrame);
    // Runs the body; on an exception leaves the reader discarding, then lets it through.
    template <typename Body> void Guarded(Body&& body);

    int64_t _maxPayloadLength;
    HeaderCheck _headerCheck;
    std::vector<uint8_t> _defaultBuffer;
    // The dedicated array of a payload that is being collected, valid while _header is set.
    ByteArray _payload;
    std::optional<WebSocketFrameHeader> _header;
    size_t _bufferPos = 0;
    bool _discarding = false;
    // Changes on every Reset, so that a pass notices a reset made by its handler.
    uint64_t _generation = 0;
};

} // namespace Morwick::WebSocket
