/*
 * Sends the network library's log lines through four function pointers, each of which is swapped
 * for an empty function while its level is off. A caller fetches the current pointer and calls it;
 * a live sink builds the text and hands it to QeLogger or to the engine's log. The level and the
 * pointers live in one process-wide object made on first use. They are separate atomics, so no
 * lock is needed, but a level change does not appear to other threads as a single step.
 */
#include "net/log/Logger.h"

#include "core/QeLogger.h"
#include "engine/log/Log.h"

#include <atomic>

namespace Morwick::Log
{

namespace
{

struct Sinks
{
    std::atomic<int32_t> level{0};
    std::atomic<Logger::LogFunc> log{&Logger::LogNone};
    std::atomic<Logger::LogFunc> warning{&Logger::LogNone};
    std::atomic<Logger::LogFunc> error{&Logger::LogNone};
    std::atomic<Logger::ExceptionFunc> exception{&Logger::LogNoneEx};

    void Apply(LogLevel value)
    {
        const auto has = [value](LogLevel flag) { return (value & flag) == flag; };
        // Stored ahead of the pointers, so for a moment another thread can read the new level and
        // still get an old sink.
        level.store(static_cast<int32_t>(value), std::memory_order_release);
        log.store(has(LogLevel::Log) ? &Logger::LogLog : &Logger::LogNone);
        warning.store(has(LogLevel::Warning) ? &Logger::LogWarning : &Logger::LogNone);
        error.store(has(LogLevel::Error) ? &Logger::LogError : &Logger::LogNone);
        exception.store(has(LogLevel::Exception) ? &Logger::LogException : &Logger::LogNoneEx);
    }
};

// Set up on first use, from whichever thread comes first: the level follows the build kind.
Sinks& TheSinks()
{
    // The static initialiser runs once even when threads race for it. The object is never deleted,
    // so logging still works while other statics are destroyed at exit.
    static Sinks* sinks = []
    {
        auto* made = new Sinks();
        // The | binds tighter than the ?:, so a build that is not a development one gets 4 | 8 =
        // 12.
        made->Apply(engine::Logger::IsDevelopmentBuild() ? LogLevel::All
                                                         : LogLevel::Error | LogLevel::Exception);
        return made;
    }();
    return *sinks;
}

char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xF];
}

std::string Hex(uint8_t value)
{
    std::string out;
    // 10 gives "a", 128 gives "80" and 0 gives "0".
    if (value >= 16)
        out += HexDigit(value >> 4);
    out += HexDigit(value);
    return out;
}

} // namespace

LogLevel Logger::GetLogLevel()
{
    return static_cast<LogLevel>(TheSinks().level.load(std::memory_order_acquire));
}

void Logger::SetLogLevel(LogLevel level)
{
    TheSinks().Apply(level);
}

bool Logger::IsEnabled(LogLevel level)
{
    const int32_t flags = static_cast<int32_t>(level);
    // Comparing with flags rather than with zero demands every bit: at level 4, asking for 12
    // leaves 4 and gives false.
    return (TheSinks().level.load(std::memory_order_acquire) & flags) == flags;
}

bool Logger::Writes(LogLevel level)
{
    // None has to be ruled out by itself, because IsEnabled(None) is true.
    if (level == LogLevel::None || !IsEnabled(level))
        return false;
    if (level == LogLevel::Warning || level == LogLevel::Error)
        return QeLogger::Enabled();
    return true;
}

std::string Logger::Message(std::string_view message, std::span<const engine::FormatArg> args)
{
    // Skipping the formatter keeps braces in a plain text as they are.
    if (args.empty())
        return std::string(message);
    std::string error;
    if (auto text = engine::TryFormatList(message, args, &error))
        return std::move(*text);
    return std::string(message) + " (format error: " + error + ")";
}

// The getters never give null, since a disabled level holds an empty function; callers call the
// result unchecked.
Logger::LogFunc Logger::LogSink()
{
    return TheSinks().log.load();
}
Logger::LogFunc Logger::WarningSink()
{
    return TheSinks().warning.load();
}
Logger::LogFunc Logger::ErrorSink()
{
    return TheSinks().error.load();
}
Logger::ExceptionFunc Logger::ExceptionSink()
{
    return TheSinks().exception.load();
}

void Logger::LogLog(std::string_view message, std::span<const engine::FormatArg> args)
{
    engine::Logger::Write(engine::LogLevel::Debug, Message(message, args));
}

void Logger::LogWarning(std::string_view message, std::span<const engine::FormatArg> args)
{
    // The view points into a temporary string that lives until this call returns.
    QeLogger::LogWarning(std::string_view(Message(message, args)));
}

void Logger::LogError(std::string_view message, std::span<const engine::FormatArg> args)
{
    QeLogger::LogError(std::string_view(Message(message, args)));
}

void Logger::LogException(const std::exception& exception)
{
    // Does not pass through QeLogger, so exceptions are written even where QeLogger is silent.
    engine::Logger::Write(engine::LogLevel::Error, exception.what());
}

void Logger::LogNone(std::string_view, std::span<const engine::FormatArg>) {}

void Logger::LogNoneEx(const std::exception&) {}

std::string Logger::GetLogTextColor(std::string_view text, uint8_t r, uint8_t g, uint8_t b)
{
    return "<color=#" + Hex(r) + Hex(g) + Hex(b) + ">" + std::string(text) + "</color>";
}

std::string Logger::GetLogTextColor(std::string_view text, engine::Rgba32 color)
{
    return GetLogTextColor(text, color.r, color.g, color.b);
}

} // namespace Morwick::Log
