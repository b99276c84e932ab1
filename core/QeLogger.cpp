#include "core/QeLogger.h"

#include "engine/log/Log.h"

namespace
{
void Write(engine::LogLevel level, std::string_view text)
{
    if (QeLogger::Enabled())
        engine::Logger::Write(level, text);
}
} // namespace

bool QeLogger::Enabled()
{
    return engine::Logger::IsDevelopmentBuild();
}

std::string QeLogger::Formatted(std::string_view fmt, std::initializer_list<engine::FormatArg> args)
{
    std::string error;
    auto text =
        engine::TryFormatList(fmt, std::span<const engine::FormatArg>(args.begin(), args.size()), &error);
    if (text)
        return std::move(*text);
    return std::string(fmt) + " (format error: " + error + ")";
}

void QeLogger::Debug(std::string_view msg)
{
    Write(engine::LogLevel::Debug, msg);
}
void QeLogger::DebugHighlight(std::string_view msg)
{
    Write(engine::LogLevel::Debug, msg);
}
void QeLogger::DebugColor(std::string_view msg, engine::Rgba32)
{
    Write(engine::LogLevel::Debug, msg);
}
void QeLogger::Log(std::string_view msg)
{
    Write(engine::LogLevel::Info, msg);
}
void QeLogger::LogWarning(std::string_view msg)
{
    Write(engine::LogLevel::Warning, msg);
}
void QeLogger::LogError(std::string_view msg)
{
    Write(engine::LogLevel::Error, msg);
}
void QeLogger::LogException(const std::exception& exception)
{
    Write(engine::LogLevel::Error, exception.what());
}

void QeLogger::LogTrace(std::string_view className, std::string_view functionName, std::string_view msg)
{
    if (Enabled())
        Write(engine::LogLevel::Debug, std::string("[") + std::string(className) + "." +
                                           std::string(functionName) + "] " + std::string(msg));
}

void QeLogger::SimpleTrace(std::string_view msg)
{
    Write(engine::LogLevel::Debug, msg);
}
void QeLogger::SimpleTrace(std::string_view msg, engine::Rgba32)
{
    Write(engine::LogLevel::Debug, msg);
}
void QeLogger::SimpleTraceError(std::string_view msg)
{
    Write(engine::LogLevel::Error, msg);
}
