#pragma once

// Korean particles that depend on the word before them.
//
// Localised texts write a particle whose form depends on the preceding noun as a marker such as
// "(을)를": "{0}(을)를 얻었습니다". After the arguments are filled in, FixKoreanParticles replaces each
// marker by the form that fits the last visible character before it:
//
//   marker   after a final consonant   otherwise
//   (이)가   이                         가
//   (와)과   과                         와
//   (을)를   을                         를
//   (은)는   은                         는
//   (아)야   아                         야
//   (이)야   이야                       야
//   (이)여   이여                       여
//   (으)로   으로                       로      (a final ㄹ counts as no final consonant here)
//   (이)라   이라                       라
//
// "Visible" skips the label markup that may close a coloured or styled word ("[FF0000]", "[FF0000FF]",
// "[-]", "[b]", "[/b]", "[i]", "[u]", "[s]", "[sub]", "[sup]", "[c]", "[url=...]" and their closing
// forms). Any character that is not a Hangul syllable (a digit, a Latin letter, a space, a bracket) and
// a marker at the start of the text take the second form. The result holds no markers, so applying the
// fixer again changes nothing. Never throws on any input; malformed UTF-8 is passed through sanitised.
// Thread-safe.

#include <string>
#include <string_view>

namespace engine
{

[[nodiscard]] std::string FixKoreanParticles(std::string_view utf8);

// True for the precomposed Hangul syllables U+AC00 to U+D7A3.
[[nodiscard]] constexpr bool IsHangulSyllable(char32_t c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}

// The final consonant (jongseong) index of a Hangul syllable: 0 for none, 8 for ㄹ; 0 for any other
// character.
[[nodiscard]] constexpr int HangulFinalIndex(char32_t c)
{
    return IsHangulSyllable(c) ? (c - 0xAC00) % 28 : 0;
}

} // namespace engine
