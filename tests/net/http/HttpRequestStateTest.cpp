// The request's state machine, driven by a scripted transport on the main thread: no sockets, so
// every frame and every second here is the virtual clock's.
#include "HttpFixture.h"
#include "engine/runtime/SceneObject.h"
#include "net/api/CurrencyApi.h"
#include "net/http/AndroidOsBuild.h"

#include <gtest/gtest.h>

namespace
{
using namespace http_test;

// A transport whose "worker" is the test: it calls the transport callbacks itself.
class ScriptedRequest final : public HttpRequest
{
public:
    // Returns the request already in Opened, so a test can set headers or options before it calls
    // Send().
    static std::shared_ptr<ScriptedRequest> Make(std::string_view method, std::string url)
    {
        std::shared_ptr<ScriptedRequest> request(new ScriptedRequest());
        request->Open(method, std::move(url));
        return request;
    }

    // Counts the attempts that really started, retries included. A start that throws is not
    // counted.
    int opened = 0;
    int aborts = 0;
    bool failOpen = false;
    std::shared_ptr<const std::vector<uint8_t>> body;

    void Sent() { OnInternelSent(); }
    // Hands back what the request decided about the body. The gzip test reads the chosen encoding
    // from this result.
    HeaderResult Headers(int status, HeaderMap headers = {})
    {
        return OnInternalHeaderReceived(status, headers, -1);
    }
    void Data(std::string_view text)
    {
        OnInternalReceiveData(reinterpret_cast<const uint8_t*>(text.data()),
                              static_cast<int64_t>(text.size()), static_cast<int64_t>(text.size()));
    }
    void Finish() { OnInternalFinishLoading(""); }
    void Fail(Kind kind, States state = States::Error, bool retry = true)
    {
        OnInternalFailWithError(HttpRequestException(kind, "scripted failure"), state, retry);
    }
    // Plays a whole answer in one go, with the callbacks in the order a transport would make them.
    // The tests call Step() afterwards before they expect Done. With empty text no data callback
    // is made at all.
    void Answer(int status, std::string_view text = {}, HeaderMap headers = {})
    {
        Sent();
        Headers(status, std::move(headers));
        if (!text.empty())
            Data(text);
        Finish();
    }

protected:
    bool CanCache() const override { return false; }
    void InternalOpen(std::shared_ptr<const std::vector<uint8_t>> data, const std::string&) override
    {
        // Throws before the counter, the body and the running flag are touched, so a failed start
        // leaves no trace of an attempt in this object.
        if (failOpen)
            throw std::runtime_error("cannot start");
        ++opened;
        body = std::move(data);
        running = true;
    }
    // Reports the abort through the same failure callback as other errors. The flag is cleared
    // before that call, so a second abort of the same attempt is counted but reports nothing more.
    void InternalAbort() override
    {
        ++aborts;
        if (running)
        {
            running = false;
            OnInternalFailWithError(HttpRequestException(Kind::Aborted, "aborted"), States::Aborted, true);
        }
    }

private:
    bool running = false;
};

class HttpRequestState : public HttpFixture
{
};

struct WaitingHost : engine::Component
{
};

// The request is taken by value, so the suspended routine keeps it alive while it waits. The two
// output pointers must outlive the routine.
engine::Routine AwaitRequest(std::shared_ptr<HttpRequest> request, long long* resumedAt, States* seen)
{
    co_await request;
    *resumedAt = engine::Time::FrameCount();
    *seen = request->State();
}

// Catches only std::logic_error, the type used for misuse. Another kind of exception passes
// through and fails the test, and a call that throws nothing gives a text that matches no expected
// message.
std::string ThrownBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::logic_error& e)
    {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST_F(HttpRequestState, MisuseIsRefusedWithItsMessage)
{
    // The lower-case method is deliberate input: the request stores it as "GET".
    auto request = ScriptedRequest::Make("get", "http://h/x");
    EXPECT_EQ(request->Method(), "GET");
    EXPECT_EQ(request->State(), States::Opened);
    EXPECT_EQ(ThrownBy([&] { request->Open("GET", "http://h/y"); }), "Not openable state : Opened");
    // Refused even though the state is Opened, because this header is derived from the keep-alive
    // setting when the request is sent.
    EXPECT_EQ(ThrownBy([&] { request->SetRequestHeader("Connection", "close"); }), "Use KeepAlive property.");
    request->Send();
    EXPECT_EQ(ThrownBy([&] { request->SetRequestHeader("A", "b"); }), "Not opened state : Sending");
    EXPECT_EQ(ThrownBy([&] { (void)request->RemoveRequestHeader("A"); }), "Not opened state : Sending");
    EXPECT_EQ(ThrownBy([&] { request->SetKeepAlive(false); }), "Not opened state : Sending");
    EXPECT_EQ(ThrownBy([&] { request->DownloadTo("/tmp/x.png"); }), "Not downloadable state : Sending");
    EXPECT_EQ(ThrownBy([&] { request->Send(); }), "Not opened state : Sending");
    request->Answer(200);
    Step();
    EXPECT_EQ(request->State(), States::Done);
    // The Step() above has ended the request, and an ended request refuses Abort() instead of
    // ignoring it.
    EXPECT_EQ(ThrownBy([&] { request->Abort(); }), "Not abortable state : Done");
}

TEST_F(HttpRequestState, ResultStateFollowsTheStatus)
{
    struct Case
    {
        const char* method;
        int status;
        HttpResultStates result;
    };
    // The rows sit on the edges of the ranges. 299 is still OK, 499 is still ClientError, and 8999
    // is ServerError while 9000 is OK again. 150 lies below the OK range and counts as
    // ServerError. The method matters for 404: DELETE turns it into OK, but a DELETE answered with
    // 403 stays ClientError.
    const Case cases[] = {
        {"GET", 200, HttpResultStates::OK},
        {"GET", 299, HttpResultStates::OK},
        {"GET", 404, HttpResultStates::ClientError},
        {"DELETE", 404, HttpResultStates::OK},
        {"DELETE", 403, HttpResultStates::ClientError},
        {"GET", 301, HttpResultStates::Redirected},
        {"GET", 499, HttpResultStates::ClientError},
        {"GET", 500, HttpResultStates::ServerError},
        {"GET", 8999, HttpResultStates::ServerError},
        {"GET", 9000, HttpResultStates::OK},
        {"POST", 9404, HttpResultStates::OK},
        {"GET", 150, HttpResultStates::ServerError},
    };
    for (const Case& c : cases)
    {
        auto request = ScriptedRequest::Make(c.method, "http://h/x");
        request->Send();
        EXPECT_EQ(request->ResultState(), HttpResultStates::NotFinished);
        request->Answer(c.status, "body");
        Step();
        ASSERT_EQ(request->State(), States::Done);
        EXPECT_EQ(request->ResultState(), c.result) << c.method << " " << c.status;
        EXPECT_EQ(request->StatusCode(), c.status);
    }

    // No Step() is needed here: Abort() settles the result before it returns.
    auto aborted = ScriptedRequest::Make("GET", "http://h/x");
    aborted->Send();
    aborted->Abort();
    EXPECT_EQ(aborted->ResultState(), HttpResultStates::Aborted);

    // POST is used because it is not retried, so the failure becomes the result at once. A GET
    // would go to Retrying first.
    auto failed = ScriptedRequest::Make("POST", "http://h/x");
    failed->Send();
    failed->Fail(Kind::Connect);
    Step();
    EXPECT_EQ(failed->ResultState(), HttpResultStates::Exception);
    ASSERT_TRUE(failed->Exception());
    EXPECT_EQ(failed->Exception()->GetKind(), Kind::Connect);

    auto timedOut = ScriptedRequest::Make("POST", "http://h/x");
    timedOut->Send();
    timedOut->Fail(Kind::TimedOut, States::Error);
    Step();
    EXPECT_EQ(timedOut->State(), States::TimedOut); // a time-out error always gives TimedOut
    EXPECT_EQ(timedOut->ResultState(), HttpResultStates::TimedOut);
}

TEST_F(HttpRequestState, ListenersSeeStatesAndTheRequestIsDisposedAtTheEnd)
{
    auto request = ScriptedRequest::Make("GET", "http://h/x");
    std::vector<States> seen;
    // Release() is called on the returned subscription, and the listener goes on being called
    // after that temporary is gone.
    request->OnStateChange([&](HttpRequest& sender) { seen.push_back(sender.State()); }).Release();
    // This listener throws at the very end, on Done. The request must still be disposed, and the
    // log must name the failure without the secret value held in the message.
    request
        ->OnStateChange(
            [](HttpRequest& sender)
            {
                if (sender.State() == States::Done)
                    throw std::runtime_error("listener failed on {\"snk\":\"s3cret\"}");
            })
        .Release();
    // Would push Unsent if it were ever called, so the exact comparison of the seen states below
    // also proves that Cancel() worked.
    engine::Subscription cancelled =
        request->OnStateChange([&](HttpRequest&) { seen.push_back(States::Unsent); });
    cancelled.Cancel();

    // Sending is reported inside Send() itself, while the later states are reported by Step().
    // Headers and data that arrive before the same Step() show up as a single Loading.
    request->Send();
    request->Sent();
    Step();
    request->Headers(200, {{"Content-Type", "text/plain"}});
    request->Data("hello");
    Step();
    request->Finish();
    Step();

    EXPECT_EQ(seen, (std::vector<States>{States::Sending, States::Sent, States::Loading, States::Done}));
    EXPECT_EQ(request->State(), States::Done);
    EXPECT_TRUE(request->IsDisposed());
    EXPECT_EQ(request->ResponseText().Value(), "hello");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "listener failed"));
    EXPECT_FALSE(logs->Contains("s3cret"));

    int late = 0;
    // Subscribing to a request that has ended calls the listener once, inside OnStateChange()
    // itself. The token comes back already disconnected, and a later frame does not call it again.
    engine::Subscription token = request->OnStateChange(
        [&](HttpRequest& sender)
        {
            ++late;
            EXPECT_EQ(sender.State(), States::Done);
        });
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(token.IsConnected());
    Step();
    EXPECT_EQ(late, 1);
}

TEST_F(HttpRequestState, ARoutineWaitingOnARequestResumesInTheFrameItEnds)
{
    auto* host = engine::SceneObject::Create("Waiter")->AddComponent<WaitingHost>();
    auto request = ScriptedRequest::Make("GET", "http://h/x");
    request->Send();
    long long resumedAt = -1;
    States seen = States::Unsent;
    host->StartRoutine(AwaitRequest(request, &resumedAt, &seen));
    // Frames without an answer must not wake the routine, so resumedAt keeps its initial -1.
    RunFrames(3);
    EXPECT_EQ(resumedAt, -1);
    request->Answer(200, "done");
    Step();
    EXPECT_EQ(seen, States::Done);
    // No frame runs between the Step() above and this check, so equal counts mean the routine
    // resumed in the very frame that ended the request.
    EXPECT_EQ(resumedAt, engine::Time::FrameCount());
}

TEST_F(HttpRequestState, AListenerThatAbortsOnSendingStopsTheStart)
{
    auto request = ScriptedRequest::Make("GET", "http://h/x");
    // The listener aborts while Send() is still running. Send() therefore has to look at the state
    // again after telling its listeners, before it starts the transport; otherwise opened would be
    // 1.
    request
        ->OnStateChange(
            [](HttpRequest& sender)
            {
                if (sender.State() == States::Sending)
                    sender.Abort();
            })
        .Release();
    request->Send();
    EXPECT_EQ(request->State(), States::Aborted);
    EXPECT_EQ(request->opened, 0);
    Step();
    // After one more frame no routine may be left running for the aborted request.
    EXPECT_EQ(world.World().RunningRoutineCount(), 0u);
}

TEST_F(HttpRequestState, SendingTextSetsItsTypeLengthAndConnection)
{
    auto request = ScriptedRequest::Make("POST", "http://h/x");
    // The charset is appended to the given type, and the length is that of the encoded body: "x"
    // is one byte.
    request->Send(std::string_view("x"), "text/plain");
    const auto headers = request->RequestHeaders();
    EXPECT_EQ(headers.at("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(headers.at("Content-Length"), "1");
    EXPECT_EQ(headers.at("Connection"), "Keep-Alive");
    ASSERT_TRUE(request->body);
    EXPECT_EQ(*request->body, std::vector<uint8_t>{'x'});

    // Without a body the transport gets a null pointer, not an empty vector, and no Content-Length
    // is set.
    auto closing = ScriptedRequest::Make("GET", "http://h/x");
    closing->SetKeepAlive(false);
    closing->Send();
    EXPECT_EQ(closing->RequestHeaders().at("Connection"), "Close");
    EXPECT_EQ(closing->RequestHeaders().count("Content-Length"), 0u);
    EXPECT_EQ(closing->body, nullptr);
}

// The transport throws a plain runtime_error inside Send(). The request turns it into its own
// exception with the same text and ends in Error before Send() returns, without a retry although
// the method is GET.
TEST_F(HttpRequestState, AStartFailureEndsInErrorWithoutThrowing)
{
    auto request = ScriptedRequest::Make("GET", "http://h/x");
    request->failOpen = true;
    EXPECT_NO_THROW(request->Send());
    EXPECT_EQ(request->State(), States::Error);
    ASSERT_TRUE(request->Exception());
    EXPECT_STREQ(request->Exception()->what(), "cannot start");
    EXPECT_TRUE(request->IsDisposed());
}

TEST_F(HttpRequestState, GzipIsChosenByContentTypeOrAddress)
{
    struct Case
    {
        std::string url;
        int status;
        std::optional<std::string> contentType;
        std::optional<std::string> contentEncoding;
        bool decompress;
        std::string encoding;
    };
    // The type is compared without regard to case or parameters, and a 500 does not prevent the
    // match. A .gz address counts in either case with status 200, but data.gz answered with 404 as
    // text/plain gives no encoding. Content-Encoding alone does not choose gzip here, and
    // switching decompression off overrides a matching type.
    const Case cases[] = {
        {"http://h/data", 200, "application/gzip", std::nullopt, true, "gzip"},
        {"http://h/data", 500, "Application/GZIP; x=1", std::nullopt, true, "gzip"},
        {"http://h/DATA.GZ", 200, "application/octet-stream", std::nullopt, true, "gzip"},
        {"http://h/data.gz", 404, "text/plain", std::nullopt, true, ""},
        {"http://h/data", 200, "application/json", "gzip", true, ""},
        {"http://h/data", 200, "application/gzip", std::nullopt, false, ""},
    };
    for (const Case& c : cases)
    {
        auto request = ScriptedRequest::Make("GET", c.url);
        request->SetDecompressGZip(c.decompress);
        request->Send();
        request->Sent();
        HttpRequest::HeaderMap headers;
        if (c.contentType)
            headers["Content-Type"] = *c.contentType;
        if (c.contentEncoding)
            headers["Content-Encoding"] = *c.contentEncoding;
        EXPECT_EQ(request->Headers(c.status, headers).encoding, c.encoding) << c.url << " " << c.status;
    }
}

TEST_F(HttpRequestState, RetriesBackOffWithTheSeededRandom)
{
    // A second generator with the same seed predicts each wait. This holds only while the request
    // draws one number per back-off and nothing else draws in between, so an extra draw breaks the
    // expectations below.
    engine::SeededRandom expected(kSeed);
    auto request = ScriptedRequest::Make("GET", "http://h/x");
    // Two retries mean three attempts in all, which is the final value of opened.
    request->SetMaxRetry(2);
    request->Send();
    Step();

    // First failure: a = 0.5, so the wait is drawn from [0.25, 0.75].
    request->Fail(Kind::Connect);
    Step();
    EXPECT_EQ(request->State(), States::Retrying);
    // While a retry is pending the failure is not exposed. Exception() is set only when the last
    // attempt has failed.
    EXPECT_FALSE(request->Exception());
    // RetryAfter() is a point in time on the clock of Now(), not a duration, hence the
    // subtraction.
    const double first = request->RetryAfter() - Now();
    EXPECT_NEAR(first, expected.Range(0.25f, 0.75f), 1e-6);
    const double due = request->RetryAfter();
    while (request->State() == States::Retrying)
        Step();
    EXPECT_EQ(request->State(), States::Sending);
    EXPECT_GE(Now(), due); // the first frame at or after the back-off
    EXPECT_LT(Now() - kFrame, due);
    EXPECT_EQ(request->opened, 2);
    EXPECT_EQ(request->Retried(), 1);

    // Second failure: a = 0.75, so [0.375, 1.125].
    request->Fail(Kind::Receive);
    Step();
    // The wait lies between half of a and one and a half times a: 0.75 gives 0.375 to 1.125, just
    // as 0.5 gave 0.25 to 0.75.
    const double second = request->RetryAfter() - Now();
    EXPECT_NEAR(second, expected.Range(0.375f, 1.125f), 1e-6);
    while (request->State() == States::Retrying)
        Step();
    EXPECT_EQ(request->opened, 3);

    // No retry left: the failure stands.
    request->Fail(Kind::Receive);
    Step();
    EXPECT_EQ(request->State(), States::Error);
    EXPECT_EQ(request->Exception()->GetKind(), Kind::Receive);
}

TEST_F(HttpRequestState, StalledAttemptsRetryThenTimeOutOnTheFrameClock)
{
    auto get = ScriptedRequest::Make("GET", "http://h/x");
    get->Send();
    get->Sent();
    // Stops one frame short of the limit, so that the next Step() is the one that reaches exactly
    // 5 s.
    RunFor(5.0 - kFrame);
    EXPECT_EQ(get->State(), States::Sent);
    Step(); // 5 s of silence: the attempt is stopped and retried
    EXPECT_EQ(get->aborts, 1);
    // The stop above reports a failure of kind Aborted, which is handled one frame later. Because
    // the request stopped the attempt itself, it goes to Retrying and not to Aborted.
    Step();
    EXPECT_EQ(get->State(), States::Retrying);
    while (get->State() == States::Retrying)
        Step();
    // Each attempt has its own 5 s, measured from its own start. The second stall is final for
    // this request, which never calls SetMaxRetry(), and this time the end state is there in the
    // same frame.
    const double secondStart = Now();
    get->Sent();
    RunFor(5.0 - kFrame);
    EXPECT_EQ(get->State(), States::Sent);
    Step();
    EXPECT_EQ(get->State(), States::TimedOut);
    EXPECT_DOUBLE_EQ(Now() - secondStart, 5.0);
    ASSERT_TRUE(get->Exception());
    EXPECT_TRUE(get->Exception()->IsTimeout());

    // POST is never retried: TimedOut 5 s after it was sent.
    auto post = ScriptedRequest::Make("POST", "http://h/x");
    const double sent = Now();
    post->Send();
    post->Sent();
    while (!post->IsDone())
        Step();
    EXPECT_EQ(post->State(), States::TimedOut);
    EXPECT_DOUBLE_EQ(Now() - sent, 5.0);
    EXPECT_EQ(post->opened, 1);

    // Data moving keeps an attempt alive however long it takes.
    auto slow = ScriptedRequest::Make("GET", "http://h/x");
    slow->Send();
    slow->Sent();
    slow->Headers(200);
    // Ten rounds of 4 s make 40 s in total, far beyond the limit, but no single gap reaches 5 s.
    for (int i = 0; i < 10; ++i)
    {
        RunFor(4.0);
        slow->Data("chunk");
    }
    Step();
    EXPECT_EQ(slow->State(), States::Loading);
    EXPECT_EQ(slow->aborts, 0);
}

TEST_F(HttpRequestState, CurrencyHeadersOfTheApiHostAreAppliedBeforeListeners)
{
    auto user = SignIn(5);
    const HttpRequest::HeaderMap headers{{"X-Vh-GEM", "120"}, {"X-Vh-GOLD", "7"}, {"X-Vh-CREDIT", "12x"}};

    // No session header registered: no host is the API host.
    auto early = ScriptedRequest::Make("GET", "http://api.test/api/user");
    early->Send();
    early->Answer(200, "", headers);
    Step();
    EXPECT_EQ(user->gem, 5);

    // Registering the session header for api.test is what makes it the API host. The picture from
    // cdn.test carries the same currency headers and must leave the user unchanged.
    HttpRequestFactory::SetHeader(std::string("api.test"), std::string(CurrencyApi::SessionHeaderName),
                                  std::string("session"));
    auto picture = ScriptedRequest::Make("GET", "http://cdn.test/notice.png");
    picture->Send();
    picture->Answer(200, "", headers);
    Step();
    EXPECT_EQ(user->gem, 5);

    auto api = ScriptedRequest::Make("GET", "http://api.test/api/user");
    int gemSeenByListener = -1;
    // Reads the balance from inside the Done notification. A value of 120 there shows that the
    // headers were applied before the listeners ran.
    api->OnStateChange(
           [&](HttpRequest& sender)
           {
               if (sender.State() == States::Done)
                   gemSeenByListener = QePlayerInfo::Instance().p_user()->gem;
           })
        .Release();
    api->Send();
    api->Answer(200, "", headers);
    Step();
    EXPECT_EQ(gemSeenByListener, 120);
    EXPECT_EQ(user->gold, 7);
    EXPECT_EQ(user->credit, 0); // not a number: ignored, logged
    EXPECT_TRUE(logs->Contains("[Currency] GEM: [5] => [120]"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "CREDIT"));
    const auto records = logs->Records();
    // Gives the index of the first record containing the text, or the number of records if there
    // is none. A missing GEM line would thus satisfy the comparison below, which is why its
    // presence is checked separately above.
    const auto at = [&](std::string_view text)
    {
        return std::find_if(records.begin(), records.end(),
                            [&](const engine::LogRecord& r)
                            { return r.text.find(text) != std::string::npos; }) -
               records.begin();
    };
    // The headers were given with GEM first, so this order does not come from the answer.
    EXPECT_LT(at("[Currency] GOLD"), at("[Currency] GEM")); // the order of AssetType

    // Once per attempt: seeing the headers again changes nothing.
    user->gem = 1;
    Step();
    EXPECT_EQ(user->gem, 1);

    // Before sign-in nothing is applied, and nothing fails.
    QePlayerInfo::ResetInstanceForTests();
    auto anonymous = ScriptedRequest::Make("GET", "http://api.test/api/version");
    anonymous->Send();
    anonymous->Answer(200, "", headers);
    Step();
    EXPECT_EQ(anonymous->State(), States::Done);
    EXPECT_EQ(QePlayerInfo::Instance().p_user(), nullptr);
}

TEST_F(HttpRequestState, TheHeadersObserverSeesEachAnswerOnceAndWithoutOneTheAnswerStillEnds)
{
    std::vector<std::string> seen;
    // The observer is one static slot shared by all requests. This lambda refers to a local
    // vector, so it must be replaced before the test ends.
    HttpRequest::SetResponseHeadersObserver(
        [&seen](std::string_view url, const HttpRequest::HeaderMap& headers)
        {
            // The lower-case name finds "X-Vh-GEM", since header names are looked up without
            // regard to case.
            const std::optional<std::string> gem = HttpRequest::FindHeader(headers, "x-vh-gem");
            seen.push_back(std::string(url) + " " + gem.value_or("-"));
        });
    auto request = ScriptedRequest::Make("GET", "http://api.test/api/user");
    size_t seenByListener = 0;
    request
        ->OnStateChange(
            [&](HttpRequest& sender)
            {
                if (sender.State() == States::Done)
                    seenByListener = seen.size();
            })
        .Release();
    request->Send();
    request->Answer(200, "", {{"X-Vh-GEM", "120"}});
    Step();
    // A further frame after the end must not report the same answer again.
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"http://api.test/api/user 120"});
    EXPECT_EQ(seenByListener, 1u) << "before the listeners";

    HttpRequest::SetResponseHeadersObserver(nullptr);
    // Two requests run without an observer, so the count below shows that the message is logged
    // once across requests, not once for each.
    for (int i = 0; i < 2; ++i)
    {
        auto unobserved = ScriptedRequest::Make("GET", "http://api.test/api/user");
        unobserved->Send();
        unobserved->Answer(200, "", {{"X-Vh-GEM", "1"}});
        Step();
        EXPECT_EQ(unobserved->State(), States::Done);
    }
    EXPECT_EQ(seen.size(), 1u);
    size_t missing = 0;
    for (const engine::LogRecord& record : logs->Records())
        missing += record.text.find("no response-headers observer installed") != std::string::npos;
    EXPECT_EQ(missing, 1u) << "logged once";
    // The slot outlives this test, so it is not left empty for the tests that follow.
    CurrencyApi::WatchAnswers();
}

} // namespace

namespace
{

TEST(AndroidOsBuild, ThisBuildHasNoAndroidRuntime)
{
    // Without Android both lookups return an error result instead of throwing or making up a
    // number, and the message names the value that was asked for.
    const engine::Result<int32_t> level = Morwick::Http::AndroidOsBuild::SDK_INT();
    ASSERT_TRUE(level.IsError());
    EXPECT_NE(level.ErrorMessage().find("SDK_INT"), std::string::npos);
    EXPECT_TRUE(Morwick::Http::AndroidOsBuild::GetVersionCode("FROYO").IsError());
}

} // namespace
