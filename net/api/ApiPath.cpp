#include "net/api/ApiPath.h"

#include <algorithm>

std::string ApiPathArg::EncodeSegment(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const bool onlyDots =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; });
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '~' ||
                                (byte == '.' && !onlyDots);
        if (unreserved)
            out.push_back(c);
        else
        {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}
