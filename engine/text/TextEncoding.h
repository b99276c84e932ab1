#pragma once

// The text encodings the game converts to and from bytes. Texts inside the client are UTF-8; these
// turn them into the bytes of another encoding and back. Pure and thread-safe.

#include "engine/crypto/Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

enum class TextEncoding
{
    UTF8,
    // UTF-16, little-endian, without a byte-order mark.
    Unicode,
    // Seven-bit ASCII; any other character becomes "?".
    ASCII,
    // Code page 51949; a character it cannot encode becomes "?" (see EucKr.h).
    EucKr,
};

// The text's bytes in the encoding, with no byte-order mark. Malformed UTF-8 input reads as U+FFFD.
[[nodiscard]] crypto::Bytes EncodeText(std::string_view utf8, TextEncoding encoding);

// Bytes of the encoding as UTF-8. Bytes that form no character of the encoding read as U+FFFD (for
// UTF-16, an odd last byte and lone surrogates too); nothing fails.
[[nodiscard]] std::string DecodeText(crypto::ByteView bytes, TextEncoding encoding);

// The bytes of a text file as UTF-8, the way text readers take them: a leading byte-order mark selects
// UTF-8 (EF BB BF), UTF-32 little- or big-endian (FF FE 00 00, 00 00 FE FF) or UTF-16 little- or
// big-endian (FF FE, FE FF) and is removed; without one the bytes are UTF-8. Malformed sequences read
// as U+FFFD.
[[nodiscard]] std::string DecodeWithByteOrderMark(crypto::ByteView bytes);

// The UTF-8 byte-order mark, as text writers put it first.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// EncodeText(utf8, encoding).size(), without building the bytes.
[[nodiscard]] size_t EncodedByteLength(std::string_view utf8, TextEncoding encoding);

} // namespace engine
