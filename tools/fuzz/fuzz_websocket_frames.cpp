// Feeds arbitrary bytes, cut into arbitrary reads, through the receive side of a connection:
// the frame reader, the message assembler and the limit between them, wired as the connection
// wires them. Any outcome but a frame or a WebSocketException is a fault, and every complete
// text or binary frame must survive being sent and read back.
//
// Input: byte 0 says how many of the following bytes (0 to 7) are read sizes; the reads cycle
// through them (a size of 0 takes all the reader offers), and the rest of the input is the
// stream. With no sizes the stream goes in reads as large as the reader offers. Reads that end
// inside a header or a payload are what make the reader keep a partial header and collect a
// payload in its own array.
#include "engine/log/Log.h"
#include "net/websocket/WebSocketBinaryFrame.h"
#include "net/websocket/WebSocketCloseFrame.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketFrameReader.h"
#include "net/websocket/WebSocketMessageAssembler.h"
#include "net/websocket/WebSocketPingFrame.h"
#include "net/websocket/WebSocketPongFrame.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

using namespace Morwick::WebSocket;

namespace
{

void Check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

// Sends the frame (masked, as the client does) and reads it back as the server would.
std::unique_ptr<WebSocketFrame> RoundTrip(const WebSocketFrame& frame)
{
    std::vector<uint8_t> bytes = frame.ToBytes();
    const auto header = WebSocketFrameHeader::TryGet(bytes, 0, bytes.size());
    Check(header.has_value() && header->Final() && header->Mask().has_value());
    Check(bytes.size() == header->Length() + static_cast<size_t>(header->PayloadLength()));
    return WebSocketFrame::Create(*header, bytes, header->Length());
}

void Dispatch(const WebSocketFrame& frame)
{
    switch (frame.Opcode())
    {
    case WebSocketOpcodes::Text:
    {
        const auto& text = static_cast<const WebSocketTextFrame&>(frame);
        const auto back = RoundTrip(WebSocketTextFrame(text.Text()));
        Check(static_cast<const WebSocketTextFrame&>(*back).Text() == text.Text());
        break;
    }
    case WebSocketOpcodes::Binary:
    {
        const auto& binary = static_cast<const WebSocketBinaryFrame&>(frame);
        const auto back = RoundTrip(WebSocketBinaryFrame(binary.Data()));
        Check(static_cast<const WebSocketBinaryFrame&>(*back).Data() == binary.Data());
        break;
    }
    case WebSocketOpcodes::Ping:
    {
        const auto& ping = static_cast<const WebSocketPingFrame&>(frame);
        const auto back = RoundTrip(WebSocketPongFrame(ping));
        Check(static_cast<const WebSocketPongFrame&>(*back).Data() == ping.Data());
        Check(ping.Text().has_value());
        break;
    }
    case WebSocketOpcodes::ConnectionClose:
    {
        const auto& close = static_cast<const WebSocketCloseFrame&>(frame);
        const auto back = RoundTrip(WebSocketCloseFrame(close.StatusCode(), close.Reason()));
        const auto& echoed = static_cast<const WebSocketCloseFrame&>(*back);
        // An empty payload reads as NoStatus, which the echo then carries as its code.
        Check(echoed.StatusCode() == close.StatusCode() && echoed.Reason() == close.Reason());
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        engine::Logger::SetSink(nullptr);
        return true;
    }();
    (void)quiet;
    if (size < 1)
    {
        return 0;
    }
    const size_t planLength = std::min<size_t>(data[0] % 8, size - 1);
    const std::span<const uint8_t> plan(data + 1, planLength);
    data += 1 + planLength;
    size -= 1 + planLength;

    // A limit small enough that the fuzzer reaches it, and the allocations stay small.
    constexpr int64_t limit = 4096;
    WebSocketFrameReader reader(limit);
    WebSocketMessageAssembler assembler(limit);
    reader.SetHeaderCheck([&](const WebSocketFrameHeader& header) { assembler.Admit(header); });
    const auto onFrame = [&](std::unique_ptr<WebSocketFrame> frame)
    {
        if (auto whole = assembler.Accept(std::move(frame)))
        {
            Check(whole->Header().Final() && whole->Header().PayloadLength() <= limit);
            Dispatch(*whole);
        }
    };
    size_t at = 0;
    size_t reads = 0;
    while (at < size)
    {
        const std::span<uint8_t> target = reader.ReadTarget();
        Check(!target.empty());
        const size_t want = plan.empty() ? 0 : plan[reads++ % plan.size()];
        const size_t n = std::min({target.size(), want == 0 ? target.size() : want, size - at});
        std::memcpy(target.data(), data + at, n);
        at += n;
        try
        {
            reader.OnRead(n, onFrame);
        }
        catch (const WebSocketException&)
        {
            Check(reader.IsDiscarding() && !reader.IsCollectingPayload());
        }
        if (reader.IsCollectingPayload())
        {
            // A payload is collected only when it fits the limit.
            Check(static_cast<int64_t>(reader.BufferPos() + reader.ReadTarget().size()) <= limit);
        }
        else
        {
            Check(reader.BufferPos() < WebSocketFrameHeader::MaxLength);
        }
    }
    return 0;
}
