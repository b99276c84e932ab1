/*
 * Shows a text one character at a time by moving two clip rectangles in the text's material.
 * SetText marks a rebuild as pending, and OnRebuilt then counts the laid-out characters. The
 * reveal calls lead to SetLastRevealedVisibleCharIndex, which notes where the slide starts and has
 * UpdateClipRects work out the new target; UpdateFrame moves towards it and writes the shader
 * values. Indices come in two kinds: absolute ones count every layout character, visible ones just
 * those with a width. LastRevealedVisibleCharIndex is -1 while nothing shows.
 */
#include "story/ui/RevealableUIText.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Utf.h"
#include "engine/ui/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quillmere::UI
{

namespace
{
// How many passes the trimming of old lines may take before it gives up.
constexpr int kMaxTrimPasses = 32;
constexpr float kSlantAngle = 10.0f;

// These names have to match the properties of the text's shader; SetMaterialProperties writes all
// four together.
const char* const kLineClipRect = "_LineClipRect";
const char* const kCharClipRect = "_CharClipRect";
const char* const kCharFadeWidth = "_CharFadeWidth";
const char* const kCharSlantAngle = "_CharSlantAngle";

// Does not limit t, so the caller has to keep it within 0 and 1, as UpdateFrame does.
float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}
} // namespace

using engine::ui::canvas::Text;
using engine::ui::canvas::TextGenerator;
using engine::ui::canvas::UICharInfo;
using engine::ui::canvas::UILineInfo;

RevealableUIText::CharInfo RevealableUIText::CharInfo::Invalid()
{
    return CharInfo{};
}

RevealableUIText::RevealableUIText() = default;

// Takes over the settings only. The subscriptions, the canvas cache and the reveal state are left
// out because they belong to the other object's text; the copy gets its own in Awake.
RevealableUIText::RevealableUIText(const RevealableUIText& other)
    : engine::Component(other), engine::vn::IRevealableText(other), engine::ui::canvas::ITextRevealState(
                                                                        other),
      MAX_VISIBLE_LINE(other.MAX_VISIBLE_LINE), _revealFadeWidth(other._revealFadeWidth),
      _slideClipRect(other._slideClipRect)
{
}

RevealableUIText::~RevealableUIText() = default;

Text* RevealableUIText::TextComponent() const
{
    return Owner() != nullptr ? Owner()->GetComponent<Text>() : nullptr;
}

// The pointer leads into the Text component's own layout, so fetch it again after SetText instead
// of keeping it.
const TextGenerator* RevealableUIText::Layout() const
{
    const Text* text = TextComponent();
    return text != nullptr ? &text->CachedTextGenerator() : nullptr;
}

void RevealableUIText::Awake()
{
    Text* text = TextComponent();
    if (text == nullptr)
    {
        QeLogger::LogWarning("[RevealableUIText] " + Name() + " has no text to reveal");
        return;
    }
    engine::Ref<RevealableUIText> self(this);
    // The handle is kept so that OnDestroy can let the subscription go, and the Ref covers a
    // callback that arrives when the component is already gone.
    _rebuilt = text->onRebuilt.Add(
        [self]
        {
            if (RevealableUIText* reveal = self.Get())
                reveal->OnRebuilt();
        });
    if (engine::ui::canvas::RectTransform* rect = text->Rect())
        _sized = rect->onSizeChanged.Add(
            [self]
            {
                if (RevealableUIText* reveal = self.Get())
                    reveal->OnSizeChanged();
            });
    // A layout made before this component existed counts as the current one.
    if (!text->IsRebuildPending())
        OnRebuilt();
    else
        _rebuildPending = true;
}

void RevealableUIText::Start()
{
    // Each dialogue text drives its own shader values.
    if (Text* text = TextComponent())
        text->SetMaterial(text->GetMaterial()->Copy());
    // Without this starting value the first LateUpdate could take the text's initial place for a
    // move.
    if (Owner() != nullptr)
        _positionLastFrame = Owner()->Position();
}

void RevealableUIText::OnDestroy()
{
    _rebuilt = {};
    _sized = {};
}

// ---- The string ----

std::string RevealableUIText::GetText() const
{
    const Text* text = TextComponent();
    return text != nullptr ? text->GetText() : std::string();
}

void RevealableUIText::SetText(std::string value)
{
    Text* text = TextComponent();
    if (text == nullptr)
        return;
    // Has to be worked out before value is moved into the Text component, since the string is not
    // usable for a comparison afterwards.
    const bool changed = value != text->GetText();
    const engine::ui::canvas::RectTransform* rect = text->Rect();
    text->SetText(std::move(value));
    // Pending only where a rebuild is coming: a string set again unchanged brings none, and
    // waiting for it would stall every reveal.
    _rebuildPending =
        _rebuildPending || changed || (rect != nullptr && rect->HasChanged() && text->IsRebuildPending());
}

engine::Color RevealableUIText::GetTextColor() const
{
    const Text* text = TextComponent();
    return text != nullptr ? text->GetColor() : engine::Color::White();
}

void RevealableUIText::SetTextColor(const engine::Color& color)
{
    if (Text* text = TextComponent())
        text->SetColor(color);
}

// ---- Index lookups ----

int RevealableUIText::FindLastVisibleCharIndex() const
{
    const TextGenerator* layout = Layout();
    if (layout == nullptr)
        return -1;
    // Characters without a width are not counted: widths 8, 0, 8 give a count of 2 and so a last
    // index of 1. A layout with nothing visible gives -1.
    int count = 0;
    for (const UICharInfo& c : layout->Characters())
        count += c.charWidth != 0.0f ? 1 : 0;
    return count - 1;
}

// With widths 8, 0, 8 the visible index 1 is the absolute index 2. An index past the last visible
// character gives -1, but a negative one gives the first visible character, because the test is
// "at or past".
int RevealableUIText::VisibleToAbsoluteCharIndex(int visibleIndex) const
{
    const TextGenerator* layout = Layout();
    if (layout == nullptr)
        return -1;
    int visible = -1;
    const auto& characters = layout->Characters();
    for (size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i].charWidth == 0.0f)
            continue;
        ++visible;
        if (visible >= visibleIndex)
            return static_cast<int>(i);
    }
    return -1;
}

// An absolute index that falls on a character without a width moves on to the next one that has
// one: with widths 8, 0, 8 the absolute index 1 gives visible 1. Past the end the last visible
// index comes back, or -1 when there is none.
int RevealableUIText::AbsoluteToVisibleCharIndex(int absoluteIndex) const
{
    const TextGenerator* layout = Layout();
    if (layout == nullptr)
        return -1;
    int visible = -1;
    const auto& characters = layout->Characters();
    for (size_t i = 0; i < characters.size(); ++i)
    {
        if (characters[i].charWidth == 0.0f)
            continue;
        ++visible;
        if (static_cast<int>(i) >= absoluteIndex)
            return visible;
    }
    return visible;
}

// Visible indices have no gaps, so the next one is simply one higher. With a last index of 4, -1
// gives 0, 3 gives 4, and 4 gives -1 for "no more".
int RevealableUIText::FindNextVisibleCharIndex(int visibleIndex) const
{
    const int last = FindLastVisibleCharIndex();
    if (last < 0 || visibleIndex >= last)
        return -1;
    return std::max(visibleIndex + 1, 0);
}

UILineInfo RevealableUIText::FindLineContainingChar(int absoluteIndex, int& lineIndex) const
{
    lineIndex = 0;
    const TextGenerator* layout = Layout();
    if (layout == nullptr || layout->Lines().empty())
        return {};
    const auto& lines = layout->Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].startCharIdx <= absoluteIndex)
            lineIndex = static_cast<int>(i);
    return lines[static_cast<size_t>(lineIndex)];
}

RevealableUIText::CharInfo RevealableUIText::GetVisibleCharAt(int visibleIndex) const
{
    const TextGenerator* layout = Layout();
    const int absolute = VisibleToAbsoluteCharIndex(visibleIndex);
    if (layout == nullptr || absolute < 0 || absolute >= layout->CharacterCount())
        return CharInfo::Invalid();
    CharInfo info;
    // The info keeps the visible index it was asked for, while its line and glyph data are read
    // through the absolute one.
    info.CharIndex = visibleIndex;
    info.Line = FindLineContainingChar(absolute, info.LineIndex);
    info.Char = layout->Characters()[static_cast<size_t>(absolute)];
    return info;
}

RevealableUIText::CharInfo RevealableUIText::GetLastVisibleCharAtLine(int firstVisibleIndex,
                                                                      int lineIndex) const
{
    // One walk over the layout from the first visible character on, following the line starts.
    const TextGenerator* layout = Layout();
    const int last = FindLastVisibleCharIndex();
    const int from = std::max(firstVisibleIndex, 0);
    const int start = VisibleToAbsoluteCharIndex(from);
    if (layout == nullptr || start < 0)
        return GetVisibleCharAt(last);
    const auto& characters = layout->Characters();
    const auto& lines = layout->Lines();
    int line = 0;
    (void)FindLineContainingChar(start, line);
    // One below the starting index, because the character at start has a width and the first pass
    // of the loop counts it.
    int visible = from - 1;
    for (size_t i = static_cast<size_t>(start); i < characters.size(); ++i)
    {
        // A loop and not a single step, since more than one line may start at or before this
        // character.
        while (static_cast<size_t>(line + 1) < lines.size() &&
               lines[static_cast<size_t>(line) + 1].startCharIdx <= static_cast<int>(i))
            ++line;
        if (characters[i].charWidth == 0.0f)
            continue;
        ++visible;
        if (line != lineIndex)
            return GetVisibleCharAt(visible);
    }
    return GetVisibleCharAt(last);
}

// ---- Progress ----

float RevealableUIText::GetRevealProgress() const
{
    // With one visible character or none the last index is 0 or -1 and cannot be divided by, so
    // the answer depends on whether anything has been revealed. Otherwise index 2 of a last index
    // 4 gives 0.5.
    if (LastVisibleCharIndex < 1)
        return LastRevealedVisibleCharIndex < 0 ? 0.0f : 1.0f;
    return std::clamp(static_cast<float>(LastRevealedVisibleCharIndex) /
                          static_cast<float>(LastVisibleCharIndex),
                      0.0f, 1.0f);
}

// Rounds up: with a last index of 4, a progress of 0.3 becomes 1.2 and reveals up to index 2.
// Progress 0 lands on index 0, the first character; HideAll is the call that goes to -1.
void RevealableUIText::SetRevealProgress(float progress)
{
    SetLastRevealedVisibleCharIndex(static_cast<int>(
        std::ceil(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(LastVisibleCharIndex))));
}

// While a rebuild is pending the counts still describe the old layout, so the text is not reported
// as done.
bool RevealableUIText::IsFullyRevealed() const
{
    return !_rebuildPending && GetRevealProgress() >= 1.0f;
}

// True tells the caller to come back. That includes a pending rebuild, where nothing is revealed
// yet and the delay is not stored.
bool RevealableUIText::RevealNextChar(float revealDelay)
{
    if (_rebuildPending)
        return true;
    _lastRevealDelay = std::max(revealDelay, 0.0f);
    if (LastRevealedVisibleCharIndex >= LastVisibleCharIndex)
        return false;
    // This counts the current layout again, so it can reach the end before the stored
    // LastVisibleCharIndex does. RevealAll then finishes the text.
    const int next = FindNextVisibleCharIndex(LastRevealedVisibleCharIndex);
    if (next != -1)
    {
        SetLastRevealedVisibleCharIndex(next);
        return true;
    }
    RevealAll();
    return false;
}

void RevealableUIText::RevealAll()
{
    if (_rebuildPending)
    {
        _revealAllAfterRebuild = true;
        return;
    }
    // Set before the index changes, because UpdateClipRects reads it on the way to choose how a
    // text with too many lines is shortened.
    IsLastRevealabe = true;
    SetLastRevealedVisibleCharIndex(LastVisibleCharIndex);
}

void RevealableUIText::HideAll()
{
    SetLastRevealedVisibleCharIndex(-1);
}

void RevealableUIText::SetLastRevealedVisibleCharIndex(int visibleIndex)
{
    if (visibleIndex == LastRevealedVisibleCharIndex)
        return;
    // The start of the slide must be noted before the index changes, as the current rectangle
    // still belongs to the previous character at this point.
    if (_slideClipRect)
    {
        const CharInfo previous = GetVisibleCharAt(LastRevealedVisibleCharIndex);
        const CharInfo next = GetVisibleCharAt(visibleIndex);
        // A slide makes sense only between neighbours on one line. Hiding, reaching the end or
        // changing lines starts with no fade width instead.
        const bool jump = visibleIndex == -1 || visibleIndex == LastVisibleCharIndex ||
                          previous.LineIndex != next.LineIndex;
        if (visibleIndex < 0)
        {
            _lastRevealClipX = _curLineClipRect[0];
            _lastRevealFadeWidth = jump ? 0.0f : _curCharFadeWidth;
        }
        else if (jump)
        {
            const std::array<float, 4> c = GetTextCornersInCanvasSpace();
            const Text* text = TextComponent();
            const float ppu = text != nullptr ? text->PixelsPerUnit() : 1.0f;
            const float pivotX = text != nullptr && text->Rect() != nullptr ? text->Rect()->Pivot().x : 0.5f;
            const float width = Layout() != nullptr ? Layout()->RectExtents().Width() : 0.0f;
            // The cursor is measured from the pivot in text units, so the pivot's share of the
            // width is added before dividing. With a left edge of -100, cursor -90, pivot 0.5,
            // width 400 and 2 units per canvas unit this gives -100 + 110 / 2 = -45, the left edge
            // of the new character.
            _lastRevealClipX = c[0] + (next.Char.cursorPos.x + pivotX * width) / ppu;
            _lastRevealFadeWidth = 0.0f;
        }
        else
        {
            _lastRevealClipX = _curCharClipRect[0];
            _lastRevealFadeWidth = _curCharFadeWidth;
        }
        _lastRevealTime = engine::Time::GameTime();
    }
    LastRevealedVisibleCharIndex = visibleIndex;
    UpdateClipRects();
}

// ---- Rectangles ----

engine::SceneObject* RevealableUIText::CanvasTransform()
{
    // The canvas is searched for again only when the Ref is empty, either because none was found
    // or because it has gone.
    if (engine::SceneObject* cached = _canvasTransformCache.Get())
        return cached;
    const Text* text = TextComponent();
    engine::ui::canvas::Canvas* canvas = text != nullptr ? text->GetCanvas() : nullptr;
    _canvasTransformCache = canvas != nullptr ? canvas->Owner() : nullptr;
    return _canvasTransformCache.Get();
}

// The order is left, bottom, right, top. Without a canvas the values stay in world space, and
// GetLastRevealedCharPosition makes the same distinction on the way back.
std::array<float, 4> RevealableUIText::GetTextCornersInCanvasSpace()
{
    const Text* text = TextComponent();
    if (text == nullptr || text->Rect() == nullptr)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto world = text->Rect()->WorldCorners();
    engine::SceneObject* canvas = CanvasTransform();
    engine::Vector3 bottomLeft = world[0];
    engine::Vector3 topRight = world[2];
    if (canvas != nullptr)
    {
        bottomLeft = canvas->InverseTransformPoint(bottomLeft);
        topRight = canvas->InverseTransformPoint(topRight);
    }
    return {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
}

void RevealableUIText::UpdateClipRects()
{
    // The layout has fewer characters than were revealed, so there is no such character to measure
    // and the old rectangles stay.
    if (LastVisibleCharIndex < LastRevealedVisibleCharIndex)
        return;
    const std::array<float, 4> c = GetTextCornersInCanvasSpace();
    // The rectangles cover what is still hidden; with nothing revealed that is the whole text
    // area.
    if (LastRevealedVisibleCharIndex < 0)
    {
        _curLineClipRect = c;
        _curCharClipRect = c;
        return;
    }
    Text* text = TextComponent();
    const TextGenerator* layout = Layout();
    if (text == nullptr || layout == nullptr)
        return;
    CharInfo r = GetVisibleCharAt(LastRevealedVisibleCharIndex);

    // Keep the box to its lines once the whole text shows.
    if (GetRevealProgress() >= 1.0f)
    {
        if (IsLastRevealabe)
        {
            // A copy, because SetText below may change the layout these lines come from.
            const std::vector<UILineInfo> lines = layout->Lines();
            if (static_cast<int>(lines.size()) >= MAX_VISIBLE_LINE && lines.size() >= 2)
            {
                const int lineStart = lines[1].startCharIdx;
                // The first line's length is cut off on every pass. At least one unit has to go,
                // or the string would not get shorter.
                const size_t cut = static_cast<size_t>(lineStart < 2 ? 1 : lineStart);
                // With MAX_VISIBLE_LINE 3 and a second line starting at 20 the limit is 3 * 19 =
                // 57: a text of 70 units loses 20 and stops at 50. Lengths and cuts are in UTF-16
                // units, not bytes, to go with the layout's indices.
                const long threshold = static_cast<long>(MAX_VISIBLE_LINE) * (lineStart - 1);
                int passes = 0;
                std::string current = GetText();
                while (static_cast<long>(engine::Utf16Length(current)) > threshold)
                {
                    if (passes >= kMaxTrimPasses)
                    {
                        QeLogger::LogError("[RevealableUIText.UpdateClipRects] Exception Loop Escape");
                        break;
                    }
                    current = engine::Utf16Substring(current, cut);
                    SetText(current);
                    ++passes;
                }
            }
            IsLastRevealabe = false;
            if (_rebuildPending)
                _revealAllAfterRebuild = true;
            else
            {
                IsLastRevealabe = true;
                // At full progress the index already equals LastVisibleCharIndex, so this call
                // returns at once and does not come back into this method.
                SetLastRevealedVisibleCharIndex(LastVisibleCharIndex);
            }
        }
        else if (r.LineIndex >= MAX_VISIBLE_LINE && LastRevealedVisibleCharIndex - 1 > 0)
        {
            // The end was reached one character at a time: the first (last revealed - 1) units go
            // and the reveal starts again on what is left. A count of 0 or less cuts nothing, and
            // the box stays as it is: starting again on the same string would only come back here.
            SetText(engine::Utf16Substring(GetText(), static_cast<size_t>(LastRevealedVisibleCharIndex - 1)));
            // Assigned directly, because SetLastRevealedVisibleCharIndex would call this method
            // again from inside itself.
            LastRevealedVisibleCharIndex = 0;
            LastVisibleCharIndex = FindLastVisibleCharIndex();
            RevealNextChar(0.0f);
            return;
        }
    }

    r = GetVisibleCharAt(LastRevealedVisibleCharIndex);
    const float ppu = text->PixelsPerUnit();
    const engine::Vector2 pivot =
        text->Rect() != nullptr ? text->Rect()->Pivot() : engine::Vector2{0.5f, 0.5f};
    const engine::Rect extents = layout->RectExtents();
    const float x = r.Char.cursorPos.x;
    const float w = r.Char.charWidth;
    // Turns the line's top from a distance to the pivot into one to the upper edge, 0 or negative
    // going down. With pivot 0.5, height 100 and topY 20 it is 20 - 50 = -30.
    const float t = r.Line.topY + (pivot.y - 1.0f) * extents.Height();
    const float h = static_cast<float>(r.Line.height);
    // The line rectangle runs from the bottom of the text up to the bottom of the current line,
    // hiding the lines after it. The character rectangle is one line high and starts at the right
    // edge of the revealed character.
    _curLineClipRect = {c[0], c[1], c[2], c[3] + (t - h) / ppu};
    _curCharClipRect = {c[0] + (x + w + pivot.x * extents.Width()) / ppu, c[3] + (t - h) / ppu, c[2],
                        c[3] + t / ppu};

    const CharInfo s = GetVisibleCharAt(AbsoluteToVisibleCharIndex(r.Line.startCharIdx));
    const CharInfo e = GetLastVisibleCharAtLine(s.CharIndex, r.LineIndex);
    // On the line where the reveal began after the last rebuild, only the distance from that
    // starting character counts; on other lines it is the distance from the line's start.
    const float revealed = r.LineIndex == _revealStartChar.LineIndex ? x - _revealStartChar.Char.cursorPos.x
                                                                     : x + w - s.Char.cursorPos.x;
    // The fade is no wider than what has been revealed or what lies ahead: a setting of 100 with
    // 36 revealed and 250 ahead gives 36. The absolute values keep the upper limit from falling
    // below 0, which std::clamp requires.
    _curCharFadeWidth =
        std::clamp(_revealFadeWidth, 0.0f, std::min(std::fabs(revealed), std::fabs(e.Char.cursorPos.x - x)));
    _curCharSlantAngle = kSlantAngle;
}

// Gives the lower right corner of the last revealed character in world space. The rectangles are
// brought up to date first, since the result is read from them.
engine::Vector3 RevealableUIText::GetLastRevealedCharPosition()
{
    UpdateClipRects();
    const CharInfo r = GetVisibleCharAt(LastRevealedVisibleCharIndex);
    const Text* text = TextComponent();
    const float ppu = text != nullptr ? text->PixelsPerUnit() : 1.0f;
    const engine::Vector3 local{_curCharClipRect[0],
                                _curCharClipRect[3] - static_cast<float>(r.Line.height) / ppu, 0.0f};
    engine::SceneObject* canvas = CanvasTransform();
    return canvas != nullptr ? canvas->TransformPoint(local) : local;
}

char16_t RevealableUIText::GetLastRevealedChar()
{
    const Text* shown = TextComponent();
    if (shown == nullptr)
        return 0;
    const std::string& text = shown->GetText();
    // The layout can differ from the string that was just set, so the index is checked against the
    // string's length before it is used.
    const int absolute = VisibleToAbsoluteCharIndex(LastRevealedVisibleCharIndex);
    if (text.empty() || absolute < 0 || static_cast<size_t>(absolute) >= engine::Utf16Length(text))
        return 0;
    return engine::Utf16At(text, static_cast<size_t>(absolute));
}

// ---- Engine callbacks ----

void RevealableUIText::OnRebuilt()
{
    LastVisibleCharIndex = FindLastVisibleCharIndex();
    // UpdateClipRects measures the fade from this character, so text that was already showing
    // before the rebuild is not faded again.
    _revealStartChar = GetVisibleCharAt(LastRevealedVisibleCharIndex);
    _rebuildPending = false;
    if (_revealAllAfterRebuild)
    {
        IsLastRevealabe = true;
        SetLastRevealedVisibleCharIndex(LastVisibleCharIndex);
        // Called directly as well, because the setter returns early when the index was already the
        // last one, and the rectangles would then still fit the old layout.
        UpdateClipRects();
        _revealAllAfterRebuild = false;
    }
}

void RevealableUIText::OnSizeChanged()
{
    UpdateClipRects();
    UpdateFrame();
}

void RevealableUIText::Update()
{
    UpdateFrame();
}

// The corners are taken in canvas space, so moving the text changes them without any size change
// or rebuild. Doing this after Update catches moves made during the same frame.
void RevealableUIText::LateUpdate()
{
    if (Owner() == nullptr)
        return;
    const engine::Vector3 position = Owner()->Position();
    if (position.x != _positionLastFrame.x || position.y != _positionLastFrame.y ||
        position.z != _positionLastFrame.z)
    {
        UpdateClipRects();
        UpdateFrame();
    }
    _positionLastFrame = position;
}

void RevealableUIText::UpdateFrame()
{
    ClipRect character = _curCharClipRect;
    float fadeWidth = _curCharFadeWidth;
    if (_slideClipRect)
    {
        const double elapsed = engine::Time::GameTime() - _lastRevealTime;
        // A delay of 0 jumps to the target and avoids the division. With a delay of 0.05 and 0.02
        // seconds gone f is 0.4, so an edge going from -60 to -40 stands at -52.
        const float f =
            _lastRevealDelay <= 0.0f
                ? 1.0f
                : std::clamp(static_cast<float>(elapsed / static_cast<double>(_lastRevealDelay)), 0.0f, 1.0f);
        character[0] = Lerp(_lastRevealClipX, _curCharClipRect[0], f);
        fadeWidth = Lerp(_lastRevealFadeWidth, _curCharFadeWidth, f);
    }
    SetMaterialProperties(_curLineClipRect, character, fadeWidth, _curCharSlantAngle);
}

void RevealableUIText::SetMaterialProperties(const ClipRect& line, const ClipRect& character, float fadeWidth,
                                             float slant)
{
    Text* text = TextComponent();
    // Start gives the text its own copy of the material. Until then nothing is written, as the
    // values would reach whatever else shares it.
    if (text == nullptr || !text->HasOwnMaterial())
        return;
    const std::shared_ptr<engine::Material> material = text->GetMaterial();
    material->SetVector(kLineClipRect, {line[0], line[1], line[2], line[3]});
    material->SetVector(kCharClipRect, {character[0], character[1], character[2], character[3]});
    material->SetFloat(kCharFadeWidth, fadeWidth);
    material->SetFloat(kCharSlantAngle, slant);
}

// MAX_VISIBLE_LINE is a setting read here, not a constant, despite its capitals.
void RevealableUIText::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Float("revealFadeWidth", _revealFadeWidth);
    read.Bool("slideClipRect", _slideClipRect);
    read.Int("maxVisibleLine", MAX_VISIBLE_LINE);
}

} // namespace Quillmere::UI
