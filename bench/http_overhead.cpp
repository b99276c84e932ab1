// Per-request overhead of the HTTP client library (request object, worker thread per attempt,
// per-frame routine on the main thread) against a plain libcurl loop fetching the same small
// answer from the same loopback test server. The ratio counter is library time over curl time.
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "net/http/HttpRequestFactory.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

vhtest::TestServer& Server()
{
    static vhtest::TestServer* server = []
    {
        auto* made = new vhtest::TestServer();
        vhtest::TestRoute route;
        route.path = "/small";
        route.body = R"({"cod":200,"rst":{"v":1}})";
        route.headers = {{"Content-Type", "application/json"}};
        made->SetRoute(route);
        return made;
    }();
    return *server;
}

std::string SmallUrl()
{
    return Server().baseUrl() + "/small";
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// One kept-alive libcurl handle, as a plain client loop would use it.
class PlainCurl
{
public:
    PlainCurl() : _handle(curl_easy_init())
    {
        curl_easy_setopt(_handle, CURLOPT_URL, SmallUrl().c_str());
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
    }
    ~PlainCurl() { curl_easy_cleanup(_handle); }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;

    void Fetch()
    {
        if (curl_easy_perform(_handle) != CURLE_OK)
            throw std::runtime_error("plain curl fetch failed");
    }

private:
    CURL* _handle;
};

// A world on the steady clock, quiet like a release build; frames run back to back.
class Library
{
public:
    Library()
    {
        engine::Logger::SetDevelopmentBuild(false);
        engine::Runtime::Instance().Reset(std::make_shared<engine::SteadyFrameClock>());
    }
    ~Library() { engine::Runtime::Instance().Reset(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void Fetch()
    {
        auto request = Morwick::Http::HttpRequestFactory::Get(SmallUrl());
        while (!request->IsDone())
            engine::Runtime::Instance().Tick();
        if (request->ResultState() != Morwick::Http::HttpResultStates::OK)
            throw std::runtime_error("library fetch failed");
    }
};

void BM_PlainCurl(benchmark::State& state)
{
    PlainCurl curl;
    curl.Fetch();
    for (auto _ : state)
        curl.Fetch();
}
BENCHMARK(BM_PlainCurl)->Unit(benchmark::kMicrosecond);

void BM_HttpRequestLibrary(benchmark::State& state)
{
    Library library;
    library.Fetch();
    for (auto _ : state)
        library.Fetch();
}
BENCHMARK(BM_HttpRequestLibrary)->Unit(benchmark::kMicrosecond);

// Both clients in turn within each iteration, so drift of the machine affects both alike.
void BM_OverheadRatio(benchmark::State& state)
{
    PlainCurl curl;
    Library library;
    curl.Fetch();
    library.Fetch();
    Clock::duration curlTime{};
    Clock::duration libraryTime{};
    for (auto _ : state)
    {
        const auto a = Clock::now();
        curl.Fetch();
        const auto b = Clock::now();
        library.Fetch();
        const auto c = Clock::now();
        curlTime += b - a;
        libraryTime += c - b;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double curlUs = std::chrono::duration<double, std::micro>(curlTime).count() / iterations;
    const double libraryUs = std::chrono::duration<double, std::micro>(libraryTime).count() / iterations;
    state.counters["curl_us"] = curlUs;
    state.counters["library_us"] = libraryUs;
    state.counters["ratio"] = libraryUs / curlUs;
}
BENCHMARK(BM_OverheadRatio)->Unit(benchmark::kMicrosecond);

} // namespace
