/*
 * Cuts a byte stream into frames and hands each one to a callback. The caller reads into
 * ReadTarget and reports the count through OnRead. Bytes gather in the default buffer; when a
 * header is complete but its payload is not, the payload moves to an array of its own and
 * ReadTarget points there. After a failure the reader ignores input until Reset, and a generation
 * counter reveals a Reset made from inside the handler.
 */
#include "net/websocket/WebSocketFrameReader.h"

#include "net/websocket/WebSocketException.h"

#include <algorithm>
#include <cstring>

namespace Morwick::WebSocket
{

WebSocketFrameReader::WebSocketFrameReader(int64_t maxPayloadLength) : _defaultBuffer(BufferSize)
{
    SetMaxPayloadLength(maxPayloadLength);
}

void WebSocketFrameReader::SetMaxPayloadLength(int64_t maxPayloadLength)
{
    _maxPayloadLength = std::clamp<int64_t>(maxPayloadLength, 0, WebSocketFrameHeader::MaxPayloadLength);
}

std::span<uint8_t> WebSocketFrameReader::ReadTarget()
{
    const std::span<uint8_t> buffer =
        _header ? std::span<uint8_t>(_payload) : std::span<uint8_t>(_defaultBuffer);
    return buffer.subspan(std::min(_bufferPos, buffer.size()));
}

void WebSocketFrameReader::CommitRead(size_t count)
{
    const size_t capacity = _header ? _payload.size() : _defaultBuffer.size();
    _bufferPos = std::min(capacity, _bufferPos + count);
}

std::span<const uint8_t> WebSocketFrameReader::Held() const
{
    // While a payload is being collected, _bufferPos counts within the payload array and says
    // nothing about the default buffer.
    if (_header)
    {
        return {};
    }
    return std::span<const uint8_t>(_defaultBuffer).first(_bufferPos);
}

void WebSocketFrameReader::OnRead(size_t count, const FrameHandler& onFrame)
{
    if (_discarding)
    {
        return;
    }
    CommitRead(count);
    if (!_header)
    {
        ProcessFrames(0, onFrame);
        return;
    }
    if (_bufferPos < _payload.size())
    {
        return;
    }
    Guarded(
        [&]
        {
            // The array had the payload's exact length, so it holds no bytes of a following frame.
            // The state is cleared before the handler runs, leaving the reader ready for the next
            // header.
            auto frame = WebSocketFrame::Create(*_header, std::move(_payload));
            _header.reset();
            _payload = {};
            _bufferPos = 0;
            onFrame(std::move(frame));
        });
}

void WebSocketFrameReader::ProcessFrames(size_t offset, const FrameHandler& onFrame)
{
    if (_discarding)
    {
        return;
    }
    Guarded([&] { Process(offset, onFrame); });
}

template <typename Body> void WebSocketFrameReader::Guarded(Body&& body)
{
    // Taken before the body runs: a changed number in the catch block means the state already
    // belongs to a new stream and must not be marked as discarding.
    const uint64_t generation = _generation;
    try
    {
        body();
    }
    catch (...)
    {
        // Unless the handler reset the reader on its way out, what follows in the stream can no
        // longer be framed: drop it, and everything after it.
        if (generation == _generation)
        {
            _discarding = true;
            _header.reset();
            _payload = {};
            _bufferPos = 0;
        }
        throw;
    }
}

void WebSocketFrameReader::Process(size_t offset, const FrameHandler& onFrame)
{
    const uint64_t generation = _generation;
    const size_t end = _bufferPos;
    uint8_t* buffer = _defaultBuffer.data();
    while (offset < end)
    {
        const auto header = WebSocketFrameHeader::TryGet(_defaultBuffer, offset, end - offset);
        if (!header)
        {
            // The next read appends to this partial header.
            std::memmove(buffer, buffer + offset, end - offset);
            _bufferPos = end - offset;
            return;
        }
        const int64_t length = header->PayloadLength();
        // Tested before the payload array is allocated.
        if (length < 0 || length > _maxPayloadLength)
        {
            throw WebSocketException(WebSocketStatusCodes::TooLarge);
        }
        if (_headerCheck)
        {
            _headerCheck(*header);
        }
        offset += header->Length();
        const size_t held = end - offset;
        // With a length of 1000 and 600 bytes held, 600 are copied and ReadTarget then offers the
        // other 400. An empty payload never takes this path.
        if (held < static_cast<uint64_t>(length))
        {
            // Reads now fill an array of the payload's exact length. An unknown opcode is
            // refused now rather than after collecting a payload that would be thrown away.
            if (!IsKnownOpcode(header->Opcode()))
            {
                throw WebSocketException(WebSocketStatusCodes::Unsupported);
            }
            _payload = ByteArray(static_cast<size_t>(length));
            std::memcpy(_payload.data(), buffer + offset, held);
            _header = header;
            _bufferPos = held;
            return;
        }
        auto frame = WebSocketFrame::Create(*header, _defaultBuffer, offset);
        offset += static_cast<size_t>(length);
        // Cleared before the handler runs, so Held is empty during the callback for the last
        // frame.
        if (offset == end)
        {
            _bufferPos = 0;
        }
        onFrame(std::move(frame));
        // After a Reset the remaining bytes belong to the old stream; returning at once drops them
        // and leaves the fresh state untouched.
        if (generation != _generation)
        {
            return;
        }
    }
    _bufferPos = 0;
}

// The payload limit and the header check stay in force.
void WebSocketFrameReader::Reset()
{
    ++_generation;
    _header.reset();
    _payload = {};
    _bufferPos = 0;
    _discarding = false;
}

} // namespace Morwick::WebSocket
