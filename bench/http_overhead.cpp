// Process CPU time per request of the HTTP client (the request object, a worker thread per
// attempt, the request's per-frame routine and a routine waiting for it, with frames ticked every
// millisecond as a paced game loop would) against a bare libcurl easy-handle loop fetching the
// same small answer from the same loopback server, in the same run. The server is a native one
// in a child process: it keeps up with either client, and its own CPU time is not counted.
//
// Counters: cpu_us is process CPU per request, wall_us the time per request, frames the frames
// a request spans; the ratio benchmark alternates both clients within each iteration so that
// drift of the machine affects both alike, and reports client over curl CPU.
#include "LoopbackHttpServer.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "net/http/HttpRequestFactory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;
using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpResultStates;

constexpr auto kFrameInterval = std::chrono::milliseconds(1);

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Made on first use, before either client has started a thread.
bench::LoopbackHttpServer& Server()
{
    static bench::LoopbackHttpServer server("application/json", R"({"cod":200,"rst":{"v":1}})");
    return server;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// What one client spent on its requests so far.
struct Tally
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double frames = 0;
    int64_t requests = 0;

    template <typename Fetch> void Measure(Fetch&& fetch)
    {
        const double cpu = ProcessCpuSeconds();
        const auto wall = Clock::now();
        frames += fetch();
        wallSeconds += std::chrono::duration<double>(Clock::now() - wall).count();
        cpuSeconds += ProcessCpuSeconds() - cpu;
        ++requests;
    }
    [[nodiscard]] double CpuMicros() const { return cpuSeconds * 1e6 / static_cast<double>(requests); }
    [[nodiscard]] double WallMicros() const { return wallSeconds * 1e6 / static_cast<double>(requests); }
    [[nodiscard]] double Frames() const { return frames / static_cast<double>(requests); }
};

// One kept-alive libcurl handle, as a plain client loop would use it; the transfer blocks in
// libcurl's own poll.
class PlainCurl
{
public:
    PlainCurl() : _handle(curl_easy_init())
    {
        curl_easy_setopt(_handle, CURLOPT_URL, Server().Url("/small").c_str());
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
    }
    ~PlainCurl() { curl_easy_cleanup(_handle); }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;

    int Fetch()
    {
        if (curl_easy_perform(_handle) != CURLE_OK)
            throw std::runtime_error("plain curl fetch failed");
        return 0;
    }

private:
    CURL* _handle;
};

// Hosts the routines that wait for the requests, as the game's screens and waiters do.
class Waiters final : public engine::Component
{
};

engine::Routine FetchOnce(std::string url, bool* ok, bool* done)
{
    std::shared_ptr<HttpRequest> request = HttpRequestFactory::Get(std::move(url));
    co_await request;
    *ok = request->ResultState() == HttpResultStates::OK;
    *done = true;
}

// A world on the steady clock, quiet like a release build, ticked every millisecond while a
// request runs: the main thread sleeps between frames, so the worker has the machine to itself.
class Library
{
public:
    Library()
    {
        engine::Logger::SetDevelopmentBuild(false);
        engine::Runtime::Instance().Reset(std::make_shared<engine::SteadyFrameClock>());
        _host = engine::SceneObject::Create("HttpBenchWaiters")->AddComponent<Waiters>();
        _url = Server().Url("/small");
    }
    ~Library() { engine::Runtime::Instance().Reset(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Returns the frames the request took to reach its waiter.
    int Fetch()
    {
        bool ok = false;
        bool done = false;
        _host->StartRoutine(FetchOnce(_url, &ok, &done));
        int frames = 0;
        auto next = Clock::now() + kFrameInterval;
        while (!done)
        {
            std::this_thread::sleep_until(next);
            next = std::max(next + kFrameInterval, Clock::now());
            engine::Runtime::Instance().Tick();
            ++frames;
        }
        if (!ok)
            throw std::runtime_error("client fetch failed");
        return frames;
    }

private:
    Waiters* _host = nullptr;
    std::string _url;
};

void Report(benchmark::State& state, const std::string& prefix, const Tally& tally)
{
    state.counters[prefix + "cpu_us"] = tally.CpuMicros();
    state.counters[prefix + "wall_us"] = tally.WallMicros();
}

void BM_PlainCurl(benchmark::State& state)
{
    PlainCurl curl;
    (void)curl.Fetch();
    Tally tally;
    for (auto _ : state)
        tally.Measure([&] { return curl.Fetch(); });
    Report(state, "", tally);
}
BENCHMARK(BM_PlainCurl)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_HttpClientPaced(benchmark::State& state)
{
    Library library;
    (void)library.Fetch();
    Tally tally;
    for (auto _ : state)
        tally.Measure([&] { return library.Fetch(); });
    Report(state, "", tally);
    state.counters["frames"] = tally.Frames();
}
BENCHMARK(BM_HttpClientPaced)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Where the client's cost goes, for reading the figures above: the engine's transport alone on
// the calling thread (what the worker runs), and starting and joining one empty thread (what
// every attempt adds, since each attempt has a worker thread made for it).
void BM_TransportOnCallingThread(benchmark::State& state)
{
    engine::HttpExchangeHandler ignore;
    engine::HttpTransportRequest request;
    request.url = Server().Url("/small");
    Tally tally;
    for (auto _ : state)
        tally.Measure(
            [&]
            {
                engine::HttpExchange exchange(request);
                if (!exchange.Perform(ignore).Ok())
                    throw std::runtime_error("transport fetch failed");
                return 0;
            });
    Report(state, "", tally);
}
BENCHMARK(BM_TransportOnCallingThread)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ThreadStartAndJoin(benchmark::State& state)
{
    Tally tally;
    for (auto _ : state)
        tally.Measure(
            []
            {
                std::thread([] {}).join();
                return 0;
            });
    Report(state, "", tally);
}
BENCHMARK(BM_ThreadStartAndJoin)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Both clients in turn within each iteration, against the same server.
void BM_CpuPerRequestRatio(benchmark::State& state)
{
    PlainCurl curl;
    Library library;
    (void)curl.Fetch();
    (void)library.Fetch();
    Tally curlTally;
    Tally clientTally;
    for (auto _ : state)
    {
        curlTally.Measure([&] { return curl.Fetch(); });
        clientTally.Measure([&] { return library.Fetch(); });
    }
    Report(state, "curl_", curlTally);
    Report(state, "client_", clientTally);
    state.counters["client_frames"] = clientTally.Frames();
    state.counters["cpu_ratio"] = clientTally.CpuMicros() / curlTally.CpuMicros();
}
BENCHMARK(BM_CpuPerRequestRatio)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
