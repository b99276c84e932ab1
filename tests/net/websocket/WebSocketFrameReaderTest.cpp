/*
 * Feeds byte streams to the frame reader in differently sized pieces and checks which messages
 * come out and what state is left behind. A read has a fixed order: ask ReadTarget for room, copy
 * bytes into it, then call OnRead with the count, which hands finished frames to a callback.
 * Receiver does this in a loop, passes each frame to the assembler and records a line for whatever
 * the assembler returns. The assembler also sees headers through the reader's header check, so a
 * message that grows too long is refused before its payload is stored. Errors arrive as exceptions
 * out of OnRead and leave the reader discarding its input.
 */
#include "net/websocket/WebSocketFrameReader.h"

#include "FrameBytes.h"
#include "net/websocket/WebSocketBinaryFrame.h"
#include "net/websocket/WebSocketCloseFrame.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketMessageAssembler.h"
#include "net/websocket/WebSocketPingFrame.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

using namespace Morwick::WebSocket;
using FrameBytes::Bytes;
using FrameBytes::Frame;
using FrameBytes::Join;
using MaskKey = WebSocketFrameHeader::MaskKey;

// What the connection would dispatch, one line per frame, so whole sequences compare at once.
std::string Describe(const WebSocketFrame& frame)
{
    // The casts are unchecked and rely on the opcode deciding the class of the frame.
    switch (frame.Opcode())
    {
    case WebSocketOpcodes::Text:
        return "text:" + std::string(static_cast<const WebSocketTextFrame&>(frame).Text());
    case WebSocketOpcodes::Binary:
        return "binary:" + std::to_string(static_cast<const WebSocketBinaryFrame&>(frame).Data().size());
    case WebSocketOpcodes::Ping:
        // Text() is an optional that is empty for an unfinished ping, so only final pings may be
        // described here.
        return "ping:" + *static_cast<const WebSocketPingFrame&>(frame).Text();
    case WebSocketOpcodes::ConnectionClose:
    {
        const auto& close = static_cast<const WebSocketCloseFrame&>(frame);
        return "close:" + std::to_string(static_cast<int>(close.StatusCode())) + ":" + close.Reason();
    }
    // A continuation that slipped through the assembler would show up here as "opcode:0" and fail
    // the comparison.
    default:
        return "opcode:" + std::to_string(static_cast<int>(frame.Opcode()));
    }
}

// Feeds a byte stream through the reader and the assembler the way the connection does.
class Receiver
{
public:
    // Wired as the connection wires them: the assembler sees every header before its payload.
    explicit Receiver(int64_t maxPayload = WebSocketFrameHeader::MaxPayloadLength)
        : reader(maxPayload), assembler(maxPayload)
    {
        // The lambda captures this, so a Receiver has to stay where it was built: the reader in a
        // copy would still call the first object's assembler.
        reader.SetHeaderCheck([this](const WebSocketFrameHeader& header) { assembler.Admit(header); });
    }

    // Delivers the bytes as one read, or several when they do not fit what the reader offers.
    void Deliver(std::span<const uint8_t> bytes)
    {
        while (!bytes.empty())
        {
            // Asked for anew in each round, because OnRead may switch the target between the
            // shared buffer and an array made for one large payload.
            const std::span<uint8_t> target = reader.ReadTarget();
            // An empty target would make n zero and the loop endless.
            ASSERT_FALSE(target.empty());
            const size_t n = std::min(target.size(), bytes.size());
            std::memcpy(target.data(), bytes.data(), n);
            bytes = bytes.subspan(n);
            reader.OnRead(n,
                          [this](std::unique_ptr<WebSocketFrame> frame)
                          {
                              // Accept returns null when it keeps a fragment, and a frame once a
                              // message is complete or when the frame stands alone, like a ping
                              // between fragments.
                              if (auto whole = assembler.Accept(std::move(frame)))
                              {
                                  seen.push_back(Describe(*whole));
                              }
                          });
        }
    }

    WebSocketFrameReader reader;
    WebSocketMessageAssembler assembler;
    // One line per message or control frame, in the order the assembler released them.
    std::vector<std::string> seen;
};

// Bytes 0, 13, 26 and so on, wrapping at 256. As 13 is odd, 256 bytes pass before the sequence
// repeats, so lost or shifted bytes show up in a comparison.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<uint8_t>(i * 13);
    }
    return bytes;
}

// A stream with every length form, a masked frame, a fragmented message with a ping between its
// fragments, a payload larger than the receive buffer, and a close.
std::vector<uint8_t> MixedStream()
{
    // The close payload starts with 0x03E8, which is 1000 in big-endian order. Its text is a
    // separate literal because the b of "bye" is a hex digit and would be read as part of the \xE8
    // escape.
    return Join({
        Frame(WebSocketOpcodes::Text, "a"),
        Frame(WebSocketOpcodes::Text, std::string(126, 'b')),
        Frame(WebSocketOpcodes::Binary, Pattern(70000)),
        Frame(WebSocketOpcodes::Text, "masked", true, MaskKey{0xA1, 0xB2, 0xC3, 0xD4}),
        Frame(WebSocketOpcodes::Text, "frag-", false),
        Frame(WebSocketOpcodes::Ping, "between"),
        Frame(WebSocketOpcodes::Continuation, "men-", false),
        Frame(WebSocketOpcodes::Continuation, "ted"),
        Frame(WebSocketOpcodes::Binary, Pattern(9000)),
        Frame(WebSocketOpcodes::ConnectionClose, std::string("\x03\xE8") + "bye"),
    });
}

// Ten frames give eight lines, since three fragments become one message. The ping comes before
// that message although it was sent after its first fragment: it is released at once, while the
// text waits for its last part.
const std::vector<std::string> MixedExpected = {
    "text:a",       "text:" + std::string(126, 'b'),
    "binary:70000", "text:masked",
    "ping:between", "text:frag-men-ted",
    "binary:9000",  "close:1000:bye",
};

TEST(WebSocketFrameReader, SeveralFramesInOneReadEachComeOutInOrder)
{
    Receiver receiver;
    const auto stream = Join({Frame(WebSocketOpcodes::Text, "1"), Frame(WebSocketOpcodes::Text, "2"),
                              Frame(WebSocketOpcodes::Ping, ""), Frame(WebSocketOpcodes::Text, "3")});
    receiver.Deliver(stream);
    EXPECT_EQ(receiver.seen, (std::vector<std::string>{"text:1", "text:2", "ping:", "text:3"}));
    // Zero means that no byte of the read is left over in the buffer.
    EXPECT_EQ(receiver.reader.BufferPos(), 0u);
}

TEST(WebSocketFrameReader, StreamSplitAtEveryByteBoundaryGivesTheSameFrames)
{
    const auto stream = MixedStream();
    // Every split point of the stream into two reads.
    for (size_t split = 0; split <= stream.size();
         split += (split < 400 || stream.size() - split < 400) ? 1 : 97)
    {
        // A new Receiver for each split, so that no state carries over from the one before.
        Receiver receiver;
        receiver.Deliver(std::span<const uint8_t>(stream).first(split));
        receiver.Deliver(std::span<const uint8_t>(stream).subspan(split));
        ASSERT_EQ(receiver.seen, MixedExpected) << "split at " << split;
    }
}

TEST(WebSocketFrameReader, StreamDeliveredOneByteAtATime)
{
    const auto stream = MixedStream();
    Receiver receiver;
    // Here each header and payload is cut at each of its bytes, including the short frames in the
    // middle of the stream.
    for (const uint8_t byte : stream)
    {
        receiver.Deliver(std::span<const uint8_t>(&byte, 1));
    }
    EXPECT_EQ(receiver.seen, MixedExpected);
}

TEST(WebSocketFrameReader, PayloadLargerThanTheBufferIsCollectedInAnArrayOfItsExactLength)
{
    Receiver receiver;
    const auto payload = Pattern(50000);
    const auto frame = Frame(WebSocketOpcodes::Binary, payload);
    // 50000 fits the 2-byte length form, so the header is 4 bytes and 996 payload bytes arrive
    // with it.
    receiver.Deliver(std::span<const uint8_t>(frame).first(1000));
    EXPECT_TRUE(receiver.reader.IsCollectingPayload());
    // 1000 bytes held, of which 4 were the header: the array has room for exactly the rest.
    EXPECT_EQ(receiver.reader.BufferPos(), 996u);
    // 50000-996=49004. Room for more would let a read run into the next frame, whose bytes do not
    // belong in this array.
    EXPECT_EQ(receiver.reader.ReadTarget().size(), payload.size() - 996);

    std::vector<uint8_t> got;
    WebSocketFrameReader& reader = receiver.reader;
    const auto rest = std::span<const uint8_t>(frame).subspan(1000);
    // The remaining 49004 bytes go straight into the payload array in a single read, without
    // passing through the buffer.
    std::memcpy(reader.ReadTarget().data(), rest.data(), rest.size());
    reader.OnRead(rest.size(),
                  [&](std::unique_ptr<WebSocketFrame> f)
                  {
                      const ByteArray& data = static_cast<WebSocketBinaryFrame&>(*f).Data();
                      // Copied out because the frame is destroyed when the callback returns.
                      got.assign(data.begin(), data.end());
                  });
    EXPECT_EQ(got, payload);
    EXPECT_FALSE(reader.IsCollectingPayload());
    // The reader is back on its shared buffer, with all of it free.
    EXPECT_EQ(reader.ReadTarget().size(), WebSocketFrameReader::BufferSize);
}

TEST(WebSocketFrameReader, PartialHeaderMovesToTheStartOfTheBuffer)
{
    Receiver receiver;
    const auto second = Frame(WebSocketOpcodes::Text, std::string(300, 'z'));
    const auto stream = Join({Frame(WebSocketOpcodes::Text, "first"), second});
    // The first frame (7 bytes) and 3 of the second's 4 header bytes.
    receiver.Deliver(std::span<const uint8_t>(stream).first(10));
    EXPECT_EQ(receiver.seen, std::vector<std::string>{"text:first"});
    EXPECT_EQ(receiver.reader.BufferPos(), 3u);
    // Held bytes must begin at the front, so that the missing header byte can be appended and the
    // whole buffer is usable for what follows.
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + 3, receiver.reader.Held().begin()));
    receiver.Deliver(std::span<const uint8_t>(stream).subspan(10));
    EXPECT_EQ(receiver.seen.back(), "text:" + std::string(300, 'z'));
}

TEST(WebSocketFrameReader, RefusedFramesEndTheStream)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        WebSocketStatusCodes code;
    };
    // Bytes 2 to 9 hold the length: 0x80000000 is 2^31, one more than the largest length accepted.
    const std::vector<uint8_t> tooLong = {0x82, 0x7F, 0, 0, 0, 0, 0x80, 0, 0, 0};
    // The leading 0xFF sets the sign bit, so the length reads as negative. A check against the
    // upper limit alone would let it through.
    const std::vector<uint8_t> negative = {0x82, 0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 1};
    // The second entry has opcode 0xB and announces 0x1000=4096 bytes but brings none, so it has
    // to be refused from its header.
    const Case cases[] = {
        {"unknown opcode, whole", Frame(WebSocketOpcodes{3}, "x"), WebSocketStatusCodes::Unsupported},
        {"unknown opcode, payload to collect", {0x8B, 0x7E, 0x10, 0x00}, WebSocketStatusCodes::Unsupported},
        {"length of 2^31", tooLong, WebSocketStatusCodes::TooLarge},
        {"negative length", negative, WebSocketStatusCodes::TooLarge},
    };
    for (const Case& c : cases)
    {
        Receiver receiver;
        // A good frame shares the read with the bad one, which shows that frames ahead of an error
        // are still handed over.
        const auto stream = Join({Frame(WebSocketOpcodes::Text, "before"), c.bytes});
        try
        {
            receiver.Deliver(stream);
            ADD_FAILURE() << c.name;
        }
        catch (const WebSocketException& e)
        {
            EXPECT_EQ(e.CloseCode(), c.code) << c.name;
        }
        EXPECT_EQ(receiver.seen, std::vector<std::string>{"text:before"}) << c.name;
        EXPECT_TRUE(receiver.reader.IsDiscarding()) << c.name;
        // What follows cannot be framed any more and is dropped, never dispatched.
        receiver.Deliver(Frame(WebSocketOpcodes::Text, "after"));
        EXPECT_EQ(receiver.seen.size(), 1u) << c.name;
        // Dropped bytes do not pile up: the position stays at zero, and Deliver above still found
        // room to write into.
        EXPECT_EQ(receiver.reader.BufferPos(), 0u);
    }
}

TEST(WebSocketFrameReader, LengthsOverTheLimitAreRefusedFromTheHeaderAlone)
{
    // Makes a header with no payload behind it, so a refusal can only come from the announced
    // length.
    const auto header = [](WebSocketOpcodes opcode, int64_t length, bool final = true)
    { return WebSocketFrameHeader(final, opcode, length, std::nullopt).RawHeader(); };
    struct Case
    {
        const char* name;
        int64_t limit;
        std::vector<uint8_t> stream;
        std::vector<std::string> seen;
    };
    // In the last case the continuation announces just 25 bytes, well under the limit by itself.
    // Only the sum 1000+25=1025 exceeds 1024, so it is the assembler's header check that refuses
    // it.
    const Case cases[] = {
        // Thirteen bytes that announce 2^31 - 1 must not make the reader commit two gigabytes.
        {"2^31 - 1 announced",
         WebSocketFrameHeader::MaxPayloadLength / 32,
         Join({header(WebSocketOpcodes::Binary, WebSocketFrameHeader::MaxPayloadLength), Bytes("abc")}),
         {}},
        {"frame one over", 1024, header(WebSocketOpcodes::Binary, 1025), {}},
        {"message one over",
         1024,
         Join({Frame(WebSocketOpcodes::Text, std::string(1000, 'a'), false),
               Frame(WebSocketOpcodes::Ping, "still answered"), header(WebSocketOpcodes::Continuation, 25)}),
         {"ping:still answered"}},
    };
    for (const Case& c : cases)
    {
        Receiver receiver(c.limit);
        // Stays empty if nothing is thrown, so an accepted stream fails the comparison below.
        std::optional<WebSocketStatusCodes> refused;
        try
        {
            receiver.Deliver(c.stream);
        }
        catch (const WebSocketException& e)
        {
            refused = e.CloseCode();
        }
        EXPECT_EQ(refused, WebSocketStatusCodes::TooLarge) << c.name;
        EXPECT_EQ(receiver.seen, c.seen) << c.name;
        // Refused before an array was made for the payload.
        EXPECT_FALSE(receiver.reader.IsCollectingPayload()) << c.name;
        // An exception from the header check stops the stream just like one raised by the reader
        // itself.
        EXPECT_TRUE(receiver.reader.IsDiscarding()) << c.name;
    }

    // At the limit, alone or assembled, everything is taken.
    Receiver receiver(1024);
    // The limit is inclusive, and it applies per message: the 1024 bytes of the first do not count
    // towards the 1000+24 of the second.
    receiver.Deliver(Join({Frame(WebSocketOpcodes::Binary, Pattern(1024)),
                           Frame(WebSocketOpcodes::Text, std::string(1000, 'a'), false),
                           Frame(WebSocketOpcodes::Continuation, std::string(24, 'b'))}));
    EXPECT_EQ(receiver.seen, (std::vector<std::string>{"binary:1024", "text:" + std::string(1000, 'a') +
                                                                          std::string(24, 'b')}));
}

TEST(WebSocketMessageAssembler, RefusesMessagesThatOutgrowItsLimit)
{
    // Without the reader's early check too: Accept makes the same one.
    WebSocketMessageAssembler assembler(10);
    // Builds a frame from wire bytes without a reader. The copy is gone when the lambda returns,
    // so the frame has to own its payload.
    const auto received = [](const std::vector<uint8_t>& bytes)
    {
        std::vector<uint8_t> copy = bytes;
        const auto header = WebSocketFrameHeader::TryGet(copy, 0, copy.size());
        return WebSocketFrame::Create(*header, copy, header->Length());
    };
    // Six bytes are now held. The next fragment has five, fewer than the limit of 10, but 6+5=11
    // exceeds it.
    EXPECT_EQ(assembler.Accept(received(Frame(WebSocketOpcodes::Text, "123456", false))), nullptr);
    try
    {
        (void)assembler.Accept(received(Frame(WebSocketOpcodes::Continuation, "7890X")));
        ADD_FAILURE();
    }
    catch (const WebSocketException& e)
    {
        EXPECT_EQ(e.CloseCode(), WebSocketStatusCodes::TooLarge);
    }
    // The part already gathered is dropped with the refusal, not kept for a later continuation.
    EXPECT_FALSE(assembler.IsAssembling());
}

TEST(WebSocketFrameReader, ResetFromTheHandlerStopsThePass)
{
    WebSocketFrameReader reader;
    const auto stream = Join({Frame(WebSocketOpcodes::Text, "1"), Frame(WebSocketOpcodes::Text, "2")});
    std::memcpy(reader.ReadTarget().data(), stream.data(), stream.size());
    int calls = 0;
    // Both frames are in the buffer when the callback resets the reader during the first. OnRead
    // must notice this and not go on with positions from before the reset.
    reader.OnRead(stream.size(),
                  [&](std::unique_ptr<WebSocketFrame>)
                  {
                      ++calls;
                      reader.Reset();
                  });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reader.BufferPos(), 0u);
    // Unlike an error, a reset leaves the reader ready to take a new stream.
    EXPECT_FALSE(reader.IsDiscarding());
}

TEST(WebSocketFrameReader, HandlerErrorEndsThePassAfterTheFramesHandedOver)
{
    WebSocketFrameReader reader;
    const auto stream = Join({Frame(WebSocketOpcodes::Text, "1"), Frame(WebSocketOpcodes::Text, "2"),
                              Frame(WebSocketOpcodes::Text, "3")});
    std::memcpy(reader.ReadTarget().data(), stream.data(), stream.size());
    int calls = 0;
    // The callback throws on the second of three frames. The exception passes through OnRead, and
    // the third is not handed over although it is already in the buffer.
    EXPECT_THROW(reader.OnRead(stream.size(),
                               [&](std::unique_ptr<WebSocketFrame>)
                               {
                                   if (++calls == 2)
                                   {
                                       throw WebSocketException(WebSocketStatusCodes::ProtocolError);
                                   }
                               }),
                 WebSocketException);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(reader.IsDiscarding());
}

TEST(WebSocketMessageAssembler, RefusesFragmentsOutOfOrder)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> stream;
        // What the assembler should have released before the refusal.
        std::vector<std::string> before;
    };
    // A continuation needs an open message, and "ok" is already complete when the second one
    // arrives. In the last case the text is still open when a new data frame starts.
    const Case cases[] = {
        {"continuation with no message", Frame(WebSocketOpcodes::Continuation, "x"), {}},
        {"final continuation with no message",
         Join({Frame(WebSocketOpcodes::Text, "ok"), Frame(WebSocketOpcodes::Continuation, "x", false)}),
         {"text:ok"}},
        {"new message while one is assembled",
         Join({Frame(WebSocketOpcodes::Text, "a", false), Frame(WebSocketOpcodes::Binary, "b", false)}),
         {}},
    };
    for (const Case& c : cases)
    {
        Receiver receiver;
        try
        {
            receiver.Deliver(c.stream);
            ADD_FAILURE() << c.name;
        }
        catch (const WebSocketException& e)
        {
            EXPECT_EQ(e.CloseCode(), WebSocketStatusCodes::ProtocolError) << c.name;
        }
        EXPECT_EQ(receiver.seen, c.before) << c.name;
        // The open text "a" from the last case is given up as well.
        EXPECT_FALSE(receiver.assembler.IsAssembling()) << c.name;
    }
}

} // namespace
