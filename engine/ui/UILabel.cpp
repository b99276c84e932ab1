/*
 * Keeps a label's text and style and works out on demand what is printed. Setters that affect the
 * layout go through Change, which marks it dirty; the getters of printed results call EnsureLayout
 * first, and OnLayout refills the cached lines, size and font size. Alignment, effect and gradient
 * do not enter the layout and only mark the label as changed. Enabling runs Localize, which may
 * replace text and font through two hooks shared by all labels.
 */
#include "engine/ui/UILabel.h"

#include "engine/runtime/PropertyReader.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

namespace
{

// A function-local static is created on first use, so a hook can be installed even during static
// initialisation.
UILabel::TextKeyLookup& LookupSlot()
{
    static UILabel::TextKeyLookup lookup;
    return lookup;
}

UILabel::FontProvider& FontSlot()
{
    static UILabel::FontProvider provider;
    return provider;
}

int CeilToInt(float value)
{
    // The tolerance stops float noise from adding a pixel: 100.0005 gives 100, while 100.2 gives
    // 101.
    return static_cast<int>(std::ceil(value - 0.001f));
}

} // namespace

UILabel::UILabel()
{
    SetSizeRaw(100, 20);
}

void UILabel::SetTextKeyLookup(TextKeyLookup lookup)
{
    LookupSlot() = std::move(lookup);
}

std::string UILabel::LookUpTextKey(std::string_view key)
{
    if (LookupSlot())
        return LookupSlot()(key);
    return std::string(key);
}

void UILabel::SetLanguageFontProvider(FontProvider provider)
{
    FontSlot() = std::move(provider);
}

void UILabel::Invalidate()
{
    MarkLayoutDirty();
    MarkAsChanged();
}

// An equal value returns early and keeps the cached layout. T is deduced from both arguments, so
// the value must have exactly the field's type.
template <class T> void UILabel::Change(T& field, T value)
{
    if (field == value)
        return;
    field = std::move(value);
    Invalidate();
}

void UILabel::SetText(std::string text)
{
    Change(_text, std::move(text));
}

void UILabel::SetFont(std::string font)
{
    Change(_font, std::move(font));
}

void UILabel::SetFontForce(std::string font)
{
    // Set apart from SetFont, which does nothing for an equal name, so the current font can be
    // forced too.
    _fontForced = true;
    SetFont(std::move(font));
}

void UILabel::SetFontSize(int size)
{
    // At least 1, because the ShrinkContent loop in OnLayout counts down to 1 and would lay out
    // nothing when started from 0.
    Change(_fontSize, std::max(size, 1));
}

int UILabel::FinalFontSize() const
{
    EnsureLayout();
    return _finalFontSize;
}

void UILabel::SetOverflow(Overflow overflow)
{
    Change(_overflow, overflow);
}

void UILabel::SetOverflowWidth(int width)
{
    Change(_overflowWidth, std::max(width, 0));
}

void UILabel::SetMaxLineCount(int lines)
{
    Change(_maxLines, std::max(lines, 0));
}

void UILabel::SetAlignment(TextAlignment alignment)
{
    _alignment = alignment;
    MarkAsChanged();
}

TextAlignment UILabel::EffectiveAlignment() const
{
    if (_alignment != TextAlignment::Automatic)
        return _alignment;
    const float x = PivotOffset().x;
    return x < 0.25f ? TextAlignment::Left : (x > 0.75f ? TextAlignment::Right : TextAlignment::Center);
}

void UILabel::SetSpacing(float x, float y)
{
    Change(_spacingX, x);
    Change(_spacingY, y);
}

void UILabel::SetSupportEncoding(bool markup)
{
    Change(_markup, markup);
}

void UILabel::SetEffect(LabelEffect effect)
{
    _effect = effect;
    MarkAsChanged();
}

void UILabel::SetEffectColor(const Color& color)
{
    _effectColor = color;
    MarkAsChanged();
}

void UILabel::SetEffectDistance(Vector2 distance)
{
    _effectDistance = distance;
    MarkAsChanged();
}

void UILabel::SetApplyGradient(bool on)
{
    _gradient = on;
    MarkAsChanged();
}

void UILabel::SetGradient(const Color& top, const Color& bottom)
{
    _gradientTop = top;
    _gradientBottom = bottom;
    MarkAsChanged();
}

const std::string& UILabel::ProcessedText() const
{
    EnsureLayout();
    return _processed;
}

std::string UILabel::PrintedText() const
{
    return _markup ? StripMarkup(ProcessedText()) : ProcessedText();
}

const std::vector<std::string>& UILabel::PrintedLines() const
{
    EnsureLayout();
    return _lines;
}

Vector2 UILabel::PrintedSize() const
{
    EnsureLayout();
    return _printedSize;
}

bool UILabel::FitsCompletely() const
{
    EnsureLayout();
    return _complete;
}

void UILabel::ProcessText()
{
    // Marked dirty first so that the text is laid out again even if no setter ran, for instance
    // after the text measurer was changed.
    MarkLayoutDirty();
    EnsureLayout();
}

TextSettings UILabel::Settings() const
{
    TextSettings settings;
    settings.font = _font;
    settings.fontSize = _fontSize;
    settings.spacingX = _spacingX;
    settings.spacingY = _spacingY;
    settings.markup = _markup;
    settings.maxLines = _maxLines;
    return settings;
}

void UILabel::OnLayout()
{
    const std::string source = ExpandLineBreaks(_text);
    TextSettings settings = Settings();

    TextLayoutResult result;
    const float width = static_cast<float>(Width());
    const float height = static_cast<float>(Height());
    switch (_overflow)
    {
    case Overflow::ResizeFreely:
        // The zero height sets no limit. The rectangle then takes the measured size, rounded up so
        // that it is not smaller than the text.
        result = LayoutText(source, settings, static_cast<float>(_overflowWidth), 0.0f);
        SetSizeRaw(CeilToInt(result.size.x), CeilToInt(result.size.y));
        break;
    case Overflow::ResizeHeight:
        result = LayoutText(source, settings, width, 0.0f);
        SetSizeRaw(Width(), CeilToInt(result.size.y));
        break;
    case Overflow::ClampContent:
        result = LayoutText(source, settings, width, height);
        break;
    case Overflow::ShrinkContent:
        // Tries each size from the set one down. If 20 and 19 do not fit and 18 does,
        // settings.fontSize stays at 18 and becomes the final size. If none fits, the result for
        // size 1 is kept with complete false.
        for (int size = _fontSize; size >= 1; --size)
        {
            settings.fontSize = size;
            result = LayoutText(source, settings, width, height);
            if (result.complete)
                break;
        }
        break;
    }
    _finalFontSize = settings.fontSize;
    // Has to come before result.lines is moved out below.
    _processed = result.Joined();
    const bool printed = _printsSomething;
    // Text made of markup alone counts as printing nothing, which gives an empty material key.
    _printsSomething = !(_markup ? StripMarkup(_processed) : _processed).empty();
    // Usually the change that asked for this layout was counted already; a layout asked for
    // again (ProcessText) may still come out otherwise.
    if (_printsSomething != printed)
        MarkDrawChanged();
    _lines = std::move(result.lines);
    _printedSize = result.size;
    _complete = result.complete;
}

void UILabel::Localize()
{
    // The looked-up text replaces the key, so a second call leaves it alone unless it begins with
    // # as well. With the default lookup, #ok becomes ok.
    if (!_text.empty() && _text[0] == '#')
        SetText(ExpandLineBreaks(LookUpTextKey(std::string_view(_text).substr(1))));
    if (!_fontForced && FontSlot())
        SetFont(FontSlot()());
}

void UILabel::OnEnable()
{
    UIWidget::OnEnable();
    Localize();
}

void UILabel::MakePixelPerfect()
{
    UIWidget::MakePixelPerfect();
    if (_overflow == Overflow::ResizeFreely)
        return;
    const TextSettings settings = Settings();
    const std::string source = ExpandLineBreaks(_text);
    // Zero means no wrapping, so the width needed is that of the longest line. From here the
    // rectangle only grows: 100 x 20 with text of 130.4 x 16 becomes 131 x 20. The text is
    // measured at the set font size, not at a shrunken one.
    const float wrapWidth = _overflow == Overflow::ResizeHeight ? static_cast<float>(Width()) : 0.0f;
    const Vector2 size = LayoutText(source, settings, wrapWidth).size;
    SetDimensions(_overflow == Overflow::ResizeHeight ? Width() : std::max(Width(), CeilToInt(size.x)),
                  std::max(Height(), CeilToInt(size.y)));
}

bool UILabel::PrintsSomething() const
{
    EnsureLayout();
    return _printsSomething;
}

std::string UILabel::MaterialKey() const
{
    if (!PrintsSomething())
        return {};
    return "font:" + _font;
}

std::string UILabel::DumpDetails() const
{
    std::string text = "\"";
    // Line breaks and quotes are escaped to keep the text on one line within its quotation marks.
    for (char c : PrintedText())
    {
        if (c == '\n')
            text += "\\n";
        else if (c == '"')
            text += "\\\"";
        else
            text += c;
    }
    text += '"';
    // The colours the markup prints it in, each once, in the order they first appear.
    if (_markup)
    {
        std::vector<std::string> colours;
        for (const TextRun& run : ParseMarkup(ProcessedText()))
        {
            if (!run.color)
                continue;
            const Rgba32 rgba = run.color->ToRgba32();
            // Fully opaque colours use the form without alpha; duplicates are found by comparing
            // these strings.
            std::string hex = rgba.a == 255 ? ToHexRgb(rgba) : ToHexRgba(rgba);
            if (std::find(colours.begin(), colours.end(), hex) == colours.end())
                colours.push_back(std::move(hex));
        }
        for (size_t i = 0; i < colours.size(); ++i)
            text += (i == 0 ? " colours " : ",") + colours[i];
    }
    if (FinalFontSize() != _fontSize)
        text += " size " + std::to_string(FinalFontSize());
    return text;
}

void UILabel::ReadProperties(const engine::PropertyReader& read)
{
    UIWidget::ReadProperties(read);
    // Values go straight into the fields, with the same lower bounds as in the setters, and the
    // one MarkLayoutDirty at the end covers them all.
    read.String("text", _text);
    read.String("font", _font);
    read.Bool("fontForced", _fontForced);
    if (read.Int("fontSize", _fontSize))
        _fontSize = std::max(_fontSize, 1);
    read.Enum("overflow", _overflow,
              {{"ShrinkContent", Overflow::ShrinkContent},
               {"ClampContent", Overflow::ClampContent},
               {"ResizeFreely", Overflow::ResizeFreely},
               {"ResizeHeight", Overflow::ResizeHeight}});
    if (read.Int("overflowWidth", _overflowWidth))
        _overflowWidth = std::max(_overflowWidth, 0);
    if (read.Int("maxLines", _maxLines))
        _maxLines = std::max(_maxLines, 0);
    read.Enum("alignment", _alignment,
              {{"Automatic", TextAlignment::Automatic},
               {"Left", TextAlignment::Left},
               {"Center", TextAlignment::Center},
               {"Right", TextAlignment::Right},
               {"Justified", TextAlignment::Justified}});
    Vector2 spacing{_spacingX, _spacingY};
    if (read.Vec2("spacing", spacing))
    {
        _spacingX = spacing.x;
        _spacingY = spacing.y;
    }
    read.Bool("encoding", _markup);
    read.Enum("effect", _effect,
              {{"None", LabelEffect::None},
               {"Shadow", LabelEffect::Shadow},
               {"Outline", LabelEffect::Outline},
               {"Outline8", LabelEffect::Outline8}});
    read.ColorValue("effectColor", _effectColor);
    read.Vec2("effectDistance", _effectDistance);
    read.Bool("gradient", _gradient);
    read.ColorValue("gradientTop", _gradientTop);
    read.ColorValue("gradientBottom", _gradientBottom);
    MarkLayoutDirty();
}

} // namespace engine::ui
