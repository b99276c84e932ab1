#pragma once

// UTF-8 text with UTF-16 measures.
//
// Every text in the client is UTF-8 (std::string). The game's own notion of a "character", an index and
// a length is the UTF-16 code unit: a Hangul syllable or a Latin letter is one unit, an emoji or another
// character beyond U+FFFF is two. These helpers count, index and cut in those units without ever
// producing half of a surrogate pair, and they never fail on malformed input: each maximal invalid
// UTF-8 sequence reads as one U+FFFD (one UTF-16 unit), and the texts they return are valid UTF-8.
// All functions are pure and thread-safe.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Reads the code point that starts at `pos` and moves `pos` past it. Malformed input (stray continuation
// bytes, overlong forms, encoded surrogates, values above U+10FFFF, truncated sequences) gives
// U+FFFD and moves past the maximal invalid subpart, so decoding always progresses. `pos` must be less
// than text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// Appends a code point as UTF-8; a surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

[[nodiscard]] bool IsValidUtf8(std::string_view text);
// The text with every invalid sequence replaced by U+FFFD.
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);

[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view text);
// A lone surrogate becomes U+FFFD.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

// Number of UTF-16 code units of the text.
[[nodiscard]] size_t Utf16Length(std::string_view text);

// The code unit at a UTF-16 index, or 0 when the index is at or beyond the end.
[[nodiscard]] char16_t Utf16At(std::string_view text, size_t index);

// The first `count` UTF-16 units. When the cut falls between the two halves of a surrogate pair the
// whole pair is left out, so the result may be one unit shorter than asked.
[[nodiscard]] std::string Utf16Left(std::string_view text, size_t count);

// `count` units from unit `start` (clamped to the text). A pair cut at either end is left out whole.
[[nodiscard]] std::string Utf16Substring(std::string_view text, size_t start,
                                         size_t count = std::string_view::npos);

// The longest prefix of at most `maxBytes` UTF-8 bytes that ends on a code point boundary.
[[nodiscard]] std::string TruncateUtf8Bytes(std::string_view text, size_t maxBytes);

} // namespace engine
