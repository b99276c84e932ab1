#pragma once

#include "engine/core/SourceLocation.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/text/Format.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// A message or format handed to QeLogger: any text. A null C string is a missing message and reads
// as the empty text, so no caller can crash the logger with one.
class QeLogMessage
{
public:
    QeLogMessage(const char* text) : _text(text != nullptr ? std::string_view(text) : std::string_view()) {}
    QeLogMessage(std::string_view text) : _text(text) {}
    QeLogMessage(const std::string& text) : _text(text) {}

    std::string_view View() const { return _text; }
    bool Empty() const { return _text.empty(); }

private:
    std::string_view _text;
};

// Where a log call comes from: what a source location knows of a call site.
struct QeStackFrame
{
    std::string function;
    std::string file;
    uint32_t line = 0;
};

namespace logger_detail
{
template <class T>
concept Streamable = requires(std::ostream& out, const T& value)
{
    out << value;
};

// The text of any object, as a trace line shows it: numbers, booleans and texts as the formatter
// writes them; enumerations by their declared name (or number); scene objects and components by
// name (a component with its class); null pointers as "null"; a pointer (plain or smart) to
// anything else as what it points to; a type with a stream operator through it, one with ToString() through
// that; and anything else by its class name.
template <class T> std::string ObjectText(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<V> && !std::is_convertible_v<V, const char*>)
    {
        if (value == nullptr)
            return "null";
        if constexpr (std::is_void_v<std::remove_cv_t<std::remove_pointer_t<V>>>)
        {
            std::ostringstream out;
            out << value;
            return out.str();
        }
        else
            return ObjectText(*value);
    }
    else if constexpr (std::is_convertible_v<const V&, engine::FormatArg> && !std::is_enum_v<V>)
        return engine::FormatValue(engine::FormatArg(value));
    else if constexpr (std::is_enum_v<V>)
    {
        if constexpr (engine::HasEnumTable<V>)
        {
            if (auto name = engine::Enum<V>::NameOf(value))
                return std::string(*name);
        }
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<V>>(value)));
    }
    else if constexpr (std::is_same_v<V, engine::SceneObject>)
        return value.Name();
    else if constexpr (std::is_base_of_v<engine::Component, V>)
        return value.Name() + " (" + value.TypeName() + ")";
    else if constexpr (requires {
                           {
                               value.get()
                               } -> std::convertible_to<const void*>;
                       }) // smart pointers
        return ObjectText(value.get());
    else if constexpr (Streamable<V>)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    else if constexpr (requires { value.ToString(); })
        return std::string(value.ToString());
    else
        return engine::TypeNameOf<V>();
}
} // namespace logger_detail

// The logging facade of the client's own code. In a release build every output operation writes
// nothing; messages are still formed by the callers. Messages begin with the class name in square
// brackets, e.g. "[RequestDelegate] SEND: ".
//
// The forms taking a format and arguments format with the composite formatter ("{0}", "{1:N0}");
// a format that does not fit its arguments is logged as the raw format with the reason, never
// thrown, so a bad log line cannot end the caller's work. Any thread: output goes through the
// engine logger, which locks its sink.
class QeLogger
{
public:
    static constexpr std::string_view ERROR_POINTER_FORMAT = "Not Error : {0}";

    static void Debug(QeLogMessage msg);
    static void DebugHighlight(QeLogMessage msg);
    static void Log(QeLogMessage msg);
    static void LogWarning(QeLogMessage msg);
    static void LogError(QeLogMessage msg);
    // The exception's full text, as an error.
    static void LogException(const std::exception& exception);
    static void LogTrace(QeLogMessage className, QeLogMessage functionName, QeLogMessage msg);
    static void SimpleTrace(QeLogMessage msg);
    static void SimpleTrace(QeLogMessage msg, engine::Rgba32 color);
    static void SimpleTraceError(QeLogMessage msg);
    static void DebugColor(QeLogMessage msg, engine::Rgba32 color);

    // A trace of any object's text (see logger_detail::ObjectText).
    template <typename T>
    requires(!std::is_convertible_v<const T&, QeLogMessage>) static void SimpleTrace(const T& obj)
    {
        if (Enabled())
            SimpleTrace(QeLogMessage(logger_detail::ObjectText(obj)));
    }

    template <typename... Args> static void Debug(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            Debug(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void DebugHighlight(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            DebugHighlight(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void DebugRed(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            DebugColor(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})), engine::Rgba32{255, 0, 0});
    }
    template <typename... Args> static void DebugBlue(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            DebugColor(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})), engine::Rgba32{0, 0, 255});
    }
    template <typename... Args>
    static void DebugColor(QeLogMessage fmt, engine::Rgba32 color, const Args&... args)
    {
        if (Enabled())
            DebugColor(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})), color);
    }
    template <typename... Args> static void Log(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            Log(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void LogWarning(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            LogWarning(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args> static void LogError(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled())
            LogError(QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    template <typename... Args>
    static void LogTrace(QeLogMessage className, QeLogMessage functionName, QeLogMessage fmt,
                         const Args&... args)
    {
        if (Enabled())
            LogTrace(className, functionName, QeLogMessage(Formatted(fmt, {engine::FormatArg(args)...})));
    }
    // A marked message: the formatted text inside "Not Error : {0}". An empty format logs nothing.
    template <typename... Args> static void ErrorPointer(QeLogMessage fmt, const Args&... args)
    {
        if (Enabled() && !fmt.Empty())
            Log(QeLogMessage(Formatted(ERROR_POINTER_FORMAT,
                                       {engine::FormatArg(Formatted(fmt, {engine::FormatArg(args)...}))})));
    }
    // The same mark around any object's text.
    template <typename T>
    requires(!std::is_convertible_v<const T&, QeLogMessage>) static void ErrorPointer(const T& obj)
    {
        if (Enabled())
            Log(QeLogMessage(
                Formatted(ERROR_POINTER_FORMAT, {engine::FormatArg(logger_detail::ObjectText(obj))})));
    }

    // The caller of the function that asks. C++ has no portable walk of the call stack, so that
    // function takes its own caller's location as a parameter defaulted to
    // engine::SourceLocation::current() and hands it on here:
    //
    //     void Request(std::string path, engine::SourceLocation caller = engine::SourceLocation::current())
    //     { QeLogger::Debug("{0} from {1}", path, QeLogger::GetCaller(caller).function); }
    static QeStackFrame GetCaller(const engine::SourceLocation& callerOfAsker);

    // False in a release build, unless output was asked for: output operations then return at
    // once.
    static bool Enabled();
    // Makes the facade write in a release build too (the command line's --dev). Whether the build
    // is a development build, which gates the developer files and tools, does not change.
    static void SetOutputRequested(bool requested);

private:
    static std::string Formatted(QeLogMessage fmt, std::initializer_list<engine::FormatArg> args);
};
