#pragma once

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

#include <string>
#include <string_view>

namespace engine::crypto
{

enum class HexCase
{
    Lower,
    Upper,
};

// Two hexadecimal digits per byte, no separators.
std::string HexEncode(ByteView bytes, HexCase letterCase = HexCase::Lower);
// Accepts digits of either case; an odd length or any other character is an Error.
[[nodiscard]] Result<Bytes> HexDecode(std::string_view text);

// Standard alphabet ("+", "/"), "=" padding, no line breaks.
std::string Base64Encode(ByteView bytes);
// Strict: the length must be a multiple of four, only the standard alphabet, and "=" only as the
// last one or two characters. Blanks and line breaks are refused too. Unused low bits of the last
// character are ignored, as the common decoders do.
[[nodiscard]] Result<Bytes> Base64Decode(std::string_view text);

} // namespace engine::crypto
