#pragma once

// Title case by the en-US text rules, and invariant upper and lower case.
//
// Each word's first letter is upper-cased and its other letters lower-cased, except that a word with no
// lower-case letter (an acronym such as "USA" or "PROCESS_SHOW") keeps its letters as they are. A word
// is a run that starts with a letter and continues through letters, digits and marks; spaces,
// punctuation (the underscore included) and symbols separate words, and an apostrophe inside a word
// ("don't") does not start a new one. Letters outside ASCII follow the Unicode case tables of the C
// library. Thread-safe.

#include <string>
#include <string_view>

namespace engine
{

[[nodiscard]] std::string ToTitleCase(std::string_view utf8);

// Every letter upper-cased (or lower-cased) by the Unicode simple case mapping, independent of the
// process locale; characters without a case pass unchanged. Malformed UTF-8 reads as U+FFFD.
[[nodiscard]] std::string ToUpperInvariant(std::string_view utf8);
[[nodiscard]] std::string ToLowerInvariant(std::string_view utf8);

} // namespace engine
