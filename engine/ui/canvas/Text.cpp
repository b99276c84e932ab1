/*
 * Holds a string with its style and turns both into a layout when Rebuild runs. The setters only
 * store a value and call SetAllDirty, so the generator keeps the previous layout until then.
 * ShownText returns the current string, unless a component on the same object reveals the text
 * step by step; then it cuts the laid-out string to the revealed part. Tags stay in the string
 * given to the generator and are stripped from what callers get to read.
 */
#include "engine/ui/canvas/Text.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/text/Utf.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

#include <cmath>

namespace engine::ui::canvas
{

// The generator is not copied: a clone has no layout of its own until its first Rebuild.
Text::Text(const Text& other)
    : Graphic(other), _text(other._text), _font(other._font), _fontSize(other._fontSize),
      _lineSpacing(other._lineSpacing), _richText(other._richText), _alignment(other._alignment),
      _horizontalOverflow(other._horizontalOverflow), _verticalOverflow(other._verticalOverflow)
{
}

void Text::SetText(std::string text)
{
    // Setting the same string again, even every frame, asks for no new layout.
    if (text == _text)
        return;
    _text = std::move(text);
    SetAllDirty();
}

void Text::SetFont(std::string font)
{
    _font = std::move(font);
    SetAllDirty();
}

void Text::SetFontSize(int size)
{
    _fontSize = size;
    SetAllDirty();
}

void Text::SetLineSpacing(float spacing)
{
    _lineSpacing = spacing;
    SetAllDirty();
}

void Text::SetSupportRichText(bool value)
{
    _richText = value;
    SetAllDirty();
}

void Text::SetAlignment(TextAnchor alignment)
{
    _alignment = alignment;
    SetAllDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrap wrap)
{
    _horizontalOverflow = wrap;
    SetAllDirty();
}

void Text::SetVerticalOverflow(VerticalWrap wrap)
{
    _verticalOverflow = wrap;
    SetAllDirty();
}

float Text::PixelsPerUnit() const
{
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const
{
    TextGenerationSettings settings;
    const float ppu = PixelsPerUnit();
    settings.font = _font;
    settings.fontSize = _fontSize;
    settings.lineSpacing = _lineSpacing;
    settings.richText = _richText;
    settings.alignment = _alignment;
    settings.horizontalOverflow = _horizontalOverflow;
    settings.verticalOverflow = _verticalOverflow;
    // The rectangle is scaled here, while the generator scales the font size by scaleFactor
    // itself. At a factor of 2, a rectangle of 160 by 30 is laid out as 320 by 60 and size 14
    // becomes 28. Positions in the layout are therefore in scaled units and need dividing by the
    // factor to become local ones.
    settings.generationExtents = {extents.x * ppu, extents.y * ppu};
    settings.pivot = Rect() != nullptr ? Rect()->Pivot() : Vector2{0.5f, 0.5f};
    settings.scaleFactor = ppu;
    return settings;
}

void Text::Rebuild()
{
    const Vector2 size = Rect() != nullptr ? Rect()->Size() : Vector2{};
    _generator.Populate(_text, GetGenerationSettings(size));
}

std::string Text::PlainText() const
{
    return _richText ? StripRichText(_text) : _text;
}

const ITextRevealState* Text::RevealState() const
{
    if (Owner() == nullptr)
        return nullptr;
    // The first component in the owner's order that has the interface wins. The search runs anew
    // at each call, so nothing here holds on to a component that is later removed.
    for (Component* component : Owner()->Components())
        if (const auto* state = component->As<ITextRevealState>())
            return state;
    return nullptr;
}

std::string Text::ShownText() const
{
    const ITextRevealState* reveal = RevealState();
    // A plain text shows its string; a revealed one what its layout has revealed of it.
    if (reveal == nullptr)
        return _richText ? StripRichText(_text) : _text;
    // Read from the generator and not from _text, because the character entries belong to the
    // string that was laid out, which may be older.
    const std::string& laidOut = _generator.PopulatedText();
    const int last = reveal->LastRevealedVisibleIndex();
    if (last < 0)
        return {};
    // The units up to and with the last revealed visible character.
    const std::vector<UICharInfo>& characters = _generator.Characters();
    // Starts at -1 so that the first character wider than 0 gets index 0. Take "<b>Hi</b>" with
    // `last` at 0: entries 0 to 2 are the tag and have no width, entry 3 is the H, so `end`
    // becomes 4 and the part is "<b>H".
    int visible = -1;
    // Stays at the full count when `last` lies past the visible characters, which shows all that
    // was laid out; lines dropped by truncation have no entries and stay hidden.
    size_t end = characters.size();
    for (size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i].charWidth > 0.0f && ++visible == last)
        {
            end = i + 1;
            break;
        }
    }
    // The layout has one entry per UTF-16 unit, so an entry count serves as a unit count here.
    const std::string part = Utf16Left(laidOut, end);
    return _richText ? StripRichText(part) : part;
}

std::string Text::DumpDetails() const
{
    std::string shown = ShownText();
    std::string quoted;
    // A line break is written as a backslash and an n, so it does not split the dump.
    for (char c : shown)
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    std::string details = "\"" + quoted + "\"";
    if (const ITextRevealState* reveal = RevealState())
    {
        // Counts by the same rule as ShownText, wider than 0, so both numbers match: a last index
        // of 2 among 10 visible characters prints "revealed 3/10", and -1 prints 0/10.
        int visible = 0;
        for (const UICharInfo& character : _generator.Characters())
            visible += character.charWidth > 0.0f ? 1 : 0;
        details += " revealed " + std::to_string(reveal->LastRevealedVisibleIndex() + 1) + "/" +
                   std::to_string(visible);
    }
    std::vector<std::string> colours;
    for (const std::optional<Color>& color : _generator.CharacterColors())
    {
        if (!color)
            continue;
        const std::string hex = ToHexRgb(color->ToRgba32());
        // Only a repeat of the last listed colour is dropped: red, red, blue, red lists three
        // entries. Units without a colour are skipped and do not end a run, so red, none, red
        // lists one.
        if (colours.empty() || colours.back() != hex)
            colours.push_back(hex);
    }
    if (!colours.empty())
    {
        details += " colours ";
        for (size_t i = 0; i < colours.size(); ++i)
            details += (i > 0 ? "," : "") + colours[i];
    }
    return details;
}

void Text::ReadProperties(const PropertyReader& read)
{
    Graphic::ReadProperties(read);
    // The fields are written without their setters, so these reads do not mark the layout as
    // dirty.
    read.String("text", _text);
    read.String("font", _font);
    read.Int("fontSize", _fontSize);
    read.Float("lineSpacing", _lineSpacing);
    read.Bool("richText", _richText);
    read.Enum("alignment", _alignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}});
    read.Enum("horizontalOverflow", _horizontalOverflow,
              {{"Wrap", HorizontalWrap::Wrap}, {"Overflow", HorizontalWrap::Overflow}});
    read.Enum("verticalOverflow", _verticalOverflow,
              {{"Truncate", VerticalWrap::Truncate}, {"Overflow", VerticalWrap::Overflow}});
}

} // namespace engine::ui::canvas
