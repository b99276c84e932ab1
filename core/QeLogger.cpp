/*
 * Passes log text to the engine logger at a level fixed by each method, behind one gate that is
 * open in development builds or while output is requested. The formatting templates in the header
 * check the gate, call Formatted and hand the result to the plain overloads here, which check
 * again in Write.
 */
#include "core/QeLogger.h"

#include "engine/log/Log.h"

#include <atomic>
#include <typeinfo>

namespace
{
void Write(engine::LogLevel level, std::string_view text)
{
    if (QeLogger::Enabled())
        engine::Logger::Write(level, text);
}
} // namespace

namespace
{
// Relaxed ordering is enough because the flag publishes no other data.
std::atomic<bool> g_outputRequested{false};
} // namespace

bool QeLogger::Enabled()
{
    return engine::Logger::IsDevelopmentBuild() || g_outputRequested.load(std::memory_order_relaxed);
}

void QeLogger::SetOutputRequested(bool requested)
{
    g_outputRequested.store(requested, std::memory_order_relaxed);
}

std::string QeLogger::Formatted(QeLogMessage fmt, std::initializer_list<engine::FormatArg> args)
{
    std::string error;
    auto text = engine::TryFormatList(fmt.View(),
                                      std::span<const engine::FormatArg>(args.begin(), args.size()), &error);
    if (text)
        return std::move(*text);
    // A format "{0} {1}" that fails comes out as "{0} {1} (format error: ...)", with the
    // formatter's reason in the brackets.
    return std::string(fmt.View()) + " (format error: " + error + ")";
}

void QeLogger::Debug(QeLogMessage msg)
{
    Write(engine::LogLevel::Debug, msg.View());
}
void QeLogger::DebugHighlight(QeLogMessage msg)
{
    Write(engine::LogLevel::Debug, msg.View());
}
// The colour is ignored, so the line comes out the same as from Debug.
void QeLogger::DebugColor(QeLogMessage msg, engine::Rgba32)
{
    Write(engine::LogLevel::Debug, msg.View());
}
void QeLogger::Log(QeLogMessage msg)
{
    Write(engine::LogLevel::Info, msg.View());
}
void QeLogger::LogWarning(QeLogMessage msg)
{
    Write(engine::LogLevel::Warning, msg.View());
}
void QeLogger::LogError(QeLogMessage msg)
{
    Write(engine::LogLevel::Error, msg.View());
}
void QeLogger::LogException(const std::exception& exception)
{
    // Checked here as well as in Write to avoid building the string when output is off. typeid on
    // the reference names the object's dynamic type, not just std::exception.
    if (Enabled())
        Write(engine::LogLevel::Error,
              engine::detail::DemangledName(typeid(exception)) + ": " + exception.what());
}

void QeLogger::LogTrace(QeLogMessage className, QeLogMessage functionName, QeLogMessage msg)
{
    // Class "A", function "B" and message "c" give "[A.B] c".
    if (Enabled())
        Write(engine::LogLevel::Debug, std::string("[") + std::string(className.View()) + "." +
                                           std::string(functionName.View()) + "] " + std::string(msg.View()));
}

void QeLogger::SimpleTrace(QeLogMessage msg)
{
    Write(engine::LogLevel::Debug, msg.View());
}
void QeLogger::SimpleTrace(QeLogMessage msg, engine::Rgba32)
{
    Write(engine::LogLevel::Debug, msg.View());
}
void QeLogger::SimpleTraceError(QeLogMessage msg)
{
    Write(engine::LogLevel::Error, msg.View());
}

QeStackFrame QeLogger::GetCaller(const engine::SourceLocation& callerOfAsker)
{
    return QeStackFrame{callerOfAsker.function_name(), callerOfAsker.file_name(), callerOfAsker.line()};
}
