// Process CPU time per request of the HTTP client (the request object, a worker thread per
// attempt, the request's per-frame routine and a routine waiting for it, with frames ticked every
// millisecond as a paced game loop would) against a bare libcurl easy-handle loop fetching the
// same small answer from the same loopback server, in the same run. The server is a native one
// in a child process: it keeps up with either client, and its own CPU time is not counted.
//
// Counters: cpu_us is process CPU per request, wall_us the time per request, frames the frames
// a request spans; the ratio benchmark alternates both clients (and the figures below) within
// each iteration so that drift of the machine affects all alike, and reports client over curl CPU.
//
// Where the client's figure goes, measured in the same run as its curl baseline:
//   client_main_cpu_us  what the main thread spent (the request object, starting the worker
//                       thread, the frames the request spanned, reading the answer);
//   frame_cpu_us        one paced frame with nothing to do (the sleep, its wake-up and an empty
//                       tick), which the game loop pays with or without requests;
//   floor_cpu_us        the engine transport on a thread made for the exchange and joined, with
//                       no request object and no frames: what an attempt costs at least with a
//                       worker thread of its own.
#include "LoopbackHttpServer.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "net/http/HttpLogMask.h"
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

double CpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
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
    double mainCpuSeconds = 0;
    double wallSeconds = 0;
    double frames = 0;
    int64_t requests = 0;

    template <typename Fetch> void Measure(Fetch&& fetch)
    {
        // Reading a CPU clock is a system call of its own: the thread clock is read outside the
        // process clock's window, so that both clients' process figures carry the same reads.
        const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto wall = Clock::now();
        frames += fetch();
        wallSeconds += std::chrono::duration<double>(Clock::now() - wall).count();
        cpuSeconds += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
        mainCpuSeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpu;
        ++requests;
    }
    [[nodiscard]] double CpuMicros() const { return cpuSeconds * 1e6 / static_cast<double>(requests); }
    [[nodiscard]] double MainCpuMicros() const
    {
        return mainCpuSeconds * 1e6 / static_cast<double>(requests);
    }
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

// The least an attempt costs with a worker thread of its own: the engine transport on a thread
// made for the exchange, joined at once; no request object, no frames.
class TransportOnWorkerThread
{
public:
    TransportOnWorkerThread() { _request.url = Server().Url("/small"); }

    int Fetch()
    {
        bool ok = false;
        std::thread(
            [&]
            {
                engine::HttpExchangeHandler ignore;
                engine::HttpExchange exchange(_request);
                ok = exchange.Perform(ignore).Ok();
            })
            .join();
        if (!ok)
            throw std::runtime_error("transport fetch failed");
        return 0;
    }

private:
    engine::HttpTransportRequest _request;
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

    // One paced frame with no request running; returns 0 (no request frames).
    int IdleFrame()
    {
        std::this_thread::sleep_until(Clock::now() + kFrameInterval);
        engine::Runtime::Instance().Tick();
        return 0;
    }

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

// Almost all of what a start and join costs is the kernel's: clone (the task, its kernel stack and
// their memory accounting, charged to the starting thread), waking the new thread on another
// processor, and its exit. On a virtual machine a wake-up of an idle processor is dear, so the
// figure is high there. How the thread is made hardly matters: a small stack, or a stack of the
// caller's that is never given back, changes it by a few microseconds (glibc reuses its cached
// stacks and returns only the pages used below the exiting thread's frame), and the program declares
// no thread-local data that a new thread would have to set up.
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

// Masking one API answer for its log lines, as every answer of the API layer was masked before
// it logged (twice: the delegate's result line and the handler's), also in a release build that
// writes no line. It is now masked only for lines that are written; this is what a release build
// saves per answer, against a plain copy of the same text in the same run.
void BM_AnswerMaskingPerAnswer(benchmark::State& state)
{
    std::string answer = R"({"cod":200,"rst":{"snk":"0a1b2c3d4e5f","items":[)";
    for (int i = 0; answer.size() < static_cast<size_t>(state.range(0)); ++i)
        answer += (i > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                  R"(,"name":"item name","count":12,"expireDtm":"2026-12-31T00:00:00Z"})";
    answer += "]}}";
    const Morwick::Http::HttpSensitiveData sensitive{{}, {"password"}};
    // Batches, so that the clock reads do not weigh on the copy.
    constexpr int kBatch = 16;
    double maskSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state)
    {
        double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < kBatch; ++i)
        {
            std::string masked = Morwick::Http::HttpLogMask::Apply(answer, sensitive);
            benchmark::DoNotOptimize(masked);
        }
        maskSeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < kBatch; ++i)
        {
            std::string copy = answer;
            benchmark::DoNotOptimize(copy);
        }
        copySeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }
    const double answers = static_cast<double>(state.iterations()) * kBatch;
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    state.counters["mask_cpu_us"] = maskSeconds * 1e6 / answers;
    state.counters["mask_over_copy"] = maskSeconds / copySeconds;
}
BENCHMARK(BM_AnswerMaskingPerAnswer)->Arg(2048)->Arg(32768)->Unit(benchmark::kMicrosecond);

// Both clients in turn within each iteration, against the same server, then the transport on a
// worker thread of its own (the floor of a design with a thread per attempt) and one idle paced
// frame, each measured on its own: the figures of one run can then be set against each other.
//   cpu_ratio        client over curl, the figure the client is held to;
//   floor_ratio      the transport on a thread made and joined for it, over curl: what the client
//                    would cost with no request object, no routines and no frames;
//   net_cpu_ratio    the client less its frames at the idle frame's cost (the game loop ticks and
//                    sleeps with or without requests), over curl.
void BM_CpuPerRequestRatio(benchmark::State& state)
{
    PlainCurl curl;
    Library library;
    TransportOnWorkerThread floor;
    (void)curl.Fetch();
    (void)library.Fetch();
    (void)floor.Fetch();
    Tally curlTally;
    Tally clientTally;
    Tally floorTally;
    Tally frameTally;
    for (auto _ : state)
    {
        curlTally.Measure([&] { return curl.Fetch(); });
        clientTally.Measure([&] { return library.Fetch(); });
        floorTally.Measure([&] { return floor.Fetch(); });
        frameTally.Measure([&] { return library.IdleFrame(); });
    }
    Report(state, "curl_", curlTally);
    Report(state, "client_", clientTally);
    Report(state, "floor_", floorTally);
    state.counters["client_main_cpu_us"] = clientTally.MainCpuMicros();
    state.counters["client_frames"] = clientTally.Frames();
    state.counters["frame_cpu_us"] = frameTally.CpuMicros();
    state.counters["cpu_ratio"] = clientTally.CpuMicros() / curlTally.CpuMicros();
    state.counters["floor_ratio"] = floorTally.CpuMicros() / curlTally.CpuMicros();
    state.counters["net_cpu_ratio"] =
        (clientTally.CpuMicros() - clientTally.Frames() * frameTally.CpuMicros()) / curlTally.CpuMicros();
}
BENCHMARK(BM_CpuPerRequestRatio)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
