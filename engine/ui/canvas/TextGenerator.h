#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::canvas
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrap
{
    Wrap,     // lines break at spaces (or within a word wider than the line) to fit the width
    Overflow, // lines break only at line breaks
};

enum class VerticalWrap
{
    Truncate, // lines whose bottom falls below the rectangle are left out, with their characters
    Overflow, // every line is laid out, below the rectangle too
};

// What a layout is made for. Sizes are in generator units: local units × scaleFactor.
struct TextGenerationSettings
{
    std::string font;
    // In local units; the generator works at fontSize × scaleFactor.
    int fontSize = 14;
    // Line height multiplier.
    float lineSpacing = 1.0f;
    // When set, "<b>", "<i>", "<size=N>", "<color=#RRGGBB[AA]>" (or a colour name), "<material=…>"
    // and their closing tags style the text and take no room; anything else is printed as is.
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Overflow;
    // The rectangle's size in generator units and its pivot: positions are relative to the pivot.
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    float scaleFactor = 1.0f;
};

// One character of the layout: where its cursor stands (x at its left edge, y at its line's top)
// and how wide it is. Tags, line breaks and the second half of a surrogate pair are 0 wide.
struct UICharInfo
{
    Vector2 cursorPos;
    float charWidth = 0.0f;
};

// One line of the layout: the layout index of its first character, its height (whole units), its
// top's y and the extra space above it.
struct UILineInfo
{
    int startCharIdx = 0;
    int height = 0;
    float topY = 0.0f;
    float leading = 0.0f;
};

// Lays a string out into characters and lines with the text measurer of the UI toolkit
// (engine::ui::CurrentTextMeasurer; fixed advances in tests). There is one layout character per
// UTF-16 unit of the string, so layout indices are string indices in UTF-16 units. An empty
// string gives no character and one empty line. Main thread only (the measurer is shared).
class TextGenerator
{
public:
    // Lays the text out anew. Bytes that are not UTF-8 are laid out as U+FFFD.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UICharInfo>& Characters() const { return _characters; }
    const std::vector<UILineInfo>& Lines() const { return _lines; }
    int CharacterCount() const { return static_cast<int>(_characters.size()); }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    // The rectangle laid out into, relative to the pivot: (-pivot × extents) to ((1 - pivot) ×
    // extents).
    const Rect& RectExtents() const { return _extents; }
    // The colour each character is printed in by its markup; none where the text's own colour
    // applies.
    const std::vector<std::optional<Color>>& CharacterColors() const { return _colors; }
    // The laid-out text and its settings, as given to the last Populate.
    const std::string& PopulatedText() const { return _text; }
    const TextGenerationSettings& PopulatedSettings() const { return _settings; }

private:
    std::string _text;
    TextGenerationSettings _settings;
    std::vector<UICharInfo> _characters;
    std::vector<UILineInfo> _lines;
    std::vector<std::optional<Color>> _colors;
    Rect _extents;
};

// The length in UTF-16 units of the rich-text tag that starts at UTF-16 index `at` of the text,
// or 0 when none does there (see TextGenerationSettings::richText).
size_t RichTextTagLength(std::u16string_view text, size_t at);
// The text without its rich-text tags.
std::string StripRichText(std::string_view text);

} // namespace engine::ui::canvas
