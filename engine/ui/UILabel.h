#pragma once

#include "engine/ui/TextLayout.h"
#include "engine/ui/UIWidget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui
{

// What a label does when its text does not fit its rectangle.
enum class Overflow
{
    ShrinkContent, // the font size goes down (to 1 at least) until the text fits
    ClampContent,  // lines that do not fit are left out
    ResizeFreely,  // the rectangle takes the text's size (wrapping at OverflowWidth when set)
    ResizeHeight,  // the text wraps at the width and the height follows
};

enum class TextAlignment
{
    Automatic, // follows the pivot: left for left pivots, centred for centre ones, right for right ones
    Left,
    Center,
    Right,
    Justified,
};

enum class LabelEffect
{
    None,
    Shadow,
    Outline,
    Outline8,
};

// A text widget. The text is stored as set; what is printed (ProcessedText, PrintedSize,
// FinalFontSize) is computed lazily from it through LayoutText: the two characters backslash
// and "n" and real line breaks break lines, markup (see TextLayout.h) is kept in the processed
// text and takes no room. Measuring goes through CurrentTextMeasurer().
//
// When enabled, a text beginning with "#" is a text key: the rest is looked up through the
// text-key lookup (the game installs it; the default returns the key), the result has its
// backslash-n pairs turned into line breaks, and it replaces the text. Then, unless a font
// was forced, the label takes the language font when a provider is installed.
class UILabel : public UIWidget
{
public:
    UILabel();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    const std::string& Font() const { return _font; }
    // The font by name. The language font replaces it on the next enable unless forced.
    void SetFont(std::string font);
    // Sets the font and keeps it against the language font.
    void SetFontForce(std::string font);
    bool IsFontForced() const { return _fontForced; }

    // The size the label is laid out at; with ShrinkContent the printed size may be smaller.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    // The font size actually printed.
    int FinalFontSize() const;

    Overflow GetOverflow() const { return _overflow; }
    void SetOverflow(Overflow overflow);
    // With ResizeFreely: the text wraps when wider than this (0: never).
    int OverflowWidth() const { return _overflowWidth; }
    void SetOverflowWidth(int width);
    // 0: no limit.
    int MaxLineCount() const { return _maxLines; }
    void SetMaxLineCount(int lines);

    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    // The alignment used: Automatic resolved from the pivot.
    TextAlignment EffectiveAlignment() const;

    float SpacingX() const { return _spacingX; }
    float SpacingY() const { return _spacingY; }
    void SetSpacing(float x, float y);

    // When false, brackets in the text are plain characters.
    bool SupportEncoding() const { return _markup; }
    void SetSupportEncoding(bool markup);

    LabelEffect Effect() const { return _effect; }
    void SetEffect(LabelEffect effect);
    const Color& EffectColor() const { return _effectColor; }
    void SetEffectColor(const Color& color);
    Vector2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(Vector2 distance);

    bool ApplyGradient() const { return _gradient; }
    void SetApplyGradient(bool on);
    const Color& GradientTop() const { return _gradientTop; }
    const Color& GradientBottom() const { return _gradientBottom; }
    void SetGradient(const Color& top, const Color& bottom);

    // ---- Printed results (computed on demand) ----

    // The text as printed: line breaks expanded, wrapped and clamped, markup kept.
    const std::string& ProcessedText() const;
    // The processed text without markup.
    std::string PrintedText() const;
    // The printed lines (markup kept).
    const std::vector<std::string>& PrintedLines() const;
    // The size of the printed text, unrounded.
    Vector2 PrintedSize() const;
    // False when Clamp (or a shrink down to size 1) left part of the text out.
    bool FitsCompletely() const;
    // Lays the text out now (otherwise done when drawn or asked).
    void ProcessText();

    // Runs the text-key and language-font steps (what enabling does).
    void Localize();

    // ---- Hooks the game installs (main thread) ----

    using TextKeyLookup = std::function<std::string(std::string_view key)>;
    using FontProvider = std::function<std::string()>;
    // The lookup of "#key" texts; null restores the default, which returns the key.
    static void SetTextKeyLookup(TextKeyLookup lookup);
    static std::string LookUpTextKey(std::string_view key);
    // The current language's font; null (the default) leaves fonts alone.
    static void SetLanguageFontProvider(FontProvider provider);

    int MinWidth() const override { return 0; }
    void MakePixelPerfect() override;
    std::string MaterialKey() const override;
    std::string_view KindName() const override { return "Label"; }
    std::string DumpDetails() const override;

    // Reads "text", "font", "fontSize", "overflow" ("ShrinkContent" | "ClampContent" |
    // "ResizeFreely" | "ResizeHeight"), "overflowWidth", "maxLines", "alignment", "spacing" ([x, y]),
    // "encoding", "effect" ("None" | "Shadow" | "Outline" | "Outline8"), "effectColor",
    // "effectDistance", "gradient" (bool), "gradientTop", "gradientBottom", "fontForced", and the
    // widget properties.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UILabel>(*this); }
    UILabel(const UILabel& other) = default;

protected:
    void OnEnable() override;
    void OnLayout() override;
    bool HasContent() const override { return PrintsSomething(); }

private:
    void Invalidate();
    // Stores a value that changes the layout, marking the label when it differs.
    template <class T> void Change(T& field, T value);
    TextSettings Settings() const;
    // Whether the printed text (the laid-out text without markup) is non-empty; worked out with
    // each layout, since drawing asks every frame.
    bool PrintsSomething() const;

    std::string _text;
    std::string _font;
    bool _fontForced = false;
    int _fontSize = 16;
    Overflow _overflow = Overflow::ShrinkContent;
    int _overflowWidth = 0;
    int _maxLines = 0;
    TextAlignment _alignment = TextAlignment::Automatic;
    float _spacingX = 0.0f;
    float _spacingY = 0.0f;
    bool _markup = true;
    bool _printsSomething = false;
    LabelEffect _effect = LabelEffect::None;
    Color _effectColor = Color::Black();
    Vector2 _effectDistance{1.0f, 1.0f};
    bool _gradient = false;
    Color _gradientTop = Color::White();
    Color _gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};

    // Results of the last layout.
    mutable std::string _processed;
    mutable std::vector<std::string> _lines;
    mutable Vector2 _printedSize;
    mutable int _finalFontSize = 16;
    mutable bool _complete = true;
};

} // namespace engine::ui
