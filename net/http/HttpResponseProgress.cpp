/*
 * Counts what one attempt reads and stores, and decides when it has been idle too long. Calls that
 * report progress update their atomics first and then raise an activity counter; the main thread
 * compares that counter with the value it last saw and reads the clock only when it changed. Idle
 * time thus runs from the moment the main thread noticed the activity, and OnBegin has to come
 * before an attempt can time out.
 */
#include "net/http/HttpResponseProgress.h"

#include "engine/runtime/Time.h"
#include "net/http/HttpText.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Morwick::Http
{

HttpResponseProgress::HttpResponseProgress() : _lastDateTime(engine::Time::RealClockNow()) {}

void HttpResponseProgress::OnBegin(int32_t timeoutMs)
{
    _timeout.store(timeoutMs, std::memory_order_release);
    _loading.store(true, std::memory_order_release);
    // Marks made before this point count as seen, so the next look does not date them as fresh
    // activity.
    _seenActivity = _activity.load(std::memory_order_acquire);
    _lastDateTime = engine::Time::RealClockNow();
}

void HttpResponseProgress::OnSent()
{
    Touch();
}

void HttpResponseProgress::OnHeader(int64_t contentLength, int64_t expectedLength,
                                    std::optional<std::string_view> contentEncoding)
{
    const std::string encoding = contentEncoding ? AsciiLower(*contentEncoding) : std::string("identity");
    int64_t expected = contentLength;
    // With a contentLength of 500, an expectedLength of 2000 gives 2000, while one of 400 gives
    // -1.
    if (encoding == "gzip" || encoding == "deflate")
        expected = (contentLength < expectedLength || contentLength < 1) ? expectedLength : -1;
    _contentLength.store(contentLength, std::memory_order_release);
    _expectedLength.store(expected, std::memory_order_release);
    _totalRead.store(0, std::memory_order_release);
    _totalWrite.store(0, std::memory_order_release);
    Touch();
}

void HttpResponseProgress::OnRead(int64_t bytes)
{
    _totalRead.fetch_add(bytes, std::memory_order_acq_rel);
    Touch();
}

void HttpResponseProgress::OnWrite(int64_t bytes)
{
    _totalWrite.fetch_add(bytes, std::memory_order_acq_rel);
    Touch();
}

void HttpResponseProgress::OnReadTotal(int64_t total)
{
    int64_t current = _totalRead.load(std::memory_order_acquire);
    // A failed exchange reloads current, so the loop ends once total is stored or the count has
    // already reached it; a late, smaller total never lowers the count.
    while (total > current && !_totalRead.compare_exchange_weak(current, total, std::memory_order_acq_rel))
    {
    }
    Touch();
}

void HttpResponseProgress::OnWriteTotal(int64_t total)
{
    int64_t current = _totalWrite.load(std::memory_order_acquire);
    while (total > current && !_totalWrite.compare_exchange_weak(current, total, std::memory_order_acq_rel))
    {
    }
    Touch();
}

void HttpResponseProgress::OnComplete()
{
    _loading.store(false, std::memory_order_release);
    Touch();
}

void HttpResponseProgress::UpdateDateTime()
{
    Touch();
}

void HttpResponseProgress::Observe()
{
    const uint64_t activity = _activity.load(std::memory_order_acquire);
    if (activity != _seenActivity)
    {
        _seenActivity = activity;
        _lastDateTime = engine::Time::RealClockNow();
    }
}

double HttpResponseProgress::LastActivityTime()
{
    Observe();
    return _lastDateTime;
}

bool HttpResponseProgress::IsTimedOut()
{
    // Must come before the test: activity since the last look moves the date to now, so a wait
    // that is already over does not count.
    Observe();
    const int32_t timeout = Timeout();
    if (timeout < 1 || !Loading())
        return false;
    // Dividing by 1000.0 keeps the fraction, so a limit of 1500 ms is 1.5 s.
    return engine::Time::RealClockNow() - _lastDateTime >= timeout / 1000.0;
}

} // namespace Morwick::Http
