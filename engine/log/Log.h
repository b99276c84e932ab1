#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Debug,
    Info,
    Warning,
    Error,
};

struct LogRecord
{
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Where log records go. Write may be called from any thread; implementations lock what they share.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Writes to standard error, one line per record.
class StderrLogSink final : public LogSink
{
public:
    void Write(const LogRecord& record) override;
};

// Keeps every record for tests to inspect.
class CaptureLogSink final : public LogSink
{
public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    // True when some record of the level (or of any level when none is given) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count() const;
    // Every record's text in order, one per line: for failure messages.
    std::string Text() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogRecord> _records;
};

// The process-wide logger the game's logging facades write through. Thread-safe.
class Logger
{
public:
    static void SetSink(std::shared_ptr<LogSink> sink);
    static std::shared_ptr<LogSink> Sink();
    static void Write(LogLevel level, std::string_view text);

    // A release build writes nothing; the game's facades read this switch.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
};

// Installs a capture sink for the lifetime of the object and restores the previous sink after.
class ScopedLogCapture
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& operator*() const { return *_capture; }
    CaptureLogSink* operator->() const { return _capture.get(); }

private:
    std::shared_ptr<CaptureLogSink> _capture;
    std::shared_ptr<LogSink> _previous;
    bool _previousDevelopment;
};

} // namespace engine
