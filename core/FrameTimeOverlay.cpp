#include "core/FrameTimeOverlay.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"

namespace
{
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
    const int lineHeight = h * 2 / 100;
    style.alignment = OverlayTextStyle::Alignment::UpperLeft;
    style.fontSize = lineHeight;
    style.textColor = color_Log;
    rect_Frame = OverlayRect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(lineHeight)};
    rect_DrawCall = OverlayRect{0.0f, 10.0f, static_cast<float>(w), static_cast<float>(lineHeight)};
}

void FrameTimeOverlay::Smooth()
{
    deltaTime += (static_cast<float>(engine::Time::DeltaTime()) - deltaTime) * 0.1f;
}

void FrameTimeOverlay::ComputeLines()
{
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    _frameText = engine::FormatOrEmpty("{0:0.0} ms ({1:0.} fps)", msec, fps);
    _drawCallText = "DrawCalls = " + std::to_string(ActiveDrawCallCount());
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
    ComputeLines();
}
