#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine::ui
{
class UITexture;
}

// Copies the current screen into a picture widget of the scenario: at the end of the frame, the
// main camera's picture of width x height pixels goes into a new texture drawn through the noise
// shader, and the widget is sized to the screen's extent on the UI root (1280 wide without a
// root). Sits on the scenario manager's child "ImgPool", where the `img` method sets its size to
// the screen's. Main thread only.
class ScreenCapture : public engine::Component
{
public:
    int width = 1280;
    int height = 720;

    // Starts the capture for the widget; returns at once.
    void Capture(engine::ui::UITexture* widget);
    // The capture's steps, at once (the routine runs them at the end of the frame).
    void CaptureNow(engine::ui::UITexture& widget) const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScreenCapture>(*this); }

private:
    engine::Routine CaptureAtEndOfFrame(engine::Ref<engine::ui::UITexture> widget);
};
