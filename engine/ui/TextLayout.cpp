/*
 * Turns label text into styled runs, plain text, or wrapped lines with their sizes. ParseMarkup,
 * StripMarkup and LayoutText all ask MarkupTagLength what a tag is, so they agree, and a bracket
 * it rejects stays ordinary text. LayoutText goes paragraph by paragraph, collects items into a
 * line, measures them with the current measurer and passes finished lines to a single lambda that
 * enforces the line limit. The measurer sits in one shared slot, so replacing it affects later
 * layouts only; results already returned keep their sizes.
 */
#include "engine/ui/TextLayout.h"

#include "engine/text/ColorText.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui
{

namespace
{

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

enum class TagKind
{
    None,
    Color,
    PopLast,
    BoldOn,
    BoldOff,
    StrikeOn,
    StrikeOff,
};

// Expects a tag that MarkupTagLength has accepted: whatever is not one of the five fixed tags is
// taken for a colour without further checks.
TagKind KindOfTag(std::string_view tag)
{
    if (tag == "[-]")
        return TagKind::PopLast;
    if (tag == "[b]")
        return TagKind::BoldOn;
    if (tag == "[/b]")
        return TagKind::BoldOff;
    if (tag == "[s]")
        return TagKind::StrikeOn;
    if (tag == "[/s]")
        return TagKind::StrikeOff;
    return TagKind::Color;
}

// Markup state while walking a text.
struct StyleState
{
    enum class Opened
    {
        Color,
        Strike,
    };
    std::vector<Color> colors;
    // Records colours and strikes in the order they were opened, so that [-] can close the latest
    // of either. It must stay in step with the other two members: one Color entry per element of
    // colors, one Strike entry per count in strikes. Bold is a plain flag and is not recorded
    // here, so [-] does not end it.
    std::vector<Opened> opened;
    int strikes = 0;
    bool bold = false;

    void Apply(std::string_view tag)
    {
        switch (KindOfTag(tag))
        {
        case TagKind::Color:
            if (auto parsed = ParseHexColor(tag.substr(1, tag.size() - 2)))
            {
                colors.push_back(Color::FromRgba32(*parsed));
                opened.push_back(Opened::Color);
            }
            break;
        case TagKind::PopLast:
            if (!opened.empty())
            {
                if (opened.back() == Opened::Color)
                    colors.pop_back();
                else
                    --strikes;
                opened.pop_back();
            }
            break;
        case TagKind::BoldOn:
            bold = true;
            break;
        case TagKind::BoldOff:
            bold = false;
            break;
        case TagKind::StrikeOn:
            ++strikes;
            opened.push_back(Opened::Strike);
            break;
        case TagKind::StrikeOff:
            // Closes the innermost strike even when a colour was opened after it. After
            // "[s][FF0000][/s]" the colour is still open, and a later [-] ends that colour.
            for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            {
                if (*it == Opened::Strike)
                {
                    // A reverse iterator's base() points one element past the one it refers to, so
                    // the iterator is advanced first to erase exactly the strike found.
                    opened.erase(std::next(it).base());
                    --strikes;
                    break;
                }
            }
            break;
        case TagKind::None:
            break;
        }
    }
};

std::shared_ptr<const ITextMeasurer>& MeasurerSlot()
{
    // Filled on first use and refilled by SetTextMeasurer when given null, so the slot is never
    // empty and can be dereferenced without a check.
    static std::shared_ptr<const ITextMeasurer> slot = std::make_shared<FixedTextMeasurer>();
    return slot;
}

// Ideographs and kana, between which lines may break without a space (Hangul breaks at spaces).
bool BreaksAround(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF && !(c >= 0x3130 && c <= 0x318F)) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

struct Item
{
    enum class Kind
    {
        Char,
        Space,
        Tag,
    };
    std::string_view bytes;
    float advance = 0.0f;
    Kind kind = Kind::Char;
    bool breaksAround = false;
};

// Tags count neither as width nor as characters, so spacing goes only between printed items: three
// characters of 8 with spacing 2 give 24 + 4 = 28, with or without tags among them.
float WidthOf(const std::vector<Item>& items, size_t begin, size_t end, float spacingX)
{
    float width = 0.0f;
    int count = 0;
    for (size_t i = begin; i < end; ++i)
    {
        if (items[i].kind == Item::Kind::Tag)
            continue;
        width += items[i].advance;
        ++count;
    }
    return count > 0 ? width + spacingX * static_cast<float>(count - 1) : 0.0f;
}

// A space counts as visible here; only an empty list or one made up of tags gives false.
bool HasVisible(const std::vector<Item>& items)
{
    return std::any_of(items.begin(), items.end(), [](const Item& i) { return i.kind != Item::Kind::Tag; });
}

} // namespace

size_t MarkupTagLength(std::string_view text, size_t pos)
{
    if (pos >= text.size() || text[pos] != '[')
        return 0;
    const std::string_view rest = text.substr(pos);
    for (std::string_view fixed : {"[-]", "[b]", "[/b]", "[s]", "[/s]"})
    {
        if (rest.starts_with(fixed))
            return fixed.size();
    }
    // The size test must come before the index. "[FF0000]" gives 8 and "[FF000080]" gives 10; the
    // two forms cannot be confused, because the closing bracket of the short one stands where the
    // long one needs a digit.
    for (size_t digits : {6u, 8u})
    {
        if (rest.size() >= digits + 2 && rest[digits + 1] == ']' &&
            std::all_of(rest.begin() + 1, rest.begin() + 1 + static_cast<std::ptrdiff_t>(digits), IsHex))
            return digits + 2;
    }
    return 0;
}

std::vector<TextRun> ParseMarkup(std::string_view text)
{
    std::vector<TextRun> runs;
    StyleState state;
    TextRun current;
    auto flush = [&]
    {
        if (current.text.empty())
            return;
        // Joins onto the previous run when a tag pair changed nothing in between, so "a[b][/b]c"
        // becomes the single run "ac".
        if (!runs.empty() && runs.back().color == current.color && runs.back().bold == current.bold &&
            runs.back().strike == current.strike)
            runs.back().text += current.text;
        else
            runs.push_back(current);
        current.text.clear();
    };
    size_t pos = 0;
    while (pos < text.size())
    {
        if (const size_t tag = MarkupTagLength(text, pos))
        {
            // The text collected so far belongs to the old style, so it has to be stored before
            // the tag changes the state.
            flush();
            state.Apply(text.substr(pos, tag));
            current.color = state.colors.empty() ? std::nullopt : std::optional<Color>(state.colors.back());
            current.bold = state.bold;
            current.strike = state.strikes > 0;
            pos += tag;
            continue;
        }
        current.text += text[pos];
        ++pos;
    }
    flush();
    return runs;
}

std::string StripMarkup(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
    {
        if (const size_t tag = MarkupTagLength(text, pos))
        {
            pos += tag;
            continue;
        }
        plain += text[pos++];
    }
    return plain;
}

// There is no way to escape the sequence: two backslashes followed by "n" give one backslash and a
// line break. A lone backslash at the end is kept.
std::string ExpandLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            out += '\n';
            ++i;
        }
        else
            out += text[i];
    }
    return out;
}

bool IsWideCharacter(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x2FFFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF);
}

float FixedTextMeasurer::Advance(char32_t c, std::string_view, int fontSize) const
{
    const float em = static_cast<float>(fontSize);
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200D) || (c >= 0xFE00 && c <= 0xFE0F))
        return 0.0f;
    if (c == U' ' || c == 0x00A0)
        return 0.25f * em;
    if (IsWideCharacter(c))
        return em;
    return 0.5f * em;
}

float FixedTextMeasurer::LineHeight(std::string_view, int fontSize) const
{
    return static_cast<float>(fontSize);
}

void SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer)
{
    // Replacing the measurer may destroy the previous one, so a reference from CurrentTextMeasurer
    // must not be kept across this call.
    MeasurerSlot() = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();
}

const ITextMeasurer& CurrentTextMeasurer()
{
    return *MeasurerSlot();
}

// Breaks made by wrapping become '\n' as well, and spaces dropped at a wrap do not come back, so
// this can differ from the source text.
std::string TextLayoutResult::Joined() const
{
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    return joined;
}

TextLayoutResult LayoutText(std::string_view text, const TextSettings& settings, float maxWidth,
                            float maxHeight)
{
    constexpr float kEpsilon = 0.001f;
    const ITextMeasurer& measurer = CurrentTextMeasurer();
    const int fontSize = std::max(settings.fontSize, 1);
    const float lineHeight = measurer.LineHeight(settings.font, fontSize);

    size_t limit = std::numeric_limits<size_t>::max();
    if (settings.maxLines > 0)
        limit = static_cast<size_t>(settings.maxLines);
    if (maxHeight > 0.0f)
    {
        const float pitch = lineHeight + settings.spacingY;
        const float fitting =
            pitch > 0.0f ? std::floor((maxHeight + settings.spacingY + kEpsilon) / pitch) : 0.0f;
        limit = std::min(limit, static_cast<size_t>(std::max(fitting, 0.0f)));
    }

    TextLayoutResult result;
    bool stopped = false;
    auto emit = [&](const std::vector<Item>& items, size_t begin, size_t end, bool trimTrailing)
    {
        if (stopped)
            return;
        // Runs only when there is a further line to add, so a text that exactly fills the limit
        // stays complete. Setting stopped also ends both loops below.
        if (result.lines.size() >= limit)
        {
            result.complete = false;
            stopped = true;
            return;
        }
        if (trimTrailing)
        {
            while (end > begin && items[end - 1].kind == Item::Kind::Space)
                --end;
        }
        std::string line;
        for (size_t i = begin; i < end; ++i)
            line += items[i].bytes;
        result.lineWidths.push_back(WidthOf(items, begin, end, settings.spacingX));
        result.lines.push_back(std::move(line));
    };

    size_t paragraphStart = 0;
    while (!stopped)
    {
        // Each pass emits at least one line unless the limit is reached, so blank paragraphs keep
        // their height and "a\n" gives two lines, the second empty.
        const size_t newline = text.find('\n', paragraphStart);
        const std::string_view paragraph =
            text.substr(paragraphStart, newline == std::string_view::npos ? std::string_view::npos
                                                                          : newline - paragraphStart);
        std::vector<Item> line;
        bool wrapped = false;
        size_t pos = 0;
        while (pos < paragraph.size() && !stopped)
        {
            Item item;
            if (const size_t tag = settings.markup ? MarkupTagLength(paragraph, pos) : 0)
            {
                item.bytes = paragraph.substr(pos, tag);
                item.kind = Item::Kind::Tag;
                pos += tag;
                line.push_back(item);
                continue;
            }
            const size_t start = pos;
            const char32_t c = DecodeUtf8(paragraph, pos);
            item.bytes = paragraph.substr(start, pos - start);
            item.advance = measurer.Advance(c, settings.font, fontSize);
            // A no-break space stays a Char, so the search for a break place below passes over it.
            item.kind = (c == U' ' || c == U'\t') ? Item::Kind::Space : Item::Kind::Char;
            item.breaksAround = BreaksAround(c);

            // Only after a wrap: spaces at the start of a paragraph are kept as indentation.
            if (item.kind == Item::Kind::Space && wrapped && !HasVisible(line))
                continue; // a wrap eats the spaces it lands on
            // The first visible item is accepted whatever its width, so even a character wider
            // than maxWidth gets a line and the loop moves on.
            if (maxWidth > 0.0f && HasVisible(line))
            {
                const float width =
                    WidthOf(line, 0, line.size(), settings.spacingX) + settings.spacingX + item.advance;
                if (width > maxWidth + kEpsilon)
                {
                    // By default the line breaks after its last visible character (a word too
                    // long for a line breaks there); tags after it go on with the next line.
                    size_t lastVisible = line.size();
                    while (lastVisible > 0 && line[lastVisible - 1].kind == Item::Kind::Tag)
                        --lastVisible;
                    size_t breakAt = lastVisible;
                    size_t carryFrom = lastVisible;
                    // A space or an ideograph allows a break directly in front of it, so the
                    // default place stands; other characters have to look further back for one.
                    if (item.kind != Item::Kind::Space && !item.breaksAround)
                    {
                        // Look back for a space, or a place next to an ideograph.
                        bool nextBreaks = false;
                        for (size_t j = line.size(); j-- > 0;)
                        {
                            if (line[j].kind == Item::Kind::Tag)
                                continue;
                            if (line[j].kind == Item::Kind::Space)
                            {
                                // The space itself goes to neither line. If "Hello wo" fills the
                                // line and "r" arrives, "Hello" is emitted and "wo" is carried
                                // over.
                                breakAt = j;
                                carryFrom = j + 1;
                                break;
                            }
                            if (line[j].breaksAround || nextBreaks)
                            {
                                breakAt = carryFrom = j + 1;
                                break;
                            }
                            nextBreaks = line[j].breaksAround;
                        }
                    }
                    bool firstHasVisible = false;
                    for (size_t j = 0; j < breakAt && !firstHasVisible; ++j)
                        firstHasVisible = line[j].kind == Item::Kind::Char;
                    // A break that leaves only spaces and tags on the first line is rejected and
                    // the word is split instead; otherwise an indented long word would leave an
                    // empty line above it.
                    if (!firstHasVisible)
                        breakAt = carryFrom = lastVisible;
                    emit(line, 0, breakAt, true);
                    std::vector<Item> carry;
                    for (size_t j = carryFrom; j < line.size(); ++j)
                    {
                        // Drops spaces ahead of the first carried character but keeps the tags, so
                        // a colour opened there still applies on the next line.
                        if (line[j].kind == Item::Kind::Space && !HasVisible(carry))
                            continue;
                        carry.push_back(line[j]);
                    }
                    line = std::move(carry);
                    wrapped = true;
                    // The break takes the place of the space that overflowed.
                    if (item.kind == Item::Kind::Space)
                        continue;
                }
            }
            line.push_back(item);
        }
        // Trailing spaces are trimmed only if this paragraph wrapped; an unwrapped one keeps them,
        // and they count in its width.
        emit(line, 0, line.size(), wrapped);
        if (newline == std::string_view::npos)
            break;
        paragraphStart = newline + 1;
    }

    float width = 0.0f;
    for (float w : result.lineWidths)
        width = std::max(width, w);
    const size_t count = result.lines.size();
    result.size = {width, count > 0 ? static_cast<float>(count) * lineHeight +
                                          static_cast<float>(count - 1) * settings.spacingY
                                    : 0.0f};
    // With a limit of 0 even the single empty line of an empty text is refused, yet no text was
    // lost.
    if (text.empty())
        result.complete = true;
    return result;
}

// Without a width or height limit only '\n' breaks lines. An empty text still measures one line
// high and 0 wide.
Vector2 MeasureText(std::string_view text, const TextSettings& settings)
{
    TextSettings unlimited = settings;
    unlimited.maxLines = 0;
    return LayoutText(text, unlimited).size;
}

} // namespace engine::ui
