/*
 * Checks, without a socket or a server, the JSON text that requests are sent as and the reading of
 * texts that come in. Outgoing tests build a request from a flat argument list and compare what
 * ToJson writes. Incoming tests go in two steps: WebSocketMessage::Parse reads the envelope, then
 * WebSocketResult or WebSocketParam reads the typed payload from that message. The two steps fail
 * separately, so a good envelope can still hold a payload that is refused.
 */
#include "match/session/client/WebSocketEnvelope.h"

#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "match/session/client/WebSocketRequest.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/TeamFormationInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using engine::json::Value;

struct Payload
{
    int32_t hp = 0;
    std::string name;
};
// Pairs each member with its short key: {"h":7,"n":"a"} fills hp with 7 and name with "a".
VH_JSON_RECORD(Payload, (hp, "h"), (name, "n"))

nlohmann::json ParamOf(const WebSocketArgList& args)
{
    // Method, id and time are arbitrary here, since only "param" is returned. Comparing parsed
    // JSON leaves the order of the keys out of the check.
    return nlohmann::json::parse(WebSocketRequest("m", 1, 2, args).ToJson())["param"];
}

TEST(WebSocketRequest, WritesItsFourMembersInOrder)
{
    const WebSocketRequest request("shiftField", 7, 1700000000123, WebSocketArgs("typeCode", 3));
    // Compared as raw text, so member order and the lack of spaces count as well as the values.
    EXPECT_EQ(request.ToJson(),
              R"({"method":"shiftField","id":7,"time":1700000000123,"param":{"typeCode":3}})");
    // An empty list still writes "param":{}; the member is not left out.
    EXPECT_EQ(WebSocketRequest("gameExit", 1, 0, WebSocketArgList{}).ToJson(),
              R"({"method":"gameExit","id":1,"time":0,"param":{}})");
}

TEST(WebSocketRequest, FlatArgumentListRules)
{
    struct Case
    {
        const char* what;
        WebSocketArgList args;
        nlohmann::json param;
    };
    Varnholt::Model::TeamFormationInfo teams{{1, 2}, {3}};
    // The list is read as name, value, name, value. A name at the end without a value gets null. A
    // name that repeats collects its values in an array: k=1, k=2, k=3 gives [1,2,3], while an
    // array given first stays one element, so [1,2] and then 3 gives [[1,2],3]. When a number
    // stands where a name belongs, it is dropped together with its value, and reading goes on at
    // "kept".
    const Case cases[] = {
        {"no arguments", {}, nlohmann::json::object()},
        {"one pair", WebSocketArgs("fieldItemCode", "F-12"), {{"fieldItemCode", "F-12"}}},
        {"value kinds",
         WebSocketArgs("i", 1, "l", int64_t{1} << 40, "b", true, "s", "t", "e", PlayMode::TEAM),
         {{"i", 1}, {"l", int64_t{1} << 40}, {"b", true}, {"s", "t"}, {"e", 40}}},
        {"record value",
         WebSocketArgs("teamFormationInfo", teams),
         {{"teamFormationInfo", {{"runm", {1, 2}}, {"bunm", {3}}}}}},
        {"name without value", WebSocketArgs("a", 1, "last"), {{"a", 1}, {"last", nullptr}}},
        {"repeated name gathers",
         WebSocketArgs("k", 1, "x", 0, "k", 2, "k", 3),
         {{"k", {1, 2, 3}}, {"x", 0}}},
        {"repeated array value", WebSocketArgs("k", std::vector<int>{1, 2}, "k", 3), {{"k", {{1, 2}, 3}}}},
        {"number at a name's place", WebSocketArgs(5, "lost", "kept", 1), {{"kept", 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParamOf(c.args), c.param) << c.what;
}

TEST(WebSocketRequest, ANameThatIsNoTextIsLogged)
{
    // Has to exist before the request is built, or the line would be missed. The position in the
    // message counts from 0 over the flat list, so the 5 is argument 0.
    engine::ScopedLogCapture logs;
    (void)ParamOf(WebSocketArgs(5, "lost"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "argument 0 is not a name"));
}

TEST(WebSocketMessage, ParsesRepliesAndNotifications)
{
    auto reply =
        WebSocketMessage::Parse(R"({"id":9,"time":123,"code":4005,"msg":"resting","result":{},"x":[1]})");
    ASSERT_TRUE(reply.HasValue()) << reply.ErrorMessage();
    EXPECT_FALSE(reply->IsNotification());
    EXPECT_EQ(reply->id, 9);
    EXPECT_EQ(reply->time, 123);
    EXPECT_EQ(reply->code, 4005);
    EXPECT_EQ(reply->msg, "resting");
    // The received text is kept unchanged, including the member "x" that the envelope has no field
    // for.
    EXPECT_EQ(reply->json, R"({"id":9,"time":123,"code":4005,"msg":"resting","result":{},"x":[1]})");

    auto emptyMethod = WebSocketMessage::Parse(R"({"method":"","id":2,"code":200})");
    ASSERT_TRUE(emptyMethod.HasValue());
    // A method that is present but empty still makes a reply; only a method with text in it makes
    // a notification.
    EXPECT_FALSE(emptyMethod->IsNotification());

    auto notification = WebSocketMessage::Parse(R"({"method":"startGame","time":5,"param":{"h":1}})");
    ASSERT_TRUE(notification.HasValue());
    EXPECT_TRUE(notification->IsNotification());
    // An id or code absent from the text reads as 0, not as an error.
    EXPECT_EQ(notification->id, 0);
    EXPECT_EQ(notification->code, 0);
}

TEST(WebSocketMessage, RefusesWhatIsNoEnvelopeWithoutQuotingIt)
{
    // Besides broken JSON, this covers valid JSON that is not an object, members of the wrong kind
    // (a code of 1.5 is not cut to 1) and text left over after a complete object.
    const char* bad[] = {"",
                         "not json",
                         "[1,2]",
                         "\"text\"",
                         R"({"id":"seven"})",
                         R"({"code":1.5})",
                         R"({"method":3})",
                         R"({"id":1} trailing)"};
    for (const char* text : bad)
    {
        auto parsed = WebSocketMessage::Parse(text);
        ASSERT_TRUE(parsed.IsError()) << text;
        // The word is the id value of one of the texts above; the error must not repeat it.
        EXPECT_EQ(parsed.ErrorMessage().find("seven"), std::string::npos) << parsed.ErrorMessage();
    }
}

TEST(WebSocketPayloads, ReadResultAndParamFromTheStoredText)
{
    auto reply = WebSocketMessage::Parse(R"({"id":1,"code":200,"result":{"h":7,"n":"a"}})");
    ASSERT_TRUE(reply.HasValue());
    auto result = WebSocketResult<Payload>::Read(*reply);
    ASSERT_TRUE(result.HasValue());
    ASSERT_NE(result->result, nullptr);
    EXPECT_EQ(result->result->hp, 7);
    EXPECT_EQ(result->result->name, "a");

    // A message built by hand has no kept document: the stored text is parsed again.
    WebSocketMessage byHand;
    byHand.json = R"({"method":"dead","param":{"h":3}})";
    auto param = WebSocketParam<Payload>::Read(byHand);
    ASSERT_TRUE(param.HasValue());
    ASSERT_NE(param->param, nullptr);
    EXPECT_EQ(param->param->hp, 3);

    // A missing result and a null one both read without error and leave the pointer null, so
    // HasValue alone does not allow dereferencing the payload.
    for (const char* text : {R"({"id":1,"code":200})", R"({"id":1,"code":200,"result":null})"})
    {
        auto none = WebSocketResult<Payload>::Read(*WebSocketMessage::Parse(text));
        ASSERT_TRUE(none.HasValue()) << text;
        EXPECT_EQ(none->result, nullptr) << text;
    }
    // The envelope parses, as "result" is valid JSON; the error arises in Read, because "h" holds
    // text where hp needs a number.
    auto wrongKind = WebSocketResult<Payload>::Read(*WebSocketMessage::Parse(R"({"result":{"h":"x"}})"));
    EXPECT_TRUE(wrongKind.IsError());
}

TEST(BroadcastReadyRoom, TravelsUnderItsShortKeys)
{
    Varnholt::Model::BroadcastReadyRoom room("RK", "10.0.0.1:9000", "title", 77, "host", true, "pw",
                                             PlayMode::TEAM_PRIVATE, 1200, {{0, 50}}, true, false, 99, 8, 2);
    // Keys follow the record's own order, not the constructor's: the title is the third argument
    // but the sixth member written. The mode goes out as the number 41, and the map entry 0 to 50
    // becomes an object with the text key "0".
    EXPECT_EQ(
        engine::json::WriteText(room),
        R"({"rky":"RK","cat":99,"bsh":"10.0.0.1:9000","mc":8,"cc":2,"ttl":"title","lrp":1200,"hun":77,)"
        R"("hunk":"host","bmd":41,"hobs":true,"enpz":true,"pzm":{"0":50},"pwd":"pw","isSelect":false})");
}

} // namespace
