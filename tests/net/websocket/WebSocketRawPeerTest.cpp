// The socket against hand-made bytes from the test server's raw TCP peer: split and packed
// deliveries, broken handshakes, protocol errors, silent peers and dropped connections.
#include "FrameBytes.h"
#include "SocketFixture.h"

#include <gtest/gtest.h>

namespace
{

using namespace wstest;
using FrameBytes::Frame;
using FrameBytes::Join;
using Morwick::WebSocket::WebSocketFrameHeader;
using Morwick::WebSocket::WebSocketOpcodes;
using nlohmann::json;
using Bytes = std::vector<uint8_t>;

// Takes the options by value and adds the operation name, so a caller passes only what differs
// from a plain handshake. An "op" key in the options would be overwritten.
json Handshake(json options = json::object())
{
    options["op"] = "handshake";
    return options;
}

json HandshakeThen(const Bytes& append)
{
    // The bytes travel as Base64 because a frame can hold values that are not valid text in a JSON
    // string.
    return Handshake({{"append", Base64(append)}});
}

// With chunkBytes left at 0 the step carries neither chunking key, so an interval given without a
// chunk size is dropped.
json SendStep(const Bytes& bytes, int chunkBytes = 0, int intervalMs = 0)
{
    json step = {{"op", "send"}, {"data", Base64(bytes)}};
    if (chunkBytes > 0)
    {
        step["chunkBytes"] = chunkBytes;
        step["intervalMs"] = intervalMs;
    }
    return step;
}

json WaitFrames(int count)
{
    return {{"op", "waitFrames"}, {"count", count}};
}

json End()
{
    return {{"op", "end"}};
}

Bytes Text(std::string_view text, bool final = true)
{
    return Frame(WebSocketOpcodes::Text, text, final);
}

Bytes Close(uint16_t code, std::string_view reason)
{
    // The status code goes first, high byte before low byte: 1000 is 0x03E8 and becomes 03 E8. The
    // reason text follows with no separator.
    std::string payload = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    payload += reason;
    return Frame(WebSocketOpcodes::ConnectionClose, payload);
}

// The payload of a frame the client sent, as text.
std::string PayloadOf(const json& frame)
{
    const auto bytes = engine::crypto::Base64Decode(frame["payloadBase64"].get<std::string>());
    return std::string(bytes.Value().begin(), bytes.Value().end());
}

// Gives the first match, or journal.size() when the line is absent. A missing line therefore sorts
// after every present one, and comparing the result with journal.size() tells whether an event was
// raised.
size_t IndexOf(const std::vector<std::string>& journal, const std::string& line)
{
    return static_cast<size_t>(std::find(journal.begin(), journal.end(), line) - journal.begin());
}

class WebSocketRawPeer : public SocketFixture
{
protected:
    // Opens the socket on a new script and returns the script's id.
    int OpenOn(const json& steps)
    {
        const int id = RawScript(steps);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning int does not allow.
        EXPECT_TRUE(socket->Open(RawUrl(id)));
        return id;
    }
};

TEST_F(WebSocketRawPeer, HandshakeAndFramesInOnePacketRaiseOpenFirstThenEachFrameInOrder)
{
    // The four frames ride in the same packet as the response. The peer then waits for one client
    // frame, the pong, so that the connection does not end before the ping is answered.
    const int id =
        OpenOn({HandshakeThen(Join({Text("one"), Text("two"), Frame(WebSocketOpcodes::Binary, "\x07"),
                                    Frame(WebSocketOpcodes::Ping, "p")})),
                WaitFrames(1), End()});
    ASSERT_TRUE(WaitForClose()) << Journal();
    const size_t open = IndexOf(journal, "open");
    EXPECT_LT(open, IndexOf(journal, "message:one"));
    EXPECT_LT(IndexOf(journal, "message:one"), IndexOf(journal, "message:two"));
    EXPECT_LT(IndexOf(journal, "message:two"), IndexOf(journal, "binary:1"));
    // This last comparison also proves that every line in the chain is present: each index is
    // smaller than the next, and the largest is below the journal's size.
    EXPECT_LT(IndexOf(journal, "binary:1"), journal.size());

    const json log = RawLog(id);
    ASSERT_GE(log["frames"].size(), 1u);
    EXPECT_EQ(log["frames"][0]["opcode"], 10); // the pong
    EXPECT_EQ(PayloadOf(log["frames"][0]), "p");
    EXPECT_TRUE(log["frames"][0]["masked"].get<bool>());
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the request begins with this line.
    EXPECT_EQ(log["request"].get<std::string>().rfind("GET /raw/" + std::to_string(id) + " HTTP/1.1\r\n", 0),
              0u);
    // The peer ended the connection without a close frame.
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, "");
}

TEST_F(WebSocketRawPeer, SplitAndPackedDeliveriesGiveTheSameMessages)
{
    // Different first and last characters make a lost or shifted edge visible, which a run of
    // equal bytes would hide.
    std::string big(20000, 'x');
    big[0] = '<';
    big.back() = '>';
    std::vector<Bytes> many;
    std::vector<std::string> manyTexts;
    // The 60 frames stay tiny: a two-byte header and two or three payload bytes each, 10 * 4 + 50
    // * 5 = 290 bytes together.
    for (int i = 0; i < 60; ++i)
    {
        manyTexts.push_back("m" + std::to_string(i));
        many.push_back(Text(manyTexts.back()));
    }
    Bytes packed;
    for (const Bytes& frame : many)
    {
        packed.insert(packed.end(), frame.begin(), frame.end());
    }
    // A payload above 65535 bytes needs the eight-byte length form, giving a ten-byte header. The
    // cut after five bytes in the table below falls inside the length, with three of its eight
    // bytes delivered.
    const std::string long127(70000, 'L');
    const Bytes frame127 = Text(long127);
    struct Case
    {
        std::string name;
        json steps;
        std::vector<std::string> expected;
    };
    // A script with a single step is built with json::array, because braces around one json value
    // may copy the value instead of wrapping it, depending on the compiler. In the fragment case
    // only the last frame is final, so the three pieces must come out as one message.
    const Case cases[] = {
        {"response header in pieces",
         {Handshake({{"chunkBytes", 7}, {"intervalMs", 1}}), SendStep(Text("hello"))},
         {"hello"}},
        {"frame byte by byte", {Handshake(), SendStep(Text("tiny"), 1, 2)}, {"tiny"}},
        {"payload larger than the buffer in pieces", {Handshake(), SendStep(Text(big), 1000, 2)}, {big}},
        {"64-bit length header split",
         {Handshake(),
          SendStep(Bytes(frame127.begin(), frame127.begin() + 5)),
          {{"op", "wait"}, {"ms", 20}},
          SendStep(Bytes(frame127.begin() + 5, frame127.end()))},
         {long127}},
        {"many frames in one read", json::array({HandshakeThen(packed)}), manyTexts},
        {"fragments across reads",
         {Handshake(), SendStep(Text("ab", false), 1, 1),
          SendStep(Frame(WebSocketOpcodes::Continuation, "cd", false)),
          SendStep(Frame(WebSocketOpcodes::Continuation, "ef"), 2, 1)},
         {"abcdef"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The checks below compare whole lists, so each case needs a new socket with no messages
        // or errors left from the one before.
        NewSocket();
        OpenOn(c.steps);
        ASSERT_TRUE(WaitForMessages(c.expected.size())) << Journal();
        EXPECT_EQ(messages, c.expected);
        // These scripts have no end step, so the connection stays up after the last message and
        // the socket must still be open.
        EXPECT_EQ(socket->State(), WebSocketStates::Open);
        EXPECT_TRUE(errors.empty()) << Journal();
    }
}

TEST_F(WebSocketRawPeer, ResponsesTheHandshakeAccepts)
{
    Bytes masked = Frame(WebSocketOpcodes::Text, "masked", true, WebSocketFrameHeader::MaskKey{1, 2, 3, 4});
    Bytes reserved = Text("reserved");
    // Only bits 4 to 6 change: a final text frame's first byte goes from 0x81 to 0xF1, leaving the
    // final bit and the opcode as they were.
    reserved[0] |= 0x70; // all three reserved bits; they are ignored
    // The padding of 7000 bytes passes here, while 8200 is refused in the handshake failure test,
    // so the two cases bracket the header limit.
    const struct
    {
        std::string name;
        json handshake;
        Bytes frame;
        std::string expected;
    } cases[] = {
        {"accept in upper case", Handshake({{"accept", "upper"}}), Text("a"), "a"},
        {"a long header below the limit", Handshake({{"padBytes", 7000}}), Text("b"), "b"},
        {"header names in any case",
         Handshake({{"headers",
                     json::array({json::array({"UPGRADE", "WebSocket"}),
                                  json::array({"connection", "upgrade"}), json::array({"Nocolon", ""})})}}),
         Text("c"), "c"},
        {"a masked frame from the server", Handshake(), masked, "masked"},
        {"reserved bits set", Handshake(), reserved, "reserved"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewSocket();
        OpenOn({c.handshake, SendStep(c.frame)});
        // A delivered message also proves that the handshake was accepted, so no separate check
        // for the open event is needed.
        ASSERT_TRUE(WaitForMessages(1)) << Journal();
        EXPECT_EQ(messages[0], c.expected);
    }
}

TEST_F(WebSocketRawPeer, HandshakeFailuresEndTheSocketWithTheirMessage)
{
    // Each case spoils one thing. The 404 response keeps correct upgrade headers, so the status
    // alone must fail it. A given header list replaces the usual one, which is why the h2c case
    // reports an empty connection value. The case without a blank line shows that the limit
    // applies even when the header's end never comes, and the chunked one that it holds across
    // several reads.
    const struct
    {
        json handshake;
        std::string error;
    } cases[] = {
        {Handshake({{"statusLine", "HTTP/1.1"}}), "Invalid HTTP status-line : HTTP/1.1"},
        {Handshake({{"statusLine", "HTTP/1.1 abc Switching"}}),
         "Invalid HTTP status-line : HTTP/1.1 abc Switching"},
        {Handshake({{"statusLine", "HTTP/1.1 404 Not Found"}}),
         "Handshake failed : status-code=404,upgrade=websocket,connection=Upgrade"},
        {Handshake({{"headers", json::array({json::array({"Upgrade", "h2c"})})}}),
         "Handshake failed : status-code=101,upgrade=h2c,connection="},
        {Handshake({{"accept", "none"}}), "Handshake failed : invalid Sec-WebSocket-Accept"},
        {Handshake({{"accept", "wrong"}}), "Handshake failed : invalid Sec-WebSocket-Accept"},
        {Handshake({{"padBytes", 9000}, {"noBlankLine", true}}), "Too large response header"},
        {Handshake({{"padBytes", 9000}}), "Too large response header"},
        {Handshake({{"padBytes", 8200}, {"chunkBytes", 1000}, {"intervalMs", 2}}),
         "Too large response header"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        NewSocket();
        // The text frame after the bad response must never surface as a message.
        OpenOn({c.handshake, SendStep(Text("never"))});
        ASSERT_TRUE(WaitForClose()) << Journal();
        // Has to stop the test on a mismatch, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << Journal();
        EXPECT_EQ(errors[0], c.error);
        // The error text is reported a second time as the reason of the close.
        ExpectClose(false, WebSocketStatusCodes::UncleanClose, c.error);
        // An index equal to the journal's size means that open was never raised.
        EXPECT_EQ(IndexOf(journal, "open"), journal.size()) << Journal();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(socket->State(), WebSocketStates::Closed);
    }
}

TEST_F(WebSocketRawPeer, ProtocolErrorsCloseWithTheirCodeAndDropWhatFollows)
{
    // Only a header is built, with no payload behind it. The shift is done in 64 bits because 2^31
    // does not fit in a 32-bit int.
    Bytes tooLarge =
        WebSocketFrameHeader(true, WebSocketOpcodes::Binary, int64_t{1} << 31, std::nullopt).RawHeader();
    // Thirteen bytes that announce 2^31 - 1: refused from the header, with nothing allocated.
    Bytes announcesGigabytes =
        WebSocketFrameHeader(true, WebSocketOpcodes::Binary, (int64_t{1} << 31) - 1, std::nullopt)
            .RawHeader();
    announcesGigabytes.insert(announcesGigabytes.end(), {'a', 'b', 'c'});
    // The header alone announces one byte more than the default allows, so the refusal cannot
    // depend on the payload.
    const Bytes overTheLimit = WebSocketFrameHeader(true, WebSocketOpcodes::Text,
                                                    WebSocket::DefaultMaxMessageLength + 1, std::nullopt)
                                   .RawHeader();
    const struct
    {
        std::string name;
        Bytes bad;
        uint16_t code;
        std::string reason;
    } cases[] = {
        {"unknown data opcode", Frame(static_cast<WebSocketOpcodes>(3), "x"), 1003, "Unsupported"},
        {"unknown control opcode", Frame(static_cast<WebSocketOpcodes>(11), ""), 1003, "Unsupported"},
        {"continuation without a start", Frame(WebSocketOpcodes::Continuation, "x"), 1002, "ProtocolError"},
        {"new message during a fragmented one", Join({Text("a", false), Text("b", false)}), 1002,
         "ProtocolError"},
        {"payload of 2^31 bytes", tooLarge, 1009, "TooLarge"},
        {"13 bytes announcing 2^31 - 1", announcesGigabytes, 1009, "TooLarge"},
        {"one byte over the default limit", overTheLimit, 1009, "TooLarge"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewSocket();
        // The bad frame sits between two good ones in one packet: "before" must be delivered and
        // "after" dropped. Waiting for one frame keeps the peer connected until the client's close
        // frame has reached it.
        const int id =
            OpenOn({HandshakeThen(Join({Text("before"), c.bad, Text("after")})), WaitFrames(1), End()});
        ASSERT_TRUE(WaitForClose()) << Journal();
        EXPECT_EQ(messages, (std::vector<std::string>{"before"})) << Journal();
        const json frames = RawLog(id)["frames"];
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]["opcode"], 8);
        const std::string payload = PayloadOf(frames[0]);
        // Guards the two index reads and the substr(2) below, which need at least the two code
        // bytes.
        ASSERT_GE(payload.size(), 2u);
        // The casts keep a signed char from spreading its sign bit: 1009 arrives as 03 F1, and F1
        // would otherwise turn negative and spoil the result.
        EXPECT_EQ((static_cast<uint8_t>(payload[0]) << 8) | static_cast<uint8_t>(payload[1]), c.code);
        EXPECT_EQ(payload.substr(2), c.reason);
        // The peer ended the connection after the close frame: the close completed.
        ExpectClose(true, static_cast<WebSocketStatusCodes>(c.code), c.reason);
        EXPECT_TRUE(errors.empty()) << Journal();
    }
}

TEST_F(WebSocketRawPeer, MessagesOverTheLimitCloseWithTooLargeBeforeTheirPayloadArrives)
{
    // Sized so that a continuation of 400 bytes lands exactly on the limit of 1000, and one of 401
    // goes a single byte over it.
    const Bytes fragment = Text(std::string(600, 'a'), false);
    const struct
    {
        std::string name;
        Bytes stream;
        std::vector<std::string> messages;
        bool refused;
    } cases[] = {
        // Just within: one frame of exactly the limit, and a message that reaches it in fragments.
        {"frame at the limit", Text(std::string(1000, 'x')), {std::string(1000, 'x')}, false},
        {"message at the limit",
         Join({fragment, Frame(WebSocketOpcodes::Continuation, std::string(400, 'b'))}),
         {std::string(600, 'a') + std::string(400, 'b')},
         false},
        {"frame over the limit", Text(std::string(1001, 'x')), {}, true},
        // The continuation's header alone is enough to refuse: its payload is never sent.
        {"message over the limit",
         Join({fragment,
               WebSocketFrameHeader(true, WebSocketOpcodes::Continuation, 401, std::nullopt).RawHeader()}),
         {},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewSocket();
        // The limit belongs to the socket, so it is set again after each NewSocket and before the
        // handshake, whose packet already carries the frames under test.
        socket->SetMaxMessageLength(1000);
        // A refusal is answered by the client's close frame; otherwise the peer just ends.
        json steps = json::array({HandshakeThen(Join({Text("before"), c.stream, Text("after")}))});
        if (c.refused)
        {
            steps.push_back(WaitFrames(1));
        }
        steps.push_back(End());
        const int id = OpenOn(steps);
        ASSERT_TRUE(WaitForClose()) << Journal();
        // "before" arrives in every case, as the frames ahead of a refusal are still delivered.
        // "after" is added only when nothing is refused.
        std::vector<std::string> expected = {"before"};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        if (!c.refused)
        {
            expected.push_back("after");
            EXPECT_EQ(messages, expected);
            // Nothing was refused: the peer ended the connection without a close frame.
            EXPECT_TRUE(RawLog(id)["frames"].empty());
            continue;
        }
        EXPECT_EQ(messages, expected);
        const json frames = RawLog(id)["frames"];
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]["opcode"], 8);
        // The bytes 03 F1 are the code 1009, high byte first.
        EXPECT_EQ(PayloadOf(frames[0]), std::string("\x03\xF1") + "TooLarge");
        ExpectClose(true, WebSocketStatusCodes::TooLarge, "TooLarge");
    }
}

TEST_F(WebSocketRawPeer, PeerCloseFramesAreAnsweredAndReported)
{
    // The code and reason are what the client must report, not what it sends back. A payload of
    // one byte is too short for a two-byte code, so it counts as no status, just like an empty
    // one.
    const struct
    {
        Bytes close;
        WebSocketStatusCodes code;
        std::string reason;
    } cases[] = {
        {Close(1000, "bye"), WebSocketStatusCodes::Normal, "bye"},
        {Close(1001, ""), WebSocketStatusCodes::GoingAway, ""},
        {Frame(WebSocketOpcodes::ConnectionClose, ""), WebSocketStatusCodes::NoStatus, ""},
        {Frame(WebSocketOpcodes::ConnectionClose, "\x03"), WebSocketStatusCodes::NoStatus, ""},
    };
    for (const auto& c : cases)
    {
        NewSocket();
        const int id = OpenOn({HandshakeThen(c.close), WaitFrames(1), End()});
        ASSERT_TRUE(WaitForClose()) << Journal();
        ExpectClose(true, static_cast<WebSocketStatusCodes>(c.code), c.reason);
        const json frames = RawLog(id)["frames"];
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]["opcode"], 8);
        // The reply is the same whatever the peer sent: 03 E8, which is 1000, and the client's own
        // reason text.
        EXPECT_EQ(PayloadOf(frames[0]), "\x03\xE8Normal Close");
    }
}

TEST_F(WebSocketRawPeer, WhileClosingMessagesStillArriveAndThePeersCloseFrameIsIgnored)
{
    // The peer holds its frames until the client's close frame arrives, which guarantees that they
    // reach a socket that is already closing. The wait before the end leaves time for an unwanted
    // reply to show up in the log.
    const int id =
        OpenOn({Handshake(),
                WaitFrames(1),
                SendStep(Join({Text("late"), Close(1001, "other"), Frame(WebSocketOpcodes::Ping, "x")})),
                {{"op", "wait"}, {"ms", 50}},
                End()});
    // Closing has to start from the open state, because the script goes on only once it has
    // received a close frame.
    ASSERT_TRUE(WaitForState(WebSocketStates::Open));
    socket->Close();
    ASSERT_TRUE(WaitForClose()) << Journal();
    EXPECT_EQ(messages, (std::vector<std::string>{"late"}));
    // The close carries the client's own code and reason, not the 1001 and "other" from the peer.
    ExpectClose(true, WebSocketStatusCodes::Normal, "Normal Close");
    // Neither the peer's close frame nor its ping was answered.
    EXPECT_EQ(RawLog(id)["frames"].size(), 1u);
}

TEST_F(WebSocketRawPeer, SilentPeersTimeOut)
{
    // No answer to the opening request.
    OpenOn(json::array());
    ASSERT_TRUE(WaitForState(WebSocketStates::Handshaking));
    // Steps to just before the limit and then just past it: still handshaking at 4.9, timed out by
    // 5.1.
    RunFor(4.9);
    EXPECT_EQ(socket->State(), WebSocketStates::Handshaking);
    RunFor(0.2);
    EXPECT_EQ(errors, (std::vector<std::string>{"Handshaking timed out"}));
    ExpectClose(false, WebSocketStatusCodes::UncleanClose, "Handshaking timed out");

    // No end to the close.
    NewSocket();
    OpenOn(json::array({Handshake()}));
    ASSERT_TRUE(WaitForState(WebSocketStates::Open));
    socket->Close();
    RunFor(0.15);
    EXPECT_EQ(socket->State(), WebSocketStates::Closing);
    // Brings the total since Close to 0.25, so the closing limit lies between 0.15 and that.
    RunFor(0.1);
    EXPECT_EQ(errors, (std::vector<std::string>{"Closing timed out"}));
    // Unlike a handshake timeout, this close keeps the code and reason the client was closing
    // with, though it still counts as unclean.
    ExpectClose(false, WebSocketStatusCodes::Normal, "Normal Close");
}

TEST_F(WebSocketRawPeer, PeerEndingTheConnectionWithoutACloseFrame)
{
    // While the handshake is awaited, and while open.
    const json scripts[] = {json::array({End()}), json::array({HandshakeThen(Text("x")), End()})};
    for (const json& steps : scripts)
    {
        NewSocket();
        OpenOn(steps);
        ASSERT_TRUE(WaitForClose()) << Journal();
        ExpectClose(false, WebSocketStatusCodes::UncleanClose, "");
        // A dropped connection is reported through the close alone and raises no error.
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(socket->State(), WebSocketStates::Closed);
    }
    // Looks at the last socket only, the one whose script sent a message.
    EXPECT_EQ(messages, (std::vector<std::string>{"x"}));
}

TEST_F(WebSocketRawPeer, ClientFramesAreFinalAndMasked)
{
    // The peer waits for three frames, the text, the binary and the close frame, so that all of
    // them are in the log before it ends.
    const int id = OpenOn({Handshake(), WaitFrames(3), End()});
    ASSERT_TRUE(WaitForState(WebSocketStates::Open));
    ASSERT_TRUE(socket->Send("text"));
    ASSERT_TRUE(socket->Send(Bytes{9, 8}));
    socket->Close();
    ASSERT_TRUE(WaitForClose()) << Journal();
    const json frames = RawLog(id)["frames"];
    ASSERT_EQ(frames.size(), 3u);
    // Text, binary and close, in the order the calls below the script made them.
    const int opcodes[] = {1, 2, 8};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(frames[i]["opcode"], opcodes[i]);
        EXPECT_TRUE(frames[i]["fin"].get<bool>());
        EXPECT_TRUE(frames[i]["masked"].get<bool>());
    }
    // The log holds payloads with the mask already removed, so they compare directly with what was
    // sent.
    EXPECT_EQ(PayloadOf(frames[0]), "text");
    EXPECT_EQ(PayloadOf(frames[1]), "\x09\x08");
}

} // namespace
