#pragma once

#include "engine/text/ColorText.h"
#include "engine/text/Format.h"

#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace Morwick::Log
{

// Flags: a level is any combination of them.
enum class LogLevel : int32_t
{
    None = 0,
    Log = 1,
    Warning = 2,
    Error = 4,
    Exception = 8,
    All = 15,
};

constexpr LogLevel operator|(LogLevel a, LogLevel b)
{
    return static_cast<LogLevel>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr LogLevel operator&(LogLevel a, LogLevel b)
{
    return static_cast<LogLevel>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// The network library's own levelled logger. Warnings and errors end in QeLogger (silent in a
// release build); plain messages and exceptions go to the engine's log. The level starts as
// Error | Exception, or All in a development build; setting it switches the four sinks, which
// any thread may call at any time (a sink switched meanwhile is either the old or the new one).
//
// Callers hand in texts that are safe to log: request addresses and bodies go through the
// request's mask first (HttpRequest::MaskForLog).
class Logger
{
public:
    using LogFunc = void (*)(std::string_view message, std::span<const engine::FormatArg> args);
    using ExceptionFunc = void (*)(const std::exception& exception);

    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    // True when every flag of `level` is set, so IsEnabled(None) is always true.
    static bool IsEnabled(LogLevel level);
    // True when a message of that single level reaches a log: its sink is live and, for warnings
    // and errors, QeLogger writes (it does not in a release build). Callers that mask or format
    // a costly text for a line ask this first.
    static bool Writes(LogLevel level);

    // The message formatted with the arguments ("{0}", "{1}") when there are any, else the
    // message unchanged. A format that does not fit its arguments gives the raw message with the
    // reason, never an exception.
    static std::string Message(std::string_view message, std::span<const engine::FormatArg> args);

    template <typename... Args> static void Log(std::string_view message, const Args&... args)
    {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        LogSink()(message, list);
    }
    template <typename... Args> static void Warning(std::string_view message, const Args&... args)
    {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        WarningSink()(message, list);
    }
    template <typename... Args> static void Error(std::string_view message, const Args&... args)
    {
        const std::array<engine::FormatArg, sizeof...(Args)> list{engine::FormatArg(args)...};
        ErrorSink()(message, list);
    }
    static void Exception(const std::exception& exception) { ExceptionSink()(exception); }

    // The sinks as they stand.
    static LogFunc LogSink();
    static LogFunc WarningSink();
    static LogFunc ErrorSink();
    static ExceptionFunc ExceptionSink();

    // The sink bodies.
    static void LogLog(std::string_view message, std::span<const engine::FormatArg> args);
    static void LogWarning(std::string_view message, std::span<const engine::FormatArg> args);
    static void LogError(std::string_view message, std::span<const engine::FormatArg> args);
    static void LogException(const std::exception& exception);
    static void LogNone(std::string_view message, std::span<const engine::FormatArg> args);
    static void LogNoneEx(const std::exception& exception);

    // The text wrapped as "<color=#rgb>text</color>" with each byte in lower-case hexadecimal
    // without leading zeros (red 255, green 0, blue 128 gives "ff080"); the opacity is not written.
    static std::string GetLogTextColor(std::string_view text, uint8_t r, uint8_t g, uint8_t b);
    static std::string GetLogTextColor(std::string_view text, engine::Rgba32 color);
};

} // namespace Morwick::Log
