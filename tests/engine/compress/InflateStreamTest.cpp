/*
 * Compresses data with zlib and checks that InflateStream gives it back, reports bad input with
 * the right status, and stops at its output limit. The stream is driven as in real use: Write is
 * called with pieces of input and passes output to a sink, then Finish tells whether the data was
 * complete. InflateAll does the same for input held in one buffer. A failure must stick: later
 * calls repeat the status and deliver nothing more.
 */
#include "engine/compress/InflateStream.h"

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace
{
using engine::InflateAll;
using engine::InflateFormat;
using engine::InflateStatus;
using engine::InflateStream;
using Bytes = std::vector<std::uint8_t>;

// Compresses with zlib's own deflate, the way a server would.
Bytes Deflate(const Bytes& input, InflateFormat format)
{
    // zlib chooses the wrapper by this number: 15 gives a zlib header, 16 more gives gzip, and a
    // negative value gives raw deflate data without header or checksum.
    const int bits = format == InflateFormat::Gzip   ? 16 + MAX_WBITS
                     : format == InflateFormat::Zlib ? MAX_WBITS
                                                     : -MAX_WBITS;
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Must be large enough for the whole result, because deflate is called once with Z_FINISH and
    // returns Z_STREAM_END only if everything fitted.
    Bytes out(deflateBound(&z, static_cast<uLong>(input.size())) + 64);
    // The cast is needed because next_in is not const by default; deflate only reads from it.
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Bytes SampleData(size_t size)
{
    // Mostly compressible text with some noise, so output spans many pieces.
    std::mt19937 random(7);
    // The fixed seed gives the same bytes on each run. Of every 97 bytes, 80 follow the pattern a
    // to w and 17 are random.
    Bytes data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] =
            (i % 97 < 80) ? static_cast<std::uint8_t>('a' + i % 23) : static_cast<std::uint8_t>(random());
    return data;
}

TEST(InflateStreamTest, RoundTripsEveryFormatFedInUnevenPieces)
{
    const Bytes original = SampleData(300000);
    for (InflateFormat format : {InflateFormat::Gzip, InflateFormat::Zlib, InflateFormat::Raw})
    {
        SCOPED_TRACE(static_cast<int>(format));
        const Bytes compressed = Deflate(original, format);
        InflateStream stream(format);
        Bytes out;
        // Remembers the biggest piece passed to the sink, to check below that output comes in
        // bounded chunks and not as one block of 300000 bytes.
        size_t largestPiece = 0;
        auto sink = [&](std::span<const std::uint8_t> piece)
        {
            largestPiece = std::max(largestPiece, piece.size());
            out.insert(out.end(), piece.begin(), piece.end());
        };
        // Pieces of 1, 2, 3, ... bytes exercise every split of headers and trailers.
        size_t offset = 0;
        for (size_t step = 1; offset < compressed.size(); ++step)
        {
            // The last piece is cut to what remains. A plain 10-byte gzip header arrives as pieces
            // of 1, 2, 3 and 4 bytes, so the stream has to keep half-read fields between calls.
            const size_t n = std::min(step, compressed.size() - offset);
            const auto result = stream.Write(std::span(compressed).subspan(offset, n), sink);
            ASSERT_FALSE(result.IsError()) << result.message;
            offset += n;
        }
        EXPECT_EQ(stream.Finish().status, InflateStatus::Finished);
        EXPECT_EQ(out, original);
        EXPECT_LE(largestPiece, InflateStream::DefaultOutputChunkBytes);
        // The input count includes headers and trailers, as it must equal the full compressed
        // size; the output count is the plain data alone.
        EXPECT_EQ(stream.TotalIn(), compressed.size());
        EXPECT_EQ(stream.TotalOut(), original.size());
    }
}

TEST(InflateStreamTest, ReadsConcatenatedGzipMembersAsOneStream)
{
    const Bytes a{'h', 'e', 'l', 'l', 'o', ' '};
    const Bytes b{'w', 'o', 'r', 'l', 'd'};
    // A gzip file may consist of several members, each with its own header and trailer. The stream
    // must not stop at the first trailer: 6 bytes from one and 5 from the other make up the 11
    // expected.
    Bytes joined = Deflate(a, InflateFormat::Gzip);
    const Bytes second = Deflate(b, InflateFormat::Gzip);
    joined.insert(joined.end(), second.begin(), second.end());
    Bytes out;
    EXPECT_EQ(InflateAll(joined, out).status, InflateStatus::Finished);
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello world");
}

// Separates two kinds of failure: Truncated means the bytes so far were good but more were needed,
// Corrupt means no further input could make them right.
TEST(InflateStreamTest, ReportsTruncatedAndCorruptInput)
{
    const Bytes original = SampleData(50000);
    const Bytes gzip = Deflate(original, InflateFormat::Gzip);

    struct Case
    {
        const char* name;
        Bytes input;
        InflateFormat format;
        InflateStatus expected;
    };
    Bytes badCrc = gzip;
    // The trailer is 8 bytes, four of CRC-32 and then four of length, so the sixth byte from the
    // end belongs to the CRC. All the data inflates correctly here and only the final comparison
    // can fail.
    badCrc[badCrc.size() - 6] ^= 0x55; // inside the CRC-32 of the trailer
    Bytes badMagic = gzip;
    badMagic[0] = 0x00;
    Bytes badData = gzip;
    badData[gzip.size() / 2] ^= 0xFF;
    Bytes trailing = Deflate(original, InflateFormat::Zlib);
    trailing.push_back(0x42);
    Bytes notGzipAfterMember = gzip;
    notGzipAfterMember.insert(notGzipAfterMember.end(), {'j', 'u', 'n', 'k'});
    // Leaving out the last 4 bytes drops just the length field, so the whole text has been
    // produced and the result must still be Truncated. Extra bytes are Corrupt for zlib, which
    // holds a single stream, and for gzip when they do not begin another member.
    const std::vector<Case> cases = {
        {"empty input", {}, InflateFormat::Gzip, InflateStatus::Truncated},
        {"cut in the middle", Bytes(gzip.begin(), gzip.begin() + static_cast<long>(gzip.size() / 2)),
         InflateFormat::Gzip, InflateStatus::Truncated},
        {"trailer missing", Bytes(gzip.begin(), gzip.end() - 4), InflateFormat::Gzip,
         InflateStatus::Truncated},
        {"check sum wrong", badCrc, InflateFormat::Gzip, InflateStatus::Corrupt},
        {"not gzip", badMagic, InflateFormat::Gzip, InflateStatus::Corrupt},
        {"damaged data", badData, InflateFormat::Gzip, InflateStatus::Corrupt},
        {"bytes after a zlib stream", trailing, InflateFormat::Zlib, InflateStatus::Corrupt},
        {"junk after a gzip member", notGzipAfterMember, InflateFormat::Gzip, InflateStatus::Corrupt},
        {"gzip read as zlib", gzip, InflateFormat::Zlib, InflateStatus::Corrupt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes out;
        const auto result = InflateAll(c.input, out, c.format);
        EXPECT_EQ(result.status, c.expected) << result.message;
        // These are all failures, and each has to come with some text for the log.
        EXPECT_FALSE(result.message.empty());
    }
}

TEST(InflateStreamTest, StopsAtTheOutputLimitAndStaysFailed)
{
    const Bytes zeros(10 * 1024 * 1024, 0); // compresses to about 10 KB: a small bomb
    const Bytes gzip = Deflate(zeros, InflateFormat::Gzip);
    constexpr std::uint64_t limit = 1024 * 1024;

    // The limit counts inflated bytes, not input: a tenth of the 10 MiB may come out before the
    // stream gives up.
    InflateStream stream(InflateFormat::Gzip, limit);
    std::uint64_t delivered = 0;
    int calls = 0;
    auto sink = [&](std::span<const std::uint8_t> piece)
    {
        delivered += piece.size();
        ++calls;
    };
    const auto result = stream.Write(gzip, sink);
    EXPECT_EQ(result.status, InflateStatus::TooLarge);
    // Output up to the limit may already have reached the sink, so its receiver has to discard
    // partial data when TooLarge comes back.
    EXPECT_LE(delivered, limit);
    EXPECT_GT(delivered, 0u);

    // Another Write and a Finish must repeat the same status without calling the sink again, so
    // the call count stays where it was.
    const int callsBefore = calls;
    EXPECT_EQ(stream.Write(gzip, sink).status, InflateStatus::TooLarge);
    EXPECT_EQ(stream.Finish().status, InflateStatus::TooLarge);
    EXPECT_EQ(calls, callsBefore);

    // Exactly at the limit is still fine.
    Bytes out;
    // The limit is the largest size allowed: 1048576 bytes pass, and only going beyond that is an
    // error.
    EXPECT_EQ(
        InflateAll(Deflate(Bytes(limit, 1), InflateFormat::Gzip), out, InflateFormat::Gzip, limit).status,
        InflateStatus::Finished);
    EXPECT_EQ(out.size(), limit);
}

TEST(InflateStreamTest, ASinkThatThrowsLeavesTheStreamFailed)
{
    const Bytes gzip = Deflate(SampleData(100000), InflateFormat::Gzip);
    InflateStream stream;
    // The sink's exception travels out of Write to the caller unchanged. The piece it was given is
    // lost, so the stream cannot carry on, and Finish has to report Failed rather than Truncated
    // or Finished.
    EXPECT_THROW((void)stream.Write(gzip, [](std::span<const std::uint8_t>)
                                    { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_EQ(stream.Finish().status, InflateStatus::Failed);
}

} // namespace
