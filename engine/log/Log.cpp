/*
 * Routes log records to one process-wide sink, which is standard error until another is set.
 * Logger::Write takes a shared copy of the current sink and hands it the record; it does not look
 * at the development flag, which callers query themselves. The capture sink stores records under
 * its own mutex, and ScopedLogCapture swaps it in and later puts back the sink and flag it found.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>

namespace engine
{
namespace
{
std::mutex g_sinkMutex;
// A function-local static is built on first use, so logging works even during static
// initialisation. Hold g_sinkMutex while using the returned reference.
std::shared_ptr<LogSink>& SinkSlot()
{
    static std::shared_ptr<LogSink> sink = std::make_shared<StderrLogSink>();
    return sink;
}
#ifdef NDEBUG
std::atomic<bool> g_development{false};
#else
std::atomic<bool> g_development{true};
#endif

const char* LevelName(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Debug:
        return "D";
    case LogLevel::Info:
        return "I";
    case LogLevel::Warning:
        return "W";
    case LogLevel::Error:
        return "E";
    }
    return "?";
}
} // namespace

void StderrLogSink::Write(const LogRecord& record)
{
    std::fprintf(stderr, "%s %.*s\n", LevelName(record.level), static_cast<int>(record.text.size()),
                 record.text.data());
}

void CaptureLogSink::Write(const LogRecord& record)
{
    std::lock_guard lock(_mutex);
    _records.push_back(record);
}

std::vector<LogRecord> CaptureLogSink::Records() const
{
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so later writes do not disturb the caller's list.
    return _records;
}

bool CaptureLogSink::Contains(std::string_view text) const
{
    std::lock_guard lock(_mutex);
    for (const auto& r : _records)
        if (r.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Level and text must match in the same record.
bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(_mutex);
    for (const auto& r : _records)
        if (r.level == level && r.text.find(text) != std::string::npos)
            return true;
    return false;
}

size_t CaptureLogSink::Count() const
{
    std::lock_guard lock(_mutex);
    return _records.size();
}

std::string CaptureLogSink::Text() const
{
    std::lock_guard lock(_mutex);
    std::string all;
    for (const LogRecord& record : _records)
    {
        all += record.text;
        all += '\n';
    }
    return all;
}

void CaptureLogSink::Clear()
{
    std::lock_guard lock(_mutex);
    _records.clear();
}

void Logger::SetSink(std::shared_ptr<LogSink> sink)
{
    std::lock_guard lock(g_sinkMutex);
    SinkSlot() = std::move(sink);
}

std::shared_ptr<LogSink> Logger::Sink()
{
    std::lock_guard lock(g_sinkMutex);
    return SinkSlot();
}

void Logger::Write(LogLevel level, std::string_view text)
{
    // The lock is released before the sink writes, so a slow sink does not block SetSink and a
    // sink may itself log. The shared pointer keeps the sink alive if it is replaced meanwhile.
    // With a null sink the record is dropped.
    auto sink = Sink();
    if (sink)
        sink->Write(LogRecord{level, std::string(text)});
}

bool Logger::IsDevelopmentBuild() { return g_development.load(); }
void Logger::SetDevelopmentBuild(bool development) { g_development.store(development); }

// The previous sink and flag are read in the initialiser list, before the body replaces them.
// Nested captures must end in reverse order, since each restores what it found.
ScopedLogCapture::ScopedLogCapture()
    : _capture(std::make_shared<CaptureLogSink>()), _previous(Logger::Sink()),
      _previousDevelopment(Logger::IsDevelopmentBuild())
{
    Logger::SetSink(_capture);
    // Tests read what the client logs, so capture always runs as a development build.
    Logger::SetDevelopmentBuild(true);
}

ScopedLogCapture::~ScopedLogCapture()
{
    Logger::SetSink(_previous);
    Logger::SetDevelopmentBuild(_previousDevelopment);
}

} // namespace engine
