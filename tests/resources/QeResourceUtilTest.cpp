/*
 * Checks that a buffer's encoding is told from its byte order mark or its content, and that a
 * UTF-8 sequence cut off by the end comes back as an error from the validation, while the encoding
 * query logs that error and answers Default.
 */
#include "resources/QeResourceUtil.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <vector>

TEST(QeResourceUtil, TellsEncodingsApartByContentAndByteOrderMark)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        QeTextEncoding expected;
    };
    // The two UTF-16 marks are not treated alike: FE FF followed by 01 ends as Default, while FF
    // FE followed by C3 in the next test is still Unicode.
    const Case cases[] = {
        {{'a', 'b', 'c'}, QeTextEncoding::UTF8},
        {{}, QeTextEncoding::UTF8},
        {{0xEF, 0xBB, 0xBF, 'x'}, QeTextEncoding::UTF8},
        {{0xED, 0x95, 0x9C}, QeTextEncoding::UTF8}, // a Hangul syllable
        {{0xFE, 0xFF, 0x00, 0x41}, QeTextEncoding::BigEndianUnicode},
        {{0xFF, 0xFE, 0x41, 0x00}, QeTextEncoding::Unicode},
        {{'a', 0x80, 'b'}, QeTextEncoding::Default}, // a lone continuation byte
        {{0xC3, 'a'}, QeTextEncoding::Default},      // a lead byte without its continuation
        {{0xFE, 0xFF, 0x01}, QeTextEncoding::Default},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QeResourceUtil::GetEncodingType(c.bytes), c.expected) << c.bytes.size();
}

TEST(QeResourceUtil, ASequenceCutOffByTheEndIsAnErrorNotAVerdict)
{
    engine::ScopedLogCapture logs;
    // ED opens a three-byte sequence and just 95 follows, so the buffer ends one byte short.
    const std::vector<uint8_t> cut{'a', 0xED, 0x95};
    auto check = QeResourceUtil::IsUTF8Bytes(cut);
    ASSERT_TRUE(check.IsError());
    EXPECT_EQ(check.ErrorMessage(), "Error byte format");
    EXPECT_EQ(QeResourceUtil::GetEncodingType(cut), QeTextEncoding::Default);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Error byte format"));

    const std::vector<uint8_t> cutAfterBom{0xFF, 0xFE, 0xC3};
    EXPECT_EQ(QeResourceUtil::GetEncodingType(cutAfterBom), QeTextEncoding::Unicode);
}
