// What the socket receives from a real local peer (the test server's ws endpoint): messages
// and megabytes per second for the small JSON-sized messages a match sends many of, and for
// large ones. The frame loop runs back to back, each frame polling the socket once, so the
// figures include the frame loop's own cost.
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "net/websocket/WebSocket.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

using namespace Morwick::WebSocket;

vhtest::TestServer& Server()
{
    static vhtest::TestServer server;
    return server;
}

// Ticks the frame loop until the condition holds; throws after thirty seconds.
template <class Condition> void RunUntil(Condition&& condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
        {
            throw std::runtime_error("the peer did not answer in time");
        }
        engine::Runtime::Instance().Tick();
    }
}

void ReceiveFromPeer(benchmark::State& state, bool binary)
{
    const size_t size = static_cast<size_t>(state.range(0));
    // Enough messages per round that the round trip of the request is small beside them.
    const int64_t perRound = size <= 4096 ? 20000 : 32;
    engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
    int64_t received = 0;
    int64_t bytes = 0;
    bool done = false;
    {
        WebSocket socket;
        socket.OnMessage += {&received, [&](WebSocket&, const std::string& text)
                             {
                                 if (text == "flood-done")
                                     done = true;
                                 else
                                 {
                                     ++received;
                                     bytes += static_cast<int64_t>(text.size());
                                 }
                             }};
        socket.OnBinary += {&received, [&](WebSocket&, const std::vector<uint8_t>& data)
                            {
                                ++received;
                                bytes += static_cast<int64_t>(data.size());
                            }};
        if (!socket.Open("ws://127.0.0.1:" + std::to_string(Server().port()) + "/ws/command"))
        {
            state.SkipWithError("the socket did not open");
            return;
        }
        RunUntil([&] { return socket.State() == WebSocketStates::Open; });
        const std::string request =
            nlohmann::json{{"flood", perRound}, {"size", size}, {"binary", binary}}.dump();
        for (auto _ : state)
        {
            done = false;
            if (!socket.Send(request))
            {
                state.SkipWithError("the request could not be sent");
                break;
            }
            RunUntil([&] { return done; });
        }
        socket.Close();
        RunUntil([&] { return socket.State() == WebSocketStates::Closed; });
    }
    state.SetItemsProcessed(received);
    state.SetBytesProcessed(bytes);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(received), benchmark::Counter::kIsRate);
    engine::Runtime::Instance().Reset();
}

void BM_ReceiveText(benchmark::State& state)
{
    ReceiveFromPeer(state, false);
}

void BM_ReceiveBinary(benchmark::State& state)
{
    ReceiveFromPeer(state, true);
}

} // namespace

BENCHMARK(BM_ReceiveText)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReceiveBinary)->Arg(100)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
