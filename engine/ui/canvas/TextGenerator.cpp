/*
 * Lays out a UTF-8 string in a rectangle and records a position, width and colour for each UTF-16
 * unit, plus an entry per line. Populate first turns the string into styled units, then splits
 * them into lines, measures the lines and at last places the characters. Units that print nothing,
 * such as tags, stay in the list with no width, so an index in the result is also an index into
 * the UTF-16 string. StripRichText uses the same tag reader but drops every tag it recognises,
 * while Populate prints a closing tag that has nothing to close.
 */
#include "engine/ui/canvas/TextGenerator.h"

#include "engine/text/ColorText.h"
#include "engine/text/Utf.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui::canvas
{

namespace
{

// The length counts both brackets; 0 means that there is no tag and the text prints as it stands.
struct Tag
{
    size_t length = 0;
    bool closing = false;
    std::u16string name;
    std::u16string value;
};

// The tag at `at`, or one of length 0.
Tag ReadTag(std::u16string_view text, size_t at)
{
    Tag tag;
    if (at >= text.size() || text[at] != u'<')
        return tag;
    // The first closing bracket ends the tag, even one inside a quoted value.
    const size_t end = text.find(u'>', at + 1);
    if (end == std::u16string_view::npos)
        return tag;
    std::u16string_view body = text.substr(at + 1, end - at - 1);
    bool closing = false;
    if (!body.empty() && body.front() == u'/')
    {
        closing = true;
        body.remove_prefix(1);
    }
    // Without an equals sign this is npos, and the substr below then takes the whole body as the
    // name.
    const size_t equals = body.find(u'=');
    const std::u16string_view name = body.substr(0, equals);
    const std::u16string_view value =
        equals == std::u16string_view::npos ? std::u16string_view{} : body.substr(equals + 1);
    // Names must match exactly: "<B>" or "< b>" is ordinary text.
    const bool flag = name == u"b" || name == u"i";
    const bool valued = name == u"size" || name == u"color" || name == u"material";
    if (!flag && !valued)
        return tag;
    // Closing tags and flags take no value, the other opening tags need one: "</color>", "<b>" and
    // "<size=20>" pass, while "<b=1>", "</size=3>" and "<size=>" print as text.
    if (closing ? equals != std::u16string_view::npos
                : (flag ? equals != std::u16string_view::npos : value.empty()))
        return tag;
    // Filled in only after all checks, so each early return above gives length 0. "<size=20>"
    // gives 9.
    tag.length = end - at + 1;
    tag.closing = closing;
    tag.name = std::u16string(name);
    tag.value = std::u16string(value);
    return tag;
}

std::optional<Color> TagColor(const std::u16string& value)
{
    std::string text = Utf16ToUtf8(value);
    // The value may stand in double quotes; the size check keeps a lone quote mark from counting
    // as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    if (const auto rgba = ParseHtmlColor(text))
        return Color::FromRgba32(*rgba);
    return std::nullopt;
}

// A character of the string as the layout sees it.
struct Unit
{
    char32_t codePoint = 0; // 0 for units that take no room of their own
    bool newline = false;
    bool space = false;
    int size = 0;           // the font size it is printed at, in generator units
    std::optional<Color> color;
};

// The share of a line's free width that goes to its left: 0, 0.5 or 1.
float AnchorX(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// The share of the free height that goes above the text: 0, 0.5 or 1.
float AnchorY(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

size_t RichTextTagLength(std::u16string_view text, size_t at)
{
    return ReadTag(text, at).length;
}

std::string StripRichText(std::string_view text)
{
    const std::u16string units = Utf8ToUtf16(text);
    std::u16string out;
    for (size_t i = 0; i < units.size();)
    {
        // Length 0 falls through to the copy below, so each round moves on by at least one unit.
        if (const size_t tag = RichTextTagLength(units, i); tag > 0)
        {
            i += tag;
            continue;
        }
        out.push_back(units[i++]);
    }
    return Utf16ToUtf8(out);
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings)
{
    _text = std::string(text);
    _settings = settings;
    _characters.clear();
    _lines.clear();
    _colors.clear();

    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const Vector2 extents = settings.generationExtents;
    // Edges around the pivot: 200 by 100 with pivot (0.5, 0.5) runs from (-100, -50) to (100, 50).
    _extents = {-settings.pivot.x * extents.x, -settings.pivot.y * extents.y, (1.0f - settings.pivot.x) * extents.x,
                (1.0f - settings.pivot.y) * extents.y};

    const ITextMeasurer& measurer = CurrentTextMeasurer();
    const int baseSize = std::max(1, static_cast<int>(std::lround(settings.fontSize * scale)));

    // 1. The string as units with their styles.
    const std::u16string string = Utf8ToUtf16(text);
    std::vector<Unit> units(string.size());
    // The bottom entry of this stack and of the colour stack is the default style. The pops below
    // leave it in place, so back() is valid throughout.
    std::vector<int> sizes{baseSize};
    std::vector<std::optional<Color>> colors{std::nullopt};
    std::vector<std::u16string> open;
    for (size_t i = 0; i < string.size();)
    {
        if (settings.richText)
        {
            const Tag tag = ReadTag(string, i);
            if (tag.length > 0)
            {
                bool applies = true;
                if (tag.closing)
                {
                    // A closing tag closes only a tag of its name that is open; else it prints.
                    auto found = std::find(open.rbegin(), open.rend(), tag.name);
                    applies = found != open.rend();
                    if (applies)
                    {
                        // Converts the reverse iterator to a forward one at the same entry. Only
                        // that entry goes, so tags opened after it stay open: in "<b><i></b>" the
                        // i remains.
                        open.erase(std::next(found).base());
                        if (tag.name == u"size" && sizes.size() > 1)
                            sizes.pop_back();
                        if (tag.name == u"color" && colors.size() > 1)
                            colors.pop_back();
                    }
                }
                else
                {
                    open.push_back(tag.name);
                    // Each opening size or colour tag pushes exactly one entry, even with an
                    // unreadable value, because its closing tag pops one. An unreadable size
                    // repeats the current size; an unreadable colour repeats the current colour,
                    // or white when there is none.
                    if (tag.name == u"size")
                    {
                        const std::string value = Utf16ToUtf8(tag.value);
                        char* end = nullptr;
                        const double size = std::strtod(value.c_str(), &end);
                        // strtod reads the leading number, so "20px" counts as 20; at a scale of 2
                        // that is pushed as 40.
                        sizes.push_back(end != value.c_str() && size > 0.0
                                            ? std::max(1, static_cast<int>(std::lround(size * scale)))
                                            : sizes.back());
                    }
                    else if (tag.name == u"color")
                        colors.push_back(TagColor(tag.value).value_or(colors.back().value_or(Color::White())));
                }
                if (applies)
                {
                    // Keeps an entry for each unit of the tag, with code point 0 and so no width;
                    // without them all later indices would shift.
                    for (size_t k = 0; k < tag.length; ++k)
                        units[i + k] = Unit{0, false, false, sizes.back(), colors.back()};
                    i += tag.length;
                    continue;
                }
            }
        }
        Unit unit;
        unit.size = sizes.back();
        unit.color = colors.back();
        // A line break keeps code point 0 and so has no width. Half a surrogate pair on its own is
        // measured as U+FFFD. Only a space or tab becomes a place where a line may wrap.
        char16_t c = string[i];
        if (c == u'\n')
            unit.newline = true;
        else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < string.size() && string[i + 1] >= 0xDC00 &&
                 string[i + 1] <= 0xDFFF)
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The first unit carries the width
            // of the pair, the second has none.
            unit.codePoint = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (string[i + 1] - 0xDC00);
            units[i] = unit;
            units[i + 1] = Unit{0, false, false, unit.size, unit.color};
            i += 2;
            continue;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            unit.codePoint = 0xFFFD;
        else
        {
            unit.codePoint = c;
            unit.space = c == u' ' || c == u'\t';
        }
        units[i] = unit;
        ++i;
    }

    std::vector<float> advances(units.size(), 0.0f);
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].codePoint != 0 && units[i].codePoint != u'\r')
            advances[i] = measurer.Advance(units[i].codePoint, settings.font, units[i].size);

    // 2. Lines: ranges of units, broken at line breaks and, when wrapping, at the last space
    // before the unit that runs over (or before that unit when the line has no space).
    const bool wrap = settings.horizontalOverflow == HorizontalWrap::Wrap && extents.x > 0.0f;
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t start = 0;
    float x = 0.0f;
    long lastSpace = -1;
    for (size_t i = 0; i < units.size();)
    {
        if (units[i].newline)
        {
            // The break belongs to the line it ends. "ab" and a break give the ranges 0..3 and
            // 3..3, the second being an empty last line.
            ranges.emplace_back(start, i + 1);
            start = i + 1;
            x = 0.0f;
            lastSpace = -1;
            ++i;
            continue;
        }
        const float advance = advances[i];
        // Spaces may run over the edge without wrapping. `i > start` leaves at least one unit on
        // each line; without it, a unit wider than the rectangle would break at the same place
        // forever. The small margin absorbs float rounding.
        if (wrap && advance > 0.0f && !units[i].space && i > start && x + advance > extents.x + 1e-3f)
        {
            // "aaa bbb" with units 10 wide in a width of 50 runs over at unit 5. The last space is
            // unit 3, so the line is 0..4 and the loop goes back to unit 4 to measure "bbb" on the
            // new line.
            const size_t end = lastSpace >= static_cast<long>(start) ? static_cast<size_t>(lastSpace) + 1 : i;
            ranges.emplace_back(start, end);
            start = end;
            x = 0.0f;
            lastSpace = -1;
            i = start;
            continue;
        }
        if (units[i].space)
            lastSpace = static_cast<long>(i);
        x += advance;
        ++i;
    }
    // Added unconditionally, so even an empty string has one line.
    ranges.emplace_back(start, units.size());

    // 3. Heights and vertical placement.
    std::vector<int> heights;
    float total = 0.0f;
    for (const auto& [from, to] : ranges)
    {
        int size = 0;
        for (size_t i = from; i < to; ++i)
            if (advances[i] > 0.0f)
                size = std::max(size, units[i].size);
        // Nothing on the line has a width, so its first unit sets the height, or the base size
        // when the line starts at the end of the string.
        if (size == 0)
            size = from < units.size() ? units[from].size : baseSize;
        const int height = static_cast<int>(std::lround(measurer.LineHeight(settings.font, size) *
                                                        settings.lineSpacing));
        heights.push_back(height);
        total += static_cast<float>(height);
    }
    // With yMax 50, a height of 100, a total of 40 and middle alignment, the top is 50 - 0.5 * 60
    // = 20. Text taller than the rectangle makes the free height negative, and middle alignment
    // then lets it stick out equally above and below.
    float top = _extents.yMax - AnchorY(settings.alignment) * (extents.y - total);

    // 4. Characters, line by line.
    const float alignX = AnchorX(settings.alignment);
    for (size_t line = 0; line < ranges.size(); ++line)
    {
        const auto [from, to] = ranges[line];
        const float bottom = top - static_cast<float>(heights[line]);
        // The first line stays even when it is too tall. Stopping here leaves the later lines out
        // of all three lists, so the characters can be fewer than the string's units.
        if (settings.verticalOverflow == VerticalWrap::Truncate && line > 0 && bottom < _extents.yMin - 1e-3f)
            break;
        float width = 0.0f;
        for (size_t i = from; i < to; ++i)
            width += advances[i];
        // Trailing spaces of a wrapped line do not move it off its alignment.
        for (size_t i = to; i > from && units[i - 1].space; --i)
            width -= advances[i - 1];
        float penX = _extents.xMin + alignX * (extents.x - width);
        _lines.push_back(UILineInfo{static_cast<int>(from), heights[line], top, 0.0f});
        for (size_t i = from; i < to; ++i)
        {
            // Characters and colours grow together, zero widths included, so one index fits both
            // lists.
            _characters.push_back(UICharInfo{{penX, top}, advances[i]});
            _colors.push_back(units[i].color);
            penX += advances[i];
        }
        top = bottom;
    }
}

} // namespace engine::ui::canvas
