/*
 * Turns zlib's inflate into a push interface: Write feeds compressed bytes through one fixed
 * buffer and hands each piece of output to the sink, and Finish tells a proper end from a cut-off
 * one. Two flags steer both: _ended says that a member's end was the last thing read, and _failed
 * with _error makes the first failure answer later calls. InflateAll takes the same path for a
 * whole buffer and needs Finish after Write, because Write alone reports truncated input as Ok.
 */
#include "engine/compress/InflateStream.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace engine
{

struct InflateStream::State
{
    z_stream z{};
    bool initialised = false;
};

namespace
{
// zlib reads the wrapper from this number: with the usual MAX_WBITS of 15, 31 means gzip, 15 zlib
// and -15 raw deflate.
int WindowBits(InflateFormat format)
{
    switch (format)
    {
    case InflateFormat::Gzip:
        return 16 + MAX_WBITS;
    case InflateFormat::Zlib:
        return MAX_WBITS;
    case InflateFormat::Raw:
        return -MAX_WBITS;
    }
    return 16 + MAX_WBITS;
}
} // namespace

// The buffer gets at least one byte, since inflate cannot progress without output room. A failed
// initialisation does not throw; the first Write or Finish returns it.
InflateStream::InflateStream(InflateFormat format, std::uint64_t maxOutputBytes, size_t outputChunkBytes)
    : _state(std::make_unique<State>()), _format(format), _maxOutput(maxOutputBytes),
      _buffer(std::max<size_t>(outputChunkBytes, 1))
{
    if (inflateInit2(&_state->z, WindowBits(format)) == Z_OK)
        _state->initialised = true;
    else
        (void)FailWith(InflateStatus::Failed, "inflate could not be initialised");
}

InflateStream::~InflateStream()
{
    // Only an initialised z_stream owns zlib memory to release.
    if (_state->initialised)
        inflateEnd(&_state->z);
}

InflateResult InflateStream::FailWith(InflateStatus status, std::string message)
{
    _failed = true;
    _error = InflateResult{status, std::move(message)};
    return _error;
}

InflateResult InflateStream::Write(std::span<const std::uint8_t> input, const Sink& sink)
{
    if (_failed)
        return _error;
    z_stream& z = _state->z;
    while (!input.empty())
    {
        if (_ended)
        {
            // Gzip allows further members after the first; other formats end for good.
            if (_format != InflateFormat::Gzip)
                return FailWith(InflateStatus::Corrupt, "data after the end of the compressed stream");
            // The reset keeps the wrapper mode and leaves _totalOut alone, so the size limit
            // covers all members together.
            if (inflateReset(&z) != Z_OK)
                return FailWith(InflateStatus::Failed, "inflate could not be reset");
            _ended = false;
        }
        // zlib counts input in 32-bit units; larger spans go in slices.
        const size_t slice = std::min<size_t>(input.size(), std::numeric_limits<uInt>::max());
        z.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
        z.avail_in = static_cast<uInt>(slice);
        while (true)
        {
            z.next_out = _buffer.data();
            z.avail_out = static_cast<uInt>(_buffer.size());
            const uInt inBefore = z.avail_in;
            const int ret = inflate(&z, Z_NO_FLUSH);
            // Counted before the error checks, so TotalIn includes input taken by a call that
            // failed.
            _totalIn += inBefore - z.avail_in;
            const size_t produced = _buffer.size() - z.avail_out;
            if (ret == Z_DATA_ERROR)
                return FailWith(InflateStatus::Corrupt, z.msg != nullptr ? z.msg : "invalid compressed data");
            if (ret == Z_NEED_DICT)
                return FailWith(InflateStatus::Corrupt, "stream needs a preset dictionary");
            if (ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR)
                return FailWith(InflateStatus::Failed, "inflate failed");
            if (produced > 0)
            {
                // The min keeps the subtraction from wrapping below zero. With a limit of 100 and
                // 90 bytes out, a piece of 20 exceeds the remaining 10 and is withheld whole.
                if (produced > _maxOutput - std::min(_totalOut, _maxOutput))
                    return FailWith(InflateStatus::TooLarge, "decompressed size passes the limit of " +
                                                                 std::to_string(_maxOutput) + " bytes");
                _totalOut += produced;
                try
                {
                    sink(std::span<const std::uint8_t>(_buffer.data(), produced));
                }
                catch (...)
                {
                    (void)FailWith(InflateStatus::Failed, "output sink failed");
                    // The failure is recorded before rethrowing, so a later Write cannot carry on
                    // after a piece the sink may have lost.
                    throw;
                }
            }
            if (ret == Z_STREAM_END)
            {
                _ended = true;
                break;
            }
            // Z_BUF_ERROR: no progress possible; with all input taken and room left in the
            // buffer, zlib needs more input.
            if (ret == Z_BUF_ERROR || (z.avail_in == 0 && z.avail_out != 0))
                break;
        }
        // A member can end inside the slice: with 100 bytes given and 30 left, 70 are dropped and
        // the outer loop starts the next member at the remaining 30.
        const size_t consumed = slice - z.avail_in;
        input = input.subspan(consumed);
        // Without this check, input that zlib does not take would keep the outer loop running
        // forever.
        if (consumed == 0 && !_ended)
            return FailWith(InflateStatus::Failed, "inflate made no progress");
    }
    return _ended ? InflateResult{InflateStatus::Finished, {}} : InflateResult{};
}

InflateResult InflateStream::Finish()
{
    if (_failed)
        return _error;
    if (_ended)
        return InflateResult{InflateStatus::Finished, {}};
    // A stream that never got input also lands here. The error sticks, so a Write after a
    // premature Finish returns Truncated.
    return FailWith(InflateStatus::Truncated, "compressed stream ended early");
}

InflateResult InflateAll(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
                         InflateFormat format, std::uint64_t maxOutputBytes)
{
    output.clear();
    InflateStream stream(format, maxOutputBytes, 65536);
    InflateResult result = stream.Write(input, [&output](std::span<const std::uint8_t> piece)
                                        { output.insert(output.end(), piece.begin(), piece.end()); });
    if (result.IsError())
        return result;
    return stream.Finish();
}

} // namespace engine
