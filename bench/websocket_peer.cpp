// What a WebSocket client receives from a native loopback peer that outruns it (bench/peer/):
// the small JSON-sized frames a match sends many of, and 1 MiB messages. Measured in the same
// run, against the same peer and the same bytes:
// - RawTcp: a bare read of the flood's bytes into one reused buffer, the ceiling any client can
//   reach (and proof that the peer is not the limit). Like the client, it keeps one connection
//   for every round and polls a non-blocking socket rather than sleeping in recv, so that the
//   ratio measures the client's own work and not a different way of waiting;
// - Client: this client's WebSocket, its frame loop ticked back to back (each frame polls the
//   socket once and drains what is readable), so the figures include the loop's own cost;
// - Beast: Boost.Beast's synchronous client, for comparison (built when Boost is installed:
//   scripts/setup --bench).
// The ratios at the end divide the client's figures by the baseline's of the same run.
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "net/websocket/WebSocket.h"
#include "peer/LoopbackWsPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#if VH_HAVE_BEAST
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#endif

namespace
{

using namespace Morwick::WebSocket;

vhbench::LoopbackWsPeer& Peer()
{
    static vhbench::LoopbackWsPeer peer;
    return peer;
}

// Enough frames per round that the request's round trip is small beside them.
int64_t FramesPerRound(size_t size)
{
    return size <= 4096 ? 200000 : 64;
}

std::string FloodCommand(const char* verb, int64_t count, size_t size, bool binary)
{
    return std::string(verb) + " " + std::to_string(count) + " " + std::to_string(size) +
           (binary ? " binary" : " text");
}

void Count(benchmark::State& state, int64_t frames, int64_t bytes)
{
    state.SetItemsProcessed(frames);
    state.SetBytesProcessed(bytes);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_RawTcp(benchmark::State& state, bool binary)
{
    const size_t size = static_cast<size_t>(state.range(0));
    const int64_t count = FramesPerRound(size);
    const size_t total = vhbench::LoopbackWsPeer::FloodBytes(static_cast<size_t>(count), size);
    std::vector<uint8_t> buffer(1 << 20);
    const std::string request = FloodCommand("RAW", count, size, binary) + "\n";
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(Peer().Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        state.SkipWithError("the raw connection failed");
        if (fd >= 0)
        {
            ::close(fd);
        }
        return;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    for (auto _ : state)
    {
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        {
            state.SkipWithError("the raw request failed");
            break;
        }
        size_t received = 0;
        while (received < total)
        {
            const ssize_t got =
                ::recv(fd, buffer.data(), std::min(buffer.size(), total - received), MSG_DONTWAIT);
            if (got > 0)
            {
                received += static_cast<size_t>(got);
            }
            else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            {
                break;
            }
        }
        if (received != total)
        {
            state.SkipWithError("the raw flood ended early");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    ::close(fd);
    Count(state, state.iterations() * count, state.iterations() * count * static_cast<int64_t>(size));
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

void BM_Client(benchmark::State& state, bool binary)
{
    const size_t size = static_cast<size_t>(state.range(0));
    const int64_t perRound = FramesPerRound(size);
    engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
    int64_t received = 0;
    int64_t bytes = 0;
    bool done = false;
    {
        WebSocket socket;
        socket.OnMessage += {&received, [&](WebSocket&, std::string_view text)
                             {
                                 if (text == "flood-done")
                                 {
                                     done = true;
                                     return;
                                 }
                                 ++received;
                                 bytes += static_cast<int64_t>(text.size());
                             }};
        socket.OnBinary += {&received, [&](WebSocket&, const ByteArray& data)
                            {
                                ++received;
                                bytes += static_cast<int64_t>(data.size());
                            }};
        if (!socket.Open(Peer().Url("/flood")))
        {
            state.SkipWithError("the socket did not open");
            return;
        }
        RunUntil([&] { return socket.State() == WebSocketStates::Open; });
        const std::string request = FloodCommand("flood", perRound, size, binary);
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
    if (received != state.iterations() * perRound)
    {
        state.SkipWithError("frames went missing");
    }
    Count(state, received, bytes);
    engine::Runtime::Instance().Reset();
}

#if VH_HAVE_BEAST
void BM_Beast(benchmark::State& state, bool binary)
{
    namespace beast = boost::beast;
    namespace asio = boost::asio;
    const size_t size = static_cast<size_t>(state.range(0));
    const int64_t perRound = FramesPerRound(size);
    int64_t received = 0;
    int64_t bytes = 0;
    asio::io_context io;
    beast::websocket::stream<asio::ip::tcp::socket> ws(io);
    ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), Peer().Port()});
    ws.next_layer().set_option(asio::ip::tcp::no_delay(true));
    ws.read_message_max(WebSocket::DefaultMaxMessageLength);
    ws.handshake("127.0.0.1:" + std::to_string(Peer().Port()), "/flood");
    ws.text(true);
    const std::string request = FloodCommand("flood", perRound, size, binary);
    beast::flat_buffer buffer;
    for (auto _ : state)
    {
        ws.write(asio::buffer(request));
        while (true)
        {
            const size_t n = ws.read(buffer);
            if (ws.got_text() && n == 10 && beast::buffers_to_string(buffer.data()) == "flood-done")
            {
                buffer.consume(n);
                break;
            }
            ++received;
            bytes += static_cast<int64_t>(n);
            buffer.consume(n);
        }
    }
    ws.close(beast::websocket::close_code::normal);
    if (received != state.iterations() * perRound)
    {
        state.SkipWithError("frames went missing");
    }
    Count(state, received, bytes);
}
#endif

// Keeps every run's rates, to print the same-run ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // With repetitions, the median stands for the benchmark; a single run stands for itself.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || (aggregate && run.aggregate_name != "median") ||
                (!aggregate && run.repetitions > 1))
            {
                continue;
            }
            const auto frames = run.counters.find("frames/s");
            const auto bytes = run.counters.find("bytes_per_second");
            _rates[run.run_name.str()] = {frames != run.counters.end() ? frames->second.value : 0,
                                          bytes != run.counters.end() ? bytes->second.value : 0};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nSame-run ratios (throughput of the first over the second):\n");
        for (const char* kind : {"Text", "Binary"})
        {
            for (const char* size : {"100", "1048576"})
            {
                const std::string suffix = std::string("/") + kind + "/" + size + "/real_time";
                Ratio("Client" + suffix, "RawTcp" + suffix);
                Ratio("Beast" + suffix, "RawTcp" + suffix);
                Ratio("Client" + suffix, "Beast" + suffix);
            }
        }
    }

private:
    void Ratio(const std::string& a, const std::string& b) const
    {
        const auto x = _rates.find("BM_" + a);
        const auto y = _rates.find("BM_" + b);
        if (x != _rates.end() && y != _rates.end() && y->second.second > 0)
        {
            std::printf("  %-36s / %-36s %5.2fx\n", x->first.c_str(), y->first.c_str(),
                        x->second.second / y->second.second);
        }
    }

    // Frames and bytes per second by benchmark name.
    std::map<std::string, std::pair<double, double>> _rates;
};

} // namespace

BENCHMARK_CAPTURE(BM_RawTcp, Text, false)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Client, Text, false)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RawTcp, Binary, true)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Client, Binary, true)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#if VH_HAVE_BEAST
BENCHMARK_CAPTURE(BM_Beast, Text, false)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Beast, Binary, true)
    ->Arg(100)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
