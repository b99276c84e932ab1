#pragma once

#include "engine/text/ColorText.h"
#include "engine/text/Format.h"

#include <exception>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The logging facade of the client's own code. In a release build every output operation writes
// nothing; messages are still formed by the callers. Messages begin with the class name in square
// brackets, e.g. "[RequestDelegate] SEND: ".
//
// The forms taking a format and arguments format with the composite formatter ("{0}", "{1:N0}");
// a format that does not fit its arguments is logged as the raw format with the reason, never
// thrown, so a bad log line cannot end the caller's work.
class QeLogger
{
public:
    static constexpr std::string_view ERROR_POINTER_FORMAT = "Not Error : {0}";

    static void Debug(std::string_view msg);
    static void DebugHighlight(std::string_view msg);
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
    static void LogException(const std::exception& exception);
    static void LogTrace(std::string_view className, std::string_view functionName, std::string_view msg);
    static void SimpleTrace(std::string_view msg);
    static void SimpleTrace(std::string_view msg, engine::Rgba32 color);
    static void SimpleTraceError(std::string_view msg);
    static void DebugColor(std::string_view msg, engine::Rgba32 color);

    template <typename... Args> static void Debug(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            Debug(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void DebugHighlight(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            DebugHighlight(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void DebugRed(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            DebugColor(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})),
                       engine::Rgba32{255, 0, 0});
    }
    template <typename... Args> static void DebugBlue(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            DebugColor(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})),
                       engine::Rgba32{0, 0, 255});
    }
    template <typename... Args>
    static void DebugColor(std::string_view fmt, engine::Rgba32 color, const Args&... args)
    {
        if (Enabled())
            DebugColor(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})), color);
    }
    template <typename... Args> static void Log(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            Log(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void LogWarning(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            LogWarning(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void LogError(std::string_view fmt, const Args&... args)
    {
        if (Enabled())
            LogError(std::string_view(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args>
    static void LogTrace(std::string_view className, std::string_view functionName, std::string_view fmt,
                         const Args&... args)
    {
        if (Enabled())
            LogTrace(className, functionName, std::string_view(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    // A marked message: the formatted text inside "Not Error : {0}". An empty format logs nothing.
    template <typename... Args> static void ErrorPointer(std::string_view fmt, const Args&... args)
    {
        if (Enabled() && !fmt.empty())
            Log(std::string_view(Formatted(
                ERROR_POINTER_FORMAT, {engine::FormatArg(Formatted(fmt, {engine::FormatArg(args)...}))})));
    }

    // False in a release build: output operations then return at once.
    static bool Enabled();

private:
    static std::string Formatted(std::string_view fmt, std::initializer_list<engine::FormatArg> args);
};
