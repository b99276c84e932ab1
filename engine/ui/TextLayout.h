#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui
{

// ---- Markup ----
//
// Label texts may carry inline markup in square brackets:
//   [RRGGBB] or [RRGGBBAA] (hex, either case)  starts text of that colour
//   [s] ... [/s]                                strikes the text through
//   [-]                                         ends the colour or strike-through opened last
//   [b] ... [/b]                                bold
// Anything else in brackets is plain text. Tags left open at the end of a text simply end
// there; a closing tag with nothing open is dropped.

// A piece of text with one style.
struct TextRun
{
    std::string text;
    std::optional<Color> color; // none: the label's own colour
    bool bold = false;
    bool strike = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The runs of a text in order; empty runs are left out, adjacent runs of one style are joined.
std::vector<TextRun> ParseMarkup(std::string_view text);
// The text without its markup tags.
std::string StripMarkup(std::string_view text);
// The length in bytes of the markup tag starting at `pos`, or 0 when no tag starts there.
size_t MarkupTagLength(std::string_view text, size_t pos);
// Every two-character sequence backslash + "n" replaced by a line break.
std::string ExpandLineBreaks(std::string_view text);

// ---- Measurement ----

// Measures characters for layout. The default is FixedTextMeasurer; a real font can replace it.
class ITextMeasurer
{
public:
    virtual ~ITextMeasurer() = default;
    // Horizontal advance of one code point in UI units.
    virtual float Advance(char32_t codePoint, std::string_view font, int fontSize) const = 0;
    // Height of one line in UI units (without line spacing).
    virtual float LineHeight(std::string_view font, int fontSize) const = 0;
};

// Deterministic metrics, the same for every font, in units of the font size (em):
//   zero width: combining marks U+0300-036F, U+200B-200D, U+FE00-FE0F     0
//   space U+0020 and no-break space U+00A0                                0.25
//   wide: Hangul (U+1100-11FF, U+3130-318F, U+AC00-D7A3), CJK and kana
//         (U+2E80-9FFF, U+F900-FAFF, U+20000-2FFFF), full-width forms
//         (U+FF00-FF60, U+FFE0-FFE6), emoji (U+1F300-1FAFF)                1
//   everything else (Latin, digits, punctuation, ...)                      0.5
// A line is one font size high. So at size 20 "Abc 12" is 5 × 10 + 5 = 55 wide, "가나" 40.
class FixedTextMeasurer final : public ITextMeasurer
{
public:
    float Advance(char32_t codePoint, std::string_view font, int fontSize) const override;
    float LineHeight(std::string_view font, int fontSize) const override;
};

// True for the wide class above.
bool IsWideCharacter(char32_t codePoint);

// The measurer every label uses; null restores the fixed one. Main thread only.
void SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer);
const ITextMeasurer& CurrentTextMeasurer();

// ---- Layout ----

struct TextSettings
{
    std::string font;
    int fontSize = 16;
    // Added between characters of a line and between lines, in UI units.
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    // When false, brackets are plain text.
    bool markup = true;
    // 0: no limit.
    int maxLines = 0;
};

struct TextLayoutResult
{
    // The lines as printed, markup kept (a colour opened on one line goes on in the next).
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    // Width of the widest line and height of all lines, unrounded.
    Vector2 size;
    // False when some of the text did not fit and was left out.
    bool complete = true;

    // The lines joined by line breaks.
    std::string Joined() const;
};

// Lays the text out: line breaks ('\n') always break; with maxWidth > 0 lines wrap at spaces
// (a space at a wrap is dropped), before and after CJK ideographs and kana, and within a word
// that is wider than a whole line. With maxHeight > 0 (or settings.maxLines) lines that do not
// fit are left out and `complete` is false. Whole lines only: a line fits when its bottom is
// within maxHeight. The text is taken as is (no backslash-n expansion).
TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, float maxWidth = 0.0f,
                            float maxHeight = 0.0f);

// The size of the text laid out without limits.
Vector2 MeasureText(std::string_view text, const TextSettings& settings);

} // namespace engine::ui
