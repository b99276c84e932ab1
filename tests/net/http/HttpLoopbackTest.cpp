// The library against the scripted test server on loopback. Frame logic runs on the virtual clock;
// waits for the network are bounded waits on real events, with frames run without moving the
// clock, so every time-out and back-off here is measured on the virtual clock.
#include "HttpFixture.h"
#include "engine/json/Json.h"
#include "engine/platform/Files.h"
#include "engine/runtime/PeerWait.h"
#include "net/api/CurrencyApi.h"
#include "net/http/HttpRequestUpdater.h"
#include "net/http/HttpResponseJson.h"
#include "support/Pump.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "support/TestServer.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using namespace http_test;
using engine::Component;
using Morwick::Http::HttpForm;
using vhtest::ReceivedRequest;
using vhtest::TestRoute;
using vhtest::TestServer;

// A 2 x 2 RGBA picture: red, green / blue, half-transparent white.
const std::string
    kPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
         "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\xda\x63"
         "\xf8\xcf\xc0\xf0\x1f\x0c\x81\x34\x08\x34\x00\x00\x49\x49\x09\x78\x9c\x51\x17\x92\x00\x00"
         "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
         76);

// The defaults describe a plain successful answer. Tests take the result and change single fields
// for stalls, gzip or cut connections before handing it to SetRoute.
TestRoute Route(std::string path, int status = 200, std::string body = "ok")
{
    TestRoute route;
    route.path = std::move(path);
    route.status = status;
    route.body = std::move(body);
    return route;
}

// All tests share one server, while routes, recorded requests and pooled connections start afresh
// for each. Time passes only when a test steps the clock: waiting for the network through
// PumpUntil costs no virtual time, which is why several tests can compare times exactly.
class HttpLoopback : public HttpFixture
{
protected:
    static void SetUpTestSuite()
    {
        vhtest::TestServerOptions options;
        // Gives the server a TLS address beside the plain one; the certificate test needs both
        // kinds of set-up from the same instance.
        options.tls = true;
        s_server = new TestServer(options);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        HttpFixture::SetUp();
        server().Reset();
        // A connection kept from the previous test would upset the connection id checks, and the
        // transport could quietly repeat a request on it if the server had closed it.
        engine::HttpTransport::ClosePooledConnections();
        ASSERT_TRUE(engine::HttpTransport::SetExtraTrustedCaFile(""));
    }
    void TearDown() override
    {
        // The base goes first because it releases requests still running, so their workers are
        // told to stop before the trust setting is touched.
        HttpFixture::TearDown();
        (void)engine::HttpTransport::SetExtraTrustedCaFile("");
    }

    static TestServer& server() { return *s_server; }
    static std::string Url(const std::string& path) { return server().baseUrl() + path; }
    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    // The clock stands still here, so a request that enters a back-off never leaves it and this
    // returns false. Use it only where the first attempt is expected to be the last; otherwise use
    // FinishWithRetries.
    bool Finish(const std::shared_ptr<HttpRequest>& request)
    {
        return PumpUntil([&] { return request->IsDone(); });
    }
    // As Finish, stepping the clock through retry back-offs.
    bool FinishWithRetries(const std::shared_ptr<HttpRequest>& request)
    {
        // Each round covers one attempt: pump until it ends or enters its back-off, then step the
        // clock until the back-off is over. The loop repeats because the next attempt may fail
        // too.
        while (!request->IsDone())
        {
            // Both outcomes must end the wait. Waiting for IsDone alone would run into the
            // real-time bound, since the back-off needs the clock to move.
            if (!PumpUntil([&] { return request->IsDone() || request->State() == States::Retrying; }))
                return false;
            while (request->State() == States::Retrying)
                Step();
        }
        return true;
    }
    // Waits until the server itself has recorded the requests, so a test can abort or move the
    // clock knowing that the request has really arrived. More than count also satisfies it, so
    // exact numbers are checked separately.
    bool ServerGot(size_t count)
    {
        return PumpUntil([&] { return server().Requests().size() >= count; });
    }

    // The placeholder keeps absent text apart from an empty body: a 204 answer must compare equal
    // to an empty string, while a failed read or an empty optional gives "(no text)".
    static std::string Text(const std::shared_ptr<HttpRequest>& request)
    {
        engine::Result<std::optional<std::string>> text = request->ResponseText();
        return text.HasValue() && text.Value() ? *text.Value() : std::string("(no text)");
    }

    static void RegisterApiHeaders()
    {
        HttpRequestFactory::SetHeader("Accept", std::string("*/*"));
        HttpRequestFactory::SetHeader("User-Agent", std::string("Varnholt/9.2.00"));
        HttpRequestFactory::SetHeader(std::string("127.0.0.1"), std::string(CurrencyApi::SessionHeaderName),
                                      std::string("c2Vzc2lvbg=="));
        HttpRequestFactory::SetHeader(std::string("cdn.test"), "X-Cdn-Only", std::string("1"));
    }

    // Created and deleted by the suite hooks, so it is valid in every test body and in SetUp and
    // TearDown.
    static TestServer* s_server;
};
TestServer* HttpLoopback::s_server = nullptr;

TEST_F(HttpLoopback, EveryMethodCarriesTheDefaultHeadersAndItsBody)
{
    RegisterApiHeaders();
    TestRoute echo = Route("/api/echo", 200, R"({"cod":200})");
    echo.headers = {{"Content-Type", "application/json"}};
    server().SetRoute(echo);

    // The space in the value shows the form encoding: "a b" must arrive as "a+b".
    HttpForm form;
    form.AddField("name", "a b");
    const std::function<std::shared_ptr<HttpRequest>()> sends[] = {
        [] { return HttpRequestFactory::Get(Url("/api/echo")); },
        []
        {
            return HttpRequestFactory::Post(Url("/api/echo"),
                                            KeyValueList::FromArgs({"a", 1, "a", 2}).ToHashtable());
        },
        [&] { return HttpRequestFactory::Put(Url("/api/echo"), form); },
        [] { return HttpRequestFactory::Delete(Url("/api/echo")); },
        [] { return HttpRequestFactory::Post(Url("/api/echo"), {}); },
    };
    // Each request is finished before the next is sent, so the server's record has the same order
    // as this list and can be compared by index.
    for (const auto& send : sends)
    {
        const std::shared_ptr<HttpRequest> request = send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->State(), States::Done);
        EXPECT_EQ(request->ResultState(), HttpResultStates::OK);
        EXPECT_EQ(Text(request), R"({"cod":200})");
        // The JSON is read per request as well as the text, because the typed read is a separate
        // path with its own failure result.
        auto json = request->ResponseJson<engine::json::Value>();
        ASSERT_TRUE(json.HasValue() && json.Value());
        EXPECT_EQ((*json.Value())["cod"], 200);
    }

    const std::vector<ReceivedRequest> got = server().Requests();
    ASSERT_EQ(got.size(), 5u);
    const char* methods[] = {"GET", "POST", "PUT", "DELETE", "POST"};
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].method, methods[i]);
        EXPECT_EQ(got[i].url, "/api/echo");
        EXPECT_EQ(got[i].Header("Accept"), "*/*");
        EXPECT_EQ(got[i].Header("User-Agent"), "Varnholt/9.2.00");
        EXPECT_EQ(got[i].Header("X-Vh-Session"), "c2Vzc2lvbg==");
        EXPECT_FALSE(got[i].Header("X-Cdn-Only"));
        // An absent header is read as "close" and fails too, so the client has to state explicitly
        // that it keeps the connection.
        EXPECT_NE(got[i].Header("Connection").value_or("close"), "close");
    }
    EXPECT_EQ(got[0].body, "");
    // The two values given for the key "a" are gathered into one array in the order given. The
    // resulting text is 11 bytes long, which is the Content-Length expected below.
    EXPECT_EQ(got[1].body, R"({"a":[1,2]})");
    EXPECT_EQ(got[1].Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(got[1].Header("Content-Length"), "11");
    EXPECT_EQ(got[2].body, "name=a+b");
    EXPECT_EQ(got[2].Header("Content-Type"), "application/x-www-form-urlencoded");
    // A POST with an empty table sends no body at all, not "{}", and so names no content type.
    EXPECT_EQ(got[4].body, "");
    EXPECT_FALSE(got[4].Header("Content-Type"));
}

// State tells whether an answer came; ResultState tells what the answer means. Every status here
// ends in Done, and only the second value differs. The same 404 is a client error for GET but OK
// for DELETE.
TEST_F(HttpLoopback, ErrorStatusesAndRedirectsAreAnswers)
{
    struct Case
    {
        std::string method;
        int status;
        HttpResultStates result;
    };
    const Case cases[] = {
        {"GET", 204, HttpResultStates::OK},          {"GET", 302, HttpResultStates::Redirected},
        {"GET", 404, HttpResultStates::ClientError}, {"DELETE", 404, HttpResultStates::OK},
        {"PUT", 409, HttpResultStates::ClientError}, {"POST", 500, HttpResultStates::ServerError},
        {"GET", 503, HttpResultStates::ServerError},
    };
    for (const Case& c : cases)
    {
        // Clears the previous case's route and record, so that the count of one at the end of the
        // loop speaks for this case alone.
        server().Reset();
        TestRoute route = Route("/status", c.status, c.status == 204 ? "" : R"({"cod":9001,"msg":"boom"})");
        route.headers = {{"Content-Type", "application/json"}, {"Location", "/elsewhere"}};
        server().SetRoute(route);

        // Open only prepares the request, and nothing leaves until Send. Get, Post, Put and Delete
        // do both at once.
        auto request = HttpRequestFactory::Open(c.method, Url("/status"));
        request->Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request->State(), States::Done) << c.status;
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_EQ(request->ResultState(), c.result) << c.method << " " << c.status;
        EXPECT_EQ(Text(request), c.status == 204 ? "" : R"({"cod":9001,"msg":"boom"})");
        // The address to go to is left for the caller to read; the client does not act on it.
        EXPECT_EQ(request->GetResponseHeader("Location"), "/elsewhere");
        EXPECT_EQ(request->GetResponseHeader("location"), "/elsewhere"); // names ignore case
        EXPECT_EQ(server().Requests().size(), 1u) << "a redirect is not followed, an error not retried";
    }
}

TEST_F(HttpLoopback, HeaderNamesAreFoundWhateverTheirCase)
{
    // The starting value of 5 differs from the 77 in the header, so the later check proves that
    // the header was applied.
    auto user = SignIn(5);
    HttpRequestFactory::SetHeader(std::string("127.0.0.1"), std::string(CurrencyApi::SessionHeaderName),
                                  std::string("s"));
    TestRoute lower = Route("/lower", 200, R"({"cod":9000})");
    lower.headers = {{"content-type", "application/json; charset=utf-8"}, {"x-vh-gem", "77"}};
    server().SetRoute(lower);
    // The path has no .gz ending, so the upper-case Content-Type is the only sign that the body
    // must be decompressed.
    TestRoute zipped = Route("/zipped", 200, std::string(3000, 'z'));
    zipped.gzip = true;
    zipped.headers = {{"CONTENT-TYPE", "application/gzip"}};
    server().SetRoute(zipped);

    auto request = HttpRequestFactory::Get(Url("/lower"));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->ContentType(), "application/json; charset=utf-8");
    EXPECT_EQ(request->GetResponseHeader("CONTENT-type"), request->ContentType());
    auto json = request->ResponseJson<engine::json::Value>();
    ASSERT_TRUE(json.HasValue() && json.Value()) << "a lower-case content type still marks JSON";
    EXPECT_EQ((*json.Value())["cod"], 9000);
    EXPECT_EQ(user->gem, 77) << "currency headers are found in any case too";
    const std::optional<HttpRequest::HeaderMap> all = request->GetAllResponseHeaders();
    // The returned table is an ordinary map with exact keys. Code that looks a name up in it
    // directly depends on the server's spelling; GetResponseHeader and FindHeader do not.
    ASSERT_TRUE(all);
    EXPECT_EQ(all->count("content-type"), 1u) << "the table keeps the names as received";
    EXPECT_EQ(all->count("Content-Type"), 0u);

    auto zip = HttpRequestFactory::Get(Url("/zipped"));
    ASSERT_TRUE(Finish(zip));
    EXPECT_EQ(Text(zip), std::string(3000, 'z'));

    // One header sent under two spellings reads as one repeated header.
    const HttpRequest::HeaderMap twice{{"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}};
    EXPECT_EQ(HttpRequest::FindHeader(twice, "SET-COOKIE"), "a=1, b=2");
    // A name that does not occur gives an empty optional, and "Cookie" is not matched as a part of
    // "Set-Cookie".
    EXPECT_FALSE(HttpRequest::FindHeader(twice, "Cookie"));
}

// Three ways to pass a bound: a chunked body of unstated length caught while reading, a declared
// length refused by its number, and a small gzip body caught while it grows.
TEST_F(HttpLoopback, AnAnswerPastItsBoundFailsAtOnceWithoutARetry)
{
    constexpr int64_t kLimit = 100000;
    TestRoute endless = Route("/endless");
    endless.largeBodyBytes = 4000000;
    // Chunked sending declares no length, so only the count of bytes already read can stop it.
    endless.chunked = true;
    endless.chunkBytes = 16384;
    TestRoute declared = Route("/declared");
    declared.largeBodyBytes = 500000;
    // Two million equal letters compress to very little. The memory bound on the received bytes
    // would not notice, so this case sets the limit on the output instead.
    TestRoute bomb = Route("/bomb.gz", 200, std::string(2000000, 'b'));
    bomb.gzip = true;
    server().SetRoute(endless);
    server().SetRoute(declared);
    server().SetRoute(bomb);

    struct Case
    {
        std::string path;
        bool boundMemory; // else the gzip output
        std::string reason;
    };
    const Case cases[] = {
        {"/endless", true, "passes the limit of 100000 bytes held in memory"},
        {"/declared", true, "the body of 500000 bytes passes the limit"},
        {"/bomb.gz", false, "decompresses past the limit of 100000 bytes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        auto request = HttpRequestFactory::Open("GET", Url(c.path));
        // The defaults are checked before either is lowered: 64 MiB for a body in memory and 256
        // MiB for gzip output.
        EXPECT_EQ(request->MaxMemoryBodyBytes(), 64ll * 1024 * 1024);
        EXPECT_EQ(request->MaxGZipOutputBytes(), 256ll * 1024 * 1024);
        if (c.boundMemory)
            request->SetMaxMemoryBodyBytes(kLimit);
        else
            request->SetMaxGZipOutputBytes(kLimit);
        request->Send();
        // Steps through back-offs although none is expected, so an unwanted retry would run to its
        // end and show in the counts below.
        ASSERT_TRUE(FinishWithRetries(request));
        EXPECT_EQ(request->State(), States::Error);
        EXPECT_EQ(request->Retried(), 0) << "a retry would only fetch the same body again";
        ASSERT_TRUE(request->Exception());
        EXPECT_NE(std::string(request->Exception()->what()).find(c.reason), std::string::npos)
            << request->Exception()->what();
        // The part read before the failure is not offered as text.
        EXPECT_FALSE(request->ResponseText().Value());
        // This bound matters for /endless, which would otherwise send 4000000 bytes; the other two
        // bodies are smaller than the bound or arrive compressed.
        EXPECT_LT(request->TotalRead(), 1000000) << "the rest of the body is never read";
    }
    // The server is not reset between the cases, so three requests means one for each.
    EXPECT_EQ(server().Requests().size(), 3u);

    // The factory's settings are what every request starts with.
    HttpRequestFactory::MaxMemoryBodyBytes = 1000;
    HttpRequestFactory::MaxGZipOutputBytes = 2000;
    // Opening is enough to see the settings, so nothing is sent here.
    auto configured = HttpRequestFactory::Open("GET", Url("/declared"));
    EXPECT_EQ(configured->MaxMemoryBodyBytes(), 1000);
    EXPECT_EQ(configured->MaxGZipOutputBytes(), 2000);
}

TEST_F(HttpLoopback, ABodyThatTricklesInWithEveryGapWithinTheTimeOutCompletes)
{
    // One byte at a time, 1.2 s apart, against a 2 s limit: no gap reaches the limit, the whole
    // answer takes far longer, and its rate stays below a byte a second.
    TestRoute trickle = Route("/trickle", 200, "abc");
    trickle.chunkBytes = 1;
    trickle.chunkIntervalMs = 1200;
    server().SetRoute(trickle);
    auto request = HttpRequestFactory::Open("GET", Url("/trickle"));
    // Given in milliseconds, like the 1200 of the route, whereas the frame clock counts in
    // seconds.
    request->SetTimeout(2000);
    // Without this a time-out could be hidden by a second attempt; now it would end the request
    // and fail the test.
    request->SetMaxRetry(0);
    request->Send();

    // The frame clock follows real time here, so the routine's limit on silence is in play as
    // well as the transport's.
    const double start = Now();
    auto last = std::chrono::steady_clock::now();
    // A real-time bound, so that a request which never ends fails the test instead of hanging it.
    const auto deadline = last + std::chrono::seconds(20);
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        // Moves the virtual clock by exactly the real time that has passed, including the sleep
        // and the previous frame's work, so the two clocks do not drift apart.
        Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->State(), States::Done)
        << (request->Exception() ? request->Exception()->what() : std::string("no exception"));
    EXPECT_EQ(Text(request), "abc");
    // Three bytes have two gaps of 1.2 s between them, so at least 2.4 s should pass. Going beyond
    // 2 s proves that the limit applies to silence and not to the whole answer.
    EXPECT_GT(Now() - start, 2.0);
}

// Sends a request from a routine and waits for it there: the waiter is scheduled before the
// request's own routine, which stores the final state.
engine::Routine SendAndWait(std::string url, uint64_t* finalFrame, uint64_t* resumedFrame)
{
    // The address is a by-value parameter because a routine outlives the call that starts it; a
    // reference to the temporary passed by the test would dangle after the first suspension.
    std::shared_ptr<HttpRequest> request = HttpRequestFactory::Get(std::move(url));
    request
        ->OnStateChange(
            [finalFrame](HttpRequest& sender)
            {
                // The handler runs at every state change, so the frame is recorded only for a
                // final state.
                if (Morwick::Http::HttpRequestStatesExtensions::IsFinal(sender.State()))
                    *finalFrame = engine::Time::FrameCount();
            })
        .Release();
    co_await request;
    *resumedFrame = engine::Time::FrameCount();
}

// Waits for a request sent before the waiter started (the request waiter's road).
engine::Routine WaitOnly(std::shared_ptr<HttpRequest> request, uint64_t* resumedFrame)
{
    // The routine's own shared pointer keeps the request alive until the wait is over.
    co_await request;
    *resumedFrame = engine::Time::FrameCount();
}

// Covers both orders in which the two routines can be scheduled. A waiter that resumed one frame
// late in either order would let other code see a finished request before its waiter does.
TEST_F(HttpLoopback, AWaiterResumesInTheFrameItsRequestEnds)
{
    server().SetRoute(Route("/quick"));
    Component* host = Morwick::Http::HttpRequestUpdater::Instance();
    RunFrames(2);

    uint64_t finalFrame = 0;
    uint64_t resumedFrame = 0;
    host->StartRoutine(SendAndWait(Url("/quick"), &finalFrame, &resumedFrame));
    ASSERT_TRUE(PumpUntil([&] { return resumedFrame != 0; }));
    // Separates the two possible failures: a handler that never ran leaves zero here, while a late
    // waiter fails the next line.
    EXPECT_NE(finalFrame, 0u);
    EXPECT_EQ(resumedFrame, finalFrame);

    auto request = HttpRequestFactory::Get(Url("/quick"));
    // The request is already under way, but no frame has run since, so the handler is in place
    // before the final state is stored.
    uint64_t requestEnded = 0;
    request
        ->OnStateChange(
            [&](HttpRequest& sender)
            {
                if (Morwick::Http::HttpRequestStatesExtensions::IsFinal(sender.State()))
                    requestEnded = engine::Time::FrameCount();
            })
        .Release();
    uint64_t waiterResumed = 0;
    // Here the request's routine exists first and the waiter comes second, the reverse of the case
    // above.
    host->StartRoutine(WaitOnly(request, &waiterResumed));
    ASSERT_TRUE(PumpUntil([&] { return waiterResumed != 0; }));
    EXPECT_EQ(waiterResumed, requestEnded);
}

// Four requests in turn, each finished before the next, so that its connection is free for reuse.
// The third opts out of keeping the connection alive, which must affect the fourth.
TEST_F(HttpLoopback, KeptAliveConnectionsAreReused)
{
    server().SetRoute(Route("/a"));
    auto first = HttpRequestFactory::Get(Url("/a"));
    ASSERT_TRUE(Finish(first));
    auto second = HttpRequestFactory::Get(Url("/a"));
    ASSERT_TRUE(Finish(second));

    auto closing = HttpRequestFactory::Open("GET", Url("/a"));
    closing->SetKeepAlive(false);
    closing->Send();
    ASSERT_TRUE(Finish(closing));
    auto after = HttpRequestFactory::Get(Url("/a"));
    ASSERT_TRUE(Finish(after));

    const std::vector<ReceivedRequest> got = server().Requests();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].connectionId, got[1].connectionId);
    // Opting out governs what happens after the answer. The request still takes the waiting
    // connection, and the "close" it sends is what makes the next one open a new connection.
    EXPECT_EQ(got[2].connectionId, got[1].connectionId);
    EXPECT_EQ(got[2].Header("Connection"), "close");
    EXPECT_NE(got[3].connectionId, got[2].connectionId);
}

// Either a Content-Type of application/gzip or a .gz address triggers decompression. Each route
// carries one sign only, so neither can pass on the strength of the other.
TEST_F(HttpLoopback, GzipBodiesAreDecompressedWhenMarkedByTypeOrAddress)
{
    const std::string plain(5000, 'z');
    TestRoute typed = Route("/data", 200, plain);
    typed.gzip = true;
    typed.headers = {{"Content-Type", "application/gzip"}};
    server().SetRoute(typed);
    TestRoute byName = Route("/table.gz", 200, plain);
    byName.gzip = true;
    server().SetRoute(byName);
    TestRoute encodedOnly = Route("/encoded", 200, plain);
    encodedOnly.gzip = true;
    encodedOnly.headers = {{"Content-Encoding", "gzip"}};
    server().SetRoute(encodedOnly);

    auto request = HttpRequestFactory::Get(Url("/data"));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(Text(request), plain);
    // The progress figures count different things: ContentLength and TotalRead measure the
    // compressed bytes on the wire, TotalWrite the 5000 bytes that come out.
    const int64_t compressed = request->ContentLength().Value();
    EXPECT_LT(compressed, 200);
    EXPECT_EQ(request->TotalRead(), compressed);
    EXPECT_EQ(request->ResponseProgress()->TotalWrite(), 5000);

    auto named = HttpRequestFactory::Get(Url("/table.gz"));
    ASSERT_TRUE(Finish(named));
    EXPECT_EQ(Text(named), plain);

    // "Content-Encoding" alone does not decide: the bytes arrive as sent.
    auto encoded = HttpRequestFactory::Get(Url("/encoded"));
    ASSERT_TRUE(Finish(encoded));
    auto bytes = encoded->ResponseBytes();
    ASSERT_TRUE(bytes.HasValue() && bytes.Value());
    ASSERT_GE(bytes.Value()->size(), 2u);
    // 0x1f 0x8b are the two bytes that open every gzip stream, so the body was left compressed.
    EXPECT_EQ((*bytes.Value())[0], 0x1f);
    EXPECT_EQ((*bytes.Value())[1], 0x8b);

    // Same route as the first request, now with decompression switched off: the body keeps the
    // compressed size measured there.
    auto off = HttpRequestFactory::Open("GET", Url("/data"));
    off->SetDecompressGZip(false);
    off->Send();
    ASSERT_TRUE(Finish(off));
    EXPECT_EQ(static_cast<int64_t>(off->ResponseBytes().Value()->size()), compressed);
}

TEST_F(HttpLoopback, CorruptGzipIsAnError)
{
    // The address ends in .gz, so the client tries to decompress a body that is plain text.
    TestRoute broken = Route("/broken.gz", 200, "this is not gzip at all");
    server().SetRoute(broken);
    auto request = HttpRequestFactory::Open("GET", Url("/broken.gz"));
    // With no retry the failure is final at once, which Finish needs because it never moves the
    // clock.
    request->SetMaxRetry(0);
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->State(), States::Error);
    ASSERT_TRUE(request->Exception());
    EXPECT_NE(std::string(request->Exception()->what()).find("gzip"), std::string::npos);
}

TEST_F(HttpLoopback, PicturesAreDecodedAndNamedAfterTheAddress)
{
    TestRoute picture = Route("/notice.png", 200, kPng);
    picture.headers = {{"Content-Type", "image/png"}};
    server().SetRoute(picture);
    server().SetRoute(Route("/notapicture.png", 200, "<html>"));

    auto request = HttpRequestFactory::Get(Url("/notice.png"));
    ASSERT_TRUE(Finish(request));
    std::shared_ptr<const engine::Texture2D> texture = request->ResponseTexture();
    ASSERT_TRUE(texture);
    // The name is the full address, not just the last part of the path.
    EXPECT_EQ(texture->name, Url("/notice.png"));
    ASSERT_TRUE(texture->IsValid());
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    // A 2 x 2 picture has 16 bytes in RGBA order. Bytes 0 to 2 are the colour of the first pixel,
    // red, and byte 15 is the alpha of the last one, 128 for half-transparent.
    const std::vector<uint8_t> firstAndLast{texture->rgba[0], texture->rgba[1], texture->rgba[2],
                                            texture->rgba[15]};
    EXPECT_EQ(firstAndLast, (std::vector<uint8_t>{255, 0, 0, 128}));
    EXPECT_EQ(request->ResponseTexture(), texture); // cached

    auto bad = HttpRequestFactory::Get(Url("/notapicture.png"));
    // The transfer itself succeeds. Only the decoding fails, when the texture is asked for, and it
    // answers with null and a logged error instead of throwing.
    ASSERT_TRUE(Finish(bad));
    EXPECT_EQ(bad->ResponseTexture(), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "no picture"));
}

TEST_F(HttpLoopback, DownloadsGoThroughNumberedTemporaryFiles)
{
    vh_test::TempFolder folder;
    const std::string target = folder / "pic.png";
    const std::string cache = folder / "http-file-cache";
    TestRoute picture = Route("/pic.png", 200, kPng);
    // A bait value: it would change the player's gems if this host were taken for the API host.
    // The session header below is registered for api.test only.
    picture.headers = {{"X-Vh-GEM", "999"}};
    server().SetRoute(picture);
    auto user = SignIn(0);
    HttpRequestFactory::SetHeader(std::string("api.test"), std::string(CurrencyApi::SessionHeaderName),
                                  std::string("s"));

    // Both downloads run at once towards the same target. Each needs a temporary file of its own,
    // or they would write into one another. DownloadTo also sends, so no Send follows.
    auto first = HttpRequestFactory::Open("GET", Url("/pic.png"));
    first->DownloadTo(target);
    auto second = HttpRequestFactory::Open("GET", Url("/pic.png"));
    second->DownloadTo(target);
    EXPECT_EQ(first->MaxRetry(), 0);
    EXPECT_EQ(first->TemporaryPath(), cache);
    const std::string firstName = std::filesystem::path(first->TemporaryFile()).filename().string();
    ASSERT_EQ(firstName.rfind("pic.png.", 0), 0u);
    // "pic.png." is eight characters long, so the rest is the number. If the first file is
    // pic.png.3, the second must be pic.png.4. Only the difference is checked, not where the count
    // starts.
    const int index = std::stoi(firstName.substr(8));
    EXPECT_EQ(second->TemporaryFile(), cache + "/pic.png." + std::to_string(index + 1));

    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    for (const auto& request : {first, second})
    {
        EXPECT_EQ(request->State(), States::Done);
        // The temporary file must be gone once its download has ended; the content now lives at
        // the target.
        EXPECT_FALSE(engine::Files::Exists(request->TemporaryFile()));
    }
    EXPECT_EQ(engine::Files::Read(target).Value(), kPng);
    ASSERT_TRUE(second->ResponseTexture());
    EXPECT_EQ(user->gem, 0) << "a picture host is not the API host";

    // A failed answer leaves the file as it was and is kept in memory instead.
    server().SetRoute(Route("/gone.png", 404, "missing"));
    auto missing = HttpRequestFactory::Open("GET", Url("/gone.png"));
    missing->DownloadTo(target);
    ASSERT_TRUE(Finish(missing));
    EXPECT_EQ(missing->ResultState(), HttpResultStates::ClientError);
    EXPECT_EQ(Text(missing), "missing");
    EXPECT_EQ(engine::Files::Read(target).Value(), kPng);

    // Cut off half-way: an error, never retried, the temporary file gone and the old file kept.
    TestRoute cut = Route("/cut.png", 200);
    cut.largeBodyBytes = 200000;
    // The server ends the connection before all 200000 bytes are out, so the client holds an
    // incomplete file when the error strikes.
    cut.closeMidBody = true;
    server().SetRoute(cut);
    auto broken = HttpRequestFactory::Open("GET", Url("/cut.png"));
    broken->DownloadTo(target);
    ASSERT_TRUE(Finish(broken));
    EXPECT_EQ(broken->State(), States::Error);
    EXPECT_EQ(broken->Retried(), 0);
    EXPECT_FALSE(engine::Files::Exists(broken->TemporaryFile()));
    EXPECT_EQ(engine::Files::Read(target).Value(), kPng);
    // Longer than the longest back-off of 0.75 s, so a retry that was merely waiting would have
    // reached the server by now.
    RunFor(2.0);
    // The server still remembers the earlier downloads of this test, so only requests for this
    // address are counted.
    size_t cutRequests = 0;
    for (const ReceivedRequest& r : server().Requests())
        cutRequests += r.url == "/cut.png";
    EXPECT_EQ(cutRequests, 1u);
}

TEST_F(HttpLoopback, AbortEndsAtOnceAndTheWorkerStops)
{
    TestRoute stall = Route("/stall");
    // Far longer than the test needs, so no answer can arrive and end the request before the abort
    // does.
    stall.stallSeconds = 30;
    server().SetRoute(stall);

    auto request = HttpRequestFactory::Get(Url("/stall"));
    ASSERT_TRUE(PumpUntil([&] { return request->State() == States::Sent; }));
    // The state says Sent from the client's side; this also makes sure the server holds the
    // request, so the abort hits one that is truly in flight.
    ASSERT_TRUE(ServerGot(1));
    request->Abort();
    // No frame runs between the two calls: the state is final as soon as Abort returns. The worker
    // may take longer, which is what the wait below is for.
    EXPECT_EQ(request->State(), States::Aborted);
    EXPECT_EQ(request->ResultState(), HttpResultStates::Aborted);
    // Aborting is allowed once. A caller that may come late has to check the state first.
    EXPECT_THROW(request->Abort(), std::logic_error);
    // The routine waits for the worker to stop, then ends; the request never retries.
    ASSERT_TRUE(PumpUntil([&] { return world.World().RunningRoutineCount() == 0; }));
    RunFor(2.0);
    EXPECT_EQ(request->State(), States::Aborted);
    EXPECT_EQ(server().Requests().size(), 1u);
}

TEST_F(HttpLoopback, AStalledGetIsRetriedOnceThenTimesOut)
{
    TestRoute stall = Route("/stall");
    stall.stallSeconds = 60;
    server().SetRoute(stall);
    // Seeded like the fixture's random source, so its first draw predicts the first back-off. This
    // holds only while nothing else in the test draws a random number before the retry.
    engine::SeededRandom expected(kSeed);

    const double start = Now();
    auto request = HttpRequestFactory::Get(Url("/stall"));
    ASSERT_TRUE(PumpUntil([&] { return request->State() == States::Sent; }));
    ASSERT_TRUE(ServerGot(1));

    // Stops one frame short of five seconds to pin the limit from below; the single step after it
    // pins it from above.
    RunFor(5.0 - kFrame);
    EXPECT_EQ(request->State(), States::Sent);
    Step(); // five seconds without a byte: the attempt is stopped
    ASSERT_TRUE(PumpUntil([&] { return request->State() == States::Retrying; }));
    EXPECT_DOUBLE_EQ(Now() - start, 5.0);
    // RetryAfter is a point in time on the virtual clock, not a duration, so the current time is
    // subtracted to get the drawn delay of 0.25 to 0.75 s.
    const double due = request->RetryAfter();
    EXPECT_NEAR(due - Now(), expected.Range(0.25f, 0.75f), 1e-6);
    // An attempt that will be repeated leaves no exception behind; one is set only when the
    // request finally ends.
    EXPECT_FALSE(request->Exception());

    while (request->State() == States::Retrying)
        Step();
    const double secondStart = Now();
    // Together with the next line this says that the second attempt begins in the first frame at
    // or after the due time, neither earlier nor one frame late.
    EXPECT_GE(secondStart, due);
    EXPECT_LT(secondStart - kFrame, due);
    EXPECT_EQ(request->Retried(), 1);
    ASSERT_TRUE(PumpUntil([&] { return request->State() == States::Sent; }));
    ASSERT_TRUE(ServerGot(2));

    // The second attempt gets a full five seconds of its own, counted from its own start.
    RunFor(5.0 - kFrame);
    EXPECT_EQ(request->State(), States::Sent);
    Step();
    // Checked without pumping: with no retry left, the time-out is final in the very frame in
    // which the limit is reached.
    EXPECT_EQ(request->State(), States::TimedOut);
    EXPECT_DOUBLE_EQ(Now() - secondStart, 5.0);
    EXPECT_EQ(request->ResultState(), HttpResultStates::TimedOut);
    ASSERT_TRUE(request->Exception());
    EXPECT_TRUE(request->Exception()->IsTimeout());
    const std::vector<ReceivedRequest> got = server().Requests();
    ASSERT_EQ(got.size(), 2u);
    // The retry does not go out on the connection that stalled.
    EXPECT_NE(got[0].connectionId, got[1].connectionId);
}

// The server may already have acted on a POST, so a lost answer must not lead to a second one. The
// limit is the same five seconds as for GET, but it ends the request directly.
TEST_F(HttpLoopback, AStalledPostTimesOutWithoutRetry)
{
    TestRoute stall = Route("/stall");
    stall.stallSeconds = 60;
    server().SetRoute(stall);

    const double start = Now();
    auto request = HttpRequestFactory::Post(Url("/stall"), KeyValueList::FromArgs({"a", 1}).ToHashtable());
    ASSERT_TRUE(PumpUntil([&] { return request->State() == States::Sent; }));
    RunFor(5.0 - kFrame);
    EXPECT_EQ(request->State(), States::Sent);
    Step();
    EXPECT_EQ(request->State(), States::TimedOut);
    EXPECT_DOUBLE_EQ(Now() - start, 5.0);
    // Outlasts any back-off, so the single request counted below is final.
    RunFor(2.0);
    EXPECT_EQ(server().Requests().size(), 1u);
}

TEST_F(HttpLoopback, AFailedAttemptIsRetriedAfterTheBackOffWithoutWaitingForTheTimeOut)
{
    // The route cuts the connection once. The second route on the same path then takes over, which
    // is how the later attempt succeeds.
    TestRoute dropped = Route("/flaky");
    dropped.destroyConnection = true;
    dropped.times = 1;
    server().SetRoute(dropped);
    server().SetRoute(Route("/flaky", 200, "second time"));

    const double start = Now();
    auto get = HttpRequestFactory::Get(Url("/flaky"));
    ASSERT_TRUE(PumpUntil([&] { return get->State() == States::Retrying; }));
    // Exact equality is possible because pumping never moves the clock: the failure led to the
    // back-off without any virtual time being spent.
    EXPECT_EQ(Now(), start);
    ASSERT_TRUE(FinishWithRetries(get));
    EXPECT_EQ(get->State(), States::Done);
    EXPECT_EQ(Text(get), "second time");
    EXPECT_EQ(get->Retried(), 1);
    // At most 0.75 s of back-off, plus one frame because an attempt can only start on a frame.
    EXPECT_LE(Now() - start, 0.75 + kFrame);

    // A fresh connection: the client itself repeats a request whose kept-alive connection turns
    // out to be closed, which is not the case tested here.
    engine::HttpTransport::ClosePooledConnections();
    server().Reset();
    server().SetRoute(dropped);
    server().SetRoute(Route("/flaky", 200, "second time"));
    auto post = HttpRequestFactory::Post(Url("/flaky"), {});
    // Finish is enough here. If the POST did enter a back-off, the clock would not move and this
    // line would fail.
    ASSERT_TRUE(Finish(post));
    EXPECT_EQ(post->State(), States::Error);
    ASSERT_TRUE(post->Exception());
    EXPECT_EQ(post->Retried(), 0);
}

TEST_F(HttpLoopback, ARequestIsAnAwaitedAnswerFromItsSendToTheEndTheMainThreadSees)
{
    // An unpaced run keeps its frames to the real clock while an answer is awaited.
    const int before = engine::PeerWait::Count();
    // The count is compared with its value before the test, not with zero, so other waits in the
    // process do not matter.
    TestRoute dropped = Route("/awaited");
    dropped.destroyConnection = true;
    dropped.times = 1;
    server().SetRoute(dropped);
    server().SetRoute(Route("/awaited", 200, "answered"));
    auto get = HttpRequestFactory::Get(Url("/awaited"));
    // No frame has run yet, so sending itself must register the wait; otherwise the run could race
    // ahead before the request's routine gets its turn.
    EXPECT_EQ(engine::PeerWait::Count(), before + 1);
    ASSERT_TRUE(PumpUntil([&] { return get->State() == States::Retrying; }));
    EXPECT_EQ(engine::PeerWait::Count(), before + 1) << "the retry's pause still waits for the server";
    ASSERT_TRUE(FinishWithRetries(get));
    EXPECT_EQ(get->State(), States::Done);
    EXPECT_EQ(engine::PeerWait::Count(), before);

    // An aborted request, and one dropped while it runs, await nothing any more.
    TestRoute slow = Route("/slow");
    slow.stallSeconds = 2.0;
    server().SetRoute(slow);
    auto aborted = HttpRequestFactory::Get(Url("/slow"));
    EXPECT_EQ(engine::PeerWait::Count(), before + 1);
    // The wait ends inside Abort, not when the worker has stopped; the next line checks it without
    // running a frame.
    aborted->Abort();
    EXPECT_EQ(engine::PeerWait::Count(), before);
    {
        auto dropping = HttpRequestFactory::Get(Url("/slow"));
        EXPECT_EQ(engine::PeerWait::Count(), before + 1);
        // Dispose is called while the pointer is still held, so the count must fall through the
        // call and not through destruction.
        dropping->Dispose();
    }
    EXPECT_EQ(engine::PeerWait::Count(), before);
}

TEST_F(HttpLoopback, AnUntrustedCertificateIsRefused)
{
    server().SetRoute(Route("/tls", 200, "secret"));
    auto refused = HttpRequestFactory::Get(server().tlsBaseUrl() + "/tls");
    // A GET is tried twice even for a certificate error, so the clock has to be stepped through
    // one back-off.
    ASSERT_TRUE(FinishWithRetries(refused));
    EXPECT_EQ(refused->State(), States::Error);
    ASSERT_TRUE(refused->Exception());
    EXPECT_EQ(refused->Exception()->GetKind(), Kind::Tls);
    EXPECT_EQ(refused->Retried(), 1) << "a refused certificate fails the attempt, which a GET retries";
    EXPECT_TRUE(logs->Contains("Certificate error: "));
    // The handshake fails before any HTTP is spoken, so the server has no request on record in
    // spite of two attempts.
    EXPECT_TRUE(server().Requests().empty());

    // Trusting the test authority is the only change. The same address now answers, so the refusal
    // came from the certificate and not from the route. TearDown sets the option again for later
    // tests.
    ASSERT_TRUE(engine::HttpTransport::SetExtraTrustedCaFile(vhtest::TestCertificates::Shared().caFile));
    auto trusted = HttpRequestFactory::Get(server().tlsBaseUrl() + "/tls");
    ASSERT_TRUE(Finish(trusted));
    EXPECT_EQ(Text(trusted), "secret");
}

TEST_F(HttpLoopback, CurrencyHeadersComeFromTheApiHostOnly)
{
    auto user = SignIn(5);
    TestRoute api = Route("/api/user");
    api.headers = {{"X-Vh-GEM", "120"}};
    server().SetRoute(api);

    // Registered for 127.0.0.1 on the server's port: "localhost" is another host.
    HttpRequestFactory::SetHeader(std::string("127.0.0.1"), static_cast<int32_t>(server().port()),
                                  std::string(CurrencyApi::SessionHeaderName), std::string("s"));
    // The same server, port and answer are reached under another name, so only the host comparison
    // can keep the gems at 5.
    auto other = HttpRequestFactory::Get("http://localhost:" + std::to_string(server().port()) + "/api/user");
    ASSERT_TRUE(Finish(other));
    EXPECT_EQ(other->State(), States::Done);
    EXPECT_EQ(user->gem, 5);

    auto request = HttpRequestFactory::Get(Url("/api/user"));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(user->gem, 120);
}

TEST_F(HttpLoopback, LogLinesNeverCarrySecrets)
{
    // Secrets are planted in every place a log line might quote: the address path, the query, the
    // answer and, further down, the sent body.
    TestRoute login =
        Route("/api/users/T0KEN-123/login", 200, R"({"rst":{"snk":"key-abc","sessionKey":"sk-1"}})");
    login.headers = {{"Content-Type", "application/json"}};
    server().SetRoute(login);

    // The first list holds values to mask wherever they form a whole path segment; the second adds
    // a key name whose values are masked.
    Morwick::Http::HttpSensitiveData sensitive{{"T0KEN-123"}, {"password"}};
    auto request = HttpRequestFactory::Open("POST", Url("/api/users/T0KEN-123/login?snk=key-abc"), {},
                                            std::move(sensitive));
    // The handler throws with the raw answer and address in its message. The request still ends in
    // Done, and the text reaches the log as an error, so messages from callers must be masked as
    // well.
    request
        ->OnStateChange(
            [](HttpRequest& sender)
            {
                if (sender.State() == States::Done)
                    throw std::runtime_error("cannot use " + *sender.ResponseText().Value() + " from " +
                                             sender.Url());
            })
        .Release();
    request->SendJson(KeyValueList::FromArgs({"password", "hunter2"}));
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->State(), States::Done);

    // The send line and the error must both be present; otherwise the search for secrets below
    // would pass on an empty log.
    EXPECT_TRUE(logs->Contains("[API: SEND] "));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "cannot use"));
    for (const engine::LogRecord& record : logs->Records())
        for (const char* secret : {"T0KEN-123", "key-abc", "sk-1", "hunter2"})
            EXPECT_EQ(record.text.find(secret), std::string::npos) << record.text;
    // Masking is for the log alone: the server still receives the real address.
    EXPECT_EQ(server().Requests().at(0).url, "/api/users/T0KEN-123/login?snk=key-abc");
}

TEST_F(HttpLoopback, AnAddressThatCannotBeSentEndsInError)
{
    // Text that is no address at all is a caller's mistake and throws on opening, before a request
    // object exists.
    EXPECT_THROW((void)HttpRequestFactory::Open("GET", "no address"), std::invalid_argument);
    // Registering this header is accepted; the refusal comes when a request is opened with it, so
    // one bad default blocks every later request.
    HttpRequestFactory::SetHeader("Connection", std::string("close"));
    EXPECT_THROW((void)HttpRequestFactory::Open("GET", Url("/a")), std::logic_error);
    // Without clearing the default header, the next call would throw for the reason above instead
    // of testing the scheme.
    HttpRequestFactory::ResetForTests();

    // A well-formed address with a scheme that cannot be sent does not throw. The caller gets a
    // request that is already in its final state, with no frame run, so handlers and waits can
    // treat it like other failures.
    auto ftp = HttpRequestFactory::Get("ftp://127.0.0.1/file");
    EXPECT_EQ(ftp->State(), States::Error);
    ASSERT_TRUE(ftp->Exception());
    EXPECT_EQ(ftp->Exception()->GetKind(), Kind::InvalidRequest);
}

} // namespace
