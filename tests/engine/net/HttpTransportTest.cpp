/*
 * Runs the HTTP transport against a local test server and compares what the client's callbacks saw
 * with what the server logged. Most tests set a route, perform an exchange through a helper with a
 * Recorder as its handler, and then check the result, the order of events and the received
 * requests. The server is shared by the whole suite, while its log, the pooled connections and the
 * extra certificate authority are reset before each test. Exchanges usually run on a thread of
 * their own, which is joined before the recorder is read.
 */
#include "engine/net/HttpTransport.h"

#include "engine/compress/InflateStream.h"
#include "support/TestCertificates.h"
#include "support/TestServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
using engine::HttpExchange;
using engine::HttpExchangeResult;
using engine::HttpHeaderFields;
using engine::HttpTransferProgress;
using engine::HttpTransport;
using engine::HttpTransportError;
using engine::HttpTransportErrorKind;
using engine::HttpTransportRequest;
using vhtest::TestRoute;
using vhtest::TestServer;

// Records every callback with the thread it ran on.
class Recorder : public engine::HttpExchangeHandler
{
public:
    // Nothing here is locked. The fields are written on the thread that performs the exchange, so
    // a test reads them only after that thread has been joined, or after Perform has returned on
    // its own thread.
    std::vector<std::string> events;
    std::set<std::thread::id> threads;
    int status = 0;
    std::string statusLine;
    HttpHeaderFields headers;
    // Kept apart from headers, so that the full list given at the end can be compared with the
    // headers delivered one by one.
    HttpHeaderFields completeHeaders;
    std::string body;
    size_t chunks = 0;
    HttpTransferProgress lastProgress;
    std::optional<HttpTransportError> error;
    bool complete = false;

    // Signalled once the request has gone out, so a test can act while the exchange waits.
    std::promise<void> sentSignal;

    void OnRequestSent() override
    {
        Note("sent");
        // A promise can be set only once and throws on a second call, so each exchange needs a
        // fresh Recorder.
        sentSignal.set_value();
    }
    void OnStatusLine(int code, std::string_view line) override
    {
        Note("status");
        status = code;
        statusLine = line;
    }
    void OnHeader(std::string_view name, std::string_view value) override
    {
        Note("header");
        headers.push_back({std::string(name), std::string(value)});
    }
    void OnHeadersComplete(int, const HttpHeaderFields& all) override
    {
        Note("headers");
        completeHeaders = all;
    }
    void OnBodyData(std::span<const std::uint8_t> chunk) override
    {
        Note("body");
        ++chunks;
        body.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
    }
    void OnProgress(const HttpTransferProgress& progress) override
    {
        // Notes the thread but adds no event: the number and timing of progress reports vary and
        // would make Sequence unpredictable.
        threads.insert(std::this_thread::get_id());
        lastProgress = progress;
    }
    void OnComplete() override
    {
        Note("complete");
        complete = true;
    }
    void OnError(const HttpTransportError& e) override
    {
        Note("error");
        error = e;
    }

    // The event list with runs of one kind folded, e.g. "sent status header headers body complete".
    std::string Sequence() const
    {
        // Only neighbours are folded. Three "header" events in a row become one word, but a kind
        // that returns after another is listed again, so a wrong order still shows.
        std::string out;
        std::string last;
        for (const std::string& e : events)
        {
            if (e == last)
                continue;
            if (!out.empty())
                out += ' ';
            out += e;
            last = e;
        }
        return out;
    }

    // Gives the first header with exactly this spelling. For a name sent twice, such as
    // Set-Cookie, the later values are not seen here.
    std::optional<std::string> Header(std::string_view name) const
    {
        for (const auto& h : headers)
            if (h.name == name)
                return h.value;
        return std::nullopt;
    }

private:
    void Note(const char* e)
    {
        threads.insert(std::this_thread::get_id());
        events.emplace_back(e);
    }
};

// The time limit is one of inactivity, not of the whole exchange, and 0 turns it off.
HttpTransportRequest Get(const std::string& url, std::int32_t timeoutMs = 10000)
{
    HttpTransportRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    return r;
}

// Makes a new exchange for each call, because a second Perform on the same one is refused.
HttpExchangeResult PerformOnce(HttpTransportRequest request, Recorder& recorder)
{
    HttpExchange exchange(std::move(request));
    return exchange.Perform(recorder);
}

// Runs an exchange on its own thread, as the game's workers do.
HttpExchangeResult RunOnWorker(HttpTransportRequest request, Recorder& recorder)
{
    HttpExchangeResult result;
    // Capturing by reference works because the join below ends the thread before result and
    // request go out of scope. The join also makes the recorder's contents visible to the caller.
    std::thread worker([&] { result = PerformOnce(std::move(request), recorder); });
    worker.join();
    return result;
}

TestRoute Route(std::string path, int status = 200, std::string body = {})
{
    TestRoute r;
    r.path = std::move(path);
    r.status = status;
    r.body = std::move(body);
    return r;
}

// One server with TLS switched on serves all tests of the suite. It is created before the first
// test and deleted after the last, so tests reach it through server() and must not keep anything
// from it.
class HttpTransportTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        vhtest::TestServerOptions options;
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
        // Tests count the requests and index into the log, so entries of an earlier test would
        // shift their results.
        server().Reset();
        // Each test starts without kept-alive connections, so connection ids are its own.
        HttpTransport::ClosePooledConnections();
        ASSERT_TRUE(HttpTransport::SetExtraTrustedCaFile(""));
    }
    // The extra authority is a static setting of the transport and outlives the test object, so it
    // is put back here as well, for whatever runs next in the process.
    void TearDown() override { (void)HttpTransport::SetExtraTrustedCaFile(""); }

    static TestServer& server() { return *s_server; }
    static std::string Url(const std::string& path) { return server().baseUrl() + path; }

    static TestServer* s_server;
};
TestServer* HttpTransportTest::s_server = nullptr;

TEST_F(HttpTransportTest, ErrorStatusesAreAnswersWithTheirBodies)
{
    struct Case
    {
        int status;
        std::string body;
    };
    // The transport reports an error only when no answer could be had. A 500 is a complete answer,
    // so Ok() is true and its body arrives like that of a 200. The 204 covers an answer without a
    // body.
    const std::vector<Case> cases = {
        {200, "fine"},  {201, "made"}, {404, "{\"cod\":404}"}, {500, "{\"cod\":500,\"msg\":\"boom\"}"},
        {503, "later"}, {204, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        server().SetRoute(Route("/s" + std::to_string(c.status), c.status, c.body));
        Recorder recorder;
        const HttpExchangeResult result = RunOnWorker(Get(Url("/s" + std::to_string(c.status))), recorder);
        // The message is read only if there is an error, since Ok() can also fail here without the
        // optional being worth reading.
        EXPECT_TRUE(result.Ok()) << (result.error ? result.error->message : "");
        EXPECT_EQ(result.statusCode, c.status);
        EXPECT_EQ(recorder.status, c.status);
        EXPECT_EQ(recorder.body, c.body);
        EXPECT_TRUE(recorder.complete);
        EXPECT_FALSE(recorder.error);
    }
}

TEST_F(HttpTransportTest, RedirectsAreDeliveredNotFollowed)
{
    TestRoute redirect = Route("/moved", 302, "see elsewhere");
    redirect.headers = {{"Location", "/elsewhere"}};
    server().SetRoute(redirect);
    // This target exists, so following the redirect would succeed and show up as status 200, the
    // body "target" and a second request.
    server().SetRoute(Route("/elsewhere", 200, "target"));

    Recorder recorder;
    const HttpExchangeResult result = RunOnWorker(Get(Url("/moved")), recorder);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(recorder.status, 302);
    EXPECT_EQ(recorder.Header("Location"), "/elsewhere");
    EXPECT_EQ(recorder.body, "see elsewhere");
    EXPECT_EQ(server().Requests().size(), 1u);
}

TEST_F(HttpTransportTest, HeadersTravelBothWaysInOrderOnTheCallingThread)
{
    TestRoute route = Route("/h", 200, "ok");
    route.statusMessage = "Fine Indeed";
    // Set-Cookie appears twice to check that repeated headers are delivered separately and are
    // merged only by JoinHeaderFields.
    route.headers = {
        {"X-Vh-Gold", "12"}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"Content-Type", "text/plain"}};
    server().SetRoute(route);

    HttpTransportRequest request = Get(Url("/h"));
    // The last two entries are ones the caller may not decide: the server must see neither
    // "upgrade" nor a length of 99. X-Empty checks that a header without a value is still sent.
    request.headers = {{"User-Agent", "Varnholt/9.2.00"},
                       {"X-Vh-Session", "c2Vzc2lvbg=="},
                       {"X-Empty", ""},
                       {"Connection", "upgrade"},
                       {"Content-Length", "99"}};
    Recorder recorder;
    std::thread::id workerId;
    // Starts its own thread in place of RunOnWorker, because the id of that thread is needed for
    // the comparison below.
    std::thread worker(
        [&]
        {
            workerId = std::this_thread::get_id();
            EXPECT_TRUE(PerformOnce(request, recorder).Ok());
        });
    worker.join();

    EXPECT_EQ(recorder.Sequence(), "sent status header headers body complete");
    // The set holds the thread of every callback, progress included, so equality with a single id
    // proves that none ran elsewhere.
    EXPECT_EQ(recorder.threads, std::set<std::thread::id>{workerId});
    EXPECT_EQ(recorder.statusLine, "HTTP/1.1 200 Fine Indeed");
    EXPECT_EQ(recorder.headers.size(), recorder.completeHeaders.size());
    EXPECT_EQ(recorder.Header("X-Vh-Gold"), "12");
    const auto joined = engine::JoinHeaderFields(recorder.completeHeaders);
    EXPECT_EQ(joined.at("Set-Cookie"), "a=1, b=2");
    // The length of the body "ok", which the server filled in.
    EXPECT_EQ(joined.at("Content-Length"), "2");

    const auto received = server().Requests();
    ASSERT_EQ(received.size(), 1u);
    const auto& r = received[0];
    EXPECT_EQ(r.httpVersion, "1.1");
    EXPECT_EQ(r.Header("User-Agent"), "Varnholt/9.2.00");
    EXPECT_EQ(r.Header("X-Vh-Session"), "c2Vzc2lvbg==");
    EXPECT_EQ(r.Header("X-Empty"), "");
    EXPECT_EQ(r.Header("Host"), "127.0.0.1:" + std::to_string(server().port()));
    // The transport owns the connection and length headers, and adds no defaults of its own.
    EXPECT_EQ(r.Header("Connection"), "keep-alive");
    // A GET without a body sends no length at all, so the caller's 99 is dropped and not
    // corrected.
    EXPECT_EQ(r.HeaderCount("Content-Length"), 0u);
    EXPECT_FALSE(r.Header("Accept"));
    EXPECT_FALSE(r.Header("Expect"));
    EXPECT_FALSE(r.Header("Accept-Encoding"));
    // Caller headers keep their order.
    std::vector<std::string> names;
    for (const auto& [name, value] : r.headers)
        names.push_back(name);
    // Gives the position of a name, or the size of the list if it is absent. An absent X-Empty
    // would pass the last comparison, but its presence was checked above.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("User-Agent"), at("X-Vh-Session"));
    EXPECT_LT(at("X-Vh-Session"), at("X-Empty"));
}

TEST_F(HttpTransportTest, SendsBodiesWithEveryMethod)
{
    server().SetRoute(Route("/echo", 200, "got it"));
    // 3 MiB, enough to need many writes. Stepping by 7 runs through all 256 byte values, because 7
    // and 256 share no factor, so zero bytes and line breaks are included.
    std::vector<std::uint8_t> big(3 * 1024 * 1024);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);

    struct Case
    {
        std::string method;
        std::optional<std::vector<std::uint8_t>> body;
        std::optional<std::string> contentType;
    };
    // An empty body and no body are different cases: the empty POST must send a Content-Length of
    // 0, while DELETE and GET without a body must send none.
    const std::vector<Case> cases = {
        {"POST", std::vector<std::uint8_t>{'{', '}'}, "application/json; charset=utf-8"},
        {"PUT", big, "application/octet-stream"},
        {"POST", std::vector<std::uint8_t>{}, std::nullopt},
        {"DELETE", std::nullopt, std::nullopt},
        {"GET", std::nullopt, std::nullopt},
        {"PATCH", std::vector<std::uint8_t>{'x'}, "text/plain"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method + " " + std::to_string(c.body ? c.body->size() : 0));
        // Empties the log for each case, so that received[0] belongs to the current one. The route
        // is then set again.
        server().Reset();
        server().SetRoute(Route("/echo", 200, "got it"));
        HttpTransportRequest request = Get(Url("/echo"));
        request.method = c.method;
        if (c.body)
            request.body = std::make_shared<const std::vector<std::uint8_t>>(*c.body);
        if (c.contentType)
            request.headers.push_back({"Content-Type", *c.contentType});
        Recorder recorder;
        ASSERT_TRUE(RunOnWorker(request, recorder).Ok());
        EXPECT_EQ(recorder.body, "got it");

        const auto received = server().Requests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, c.method);
        // Matters most for the 3 MiB body: it has to go out directly, without first asking the
        // server for permission to continue.
        EXPECT_FALSE(received[0].Header("Expect"));
        if (c.body)
        {
            EXPECT_EQ(received[0].body, std::string(c.body->begin(), c.body->end()));
            EXPECT_EQ(received[0].Header("Content-Length"), std::to_string(c.body->size()));
            // The last progress report must cover the whole body, not stop at the last partial
            // write.
            EXPECT_EQ(recorder.lastProgress.uploaded, static_cast<std::int64_t>(c.body->size()));
        }
        else
        {
            EXPECT_TRUE(received[0].body.empty());
            EXPECT_FALSE(received[0].Header("Content-Length"));
            EXPECT_FALSE(received[0].Header("Transfer-Encoding"));
        }
        // Both sides are optionals. Where the case gives no type, the server must not have
        // received one, so a default added by the transport would fail here.
        EXPECT_EQ(received[0].Header("Content-Type"), c.contentType);
    }
}

TEST_F(HttpTransportTest, HeadReadsNoBody)
{
    TestRoute route = Route("/head", 200);
    // Announces 1234 bytes that never follow, as is normal for HEAD. A transport that waited for
    // them would run into the time limit.
    route.headers = {{"Content-Length", "1234"}};
    server().SetRoute(route);
    HttpTransportRequest request = Get(Url("/head"));
    request.method = "HEAD";
    Recorder recorder;
    ASSERT_TRUE(RunOnWorker(request, recorder).Ok());
    EXPECT_EQ(recorder.status, 200);
    EXPECT_EQ(recorder.Header("Content-Length"), "1234");
    EXPECT_EQ(recorder.chunks, 0u);
}

TEST_F(HttpTransportTest, RefusesRequestsThatCannotBeWrittenSafely)
{
    struct Case
    {
        const char* name;
        HttpTransportRequest request;
    };
    // Takes the request by value, changes that copy and returns it, so a broken request can be
    // built inside the table below.
    auto with = [](HttpTransportRequest r, auto change)
    {
        change(r);
        return r;
    };
    const std::string url = Url("/never");
    const std::vector<Case> cases = {
        {"header value with a line break", with(Get(url),
                                                [](auto& r) {
                                                    // Written out as it stands, this value would end its
                                                    // line and start a second header, X-Injected.
                                                    r.headers = {{"X-Evil", "a\r\nX-Injected: 1"}};
                                                })},
        {"header name with a colon", with(Get(url),
                                          [](auto& r) {
                                              // The first colon ends a header name, so this one
                                              // would reach the server as "X" with the value "Y:
                                              // 1".
                                              r.headers = {{"X:Y", "1"}};
                                          })},
        {"empty header name", with(Get(url),
                                   [](auto& r) {
                                       r.headers = {{"", "1"}};
                                   })},
        {"method with a space", with(Get(url), [](auto& r) { r.method = "GET /other"; })},
        {"other scheme", Get("ftp://127.0.0.1:" + std::to_string(server().port()) + "/never")},
        {"not an address", Get("not an address")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        const HttpExchangeResult result = PerformOnce(c.request, recorder);
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.error->kind, HttpTransportErrorKind::InvalidRequest) << result.error->message;
        // A refused request still reports to the handler, but only with the error. There is no
        // "sent", as nothing was put on the wire.
        EXPECT_EQ(recorder.Sequence(), "error");
    }
    // Confirms from the server's side that no case got through.
    EXPECT_TRUE(server().Requests().empty());
}

TEST_F(HttpTransportTest, StreamsALargeBodyInChunks)
{
    constexpr std::uint64_t size = 8 * 1024 * 1024;
    TestRoute route = Route("/large");
    // The server produces this many bytes from a fixed pattern, so the test can compute each
    // expected byte without holding a second copy.
    route.largeBodyBytes = size;
    server().SetRoute(route);

    Recorder recorder;
    ASSERT_TRUE(RunOnWorker(Get(Url("/large")), recorder).Ok());
    ASSERT_EQ(recorder.body.size(), size);
    // 8 MiB in more than ten pieces shows that the body is handed on as it arrives and not
    // collected first.
    EXPECT_GT(recorder.chunks, 10u);
    // Compares byte by byte and leaves the test at the first difference, which reports a position
    // in place of two 8 MiB texts.
    for (std::uint64_t i = 0; i < size; ++i)
        if (static_cast<std::uint8_t>(recorder.body[i]) != vhtest::PatternByte(i))
            FAIL() << "body differs at " << i;
    EXPECT_EQ(recorder.lastProgress.downloaded, static_cast<std::int64_t>(size));
    EXPECT_EQ(recorder.lastProgress.downloadTotal, static_cast<std::int64_t>(size));
}

TEST_F(HttpTransportTest, DeliversContentEncodedBodiesRaw)
{
    // 20000 equal letters compress to very little, so the size check below clearly separates
    // compressed from unpacked data.
    const std::string text(20000, 'v');
    // Chunked transfer is a separate layer: its framing must be removed while the gzip data inside
    // stays untouched.
    for (bool chunked : {false, true})
    {
        SCOPED_TRACE(chunked);
        server().Reset();
        TestRoute route = Route("/z", 200, text);
        route.gzip = true;
        route.chunked = chunked;
        route.headers = {{"Content-Encoding", "gzip"}, {"Content-Type", "application/json"}};
        server().SetRoute(route);

        HttpTransportRequest request = Get(Url("/z"));
        request.headers = {{"Accept-Encoding", "gzip"}};
        Recorder recorder;
        ASSERT_TRUE(RunOnWorker(request, recorder).Ok());
        ASSERT_GE(recorder.body.size(), 2u);
        EXPECT_LT(recorder.body.size(), text.size());
        // 0x1f 0x8b is the fixed start of gzip data and shows that the transport did not unpack
        // the body.
        EXPECT_EQ(static_cast<std::uint8_t>(recorder.body[0]), 0x1f);
        EXPECT_EQ(static_cast<std::uint8_t>(recorder.body[1]), 0x8b);
        std::vector<std::uint8_t> plain;
        const auto compressed =
            std::span(reinterpret_cast<const std::uint8_t*>(recorder.body.data()), recorder.body.size());
        // Finished means that the compressed stream reached its proper end, so no bytes were lost
        // on the way.
        EXPECT_EQ(engine::InflateAll(compressed, plain).status, engine::InflateStatus::Finished);
        EXPECT_EQ(std::string(plain.begin(), plain.end()), text);
    }
}

TEST_F(HttpTransportTest, SilenceEndsAsTimedOutButSteadyProgressDoesNot)
{
    struct Case
    {
        const char* name;
        TestRoute route;
        bool expectTimeout;
    };
    TestRoute beforeAnswer = Route("/quiet", 200, "late");
    beforeAnswer.stallSeconds = 60;
    TestRoute midBody = Route("/quiet", 200, std::string(100000, 'q'));
    // The server sends 30000 of 100000 bytes and then goes quiet, so the limit must also apply
    // once an answer has begun.
    midBody.stallAfterBodyBytes = 30000;
    midBody.stallSeconds = 60;
    // Eight pieces 300 ms apart: the whole answer takes longer than the limit, no gap does.
    TestRoute trickle = Route("/quiet", 200, std::string(8000, 't'));
    trickle.chunkBytes = 1000;
    trickle.chunkIntervalMs = 300;
    const std::vector<Case> cases = {
        {"no answer", beforeAnswer, true},
        {"answer stops mid-body", midBody, true},
        {"slow but steady", trickle, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server().Reset();
        server().SetRoute(c.route);
        Recorder recorder;
        const auto start = std::chrono::steady_clock::now();
        // The limit is 1000 ms without activity. The steady route pauses for 300 ms at a time, and
        // its eight pieces need about two seconds in all, so a limit on the total time would end
        // it wrongly.
        const HttpExchangeResult result = RunOnWorker(Get(Url("/quiet"), 1000), recorder);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (c.expectTimeout)
        {
            ASSERT_FALSE(result.Ok());
            EXPECT_EQ(result.error->kind, HttpTransportErrorKind::TimedOut) << result.error->message;
            EXPECT_TRUE(result.error->IsTimeout());
            // Far below the server's stall: the inactivity limit ended it.
            EXPECT_LT(elapsed, std::chrono::seconds(20));
        }
        else
        {
            // The streamed message is evaluated only when the check fails, so reading the error
            // here does not touch an empty optional on success.
            EXPECT_TRUE(result.Ok()) << result.error->message;
            EXPECT_EQ(recorder.body.size(), 8000u);
            // Shows that the answer really took longer than the limit, without which this case
            // would prove nothing.
            EXPECT_GT(elapsed, std::chrono::seconds(1));
        }
    }
}

TEST_F(HttpTransportTest, BrokenConnectionsAreErrors)
{
    struct Case
    {
        const char* name;
        TestRoute route;
    };
    TestRoute cut = Route("/broken", 200, std::string(200000, 'c'));
    cut.closeMidBody = true;
    // Copied after closeMidBody was set, so it breaks off as well. With a length the loss shows as
    // missing bytes; with chunks it shows as a missing final chunk.
    TestRoute cutChunked = cut;
    cutChunked.chunked = true;
    TestRoute silent = Route("/broken");
    silent.destroyConnection = true;
    const std::vector<Case> cases = {
        {"closed mid-body", cut}, {"chunked body cut", cutChunked}, {"closed unanswered", silent}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server().Reset();
        server().SetRoute(c.route);
        Recorder recorder;
        const HttpExchangeResult result = RunOnWorker(Get(Url("/broken")), recorder);
        ASSERT_FALSE(result.Ok());
        EXPECT_EQ(result.error->kind, HttpTransportErrorKind::Receive) << result.error->message;
        EXPECT_FALSE(recorder.complete);
        // Only the last event is compared. The two cut bodies may deliver a status, headers and
        // data before the error, while the unanswered request delivers none of these.
        EXPECT_EQ(recorder.events.back(), "error");
    }
}

TEST_F(HttpTransportTest, RefusedConnectionIsAConnectError)
{
    // A port that was just free: bind, read the number, close.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The zeroed port asks the system to choose a free one, and getsockname below tells which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // Closed before the request is made, so nothing listens on the port and the connection is
    // refused.
    close(fd);

    Recorder recorder;
    // The port is stored in network byte order, so it has to be converted before it is put into
    // the address.
    const HttpExchangeResult result =
        RunOnWorker(Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"), recorder);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error->kind, HttpTransportErrorKind::Connect) << result.error->message;
    EXPECT_EQ(recorder.Sequence(), "error");
}

TEST_F(HttpTransportTest, AbortFromAnotherThreadStopsPromptly)
{
    TestRoute route = Route("/hang", 200, "never");
    route.stallSeconds = 60;
    server().SetRoute(route);
    server().SetRoute(Route("/warm", 200, "warm"));
    // A first exchange leaves a kept-alive connection, so the stalled one below reuses it.
    Recorder warm;
    ASSERT_TRUE(PerformOnce(Get(Url("/warm")), warm).Ok());

    HttpExchange exchange(Get(Url("/hang"), 0)); // no inactivity limit: only Abort can end it
    Recorder recorder;
    // Taken before the thread starts, so that the test's use of the promise does not overlap with
    // the callback that fulfils it.
    std::future<void> sent = recorder.sentSignal.get_future();
    HttpExchangeResult result;
    std::thread worker([&] { result = exchange.Perform(recorder); });
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Once the server holds the request, the worker has nothing left to do but wait.
    for (int i = 0; i < 1000 && server().Requests().size() < 2; ++i)
    {
    }
    // The warm-up request and the stalled one. From here on, the abort meets an exchange that is
    // waiting for its answer.
    ASSERT_EQ(server().Requests().size(), 2u);

    const auto start = std::chrono::steady_clock::now();
    exchange.Abort();
    // Perform has returned once the join is through, so result and recorder can be read without a
    // lock.
    worker.join();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error->kind, HttpTransportErrorKind::Aborted);
    EXPECT_EQ(recorder.events.back(), "error");
    // Well below the transport's idle poll interval (5 s): the abort woke the wait.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    const auto received = server().Requests();
    ASSERT_EQ(received.size(), 2u);
    // The same connection id shows that the abort was tried on a reused connection, which is the
    // case the warm-up was meant to create.
    EXPECT_EQ(received[1].connectionId, received[0].connectionId);
    exchange.Abort(); // after the end: nothing happens
}

TEST_F(HttpTransportTest, AbortBeforePerformAndASecondPerformFailAtOnce)
{
    server().SetRoute(Route("/x", 200, "x"));
    HttpExchange early(Get(Url("/x")));
    // The abort is remembered by the exchange, so a later Perform ends at once and does not
    // contact the server.
    early.Abort();
    Recorder first;
    EXPECT_EQ(early.Perform(first).error->kind, HttpTransportErrorKind::Aborted);

    HttpExchange twice(Get(Url("/x")));
    Recorder second;
    EXPECT_TRUE(twice.Perform(second).Ok());
    Recorder third;
    EXPECT_EQ(twice.Perform(third).error->kind, HttpTransportErrorKind::InvalidRequest);
    // One request in total: the first run of the second exchange. Neither the aborted exchange nor
    // the repeated Perform was sent.
    EXPECT_EQ(server().Requests().size(), 1u);
}

TEST_F(HttpTransportTest, ACallbackThatThrowsEndsTheExchange)
{
    server().SetRoute(Route("/big", 200, std::string(100000, 'b')));
    // Throws in the middle of an exchange, after the headers and before the body. The exception
    // must not leave Perform, because on a worker thread it would end the process.
    class Throwing : public Recorder
    {
    public:
        void OnHeadersComplete(int, const HttpHeaderFields&) override
        {
            throw std::out_of_range("Too large expectedContentLength : 4294967296");
        }
    } handler;
    const HttpExchangeResult result = RunOnWorker(Get(Url("/big")), handler);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error->kind, HttpTransportErrorKind::Callback);
    // The text of the exception becomes the error message unchanged, so the caller still learns
    // the cause.
    EXPECT_EQ(result.error->message, "Too large expectedContentLength : 4294967296");
    EXPECT_EQ(handler.chunks, 0u);
}

TEST_F(HttpTransportTest, KeepAliveReusesOneConnectionAcrossWorkerThreads)
{
    server().SetRoute(Route("/k", 200, "k"));
    // Each round uses a new thread, so a shared connection id proves that the pool belongs to the
    // process and not to a thread.
    for (int i = 0; i < 3; ++i)
    {
        Recorder recorder;
        ASSERT_TRUE(RunOnWorker(Get(Url("/k")), recorder).Ok());
    }
    HttpTransportRequest closing = Get(Url("/k"));
    closing.keepAlive = false;
    for (int i = 0; i < 2; ++i)
    {
        Recorder recorder;
        ASSERT_TRUE(RunOnWorker(closing, recorder).Ok());
    }

    const auto received = server().Requests();
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[1].connectionId, received[0].connectionId);
    EXPECT_EQ(received[2].connectionId, received[0].connectionId);
    // Without keep-alive the connection is asked to close, and the next exchange opens its own.
    EXPECT_EQ(received[3].Header("Connection"), "close");
    EXPECT_NE(received[4].connectionId, received[3].connectionId);
    EXPECT_EQ(received[4].Header("Connection"), "close");
}

TEST_F(HttpTransportTest, AnAbortedExchangeDoesNotLeaveItsConnectionForTheNext)
{
    TestRoute stalled = Route("/stall", 200, std::string(50000, 's'));
    stalled.stallAfterBodyBytes = 10000;
    stalled.stallSeconds = 60;
    // Answers one request only. The next one for the same path gets the route set after it, with
    // the body "fresh".
    stalled.times = 1;
    server().SetRoute(stalled);
    server().SetRoute(Route("/stall", 200, "fresh"));

    HttpExchange exchange(Get(Url("/stall"), 0));
    class AbortOnBody : public Recorder
    {
    public:
        HttpExchange* exchange = nullptr;
        void OnBodyData(std::span<const std::uint8_t> chunk) override
        {
            Recorder::OnBodyData(chunk);
            // Aborts from inside a callback, on the thread that runs Perform, so the abort must
            // not wait for the exchange to end.
            exchange->Abort();
        }
    } handler;
    handler.exchange = &exchange;
    EXPECT_EQ(exchange.Perform(handler).error->kind, HttpTransportErrorKind::Aborted);

    Recorder next;
    ASSERT_TRUE(RunOnWorker(Get(Url("/stall")), next).Ok());
    EXPECT_EQ(next.body, "fresh");
    const auto received = server().Requests();
    ASSERT_EQ(received.size(), 2u);
    // The old connection still has the rest of a 50000-byte body to come. Reusing it would let
    // those bytes be taken for the start of the next answer.
    EXPECT_NE(received[1].connectionId, received[0].connectionId);
}

TEST_F(HttpTransportTest, ParallelExchangesAllSucceed)
{
    TestRoute route = Route("/p");
    route.largeBodyBytes = 200000;
    server().SetRoute(route);
    constexpr int threads = 6;
    constexpr int perThread = 5;
    // Counted by several threads at once, hence atomic. The workers count successes and leave the
    // checking to the main thread, after the joins.
    std::atomic<int> good{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < perThread; ++i)
                {
                    Recorder recorder;
                    if (PerformOnce(Get(Url("/p")), recorder).Ok() && recorder.body.size() == 200000)
                        ++good;
                }
            });
    }
    for (std::thread& w : workers)
        w.join();
    // 6 threads with 5 exchanges each, so 30 successes with complete bodies are expected.
    EXPECT_EQ(good.load(), threads * perThread);
    std::set<int> connections;
    for (const auto& r : server().Requests())
        connections.insert(r.connectionId);
    // Connections were reused, and no more were opened than exchanges ran at once.
    EXPECT_LE(connections.size(), static_cast<size_t>(threads));
}

TEST_F(HttpTransportTest, HttpsTrustsTheSystemStoreAndTheExtraAuthorityOnly)
{
    const vhtest::TestCertificates& certs = vhtest::TestCertificates::Shared();
    server().SetRoute(Route("/tls", 200, "secret"));
    const std::string url = server().tlsBaseUrl() + "/tls";
    // The same server under its IP address. With the authority trusted, only the host name check
    // can refuse this one.
    const std::string byAddress = "https://127.0.0.1:" + std::to_string(server().tlsPort()) + "/tls";

    struct Case
    {
        const char* name;
        std::string caFile;
        std::string url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"system store only", "", url, false},
        {"unrelated authority", certs.otherCaFile, url, false},
        {"test authority", certs.caFile, url, true},
        {"test authority, wrong host name", certs.caFile, byAddress, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A connection opened under an earlier setting could otherwise be reused, and its
        // certificate would not be checked again for this case.
        HttpTransport::ClosePooledConnections();
        ASSERT_TRUE(HttpTransport::SetExtraTrustedCaFile(c.caFile));
        Recorder recorder;
        const HttpExchangeResult result = RunOnWorker(Get(c.url), recorder);
        if (c.accepted)
        {
            ASSERT_TRUE(result.Ok()) << result.error->message;
            EXPECT_EQ(recorder.body, "secret");
        }
        else
        {
            ASSERT_FALSE(result.Ok());
            EXPECT_EQ(result.error->kind, HttpTransportErrorKind::Tls) << result.error->message;
            // No status line arrived: the exchange ended during the handshake, before any HTTP was
            // spoken.
            EXPECT_EQ(recorder.status, 0);
        }
    }
    const auto received = server().Requests();
    // Four cases but one logged request, so the refused ones sent neither their path nor their
    // headers to the server.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].tls);
}

TEST_F(HttpTransportTest, ExtraAuthoritySettingRejectsUnreadableFiles)
{
    const vhtest::TestCertificates& certs = vhtest::TestCertificates::Shared();
    ASSERT_TRUE(HttpTransport::SetExtraTrustedCaFile(certs.caFile));
    EXPECT_FALSE(HttpTransport::SetExtraTrustedCaFile(certs.folder + "/missing.pem"));
    EXPECT_FALSE(HttpTransport::SetExtraTrustedCaFile(certs.folder + "/server.ext")); // no certificate in it
    // A rejected file leaves the earlier setting in force, so a failed call does not take away
    // trust that was already set up.
    EXPECT_EQ(HttpTransport::ExtraTrustedCaFile(), certs.caFile);
}

TEST_F(HttpTransportTest, PathsReachTheServerAsWritten)
{
    // Covers what URL handling tends to rewrite: dot segments, an encoded slash that must not
    // become a real one, and a double slash at the start.
    const std::vector<std::string> targets = {"/a/../b", "/x/./y/", "/api/user%2Fname?q=a%20b&r=%2F",
                                              "//double"};
    TestRoute any;
    // Matches every path, so the server answers whatever arrives and a changed path shows up in
    // the comparison instead of as a missing route.
    any.pathPrefix = "/";
    any.body = "any";
    server().SetRoute(any);
    for (const std::string& target : targets)
    {
        Recorder recorder;
        ASSERT_TRUE(RunOnWorker(Get(Url(target)), recorder).Ok()) << target;
    }
    const auto received = server().Requests();
    ASSERT_EQ(received.size(), targets.size());
    for (size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(received[i].url, targets[i]);
}

} // namespace
