#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{

enum class InflateFormat
{
    Gzip, // RFC 1952; several members one after another are read as one stream
    Zlib, // RFC 1950
    Raw,  // RFC 1951 deflate data without a wrapper
};

enum class InflateStatus
{
    Ok,        // all input so far was taken; more may follow
    Finished,  // the stream ended properly (Finish, or Write once the end was read)
    Corrupt,   // the input is not valid data of the format (bad header, check sum, trailing bytes)
    Truncated, // Finish was called before the stream's end
    TooLarge,  // the output would pass the size limit given at construction
    Failed,    // zlib itself failed (out of memory)
};

struct InflateResult
{
    InflateStatus status = InflateStatus::Ok;
    std::string message; // empty unless the status is an error

    [[nodiscard]] bool IsError() const
    {
        return status != InflateStatus::Ok && status != InflateStatus::Finished;
    }
};

// Incremental decompressor: feed compressed bytes as they arrive, receive decompressed bytes
// through a sink in pieces of at most `outputChunkBytes`. After an error the stream stays
// failed and every later call returns the same error without calling the sink. Not thread-safe;
// use one stream from one thread at a time.
class InflateStream
{
public:
    // Called with each piece of output; the bytes are valid only during the call. The sink may
    // throw; the exception leaves Write and the stream is then failed.
    using Sink = std::function<void(std::span<const std::uint8_t>)>;

    static constexpr std::uint64_t DefaultMaxOutputBytes = 256ull * 1024 * 1024;
    static constexpr size_t DefaultOutputChunkBytes = 16384;

    explicit InflateStream(InflateFormat format = InflateFormat::Gzip,
                           std::uint64_t maxOutputBytes = DefaultMaxOutputBytes,
                           size_t outputChunkBytes = DefaultOutputChunkBytes);
    ~InflateStream();
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    // Takes all of `input`. Output beyond the size limit is never handed to the sink.
    [[nodiscard]] InflateResult Write(std::span<const std::uint8_t> input, const Sink& sink);
    // Declares the end of the input: Finished when the stream ended properly, else Truncated
    // (or the earlier error).
    [[nodiscard]] InflateResult Finish();

    [[nodiscard]] std::uint64_t TotalIn() const { return _totalIn; }
    [[nodiscard]] std::uint64_t TotalOut() const { return _totalOut; }
    [[nodiscard]] bool IsFinished() const { return _ended && !_failed; }

private:
    struct State;

    InflateResult FailWith(InflateStatus status, std::string message);

    std::unique_ptr<State> _state;
    InflateFormat _format;
    std::uint64_t _maxOutput;
    std::vector<std::uint8_t> _buffer;
    std::uint64_t _totalIn = 0;
    std::uint64_t _totalOut = 0;
    bool _ended = false; // the last member's end has been read
    bool _failed = false;
    InflateResult _error;
};

// Decompresses a whole buffer. The result's bytes are in `output`; on an error `output` holds
// what was decoded before it.
[[nodiscard]] InflateResult InflateAll(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output,
                                       InflateFormat format = InflateFormat::Gzip,
                                       std::uint64_t maxOutputBytes = InflateStream::DefaultMaxOutputBytes);

} // namespace engine
