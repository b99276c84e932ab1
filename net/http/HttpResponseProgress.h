#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Morwick::Http
{

// The progress of one attempt: byte counts, and when anything last moved. The worker thread of
// the attempt writes the counts and marks activity; the main thread reads them and runs the
// inactivity test on the runtime's real clock (engine::Time::RealClockNow: the server's time, also
// in an unpaced run), so a test on a virtual clock decides time-outs by stepping that clock.
// Activity marked on the worker is dated by the main thread when it first sees it (at most a frame
// late), because the runtime's clocks are main-thread only.
class HttpResponseProgress
{
public:
    // Main thread: dated now, not loading, no limit.
    HttpResponseProgress();

    // Main thread, when an attempt starts: stores the limit (ms), sets Loading and dates now.
    void OnBegin(int32_t timeoutMs);
    // Any thread. Each marks activity.
    void OnSent();
    // The expected length: for "gzip" or "deflate" (case ignored, "identity" when absent) it is
    // expectedLength when contentLength is below it or below 1, else -1; otherwise contentLength.
    // Resets both totals.
    void OnHeader(int64_t contentLength, int64_t expectedLength,
                  std::optional<std::string_view> contentEncoding);
    void OnRead(int64_t bytes);
    void OnWrite(int64_t bytes);
    // Raise the total to n when larger.
    void OnReadTotal(int64_t total);
    void OnWriteTotal(int64_t total);
    // Loading ends (finished or failed).
    void OnComplete();
    void UpdateDateTime();

    // Main thread: the attempt has a limit of at least 1 ms, is loading, and nothing moved for at
    // least that long on the real clock.
    [[nodiscard]] bool IsTimedOut();
    // Main thread: the real-clock time (seconds) of the last activity seen.
    [[nodiscard]] double LastActivityTime();

    [[nodiscard]] bool Loading() const { return _loading.load(std::memory_order_acquire); }
    [[nodiscard]] int64_t ContentLength() const { return _contentLength.load(std::memory_order_acquire); }
    [[nodiscard]] int64_t ExpectedLength() const { return _expectedLength.load(std::memory_order_acquire); }
    // Bytes taken from the network, and bytes stored into the body.
    [[nodiscard]] int64_t TotalRead() const { return _totalRead.load(std::memory_order_acquire); }
    [[nodiscard]] int64_t TotalWrite() const { return _totalWrite.load(std::memory_order_acquire); }
    [[nodiscard]] int32_t Timeout() const { return _timeout.load(std::memory_order_acquire); }

private:
    void Touch() { _activity.fetch_add(1, std::memory_order_acq_rel); }
    // Main thread: takes in activity marked since the last look.
    void Observe();

    std::atomic<bool> _loading{false};
    std::atomic<int64_t> _contentLength{-1};
    std::atomic<int64_t> _expectedLength{-1};
    std::atomic<int64_t> _totalRead{0};
    std::atomic<int64_t> _totalWrite{0};
    std::atomic<int32_t> _timeout{0};
    std::atomic<uint64_t> _activity{0};
    // Main thread only.
    uint64_t _seenActivity = 0;
    double _lastDateTime = 0.0;
};

} // namespace Morwick::Http
