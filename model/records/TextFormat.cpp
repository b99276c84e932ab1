/*
 * Tries a list format and, when that fails, logs the reason and returns the format unfilled.
 */
#include "model/records/TextFormat.h"

#include "core/QeLogger.h"

namespace Varnholt::Model
{

std::string FormatDataTextList(std::string_view where, std::string_view format,
                               std::span<const engine::FormatArg> args)
{
    std::string reason;
    // The move takes the text out of the optional instead of copying it.
    if (std::optional<std::string> text = engine::TryFormatList(format, args, &reason))
        return *std::move(text);
    QeLogger::LogError("[{0}] the text \"{1}\" does not format: {2}", where, format, reason);
    return std::string(format);
}

} // namespace Varnholt::Model
