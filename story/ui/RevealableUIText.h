#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/canvas/Text.h"
#include "engine/ui/canvas/TextGenerator.h"
#include "engine/vn/ui/RevealableText.h"

#include <array>
#include <string>

namespace Quillmere::UI
{

// The dialogue text of the story boxes. It sits beside a canvas text on its object and reveals
// that text one visible character at a time without touching the string: two clip rectangles
// (the lines below the current one, and the current line right of the last revealed character)
// go to the text's own material copy as "_LineClipRect" and "_CharClipRect", with the soft
// edge's width "_CharFadeWidth" and its slant "_CharSlantAngle", and the edge slides across each
// new character over the reveal delay. Once the whole text is shown it keeps at most
// MAX_VISIBLE_LINE lines, dropping the oldest characters from the front.
//
// A new string waits for its layout (the canvas rebuilds it at the end of the frame): until then
// RevealNextChar changes nothing and RevealAll is kept for the rebuild. Main thread only.
class RevealableUIText final : public engine::Component,
                               public engine::vn::IRevealableText,
                               public engine::ui::canvas::ITextRevealState
{
public:
    // One visible character of the layout with its line.
    struct CharInfo
    {
        int CharIndex = -1;
        int LineIndex = -1;
        engine::ui::canvas::UICharInfo Char;
        engine::ui::canvas::UILineInfo Line;

        float Origin() const { return Char.cursorPos.x; }
        float Ascender() const { return Line.topY; }
        float XAdvance() const { return Char.cursorPos.x + Char.charWidth; }
        bool Visible() const { return Char.charWidth > 0.0f; }
        static CharInfo Invalid();
    };
    // x min, y min, x max, y max in the canvas's local space.
    using ClipRect = std::array<float, 4>;

    RevealableUIText();
    RevealableUIText(const RevealableUIText& other);
    ~RevealableUIText() override;

    int LastRevealedVisibleCharIndex = 0;
    int LastVisibleCharIndex = 0;
    int MAX_VISIBLE_LINE = 3;
    bool IsLastRevealabe = false;

    // ---- The revealable-text interface ----
    std::string GetText() const override;
    void SetText(std::string text) override;
    engine::Color GetTextColor() const override;
    void SetTextColor(const engine::Color& color) override;
    engine::SceneObject* GameObject() const override { return Owner(); }
    bool IsFullyRevealed() const override;
    float GetRevealProgress() const override;
    void SetRevealProgress(float progress) override;
    bool RevealNextChar(float revealDelay) override;
    void RevealAll() override;
    void HideAll() override;
    engine::Vector3 GetLastRevealedCharPosition() override;
    char16_t GetLastRevealedChar() override;

    // ---- The rest ----
    void SetLastRevealedVisibleCharIndex(int visibleIndex);
    void UpdateClipRects();
    CharInfo GetVisibleCharAt(int visibleIndex) const;
    CharInfo GetLastVisibleCharAtLine(int firstVisibleIndex, int lineIndex) const;
    int VisibleToAbsoluteCharIndex(int visibleIndex) const;
    int AbsoluteToVisibleCharIndex(int absoluteIndex) const;
    int FindNextVisibleCharIndex(int visibleIndex) const;
    int FindLastVisibleCharIndex() const;
    // The line holding the layout index, with its index; line 0 when none starts at or before it.
    engine::ui::canvas::UILineInfo FindLineContainingChar(int absoluteIndex, int& lineIndex) const;
    // The text rectangle's corners in the canvas's local space: left, bottom, right, top.
    std::array<float, 4> GetTextCornersInCanvasSpace();
    engine::SceneObject* CanvasTransform();

    // What the per-frame update works out and writes (for tests and the benchmark).
    const ClipRect& CurrentLineClipRect() const { return _curLineClipRect; }
    const ClipRect& CurrentCharClipRect() const { return _curCharClipRect; }
    float CurrentCharFadeWidth() const { return _curCharFadeWidth; }
    bool RebuildPending() const { return _rebuildPending; }
    float RevealFadeWidth() const { return _revealFadeWidth; }
    void SetRevealFadeWidth(float width) { _revealFadeWidth = width; }
    bool SlideClipRect() const { return _slideClipRect; }
    void SetSlideClipRect(bool slide) { _slideClipRect = slide; }

    engine::ui::canvas::Text* TextComponent() const;

    // ITextRevealState: what the canvas listing counts as revealed.
    int LastRevealedVisibleIndex() const override { return LastRevealedVisibleCharIndex; }

    // Reads "revealFadeWidth", "slideClipRect" and "maxVisibleLine".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<RevealableUIText>(*this);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnRebuilt();
    void OnSizeChanged();
    // The per-frame update: the slide, then the material.
    void UpdateFrame();
    void SetMaterialProperties(const ClipRect& line, const ClipRect& character, float fadeWidth, float slant);
    const engine::ui::canvas::TextGenerator* Layout() const;

    float _revealFadeWidth = 100.0f;
    bool _slideClipRect = true;
    engine::Ref<engine::SceneObject> _canvasTransformCache;
    ClipRect _curLineClipRect{};
    ClipRect _curCharClipRect{};
    float _curCharFadeWidth = 0.0f;
    float _curCharSlantAngle = 0.0f;
    CharInfo _revealStartChar;
    float _lastRevealDelay = 0.0f;
    double _lastRevealTime = 0.0;
    float _lastRevealClipX = 0.0f;
    float _lastRevealFadeWidth = 0.0f;
    bool _rebuildPending = false;
    bool _revealAllAfterRebuild = false;
    engine::Vector3 _positionLastFrame;
    engine::Subscription _rebuilt;
    engine::Subscription _sized;
};

} // namespace Quillmere::UI
