#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
}

struct OverlayRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct OverlayColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

struct OverlayTextStyle
{
    enum class Alignment
    {
        UpperLeft,
    };
    Alignment alignment = Alignment::UpperLeft;
    int fontSize = 0;
    OverlayColor textColor;
};

// The shared part of the two developer overlays that show the smoothed frame time and the UI's
// draw-call count. Each GUI pass computes the figures and the two lines of text and shows them as
// two toolkit labels, "Label_Frame" and "Label_DrawCall", made under the overlay's object when it
// starts (with a panel of their own when no panel is above). The rectangles are in screen pixels
// from the upper-left corner; the labels sit in them through the UI root's pixel size (one unit a
// pixel without a root), upper-left aligned, in the style's size and colour. The GUI pass
// (OnGUI) runs once per frame here, in LateUpdate. Main thread only.
class FrameTimeOverlay : public engine::Component
{
public:
    // How many draw calls the UI toolkit has active; unset (the default) counts 0.
    using DrawCallCounter = std::function<int()>;
    static void SetDrawCallCounter(DrawCallCounter counter);
    static int ActiveDrawCallCount();

    // Smoothed frame time in seconds (0 until the first frame) and its two derived figures.
    float deltaTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;

    OverlayRect rect_Frame;
    OverlayRect rect_DrawCall;
    OverlayTextStyle style;
    // The screen size in pixels, read when the component is made.
    int w = 0;
    int h = 0;
    // Dark blue.
    OverlayColor color_Log{0.0f, 0.0f, 0.5f, 1.0f};

    // "{0:0.0} ms ({1:0.} fps)" with msec and fps, as of the last GUI pass.
    const std::string& FrameText() const { return _frameText; }
    // "DrawCalls = " followed by the number of active draw calls, as of the last GUI pass.
    const std::string& DrawCallText() const { return _drawCallText; }

    // One GUI pass.
    virtual void OnGUI() = 0;

    // The labels that show the two lines; null before the overlay starts.
    engine::ui::UILabel* FrameLabel() const { return _frameLabel.Get(); }
    engine::ui::UILabel* DrawCallLabel() const { return _drawCallLabel.Get(); }

protected:
    FrameTimeOverlay();

    void Start() override;
    void LateUpdate() override { OnGUI(); }

    // deltaTime moves a tenth of the way towards the scaled frame time.
    void Smooth();
    // msec, fps and the two texts from deltaTime, then shown on the labels.
    void ComputeLines();

private:
    engine::ui::UILabel* MakeLabel(const char* name, const OverlayRect& rect);
    void PlaceLabel(engine::ui::UILabel& label, const OverlayRect& rect) const;

    engine::Ref<engine::ui::UILabel> _frameLabel;
    engine::Ref<engine::ui::UILabel> _drawCallLabel;
    std::string _frameText;
    std::string _drawCallText;
};

// The frame-time overlay kept for the whole run once placed; it smooths on every GUI pass.
class FPSDisplay final : public FrameTimeOverlay
{
public:
    void OnGUI() override;

protected:
    void Awake() override;
};

// The same overlay for one scene; it smooths once per frame, in its update.
class FrameChecker final : public FrameTimeOverlay
{
public:
    void OnGUI() override;

protected:
    void Update() override;
};
