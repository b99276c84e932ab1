/*
 * Checks the state rules of a single match request and the arithmetic of the server clock
 * estimate, without any socket. Replies are parsed from JSON text and put into requests by hand,
 * and the outcome is read back as a state, a message, a typed result or a log line. Two clocks are
 * kept apart: the fake wall clock gives time stamps and elapsed time, while the test world's clock
 * gives the wait that time-outs use. The time sync tests feed chosen stamps and round trips into
 * one object, so each step builds on the offset left by the one before.
 */
#include "match/session/client/IngameRequest.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "match/session/client/IngameTimeSync.h"
#include "match/session/client/WebSocketRequest.h"
#include "support/TestWorld.h"

#include <chrono>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using namespace std::chrono_literals;

// A minimal typed record, used to show what happens when a reply's result does not fit the type
// asked for.
struct Stamina
{
    int32_t stamina = 0;
};
VH_JSON_RECORD(Stamina, (stamina))

WebSocketMessage Reply(int32_t code, const std::string& text = "")
{
    // A text, when given, replaces the built envelope altogether and the code argument is then
    // ignored: Reply(9999) parses {"id":1,"code":9999}, while Reply(0, text) takes its code from
    // the text.
    auto parsed =
        WebSocketMessage::Parse(text.empty() ? R"({"id":1,"code":)" + std::to_string(code) + "}" : text);
    EXPECT_TRUE(parsed.HasValue());
    return parsed.Value();
}

class IngameRequestTest : public ::testing::Test
{
protected:
    IngameRequest Make()
    {
        return IngameRequest(WebSocketRequest("restInfo", 1, 0, WebSocketArgList{}), nullptr);
    }

    engine::ScopedLogCapture logs;
    engine::ScopedFakeServices services;
};

TEST_F(IngameRequestTest, StatesFollowTheFirstFinalOutcome)
{
    struct Case
    {
        const char* what;
        std::function<void(IngameRequest&)> steps;
        IngameRequestStates state;
        std::string error;
    };
    // The exception's type decides the state: this one gives TimedOut, while the runtime errors
    // below give plain Error.
    const auto timeout = [](IngameRequest& r)
    { r.SetException(std::make_exception_ptr(IngameTimeoutError("late"))); };
    // The first final outcome stands, whether it is a success or a failure, and its message with
    // it. A null exception still ends the request as an Error, only without a message.
    const Case cases[] = {
        {"new", [](IngameRequest&) {}, IngameRequestStates::Unsent, ""},
        {"sent", [](IngameRequest& r) { r.SetRequestTime({}); }, IngameRequestStates::Sent, ""},
        {"success", [](IngameRequest& r) { r.SetResponse(Reply(200)); }, IngameRequestStates::Done, ""},
        {"refused", [](IngameRequest& r) { r.SetResponse(Reply(4005, R"({"code":4005,"msg":"no"})")); },
         IngameRequestStates::Error, "no"},
        {"no reply", [](IngameRequest& r) { r.SetResponse(std::nullopt); }, IngameRequestStates::Error,
         "Null response"},
        {"time-out", timeout, IngameRequestStates::TimedOut, "late"},
        {"null error", [](IngameRequest& r) { r.SetException(nullptr); }, IngameRequestStates::Error, ""},
        {"failed twice keeps the first",
         [&](IngameRequest& r)
         {
             r.SetException(std::make_exception_ptr(std::runtime_error("first")));
             timeout(r);
         },
         IngameRequestStates::Error, "first"},
        {"success after an error stays an error",
         [](IngameRequest& r)
         {
             r.SetException(std::make_exception_ptr(std::runtime_error("cut")));
             r.SetResponse(Reply(200));
         },
         IngameRequestStates::Error, "cut"},
        {"an error after success changes nothing",
         [&](IngameRequest& r)
         {
             r.SetResponse(Reply(200));
             timeout(r);
         },
         IngameRequestStates::Done, ""},
    };
    for (const Case& c : cases)
    {
        IngameRequest request = Make();
        c.steps(request);
        EXPECT_EQ(request.State(), c.state) << c.what;
        EXPECT_EQ(request.ExceptionMessage(), c.error) << c.what;
        // IsDone has to agree with the table of final states, so Unsent and Sent must both read as
        // not done.
        EXPECT_EQ(request.IsDone(), IngameRequestStatesExtension::IsFinal(c.state)) << c.what;
    }
}

TEST_F(IngameRequestTest, RefusalCarriesTheCodeAndLogsItsName)
{
    IngameRequest request = Make();
    request.SetResponse(Reply(0, R"({"id":1,"code":4005,"msg":"already"})"));
    ASSERT_EQ(request.State(), IngameRequestStates::Error);
    try
    {
        // Rethrowing cannot return, so the checks in the handler do run; an exception of another
        // type would escape and fail the test.
        std::rethrow_exception(request.Exception());
    }
    catch (const IngameException& refused)
    {
        EXPECT_EQ(refused.Code(), 4005);
        EXPECT_EQ(refused.ErrorType(), Varnholt::Model::BattleActionErrorType::ALREADY_RESTING);
        EXPECT_STREQ(refused.what(), "already");
    }
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[ERROR] 4005 || ALREADY_RESTING"));
    IngameRequest general = Make();
    // A code without a name is logged with its number in the name's place.
    general.SetResponse(Reply(9999));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[ERROR] 9999 || 9999"));
}

TEST_F(IngameRequestTest, RequestTimeIsTakenOnlyOnceAndElapsedReadsTheWallClock)
{
    engine::TestWorld world;
    IngameRequest request = Make();
    services.WallClock().Advance(250ms);
    const engine::UtcTime sent = services.WallClock().UtcNow();
    request.SetRequestTime(sent);
    // The second stamp, an hour later, must be ignored; otherwise the elapsed time below would be
    // negative.
    request.SetRequestTime(sent + 1h);
    EXPECT_EQ(request.RequestTime(), sent);
    services.WallClock().Advance(1500ms);
    EXPECT_EQ(request.ElaspedMilliseconds(), 1500);
    // What a time-out compares is the real clock's wait since the send, not the calendar's.
    EXPECT_EQ(request.WaitedMilliseconds(), 0);
    // Moving the wall clock by 1500 ms left the wait at 0; only this clock counts for it, and 2.25
    // s gives 2250.
    world.AdvanceClock(2.25);
    EXPECT_EQ(request.WaitedMilliseconds(), 2250);
}

TEST_F(IngameRequestTest, ResultReadsTheReplyOrLogsWhyNot)
{
    IngameRequest request = Make();
    EXPECT_EQ(request.Result<Stamina>(), nullptr);
    // The result is valid JSON but holds a string where the record wants a number. Read as a plain
    // value it works; read as Stamina it gives null and a log line, not an exception.
    request.SetResponse(Reply(0, R"({"id":1,"code":200,"result":{"stamina":"x"}})"));
    auto asObject = request.Result<engine::json::Value>();
    ASSERT_NE(asObject, nullptr);
    EXPECT_EQ((*asObject)["stamina"], "x");
    EXPECT_EQ(request.Result<Stamina>(), nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[IgnameReqest] e = "));
}

TEST(IngameTimeSync, ClockRules)
{
    engine::ScopedFakeServices services;
    const int64_t local = IngameTimeSync::LocalPosixTime();
    EXPECT_EQ(local, std::chrono::duration_cast<std::chrono::milliseconds>(
                         services.WallClock().UtcNow().time_since_epoch())
                         .count());

    IngameTimeSync sync;
    EXPECT_EQ(sync.minRtt, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(sync.PosixTime(), local);

    // The first reply always sets delta: server time + half the round trip - local time.
    sync.Update(local + 1000, 41);
    // Half the round trip is taken in whole numbers: 41 / 2 = 20, so 1000 + 20 = 1020.
    EXPECT_EQ(sync.delta, 1020);
    EXPECT_EQ(sync.minRtt, 41);
    EXPECT_EQ(sync.PosixTime(), local + 1020);
    // An equal or longer round trip leaves it.
    sync.Update(local + 5000, 41);
    sync.Update(local + 5000, 90);
    EXPECT_EQ(sync.delta, 1020);
    // A shorter one moves it, backwards too.
    sync.Update(local + 200, 10);
    // 200 + 10 / 2 = 205. The shorter round trip wins even though it moves the estimate back from
    // 1020.
    EXPECT_EQ(sync.delta, 205);

    // A message on time: delay 0, nothing moves.
    sync.Adjust(local + 205);
    EXPECT_EQ(sync.delay, 0);
    EXPECT_EQ(sync.delta, 205);
    // A late message only records its lateness.
    sync.Adjust(local + 105);
    // The delay is the estimate minus the stamp: 205 - 105 = 100.
    EXPECT_EQ(sync.delay, 100);
    EXPECT_EQ(sync.delta, 205);
    // A message ahead of the estimate pushes it forward to its stamp.
    sync.Adjust(local + 505);
    // Here 205 - 505 = -300: the stamp lies ahead, so the offset grows by 300 to 505.
    EXPECT_EQ(sync.delay, -300);
    EXPECT_EQ(sync.delta, 505);
    EXPECT_EQ(sync.PosixTime(), local + 505);

    services.WallClock().Advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(sync.PosixTime(), local + 2005);
    EXPECT_EQ(sync.UtcNow(), services.WallClock().UtcNow() + std::chrono::milliseconds(505));
}

TEST(IngameTimeSync, StampsOffTheServersClockChangeNothing)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    const int64_t local = IngameTimeSync::LocalPosixTime();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // The stamps lie just outside the accepted range and at the far ends of the type, where adding
    // or subtracting an offset could overflow.
    for (const int64_t stamp : {kMin, int64_t{-1}, IngameTimeSync::kLatestServerTime + 1, kMax})
    {
        SCOPED_TRACE(stamp);
        IngameTimeSync sync;
        sync.Update(local + 1000, 40);
        sync.Adjust(local + 1020);
        logs->Clear();
        sync.Adjust(stamp);
        // A round trip of 2 beats the stored 40, so this update would move the offset if the stamp
        // were not rejected first.
        sync.Update(stamp, 2);
        EXPECT_EQ(sync.delta, 1020);
        EXPECT_EQ(sync.delay, 0);
        EXPECT_EQ(sync.minRtt, 40);
        const std::vector<engine::LogRecord> records = logs->Records();
        ASSERT_EQ(records.size(), 1u) << "Adjust logs it, Update does not";
        EXPECT_EQ(records[0].level, engine::LogLevel::Error);
        EXPECT_NE(records[0].text.find("server time " + std::to_string(stamp) + " ignored"), std::string::npos);
        EXPECT_EQ(sync.UtcNow(), services.WallClock().UtcNow() + std::chrono::milliseconds(1020));
    }

    // The bounds themselves are clock readings; the latest one still makes a time point.
    IngameTimeSync sync;
    // Zero is accepted, but it lies far behind the estimate, so it counts as a late message and
    // leaves the offset at 0.
    sync.Adjust(0);
    EXPECT_EQ(sync.delta, 0);
    // The largest accepted stamp lies ahead, so the estimate is pushed exactly onto it, and
    // converting it to a time point and back must lose nothing.
    sync.Adjust(IngameTimeSync::kLatestServerTime);
    EXPECT_EQ(sync.PosixTime(), IngameTimeSync::kLatestServerTime);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(sync.UtcNow().time_since_epoch()).count(),
              IngameTimeSync::kLatestServerTime);
}

} // namespace
