/*
 * Follows a request through the shared delivery code: envelope parsing, success and error
 * callbacks, message boxes, masked logs and round-trip statistics. There are two roads.
 * RequestDelegate::request waits for the answer and calls back, while a caller that pumps the
 * request itself passes it to ApiRequestHandler::Process and gets a result or null. On the first
 * road an error is either taken by the central handling, which shows a box, or delivered to the
 * callback, and many tests count calls and boxes to tell which happened. Later tests go through
 * the lobby, notice and tutorial endpoints built on top.
 */
#include "ApiFixture.h"
#include "engine/json/Json.h"
#include "engine/json/RecordRead.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/LobbyApi.h"
#include "net/api/NoticeApi.h"
#include "net/api/RestApi.h"
#include "net/http/HttpRequestFactory.h"

#include <gtest/gtest.h>

namespace
{

using namespace api_test;
using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpResultStates;

// The smallest useful result type: its wire keys n and t let a test tell a filled result from a
// default one, where n is 0.
struct Payload
{
    int32_t n = 0;
    std::string text;
    VH_JSON_FRIEND_RECORD(Payload, (n, "n"), (text, "t"))
};

// One delivery to a callback.
struct Delivery
{
    // Zero means that the central handling kept the answer to itself, and more than one would be a
    // repeated delivery.
    int calls = 0;
    std::optional<RequestDelegateError> error;
    std::shared_ptr<Payload> result;
};

class RequestDelegateTest : public ApiFixture
{
protected:
    // Sends GET {path} and waits until its routine has ended.
    Delivery Get(const std::string& path, bool isHandleHttpError = true)
    {
        // The callback shares ownership of the record, so it would still write to live memory if
        // it ran after Get had given up waiting. The caller receives a copy.
        auto delivery = std::make_shared<Delivery>();
        engine::Routine routine = RequestDelegate::request<Payload>(
            HttpRequestFactory::Get(ApiConstants::Url(path)), isHandleHttpError,
            [delivery](const std::optional<RequestDelegateError>& error, std::shared_ptr<Payload> result)
            {
                ++delivery->calls;
                delivery->error = error;
                delivery->result = std::move(result);
            });
        // The wait is for the routine, not for the callback, because some errors never reach the
        // callback and a wait for it would not end.
        EXPECT_TRUE(Finish(routine));
        return *delivery;
    }
};

TEST(ApiEnvelope, ReadsItsShortKeys)
{
    // eac is a number on the wire and becomes an ErrorAction, here 4 for SERVER_ERROR.
    auto read = engine::json::ReadText<ApiResultContainer<Payload>>(
        R"({"cod":9131,"msg":"short","eac":4,"rst":{"n":5,"t":"x"}})");
    ASSERT_TRUE(read.HasValue());
    EXPECT_EQ(read.Value().code, 9131);
    EXPECT_EQ(read.Value().msg, "short");
    EXPECT_EQ(read.Value().errorAction, ErrorAction::SERVER_ERROR);
    ASSERT_TRUE(read.Value().results);
    EXPECT_EQ(read.Value().results->n, 5);

    // Unknown keys are ignored without an error, so a wrongly spelled envelope reads as code 0
    // with no results.
    auto longKeys = engine::json::ReadText<ApiResultContainer<Payload>>(R"({"code":200,"results":{"n":1}})");
    ASSERT_TRUE(longKeys.HasValue());
    EXPECT_EQ(longKeys.Value().code, 0) << "field names are not wire keys";
    EXPECT_FALSE(longKeys.Value().results);

    // A code sent as text is not converted; the whole read fails.
    EXPECT_TRUE(engine::json::ReadText<ApiResultContainer<Payload>>(R"({"cod":"200"})").IsError());
}

TEST(ApiErrorNames, RepeatedCodesShowTheirFirstName)
{
    // A code without a name is shown as its digits, so 12345 stays "12345". Server errors take
    // their message from the same lookup.
    EXPECT_EQ(ErrorTypeExtension::Name(10000), "NO_SUCH_ADMIN");
    EXPECT_EQ(ErrorTypeExtension::Name(9061), "SESSION_EXPIRED");
    EXPECT_EQ(ErrorTypeExtension::Name(12345), "12345");
    EXPECT_EQ(RequestDelegateError::CreateByServerError(10000, ErrorAction::NONE).message, "NO_SUCH_ADMIN");
    // The message is Http plus the state's name; a detail is added after an underscore only when
    // there is one.
    EXPECT_EQ(RequestDelegateError::CreateHttpError(HttpResultStates::TimedOut, "").message, "HttpTimedOut");
    EXPECT_EQ(RequestDelegateError::CreateHttpError(HttpResultStates::Exception, "refused").message,
              "HttpException_refused");
}

TEST_F(RequestDelegateTest, SuccessDeliversTheResultsOnceAndIsMeasured)
{
    Envelope("/ok", {{"cod", 200}, {"msg", ""}, {"eac", 0}, {"rst", {{"n", 3}, {"t", "three"}}}});
    const Delivery d = Get("/ok");
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.error);
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.result->n, 3);
    EXPECT_EQ(d.result->text, "three");
    // A round trip of zero is not counted, as the statistics test shows with UpdateRTT(0.0), so
    // the count stays at 0 although the request succeeded.
    EXPECT_EQ(RequestDelegate::GetCount(), 0) << "the virtual clock did not move";
    EXPECT_TRUE(logs->Contains("[RequestDelegate] SEND: " + ApiConstants::Url("/ok")));
    EXPECT_TRUE(logs->Contains("[RequestDelegate] RESULT: "));
}

TEST_F(RequestDelegateTest, MissingResultsAndNonJsonAnswersGiveADefaultResult)
{
    // A success without rst still hands over a result, default-built with n at 0, so a callback
    // that sees no error need not check for null here.
    Envelope("/empty-rst", {{"cod", 200}});
    Delivery d = Get("/empty-rst");
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.error);
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.result->n, 0);
    EXPECT_TRUE(logs->Contains("[RequestDelegate] result empty"));

    Envelope("/empty-body", {{"rawBody", ""}});
    d = Get("/empty-body");
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.error);
    EXPECT_TRUE(d.result);

    // An answer that is not marked as JSON is not parsed at all: <html> would otherwise fail as
    // malformed. It counts as a success with a default result.
    Envelope("/text", {{"rawBody", "<html>"}, {"contentType", "text/html"}});
    d = Get("/text");
    EXPECT_EQ(d.calls, 1);
    EXPECT_FALSE(d.error);
    EXPECT_TRUE(d.result);
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(RequestDelegateTest, AnUnreadableBodyIsAnExceptionErrorWithoutABox)
{
    // Unlike the HTML answer, this one is treated as JSON and breaks off after the comma, so the
    // caller gets an exception error and no result.
    Envelope("/broken", {{"rawBody", "{\"cod\":200,"}});
    const Delivery d = Get("/broken");
    EXPECT_EQ(d.calls, 1);
    ASSERT_TRUE(d.error);
    EXPECT_EQ(d.error->type, RequestDelegateError::Type::exception);
    EXPECT_FALSE(d.result);
    EXPECT_TRUE(presenter->boxes.empty());
}

// Masking scans the whole answer, so a release build, which writes no line, masks nothing; a
// development build writes the lines, masked.
TEST_F(RequestDelegateTest, AnswersAreMaskedOnlyForLinesThatAreWritten)
{
    // The secret sits inside a text value in the form snk=..., not under a JSON key of its own,
    // while the failing answer below has snk as a real key. Both forms must be masked.
    Envelope("/quiet", {{"cod", 200}, {"rst", {{"n", 1}, {"t", "snk=visible-only-masked"}}}});
    Envelope("/quiet-fail", {{"status", 500}, {"rawBody", R"({"snk":"K-500"})"}});
    // Both roads: the waiter on success, and the self-waited road on success and failure.
    const auto runAll = [&]
    {
        const Delivery ok = Get("/quiet");
        EXPECT_EQ(ok.calls, 1);
        EXPECT_TRUE(ok.result && ok.result->n == 1);
        for (const char* path : {"/quiet", "/quiet-fail"})
        {
            auto req = HttpRequestFactory::Get(ApiConstants::Url(path));
            ASSERT_TRUE(PumpUntil([&] { return req->IsDone(); }));
            // Process returns a result for /quiet and null for the answer with status 500.
            EXPECT_EQ(ApiRequestHandler::Process<Payload>(*req) != nullptr, std::string(path) == "/quiet");
        }
    };

    engine::Logger::SetDevelopmentBuild(false);
    logs->Clear();
    // The count is compared with this earlier reading, not with zero, because masking done before
    // this point may already have raised it.
    const uint64_t before = Morwick::Http::HttpLogMask::AppliedCount();
    runAll();
    EXPECT_EQ(Morwick::Http::HttpLogMask::AppliedCount(), before) << "nothing is written, nothing masked";
    EXPECT_EQ(logs->Count(), 0u);

    // The same requests run again with only the build flag changed, so a difference in the count
    // comes from the log lines being written.
    engine::Logger::SetDevelopmentBuild(true);
    runAll();
    EXPECT_GT(Morwick::Http::HttpLogMask::AppliedCount(), before);
    EXPECT_TRUE(logs->Contains("[RequestDelegate] RESULT: "));
    EXPECT_TRUE(logs->Contains("[API: RESULT]"));
    // The key stays readable and only its value becomes ***, so the line can still be used to find
    // a problem.
    EXPECT_TRUE(logs->Contains("responseText={\"snk\":\"***\"}"));
    for (const engine::LogRecord& record : logs->Records())
    {
        EXPECT_EQ(record.text.find("visible-only-masked"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("K-500"), std::string::npos) << record.text;
    }
}

// A record with a secret, as a sign-in answer carries one.
struct Secrets
{
    std::string sessionKey;
    int32_t shard = 0;
    VH_JSON_FRIEND_RECORD(Secrets, (sessionKey, "snk"), (shard, "shd"))
};

TEST_F(RequestDelegateTest, MalformedAnswersLeaveNoFragmentOfASecretInTheLog)
{
    struct Case
    {
        std::string path;
        std::string body;
        std::string cause;
    };
    // The numbers can be checked by hand. In /truncated, 24 bytes lead up to the value, and its
    // opening quote plus key-abcdef add 11, which makes 35. In /control, 24 plus the quote and
    // key-ab give 31 bytes before the control character, so its zero-based offset is 31; that
    // character, cdef and the three closing ones bring the total to 39. In /kind the text is valid
    // JSON, but a number stands where a text is expected.
    const Case cases[] = {
        {"/truncated", R"({"cod":200,"rst":{"snk":"key-abcdef)", "the text ends early (35 bytes)"},
        {"/control", std::string(R"({"cod":200,"rst":{"snk":"key-ab)") + '\x01' + R"(cdef"}})",
         "malformed JSON at byte 31 of 39 bytes"},
        {"/kind", R"({"cod":200,"rst":{"snk":1234567890,"shd":1}})", "expected a text, found number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Envelope(c.path, {{"rawBody", c.body}});

        // The request waiter: an exception error naming the place, not the text.
        std::optional<RequestDelegateError> error;
        bool called = false;
        engine::Routine routine = RequestDelegate::request<Secrets>(
            HttpRequestFactory::Get(ApiConstants::Url(c.path)),
            [&](const std::optional<RequestDelegateError>& e, std::shared_ptr<Secrets>)
            {
                called = true;
                error = e;
            });
        ASSERT_TRUE(Finish(routine));
        ASSERT_TRUE(called);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->type, RequestDelegateError::Type::exception);
        // The message must name the cause, so that a failure can be traced although the body
        // itself is not quoted.
        EXPECT_NE(error->message.find(c.cause), std::string::npos) << error->message;

        // The self-waited road: its box, and the same clean log.
        auto req = HttpRequestFactory::Get(ApiConstants::Url(c.path));
        ASSERT_TRUE(PumpUntil([&] { return req->IsDone(); }));
        // Unlike the request waiter, which leaves the error to its callback, Process shows a box
        // itself, and the null result is all its caller gets.
        EXPECT_FALSE(ApiRequestHandler::Process<Secrets>(*req));
        ASSERT_FALSE(presenter->boxes.empty());
        EXPECT_EQ(presenter->boxes.back().title, "[404]OnUnhandledException");
    }
    // At least one line about the failure was written, so the search below does not pass on an
    // empty log.
    EXPECT_TRUE(logs->Contains("HttpRequest json exception : "));
    // Both key-a and cdef are searched for because the control character splits the key in two,
    // and a message could quote either side of it.
    for (const engine::LogRecord& record : logs->Records())
        for (const char* fragment : {"key-a", "cdef", "1234567890"})
            EXPECT_EQ(record.text.find(fragment), std::string::npos) << record.text;
}

// A server that names its headers in lower case still marks its envelope as JSON, so an error code
// is not taken for a success with a default result.
TEST_F(RequestDelegateTest, ALowerCaseContentTypeStillCarriesTheEnvelope)
{
    // The route is built by hand because the spelling of the header name matters here. Its path
    // therefore needs the /api prefix, which Envelope calls leave out.
    vhtest::TestRoute lower;
    lower.path = "/api/maintenance";
    lower.headers = {{"content-type", "application/json; charset=utf-8"}};
    lower.body = R"({"cod":9000,"msg":"maintenance","eac":0})";
    server().SetRoute(lower);
    Delivery d = Get("/maintenance");
    EXPECT_EQ(d.calls, 0) << "the central handling takes 9000";
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "maintenance");

    // The same route object is reused with a new path and body and keeps its lower-case header.
    // Code 12345 is declined by the central handling, so this time the error has to reach the
    // callback.
    lower.path = "/api/declined";
    lower.body = R"({"cod":12345,"msg":"m","eac":0})";
    server().SetRoute(lower);
    d = Get("/declined");
    EXPECT_EQ(d.calls, 1);
    ASSERT_TRUE(d.error);
    EXPECT_EQ(d.error->type, RequestDelegateError::Type::server);
    EXPECT_EQ(d.error->errorType, 12345);
}

TEST_F(RequestDelegateTest, ServerErrorsTheHandlerTakesNeverReachTheCallback)
{
    Envelope("/expired", {{"cod", 9061}, {"msg", "expired"}, {"eac", 0}});
    Delivery d = Get("/expired");
    EXPECT_EQ(d.calls, 0);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    // The box shows the client's own text for 9061, not the msg "expired" that the server sent.
    EXPECT_EQ(presenter->boxes[0].message, "서버와 세션이 만료");

    Envelope("/unknown", {{"cod", 12345}, {"msg", "m"}, {"eac", 0}, {"rst", {{"n", 8}}}});
    d = Get("/unknown");
    EXPECT_EQ(d.calls, 1);
    ASSERT_TRUE(d.error);
    EXPECT_EQ(d.error->type, RequestDelegateError::Type::server);
    EXPECT_EQ(d.error->errorType, 12345);
    EXPECT_EQ(d.error->message, "12345");
    ASSERT_TRUE(d.result) << "a declined server error comes with the envelope's results";
    EXPECT_EQ(d.result->n, 8);
    // Still the one box from /expired: a declined error is left for the callback to show.
    EXPECT_EQ(presenter->boxes.size(), 1u);
}

TEST_F(RequestDelegateTest, HttpFailuresCallBackOnceThenBoxWhenAsked)
{
    // The answer is held back for 30 seconds, far longer than the limit set below, so the request
    // ends by time-out before anything arrives.
    Envelope("/slow", {{"cod", 200}, {"stallSeconds", 30}});
    // The request's inactivity limit, so the time-out is a real one on loopback.
    Morwick::Http::HttpRequestFactory::Timeout = 300;
    // Without retries a single time-out ends the request, which keeps the test short.
    Morwick::Http::HttpRequestFactory::MaxRetry = 0;
    Delivery d = Get("/slow", false);
    EXPECT_EQ(d.calls, 1);
    ASSERT_TRUE(d.error);
    EXPECT_EQ(d.error->type, RequestDelegateError::Type::http);
    // rfind with position 0 tests for a prefix, so a detail after HttpTimedOut is allowed.
    EXPECT_EQ(d.error->message.rfind("HttpTimedOut", 0), 0u) << d.error->message;
    EXPECT_TRUE(presenter->boxes.empty()) << "no box without isHandleHttpError";

    // The same failure with the flag on: the callback still runs exactly once, and the box comes
    // in addition to it, not instead of it.
    d = Get("/slow", true);
    EXPECT_EQ(d.calls, 1);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].title, "요청 시간 초과");
    // Confirming the time-out box sends the player back to the start scene.
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->calls.back(), "ChangeToStartScene");

    // Boxes add up over the whole test, so this failure is at index 1 and the next one at index 2.
    Envelope("/down", {{"status", 503}, {"cod", 0}});
    d = Get("/down");
    EXPECT_EQ(d.calls, 1);
    ASSERT_EQ(presenter->boxes.size(), 2u);
    EXPECT_EQ(presenter->boxes[1].title, "서버 에러");
    // The doubled backslash is deliberate: the message holds a backslash and an n as two
    // characters, not a line break.
    EXPECT_EQ(presenter->boxes[1].message, "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");

    // No route is set for this path, which leads to the client-error box and not to the
    // server-error one.
    d = Get("/no-route");
    ASSERT_EQ(presenter->boxes.size(), 3u);
    EXPECT_EQ(presenter->boxes[2].title, "[ClientError]OnUnhandledException");
    EXPECT_EQ(presenter->boxes[2].message, "통신 에러가 발생했습니다");
    EXPECT_EQ(RequestDelegate::GetCount(), 0) << "failed answers are not measured";
}

// A failed request in a state the central handling does not box is still delivered once.
TEST_F(RequestDelegateTest, ANotFinishedFailureIsDeliveredOnce)
{
    // The request is opened but never sent, which is how it comes to be in the NotFinished state.
    auto req = HttpRequestFactory::Open("GET", ApiConstants::Url("/never"));
    ASSERT_EQ(req->ResultState(), HttpResultStates::NotFinished);
    int calls = 0;
    RequestDelegate::DeliverHttpFailure(*req, true, true, [&](const RequestDelegateError&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(RequestDelegateTest, RoundTripStatistics)
{
    // With no samples the minimum is a large starting value that a real sample will undercut, and
    // the average is 0 instead of a division by zero.
    EXPECT_EQ(RequestDelegate::GetMin(), 10000000);
    EXPECT_EQ(RequestDelegate::GetAvg(), 0);
    // Samples go in as seconds and come out as milliseconds. The 0.0 is dropped, so two samples
    // remain: 0.1 gives 100 and 0.3 gives 300, with an average of (100 + 300) / 2 = 200. Had the
    // zero counted, the minimum would be 0.
    RequestDelegate::UpdateRTT(0.0);
    RequestDelegate::UpdateRTT(0.1);
    RequestDelegate::UpdateRTT(0.3);
    EXPECT_EQ(RequestDelegate::GetCount(), 2);
    EXPECT_EQ(RequestDelegate::GetMin(), 100);
    EXPECT_EQ(RequestDelegate::GetMax(), 300);
    EXPECT_EQ(RequestDelegate::GetAvg(), 200);
    // Clear brings back the large starting minimum as well, not only the count.
    RequestDelegate::Clear();
    EXPECT_EQ(RequestDelegate::GetCount(), 0);
    EXPECT_EQ(RequestDelegate::GetMin(), 10000000);
}

TEST_F(RequestDelegateTest, EndpointRequestsHideTheOverlayAndCallBackOnSuccessOnly)
{
    Envelope("/checkRunningBattle", {{"cod", 200}, {"rst", 17}});
    int called = 0;
    LobbyApi::RequestCheckRunningBattle([&] { ++called; });
    // This is read before any frame has been pumped, so the overlay must go up inside the call
    // itself.
    EXPECT_EQ(presenter->calls.front(), "ShowLoading 10");
    ASSERT_TRUE(PumpUntil([&] { return called == 1; }));
    EXPECT_EQ(presenter->calls.back(), "HideLoading");

    // A server error that the handling declines: the overlay goes, the screen is not called.
    server().Reset();
    Envelope("/checkRunningBattle", {{"cod", 12345}, {"eac", 0}});
    // With the list emptied, a size of 2 means one show and one hide for the second request alone.
    presenter->calls.clear();
    LobbyApi::RequestCheckRunningBattle([&] { ++called; });
    ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 2; }));
    // The overlay is already gone, so a wrong success callback would come now if at all. The count
    // of 1 is left over from the first half.
    RunFrames(3);
    EXPECT_EQ(called, 1);
    // The screen learns nothing of the failure, so the error line in the log is what records the
    // code.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "12345"));
}

TEST_F(RequestDelegateTest, NoticeFailuresReachTheErrorCallbackWithoutABox)
{
    // As with /slow, a short limit without retries turns the 30-second stall into a single
    // time-out.
    Morwick::Http::HttpRequestFactory::Timeout = 300;
    Morwick::Http::HttpRequestFactory::MaxRetry = 0;
    Envelope("/notices/URGENT/locale/English/0", {{"cod", 200}, {"stallSeconds", 30}});
    int errors = 0;
    int results = 0;
    NoticeApi::RequestNotice(
        Varnholt::Model::NoticeType::URGENT, [&](std::shared_ptr<NoticeApi::NoticeResult>) { ++results; },
        [&] { ++errors; });
    ASSERT_TRUE(PumpUntil([&] { return errors == 1; }));
    EXPECT_EQ(results, 0);
    // The caller has its own error callback, so the failure is reported there and the overlay is
    // taken down, with no box in between.
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_EQ(presenter->calls.back(), "HideLoading");
}

TEST_F(RequestDelegateTest, ANoticeRequestThatCannotBeMadeReachesTheErrorCallback)
{
    // The promotion step waits for one of the two callbacks; an address the request factory
    // refuses must not leave it waiting.
    ApiConstants::SetServerUrl("not an address");
    int errors = 0;
    int results = 0;
    NoticeApi::RequestNotice(
        Varnholt::Model::NoticeType::URGENT, [&](std::shared_ptr<NoticeApi::NoticeResult>) { ++results; },
        [&] { ++errors; });
    // No frame is pumped before this check: the error callback has to run inside RequestNotice,
    // since there is no request to wait for.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "could not be made"));
    EXPECT_TRUE(server().Requests().empty());
}

TEST_F(RequestDelegateTest, TutorialCallsHandTheirOwnCallback)
{
    // Only the user's tutorial and the seat are checked further down; the seat uses the same short
    // keys as the ready-room answers.
    Envelope("/tutorial/startBattle/3",
             {{"cod", 200},
              {"rst",
               {{"userTutorial", {{"unm", 5}, {"ttn", 3}, {"clr", false}}},
                {"ingameServerInfo", {{"a", "ws://127.0.0.1:1"}, {"t", "SEAT-SECRET"}, {"rk", "room"}}}}}});
    std::shared_ptr<Varnholt::Net::REST::Tutorial::Tutorial_Start> got;
    Varnholt::Model::BattleOptionParam param;
    param.targetLocationList = {"KR"};
    // The callback gets the error as well as the result, so no fixed success-only wrapper stands
    // between the endpoint and the caller.
    Varnholt::Net::REST::API::REQ_POST_Tutorial_Start(
        3, param, [&](const std::optional<RequestDelegateError>&, auto result) { got = result; });
    ASSERT_TRUE(PumpUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->userTutorial.tutorialNum, 3);
    EXPECT_EQ(got->ingameServerInfo.roomKey, "room");
    const auto requests = server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The comparison is on the raw text, so it fixes the order of the fields and shows that empty
    // lists and false flags are sent, not left out.
    EXPECT_EQ(requests[0].body, R"({"pds":[],"gsl":[],"tll":["KR"],"uob":false,"ht":false,"pl":[]})");
    EXPECT_TRUE(presenter->calls.empty()) << "no overlay";
}

} // namespace

namespace
{

// An endpoint that carries a room password in its path and a token in its body.
constexpr ApiEndpoint<Payload> kJoinRoom{ApiMethod::POST, "/rooms/{0}/join/{1}", 0b10, "token"};

TEST_F(RequestDelegateTest, DeclaredSecretsNeverReachALogLine)
{
    // The mask 0b10 in kJoinRoom has bit 1 set, which marks {1}, the password, as secret; bit 0 is
    // clear, so the room number 77 stays readable. The route is registered in its encoded form,
    // with @ as %40 and the space as %20.
    Envelope("/rooms/77/join/p%40ss%20word", {{"cod", 200}, {"rst", {{"token", "T0KEN-VALUE"}}}});
    bool done = false;
    // The body key token is declared secret by the endpoint. The answer repeats the same value, so
    // a leak from either direction would be found below.
    RequestDelegate::request<Payload>(
        kJoinRoom.Send({77, "p@ss word"}, engine::json::Value{{"token", "T0KEN-VALUE"}}),
        [&](const std::optional<RequestDelegateError>& error, std::shared_ptr<Payload>)
        {
            EXPECT_FALSE(error);
            done = true;
        });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_TRUE(logs->Contains("[RequestDelegate] SEND: " + ApiConstants::Url("/rooms/77/join/***")));
    // The password is searched for both encoded and plain, because a line could be built from the
    // finished address or from the arguments.
    for (const auto& record : logs->Records())
    {
        EXPECT_EQ(record.text.find("p%40ss"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("p@ss"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("T0KEN-VALUE"), std::string::npos) << record.text;
    }
    const auto got = server().Requests();
    ASSERT_EQ(got.size(), 1u);
    // The server still receives the full password: masking changes the log line, not the request.
    EXPECT_EQ(got[0].url, "/api/rooms/77/join/p%40ss%20word");
}

} // namespace
