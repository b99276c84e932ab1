#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto
{

// Owned bytes, and a read-only view of bytes that any contiguous byte container converts to.
using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes of a text as they are (UTF-8 stays UTF-8). The view lives as long as the text.
inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline Bytes ToBytes(std::string_view text)
{
    ByteView view = AsBytes(text);
    return Bytes(view.begin(), view.end());
}

// The bytes as a text, unchanged; whether they are valid UTF-8 is the caller's concern.
inline std::string ToText(ByteView bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace engine::crypto
