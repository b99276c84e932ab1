#pragma once

#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/TextGenerator.h"

#include <string>

namespace engine::ui::canvas
{

// What a component on a text's object reveals of it (a typewriter): the text lists and prints
// only the revealed part. Indices count visible characters (layout characters wider than 0).
class ITextRevealState
{
public:
    virtual ~ITextRevealState() = default;
    // The visible index of the last revealed character; -1 when nothing is revealed.
    virtual int LastRevealedVisibleIndex() const = 0;
};

// A string laid out in its rectangle by the text generator. The layout (CachedTextGenerator) is
// made at the canvas's rebuild after the string or the size changed, and until then is the
// previous one; onRebuilt says when it is new.
class Text final : public Graphic
{
public:
    Text() = default;
    Text(const Text& other);

    const std::string& GetText() const { return _text; }
    // A different string marks the text for a rebuild.
    void SetText(std::string text);
    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrap HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrap wrap);
    VerticalWrap VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrap wrap);

    // Generator units per local unit: the canvas's scale factor (1 without a canvas).
    float PixelsPerUnit() const;
    // The settings a layout of the string in a rectangle of `extents` local units would use.
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // The layout as of the last rebuild.
    const TextGenerator& CachedTextGenerator() const { return _generator; }

    // The string without its rich-text tags.
    std::string PlainText() const;
    // What the text shows now, without tags: the whole string, or what a reveal state on its
    // object has revealed of its layout (see ITextRevealState). Line breaks stay.
    std::string ShownText() const;

    // The reveal state on the text's object (a typewriter), or null when the whole text shows.
    const ITextRevealState* RevealState() const;

    std::string_view KindName() const override { return "Text"; }
    std::string DumpDetails() const override;
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

protected:
    void Rebuild() override;

private:

    std::string _text;
    std::string _font;
    int _fontSize = 14;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrap _horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap _verticalOverflow = VerticalWrap::Overflow;
    TextGenerator _generator;
};

} // namespace engine::ui::canvas
