/*
 * Keeps one installed lookup function and passes each formatting request to it; while none is set,
 * the key comes back and the arguments are ignored.
 */
#include "core/LocalizedText.h"

#include <utility>

namespace
{

LocalizedText::StringFormatLookup& Lookup()
{
    static LocalizedText::StringFormatLookup lookup;
    return lookup;
}

} // namespace

void LocalizedText::SetStringFormatLookup(StringFormatLookup lookup)
{
    Lookup() = std::move(lookup);
}

std::string LocalizedText::StringFormatList(std::string_view key, std::span<const engine::FormatArg> args)
{
    const StringFormatLookup& lookup = Lookup();
    if (!lookup)
    {
        return std::string(key);
    }
    return lookup(key, args);
}
