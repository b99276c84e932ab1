#pragma once

// Byte measures and conversion of a text in the EUC-KR encoding (code page 51949), which the server
// and the room screens use to limit titles and names.
//
// ASCII takes one byte and each character of KS X 1001 (the 2,350 common Hangul syllables, Hanja,
// symbols) two. A character EUC-KR cannot encode (a rarer Hangul syllable, an emoji, most other
// scripts) counts as one byte, the '?' an encoder substitutes for it; a character beyond U+FFFF counts
// once, not once per surrogate. Malformed UTF-8 counts one byte per U+FFFD it reads as.
// Thread-safe; the table of encodable characters is built on first use.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

// Bytes of one code point in EUC-KR (1 or 2).
[[nodiscard]] size_t EucKrCharByteLength(char32_t codePoint);

[[nodiscard]] size_t EucKrByteLength(std::string_view utf8);

// The text with whole characters dropped from its end until it takes at most `maxBytes` EUC-KR bytes.
[[nodiscard]] std::string TruncateEucKrBytes(std::string_view utf8, size_t maxBytes);

// The text as it reads back after a trip through EUC-KR: every character EUC-KR cannot encode becomes
// "?" (one "?" for a character beyond U+FFFF).
[[nodiscard]] std::string ReplaceUnencodableEucKr(std::string_view utf8);

// The text's EUC-KR bytes, "?" for each character EUC-KR cannot encode.
[[nodiscard]] std::string EncodeEucKr(std::string_view utf8);
// EUC-KR bytes as UTF-8; a byte that starts no valid character reads as U+FFFD.
[[nodiscard]] std::string DecodeEucKr(std::string_view bytes);

} // namespace engine
