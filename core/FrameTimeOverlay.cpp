/*
 * Keeps a running average of the frame time and shows it, with the frame rate and the draw-call
 * count, on two labels. The constructor reads the screen size, Start derives the rectangles and
 * labels from it, and ComputeLines afterwards replaces only the text, so the layout stays as Start
 * left it. The subclasses differ in where they advance the average: FPSDisplay inside the GUI
 * pass, FrameChecker in its update.
 */
#include "core/FrameTimeOverlay.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>

namespace
{
// A function-local static is built on first use, so a counter can be set even while other statics
// are being initialised.
FrameTimeOverlay::DrawCallCounter& Counter()
{
    static FrameTimeOverlay::DrawCallCounter counter;
    return counter;
}
} // namespace

void FrameTimeOverlay::SetDrawCallCounter(DrawCallCounter counter)
{
    Counter() = std::move(counter);
}

int FrameTimeOverlay::ActiveDrawCallCount()
{
    // Calling an empty std::function throws, so an unset counter is answered with 0 here.
    return Counter() ? Counter()() : 0;
}

FrameTimeOverlay::FrameTimeOverlay()
{
    auto device = engine::Services::Device();
    w = device->ScreenWidth();
    h = device->ScreenHeight();
}

void FrameTimeOverlay::Start()
{
    // Two percent of the screen height. Multiplying before the integer division loses less: 1080
    // gives 2160 / 100 = 21, not 10 * 2 = 20.
    const int lineHeight = h * 2 / 100;
    style.alignment = OverlayTextStyle::Alignment::UpperLeft;
    style.fontSize = lineHeight;
    style.textColor = color_Log;
    rect_Frame = OverlayRect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(lineHeight)};
    rect_DrawCall = OverlayRect{0.0f, 10.0f, static_cast<float>(w), static_cast<float>(lineHeight)};
    // Labels that already exist are kept, so a repeated start adds no second pair.
    if (!_frameLabel)
        _frameLabel = MakeLabel("Label_Frame", rect_Frame);
    if (!_drawCallLabel)
        _drawCallLabel = MakeLabel("Label_DrawCall", rect_DrawCall);
}

engine::ui::UILabel* FrameTimeOverlay::MakeLabel(const char* name, const OverlayRect& rect)
{
    engine::SceneObject* owner = Owner();
    if (owner->GetComponentInParent<engine::ui::UIPanel>(true) == nullptr)
    {
        auto* panel = owner->AddComponent<engine::ui::UIPanel>();
        // Over the game's screens.
        panel->SetDepth(10000);
    }
    auto* label = engine::SceneObject::Create(name, owner)->AddComponent<engine::ui::UILabel>();
    label->SetPivot(engine::ui::Pivot::TopLeft);
    label->SetAlignment(engine::ui::TextAlignment::Left);
    label->SetOverflow(engine::ui::Overflow::ClampContent);
    label->SetColor(
        engine::Color{style.textColor.r, style.textColor.g, style.textColor.b, style.textColor.a});
    PlaceLabel(*label, rect);
    return label;
}

void FrameTimeOverlay::PlaceLabel(engine::ui::UILabel& label, const OverlayRect& rect) const
{
    const engine::ui::UIRoot* root = engine::ui::UIRoot::Find(Owner());
    const float unitsPerPixel = root != nullptr ? root->PixelSizeAdjustment() : 1.0f;
    // Screen pixels run right and down from the upper-left corner; UI units right and up from
    // the screen's centre.
    const float x = (rect.x - static_cast<float>(w) * 0.5f) * unitsPerPixel;
    // On a 1920x1080 screen at one unit a pixel, the rectangle at (0, 10) lands at (-960, 530).
    const float y = (static_cast<float>(h) * 0.5f - rect.y) * unitsPerPixel;
    label.Owner()->SetLocalPosition(engine::Vector3{x, y, 0.0f});
    label.SetDimensions(static_cast<int>(rect.width * unitsPerPixel),
                        static_cast<int>(rect.height * unitsPerPixel));
    // The cast truncates, so a small scale could yield 0; the font size is held at 1 or more.
    label.SetFontSize(std::max(1, static_cast<int>(static_cast<float>(style.fontSize) * unitsPerPixel)));
}

void FrameTimeOverlay::Smooth()
{
    // The weight is per frame, not per second. From 0 with steady 0.02 s frames the average goes
    // 0.002, 0.0038 and so on, so the first readings are too low.
    deltaTime += (static_cast<float>(engine::Time::DeltaTime()) - deltaTime) * 0.1f;
}

void FrameTimeOverlay::ComputeLines()
{
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    _frameText = engine::FormatOrEmpty("{0:0.0} ms ({1:0.} fps)", msec, fps);
    _drawCallText = "DrawCalls = " + std::to_string(ActiveDrawCallCount());
    // The texts are stored even when there is no label to show them.
    if (engine::ui::UILabel* label = _frameLabel.Get())
        label->SetText(_frameText);
    if (engine::ui::UILabel* label = _drawCallLabel.Get())
        label->SetText(_drawCallText);
}

void FPSDisplay::Awake()
{
    engine::DontDestroyOnLoad(Owner());
}

void FPSDisplay::OnGUI()
{
    Smooth();
    ComputeLines();
}

void FrameChecker::Update()
{
    Smooth();
}

void FrameChecker::OnGUI()
{
    // No smoothing here: an extra GUI pass in the same frame must not advance the average twice.
    ComputeLines();
}
