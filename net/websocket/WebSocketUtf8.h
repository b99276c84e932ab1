#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Morwick::WebSocket
{

// Reads bytes as UTF-8 into a string that is always valid UTF-8: every maximal ill-formed
// subsequence (overlong forms, surrogates, values above U+10FFFF, truncated sequences) becomes one
// U+FFFD, as the Unicode standard recommends. Received text never fails on bad encoding.
std::string DecodeUtf8(std::span<const uint8_t> bytes);
std::string DecodeUtf8(std::string_view bytes);

} // namespace Morwick::WebSocket
