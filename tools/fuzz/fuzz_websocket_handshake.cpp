// Feeds arbitrary bytes as the server's answer to the opening request, cut into reads the way
// the connection reads them, and then any bytes behind a valid answer as frames. Half of the
// inputs get the right accept value spliced in, so the fuzzer also reaches past the checks.
#include "engine/log/Log.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketFrameReader.h"
#include "net/websocket/WebSocketHandshake.h"
#include "net/websocket/WebSocketMessageAssembler.h"

#include <cstdlib>
#include <cstring>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const WebSocketHandshake* handshake = []
    {
        engine::Logger::SetSink(nullptr);
        return new WebSocketHandshake(*WebSocketUrl::Parse("ws://127.0.0.1:7000/"), {}, {});
    }();
    if (size < 1)
    {
        return 0;
    }
    const size_t step = 1 + data[0] % 128;
    const bool spliceAccept = (data[0] & 0x80) != 0;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (spliceAccept)
    {
        // "@" stands for the right accept value.
        const std::string accept = WebSocketHandshake::ComputeAccept(handshake->Key());
        for (size_t at = input.find('@'); at != std::string::npos; at = input.find('@', at + accept.size()))
        {
            input.replace(at, 1, accept);
        }
    }

    WebSocketFrameReader reader(1 << 20);
    WebSocketMessageAssembler assembler;
    size_t at = 0;
    try
    {
        while (at < input.size())
        {
            const std::span<uint8_t> target = reader.ReadTarget();
            // A full buffer without the blank line has been refused before the next read.
            Check(!target.empty());
            const size_t n = std::min({target.size(), step, input.size() - at});
            std::memcpy(target.data(), input.data() + at, n);
            reader.CommitRead(n);
            at += n;
            const auto offset = handshake->CheckResponse(reader.Held());
            if (!offset)
            {
                continue;
            }
            Check(*offset <= reader.Held().size());
            reader.ProcessFrames(*offset, [&](std::unique_ptr<WebSocketFrame> frame)
                                 { (void)assembler.Accept(std::move(frame)); });
            break;
        }
    }
    catch (const WebSocketException&)
    {
    }
    return 0;
}
