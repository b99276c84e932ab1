// Receive-side cost of the WebSocket frame layer: cutting frames from the receive buffer and
// building them, for the small JSON frames a match sends many of and for one large frame. The
// baseline of the same run copies the same stream in the same reads into a buffer and does
// nothing else (what a read costs the frame layer at the least); report Parse/Copy as a ratio.
#include "net/websocket/WebSocketBinaryFrame.h"
#include "net/websocket/WebSocketFrameReader.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>

namespace
{

using namespace Morwick::WebSocket;

std::vector<uint8_t> ServerFrame(WebSocketOpcodes opcode, size_t payloadSize)
{
    WebSocketFrameHeader header(true, opcode, static_cast<int64_t>(payloadSize), std::nullopt);
    std::vector<uint8_t> bytes = header.RawHeader();
    for (size_t i = 0; i < payloadSize; ++i)
    {
        // Printable ASCII, like JSON.
        bytes.push_back(static_cast<uint8_t>('a' + i % 26));
    }
    return bytes;
}

// Delivers the stream in reads of at most `readSize` bytes, as the socket would.
size_t Deliver(WebSocketFrameReader& reader, const std::vector<uint8_t>& stream, size_t readSize)
{
    size_t frames = 0;
    const auto count = [&frames](std::unique_ptr<WebSocketFrame> frame)
    {
        benchmark::DoNotOptimize(frame.get());
        ++frames;
    };
    for (size_t at = 0; at < stream.size();)
    {
        const std::span<uint8_t> target = reader.ReadTarget();
        const size_t n = std::min({target.size(), readSize, stream.size() - at});
        std::memcpy(target.data(), stream.data() + at, n);
        reader.OnRead(n, count);
        at += n;
    }
    return frames;
}

// The bare loop: the same stream copied in the same read sizes into one buffer.
void CopyStream(benchmark::State& state, const std::vector<uint8_t>& stream, size_t readSize)
{
    std::vector<uint8_t> buffer(readSize);
    for (auto _ : state)
    {
        for (size_t at = 0; at < stream.size();)
        {
            const size_t n = std::min(readSize, stream.size() - at);
            std::memcpy(buffer.data(), stream.data() + at, n);
            benchmark::DoNotOptimize(buffer.data());
            at += n;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

std::vector<uint8_t> SmallFrameStream(WebSocketOpcodes opcode)
{
    // One full receive buffer of 100-byte frames per read.
    const std::vector<uint8_t> one = ServerFrame(opcode, 100);
    std::vector<uint8_t> stream;
    while (stream.size() + one.size() <= WebSocketFrameReader::BufferSize)
    {
        stream.insert(stream.end(), one.begin(), one.end());
    }
    return stream;
}

void SmallFrames(benchmark::State& state, WebSocketOpcodes opcode)
{
    const std::vector<uint8_t> stream = SmallFrameStream(opcode);
    WebSocketFrameReader reader;
    size_t frames = 0;
    for (auto _ : state)
    {
        frames += Deliver(reader, stream, WebSocketFrameReader::BufferSize);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.SetItemsProcessed(static_cast<int64_t>(frames));
}

void LargeFrame(benchmark::State& state, WebSocketOpcodes opcode)
{
    const std::vector<uint8_t> stream = ServerFrame(opcode, 1024 * 1024);
    WebSocketFrameReader reader;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Deliver(reader, stream, 64 * 1024));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

void BM_Parse100ByteTextFrames(benchmark::State& state)
{
    SmallFrames(state, WebSocketOpcodes::Text);
}
void BM_Parse100ByteBinaryFrames(benchmark::State& state)
{
    SmallFrames(state, WebSocketOpcodes::Binary);
}
void BM_Parse1MiBTextFrame(benchmark::State& state)
{
    LargeFrame(state, WebSocketOpcodes::Text);
}
void BM_Parse1MiBBinaryFrame(benchmark::State& state)
{
    LargeFrame(state, WebSocketOpcodes::Binary);
}

void BM_Copy100ByteFrameStream(benchmark::State& state)
{
    CopyStream(state, SmallFrameStream(WebSocketOpcodes::Text), WebSocketFrameReader::BufferSize);
}
void BM_Copy1MiBFrameStream(benchmark::State& state)
{
    CopyStream(state, ServerFrame(WebSocketOpcodes::Text, 1024 * 1024), 64 * 1024);
}

BENCHMARK(BM_Copy100ByteFrameStream);
BENCHMARK(BM_Parse100ByteTextFrames);
BENCHMARK(BM_Parse100ByteBinaryFrames);
BENCHMARK(BM_Copy1MiBFrameStream);
BENCHMARK(BM_Parse1MiBTextFrame);
BENCHMARK(BM_Parse1MiBBinaryFrame);

} // namespace
