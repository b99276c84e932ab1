/*
 * Checks the frame classes in both directions: what they write for sending and what they make of
 * bytes received. ReadSent serialises a frame and undoes the mask as a server would, while
 * Received parses wire bytes and builds a frame of the expected class through
 * WebSocketFrame::Create. ThrownBy turns a WebSocketException into one string, so message and
 * close code are compared together. The remaining cases join fragments with Append, repair invalid
 * UTF-8 and run the mask from different starting positions.
 */
#include "FrameBytes.h"
#include "net/websocket/WebSocketBinaryFrame.h"
#include "net/websocket/WebSocketCloseFrame.h"
#include "net/websocket/WebSocketContinuationFrame.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketPingFrame.h"
#include "net/websocket/WebSocketPongFrame.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <gtest/gtest.h>

namespace
{

using namespace Morwick::WebSocket;
using FrameBytes::Bytes;
using FrameBytes::Frame;
using MaskKey = WebSocketFrameHeader::MaskKey;

// Reads a frame the client wrote the way a server does: header, then the unmasked payload.
struct Sent
{
    WebSocketFrameHeader header;
    // Payload with the mask already removed, ready to compare with plain bytes.
    std::vector<uint8_t> payload;
};

// Also checks what holds for any frame the client sends: it is masked, final, and has exactly the
// announced number of bytes after its header.
Sent ReadSent(const WebSocketFrame& frame)
{
    const std::vector<uint8_t> bytes = frame.ToBytes();
    auto header = WebSocketFrameHeader::TryGet(bytes, 0, bytes.size());
    EXPECT_TRUE(header);
    EXPECT_TRUE(header->Mask()) << "every client frame is masked";
    EXPECT_TRUE(header->Final()) << "the client never fragments";
    EXPECT_EQ(bytes.size(), header->Length() + static_cast<size_t>(header->PayloadLength()));
    std::vector<uint8_t> payload(bytes.begin() + static_cast<long>(header->Length()), bytes.end());
    // Masking is an XOR with the key, so applying the same key again restores the bytes.
    WebSocketFrame::ApplyMask(*header->Mask(), payload);
    return {*header, payload};
}

// The WebSocketException the call throws, as "message/code"; "(none)" when it throws nothing.
template <typename Call> std::string ThrownBy(Call&& call)
{
    // Other exception types are not caught here and pass through to the caller.
    try
    {
        call();
    }
    catch (const WebSocketException& e)
    {
        return std::string(e.what()) + "/" + std::to_string(static_cast<int>(e.CloseCode()));
    }
    return "(none)";
}

// The local buffer is gone when this returns, so the frame must hold its own copy of the payload.
// A frame of another class than T fails the check.
template <typename T> std::unique_ptr<T> Received(const std::vector<uint8_t>& wire)
{
    std::vector<uint8_t> buffer = wire;
    const auto header = WebSocketFrameHeader::TryGet(buffer, 0, buffer.size());
    EXPECT_TRUE(header);
    auto frame = WebSocketFrame::Create(*header, buffer, header->Length());
    auto* typed = dynamic_cast<T*>(frame.get());
    EXPECT_NE(typed, nullptr);
    // The typed pointer refers to the same object, so the first owner has to let go before the new
    // one takes over.
    frame.release();
    return std::unique_ptr<T>(typed);
}

TEST(WebSocketFrame, FramesToSendAreFinalMaskedAndCarryTheirPayload)
{
    const Sent empty = ReadSent(WebSocketTextFrame(""));
    EXPECT_EQ(empty.header.Length(), 6u);
    EXPECT_EQ(empty.header.PayloadLength(), 0);
    EXPECT_EQ(empty.header.Opcode(), WebSocketOpcodes::Text);

    // The é takes two bytes in UTF-8, so the payload is longer than the number of characters.
    const std::string text = "{\"mtd\":\"héllo\"}";
    Sent sent = ReadSent(WebSocketTextFrame(text));
    EXPECT_EQ(sent.payload, Bytes(text));

    std::vector<uint8_t> big(70000);
    for (size_t i = 0; i < big.size(); ++i)
    {
        big[i] = static_cast<uint8_t>(i * 7);
    }
    sent = ReadSent(WebSocketBinaryFrame(big));
    EXPECT_EQ(sent.header.Opcode(), WebSocketOpcodes::Binary);
    // 70000 needs the 8-byte length form: 2+8 bytes and 4 for the mask.
    EXPECT_EQ(sent.header.Length(), 14u);
    EXPECT_EQ(sent.payload, big);

    sent = ReadSent(WebSocketPingFrame(""));
    EXPECT_EQ(sent.header.Opcode(), WebSocketOpcodes::Ping);
    EXPECT_TRUE(sent.payload.empty());
}

TEST(WebSocketFrame, CloseFramePayloadIsTheCodeThenTheReasonMaskedAsOne)
{
    const Sent sent = ReadSent(WebSocketCloseFrame());
    EXPECT_EQ(sent.header.Opcode(), WebSocketOpcodes::ConnectionClose);
    // Two bytes of code and twelve of "Normal Close".
    ASSERT_EQ(sent.payload.size(), 14u);
    // 0x03E8 is 1000. The key runs on from code to reason, so the first letter is masked with the
    // third key byte; restarting the key there would garble the text.
    EXPECT_EQ(sent.payload, Bytes(std::string("\x03\xE8") + "Normal Close"));

    // 0x03F1 is 1009, and the exception's message becomes the reason.
    const Sent error = ReadSent(WebSocketCloseFrame(WebSocketException(WebSocketStatusCodes::TooLarge)));
    EXPECT_EQ(error.payload, Bytes(std::string("\x03\xF1") + "TooLarge"));
}

TEST(WebSocketFrame, PongCarriesExactlyThePingsPayload)
{
    // 0xFE and 0xFF cannot occur in UTF-8, so a pong built from the ping's text, not from its raw
    // bytes, would differ.
    const std::vector<uint8_t> payload = {0, 1, 0xFE, 0xFF, 'x'};
    const auto ping = Received<WebSocketPingFrame>(Frame(WebSocketOpcodes::Ping, payload));
    const WebSocketPongFrame pong(*ping);
    EXPECT_EQ(pong.Data(), ByteArray(payload.begin(), payload.end()));
    const Sent sent = ReadSent(pong);
    EXPECT_EQ(sent.header.Opcode(), WebSocketOpcodes::Pong);
    EXPECT_EQ(sent.payload, payload);
}

TEST(WebSocketFrame, PingTextIsItsPayloadReadAsUtf8)
{
    EXPECT_EQ(*WebSocketPingFrame("probe").Text(), "probe");
    EXPECT_EQ(*WebSocketPingFrame(Bytes("raw")).Text(), "raw");
    const auto pong = Received<WebSocketPongFrame>(Frame(WebSocketOpcodes::Pong, "back"));
    EXPECT_EQ(*pong->Text(), "back");
    const auto fragment = Received<WebSocketPingFrame>(Frame(WebSocketOpcodes::Ping, "part", false));
    EXPECT_FALSE(fragment->Text().has_value()) << "no text while the frame is incomplete";
}

TEST(WebSocketFrame, ReceivedFramesByOpcode)
{
    auto text = Received<WebSocketTextFrame>(Frame(WebSocketOpcodes::Text, "hello"));
    EXPECT_EQ(text->Text(), "hello");

    // A masked frame from the server is accepted and unmasked with its own key.
    text = Received<WebSocketTextFrame>(
        Frame(WebSocketOpcodes::Text, "masked", true, MaskKey{9, 0x80, 0x33, 7}));
    EXPECT_EQ(text->Text(), "masked");

    // The zero key bytes leave their payload bytes as they are, and 0xFF inverts the others: 1, 2,
    // 3 travel as 0xFE, 0x02, 0xFC.
    const auto binary = Received<WebSocketBinaryFrame>(
        Frame(WebSocketOpcodes::Binary, std::vector<uint8_t>{1, 2, 3}, true, MaskKey{0xFF, 0, 0xFF, 0}));
    EXPECT_EQ(binary->Data(), (ByteArray{1, 2, 3}));

    // Invalid UTF-8 becomes U+FFFD; the frame is not refused.
    text = Received<WebSocketTextFrame>(
        Frame(WebSocketOpcodes::Text, std::vector<uint8_t>{'a', 0xC3, 'b', 0xFF}));
    // 0xC3 opens a two-byte character, but b cannot finish it, so only 0xC3 is replaced and b is
    // kept. The literal is split because b would otherwise extend the \xBD escape.
    EXPECT_EQ(text->Text(), "a\xEF\xBF\xBD"
                            "b\xEF\xBF\xBD");
}

TEST(WebSocketFrame, TextCollectedInItsOwnArrayIsReadWhereItLies)
{
    const std::string message(70000, 'j');
    const WebSocketFrameHeader header(true, WebSocketOpcodes::Text, static_cast<int64_t>(message.size()),
                                      std::nullopt);
    ByteArray payload(message.begin(), message.end());
    // Noted before the array is moved into the frame, to be compared with where the text lies
    // afterwards.
    const uint8_t* where = payload.data();
    const auto frame = WebSocketFrame::Create(header, std::move(payload));
    const auto& text = static_cast<const WebSocketTextFrame&>(*frame);
    EXPECT_EQ(text.Text(), message);
    // Equal addresses show that the 70000 bytes were checked in place and not copied. The casts
    // are needed because one pointer is to char and the other to uint8_t.
    EXPECT_EQ(static_cast<const void*>(text.Text().data()), static_cast<const void*>(where));

    // Invalid text cannot be kept as it came: it is sanitised into a copy.
    ByteArray invalid = {'o', 'k', 0xFF};
    const auto sanitised = WebSocketFrame::Create(
        WebSocketFrameHeader(true, WebSocketOpcodes::Text, 3, std::nullopt), std::move(invalid));
    EXPECT_EQ(static_cast<const WebSocketTextFrame&>(*sanitised).Text(), "ok\xEF\xBF\xBD");
}

TEST(WebSocketFrame, ReceivedCloseFrames)
{
    struct Case
    {
        std::vector<uint8_t> payload;
        WebSocketStatusCodes code;
        const char* reason;
    };
    // Fewer than two bytes cannot hold a code and give NoStatus, even when one byte is there.
    // Otherwise the first two are big-endian: 0x03E9=1001, 0x0FA1=4001 and 0x0BB8=3000, which is
    // kept although it has no name.
    const Case cases[] = {
        {{}, WebSocketStatusCodes::NoStatus, ""},
        {{0x03}, WebSocketStatusCodes::NoStatus, ""},
        {{0x03, 0xE9}, WebSocketStatusCodes::GoingAway, ""},
        {Bytes(std::string("\x0F\xA1") + "bye"), WebSocketStatusCodes::UncleanClose, "bye"},
        {{0x0B, 0xB8, 'x'}, static_cast<WebSocketStatusCodes>(3000), "x"},
    };
    for (const Case& c : cases)
    {
        // With a mask, the code can only be read correctly after the payload has been unmasked.
        for (const bool masked : {false, true})
        {
            const auto close = Received<WebSocketCloseFrame>(
                Frame(WebSocketOpcodes::ConnectionClose, c.payload, true,
                      masked ? std::optional<MaskKey>(MaskKey{0x11, 0x22, 0x33, 0x44}) : std::nullopt));
            EXPECT_EQ(close->StatusCode(), c.code) << c.payload.size();
            EXPECT_EQ(close->Reason(), c.reason);
        }
    }
}

TEST(WebSocketFrame, RefusesWhatItCannotTake)
{
    std::vector<uint8_t> buffer(16);
    // Builds a header whose length need not match the buffer.
    auto header = [](WebSocketOpcodes opcode, int64_t length, bool final = true)
    { return WebSocketFrameHeader(final, opcode, length, std::nullopt); };
    EXPECT_EQ(ThrownBy([&] { WebSocketFrame::Create(header(WebSocketOpcodes{3}, 0), buffer, 0); }),
              "Unsupported/1003");
    // This form of Create takes a payload array instead of a buffer and offset, and has to refuse
    // unknown opcodes as well.
    EXPECT_EQ(ThrownBy([&] { WebSocketFrame::Create(header(WebSocketOpcodes{0xB}, 0), {}); }),
              "Unsupported/1003");
    EXPECT_EQ(
        ThrownBy([&]
                 { WebSocketFrame::Create(header(WebSocketOpcodes::Binary, int64_t{1} << 31), buffer, 0); }),
        "TooLarge/1009");
    // A negative length counts as too large; converted to size_t it would become huge.
    EXPECT_EQ(ThrownBy([&] { WebSocketFrame::Create(header(WebSocketOpcodes::Text, -1, false), buffer, 0); }),
              "TooLarge/1009");
    // Calling the constructor directly bypasses the choice of class in Create, so the class checks
    // the opcode itself.
    EXPECT_EQ(ThrownBy([&] { WebSocketTextFrame(header(WebSocketOpcodes::Binary, 0), buffer, 0); }),
              "Invalid opcode/4000");
    EXPECT_EQ(ThrownBy([&] { WebSocketPingFrame(header(WebSocketOpcodes::Binary, 0), buffer, 0); }),
              "Invalid opcode/4000");
    // 17 bytes are announced and the buffer has 16. This is a standard exception, which ThrownBy
    // would not catch.
    EXPECT_THROW(WebSocketFrame::Create(header(WebSocketOpcodes::Binary, 17), buffer, 0), std::out_of_range);
}

TEST(WebSocketFrame, FragmentsAssembleIntoOneMessage)
{
    // Each fragment masked with its own key, as a client-style peer would.
    auto first =
        Received<WebSocketTextFrame>(Frame(WebSocketOpcodes::Text, "one ", false, MaskKey{1, 2, 3, 4}));
    // The text stays empty until the last fragment has arrived.
    EXPECT_EQ(first->Text(), "");
    first->Append(Received<WebSocketContinuationFrame>(
        Frame(WebSocketOpcodes::Continuation, "two ", false, MaskKey{5, 6, 7, 8})));
    EXPECT_FALSE(first->Header().Final());
    first->Append(Received<WebSocketContinuationFrame>(Frame(WebSocketOpcodes::Continuation, "three")));
    EXPECT_TRUE(first->Header().Final());
    // The header grows with the message: 4+4+5=13.
    EXPECT_EQ(first->Header().PayloadLength(), 13);
    EXPECT_EQ(first->Text(), "one two three");

    // A multi-byte character split between fragments survives.
    auto split =
        Received<WebSocketTextFrame>(Frame(WebSocketOpcodes::Text, std::vector<uint8_t>{'a', 0xC3}, false));
    split->Append(Received<WebSocketContinuationFrame>(
        Frame(WebSocketOpcodes::Continuation, std::vector<uint8_t>{0xA9})));
    // 0xC3 0xA9 is é. Checking each fragment by itself would replace both halves with U+FFFD, so
    // validation has to wait for the joined bytes.
    EXPECT_EQ(split->Text(), "a\xC3\xA9");

    auto binary =
        Received<WebSocketBinaryFrame>(Frame(WebSocketOpcodes::Binary, std::vector<uint8_t>{1}, false));
    binary->Append(Received<WebSocketContinuationFrame>(
        Frame(WebSocketOpcodes::Continuation, std::vector<uint8_t>{2, 3})));
    EXPECT_EQ(binary->Data(), (ByteArray{1, 2, 3}));
}

TEST(WebSocketFrame, AppendRefusesWhatCannotContinueAMessage)
{
    auto whole = Received<WebSocketTextFrame>(Frame(WebSocketOpcodes::Text, "done"));
    EXPECT_EQ(ThrownBy(
                  [&] {
                      whole->Append(
                          Received<WebSocketContinuationFrame>(Frame(WebSocketOpcodes::Continuation, "x")));
                  }),
              "Final frame/4000");

    // Still open, so the refusal comes from the opcode of the appended frame.
    auto open = Received<WebSocketTextFrame>(Frame(WebSocketOpcodes::Text, "a", false));
    EXPECT_EQ(
        ThrownBy([&] { open->Append(Received<WebSocketTextFrame>(Frame(WebSocketOpcodes::Text, "b"))); }),
        "Not continuation frame/4000");

    // A continuation cannot start a message: completing it from assembled parts is refused.
    auto start = Received<WebSocketContinuationFrame>(Frame(WebSocketOpcodes::Continuation, "a", false));
    // The appended frame passes both checks above, being a continuation to an unfinished frame.
    // The refusal comes from the opening frame's own opcode, which names no kind of message.
    EXPECT_EQ(ThrownBy(
                  [&] {
                      start->Append(
                          Received<WebSocketContinuationFrame>(Frame(WebSocketOpcodes::Continuation, "b")));
                  }),
              "ProtocolError/1002");
}

TEST(WebSocketFrame, TextToSendIsAlwaysValidUtf8)
{
    const Sent sent = ReadSent(WebSocketTextFrame(std::string("ok\xFF", 3)));
    EXPECT_EQ(sent.payload, Bytes("ok\xEF\xBF\xBD"));
    // The replacement happens before the length is set: two letters and three bytes of U+FFFD make
    // 5, where the input had 3.
    EXPECT_EQ(sent.header.PayloadLength(), 5);
}

TEST(WebSocketFrame, MaskRunsOnAcrossWordsAndOffsets)
{
    const MaskKey key = {0x12, 0x34, 0x56, 0x78};
    // Starts 0 to 3 cover each position in the four-byte key.
    for (size_t start = 0; start < 4; ++start)
    {
        // 37 is a multiple of neither 4 nor 8, so bytes are left over after whole words of either
        // size and have to continue the key correctly.
        std::vector<uint8_t> data(37);
        for (size_t i = 0; i < data.size(); ++i)
        {
            data[i] = static_cast<uint8_t>(i);
        }
        WebSocketFrame::ApplyMask(key, data, start);
        for (size_t i = 0; i < data.size(); ++i)
        {
            // With start 3, byte 0 uses key[3]=0x78 and byte 1 wraps to key[0]=0x12, giving 0x13.
            ASSERT_EQ(data[i], static_cast<uint8_t>(i ^ key[(start + i) % 4])) << start << " " << i;
        }
    }
}

} // namespace
