/*
 * Turns frame headers into bytes and reads them back, checking both directions against sizes and
 * bit patterns worked out by hand. Headers are built either for sending, where the two-argument
 * constructor gives a final, masked header, or field by field with the flag and mask chosen by the
 * case. TryGet returns an optional and needs only the header's own bytes, so no payload has to
 * follow. The last cases cover merging fragment headers with Add, the printed form, fresh masks,
 * and the code and message that WebSocketException carries.
 */
#include "net/websocket/WebSocketFrameHeader.h"

#include "net/websocket/WebSocketException.h"

#include <gtest/gtest.h>

namespace
{

using namespace Morwick::WebSocket;
using MaskKey = WebSocketFrameHeader::MaskKey;

TEST(WebSocketFrameHeader, LengthFormsEncodeAndParseBack)
{
    struct Case
    {
        int64_t length;
        // Low seven bits of the second byte: the length itself up to 125, or 126 or 127 to
        // announce a 2-byte or 8-byte length field.
        uint8_t code;
        size_t maskedSize;
    };
    // Lengths on both sides of each change of form. With the 4 mask bytes the sizes are 2+4=6,
    // 2+2+4=8 and 2+8+4=14.
    const Case cases[] = {
        {0, 0, 6},       {125, 125, 6},    {126, 126, 8},
        {65535, 126, 8}, {65536, 127, 14}, {(int64_t{1} << 31) - 1, 127, 14},
    };
    for (const Case& c : cases)
    {
        const WebSocketFrameHeader header(WebSocketOpcodes::Binary, c.length);
        ASSERT_TRUE(header.Mask().has_value());
        const auto raw = header.RawHeader();
        // This has to be an ASSERT, because raw[0] and raw[1] are indexed below.
        ASSERT_EQ(raw.size(), c.maskedSize) << c.length;
        EXPECT_EQ(header.Length(), c.maskedSize);
        EXPECT_EQ(WebSocketFrameHeader::CalcHeaderLength(c.length, true), c.maskedSize);
        EXPECT_EQ(WebSocketFrameHeader::CalcHeaderLength(c.length, false), c.maskedSize - 4);
        EXPECT_EQ(raw[0], 0x82) << "final bit and opcode, reserved bits clear";
        // 0x80 is the mask bit, which shares the byte with the length code: for 126 the byte is
        // 0xFE.
        EXPECT_EQ(raw[1], 0x80 | c.code) << c.length;

        const auto parsed = WebSocketFrameHeader::TryGet(raw, 0, raw.size());
        ASSERT_TRUE(parsed) << c.length;
        EXPECT_TRUE(parsed->Final());
        EXPECT_EQ(parsed->Opcode(), WebSocketOpcodes::Binary);
        EXPECT_EQ(parsed->PayloadLength(), c.length);
        EXPECT_EQ(parsed->Mask(), header.Mask());
        EXPECT_EQ(parsed->Length(), c.maskedSize);
    }
}

TEST(WebSocketFrameHeader, IsNotParsedUntilAllItsBytesAreThere)
{
    for (const bool masked : {false, true})
    {
        const std::optional<MaskKey> mask =
            masked ? std::optional<MaskKey>(MaskKey{1, 2, 3, 4}) : std::nullopt;
        // 70000 does not fit in 16 bits, so the 8-byte form is used: 2+8=10 bytes, or 14 with a
        // mask.
        const auto raw = WebSocketFrameHeader(false, WebSocketOpcodes::Text, 70000, mask).RawHeader();
        ASSERT_EQ(raw.size(), masked ? 14u : 10u);
        // The vector holds the whole header each time; count alone limits what TryGet may look at.
        // This cuts inside the fixed bytes, the length and the mask.
        for (size_t count = 0; count < raw.size(); ++count)
        {
            EXPECT_FALSE(WebSocketFrameHeader::TryGet(raw, 0, count)) << count;
        }
        const auto parsed = WebSocketFrameHeader::TryGet(raw, 0, raw.size());
        ASSERT_TRUE(parsed);
        EXPECT_FALSE(parsed->Final());
        EXPECT_EQ(parsed->PayloadLength(), 70000);
    }
}

TEST(WebSocketFrameHeader, ParsesAtAnOffsetWithinBounds)
{
    // Two filler bytes, then 0x89 (final bit plus opcode 9, ping) and an unmasked length of 3.
    // Parsing from index 0 by mistake would give another opcode.
    std::vector<uint8_t> buffer = {0xAA, 0xBB, 0x89, 0x03};
    const auto parsed = WebSocketFrameHeader::TryGet(buffer, 2, 2);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Opcode(), WebSocketOpcodes::Ping);
    EXPECT_EQ(parsed->PayloadLength(), 3);
    // Offset 3 plus count 2 ends at 5 in a buffer of 4. The answer is an empty optional, not an
    // exception or a read past the end.
    EXPECT_FALSE(WebSocketFrameHeader::TryGet(buffer, 3, 2)) << "count past the end of the buffer";
    EXPECT_FALSE(WebSocketFrameHeader::TryGet(buffer, 9, 0));
}

TEST(WebSocketFrameHeader, ReadsWhatThePeerSentAsItStands)
{
    // Reserved bits set and an opcode outside the list: both read, the caller decides.
    const std::vector<uint8_t> reserved = {0xF1, 0x05};
    // 0xF1 is the final bit, all three reserved bits and opcode 1, so the reserved bits must not
    // leak into the opcode.
    auto parsed = WebSocketFrameHeader::TryGet(reserved, 0, 2);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->Final());
    EXPECT_EQ(parsed->Opcode(), WebSocketOpcodes::Text);

    const std::vector<uint8_t> unknown = {0x83, 0x00};
    EXPECT_EQ(static_cast<int>(WebSocketFrameHeader::TryGet(unknown, 0, 2)->Opcode()), 3);

    // A length of 5 sent in the 8-byte form: the header is 10 bytes on the wire, not 2.
    const std::vector<uint8_t> longForm = {0x81, 0x7F, 0, 0, 0, 0, 0, 0, 0, 5};
    // Length() has to keep the size actually received, since the payload starts there. Recomputing
    // it from the value 5 would give 2 and take length bytes for payload.
    parsed = WebSocketFrameHeader::TryGet(longForm, 0, longForm.size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->PayloadLength(), 5);
    EXPECT_EQ(parsed->Length(), 10u);

    // The top bit of the 8-byte length makes it negative.
    const std::vector<uint8_t> negative = {0x82, 0x7F, 0x80, 0, 0, 0, 0, 0, 0, 0};
    // Callers therefore need to check the sign before using the length as a size.
    EXPECT_LT(WebSocketFrameHeader::TryGet(negative, 0, negative.size())->PayloadLength(), 0);
}

TEST(WebSocketFrameHeader, AddExtendsAFragmentedMessage)
{
    // Add sums the lengths, 10+5+7=22, and takes over the final flag of the added header, while
    // the opcode stays that of the first.
    WebSocketFrameHeader first(false, WebSocketOpcodes::Text, 10, std::nullopt);
    first.Add(WebSocketFrameHeader(false, WebSocketOpcodes::Continuation, 5, std::nullopt));
    EXPECT_FALSE(first.Final());
    first.Add(WebSocketFrameHeader(true, WebSocketOpcodes::Continuation, 7, std::nullopt));
    EXPECT_TRUE(first.Final());
    EXPECT_EQ(first.PayloadLength(), 22);
    EXPECT_EQ(first.Opcode(), WebSocketOpcodes::Text);

    // The previous Add made this header final, so nothing more may follow. Catching by hand lets
    // the message be compared too.
    try
    {
        first.Add(WebSocketFrameHeader(true, WebSocketOpcodes::Continuation, 1, std::nullopt));
        FAIL();
    }
    catch (const WebSocketException& e)
    {
        EXPECT_STREQ(e.what(), "Final frame");
    }
    // Not final, so the check on the opcode of the added header is the one that refuses.
    WebSocketFrameHeader open(false, WebSocketOpcodes::Binary, 1, std::nullopt);
    try
    {
        open.Add(WebSocketFrameHeader(true, WebSocketOpcodes::Binary, 1, std::nullopt));
        FAIL();
    }
    catch (const WebSocketException& e)
    {
        EXPECT_STREQ(e.what(), "Not continuation frame");
    }
}

TEST(WebSocketFrameHeader, TextForm)
{
    // Mask bytes print as two upper-case hex digits each, so 0x0A keeps its leading zero.
    EXPECT_EQ(
        WebSocketFrameHeader(true, WebSocketOpcodes::Text, 5, MaskKey{0x0A, 0x1B, 0xC2, 0xFF}).ToString(),
        "WebSocketFrameHeader: final=True, opcode=Text, payload-length=5, mask=0A-1B-C2-FF");
    EXPECT_EQ(WebSocketFrameHeader(false, WebSocketOpcodes::ConnectionClose, 0, std::nullopt).ToString(),
              "WebSocketFrameHeader: final=False, opcode=ConnectionClose, payload-length=0, mask=null");
}

TEST(WebSocketFrameHeader, EveryHeaderToSendGetsAFreshMask)
{
    const WebSocketFrameHeader a(WebSocketOpcodes::Text, 1);
    const WebSocketFrameHeader b(WebSocketOpcodes::Text, 1);
    const WebSocketFrameHeader c(WebSocketOpcodes::Text, 1);
    // Three equal 32-bit keys from a strong source would be a fault, not chance.
    EXPECT_FALSE(a.Mask() == b.Mask() && b.Mask() == c.Mask());
}

TEST(WebSocketException, CarriesItsCloseCodeAndName)
{
    EXPECT_STREQ(WebSocketException(WebSocketStatusCodes::ProtocolError).what(), "ProtocolError");
    EXPECT_EQ(WebSocketException(WebSocketStatusCodes::TooLarge).CloseCode(), WebSocketStatusCodes::TooLarge);
    EXPECT_STREQ(WebSocketException().what(), "ClientError");
    EXPECT_EQ(WebSocketException().CloseCode(), WebSocketStatusCodes::ClientError);
    // A message given alone leaves the close code at its default.
    EXPECT_EQ(WebSocketException("Open timed out").CloseCode(), WebSocketStatusCodes::ClientError);
    // A code without a name prints as its number, which matters because a peer may close with such
    // a code.
    EXPECT_EQ(ToString(static_cast<WebSocketStatusCodes>(3000)), "3000");
    EXPECT_EQ(static_cast<int>(WebSocketStatusCodes::UncleanClose), 4001);
}

} // namespace
