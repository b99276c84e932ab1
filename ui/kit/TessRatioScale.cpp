/*
 * Reads a design size from properties and, each time the component is enabled, compares its aspect
 * with the screen's to write the owning object's local scale once.
 */
#include "ui/kit/TessRatioScale.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

void TessRatioScale::Apply()
{
    const auto device = engine::Services::Device();
    const auto screenWidth = static_cast<float>(device->ScreenWidth());
    const auto screenHeight = static_cast<float>(device->ScreenHeight());
    // A minimised window or a layout with no size says nothing about the shape to fit.
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || width <= 0 || height <= 0)
        return;
    const float design = static_cast<float>(width) / static_cast<float>(height);
    const float screen = screenWidth / screenHeight;
    // For a 1280 x 720 design (aspect 1.78), a 2400 x 1080 screen gives 0.8 and an x scale of
    // 1.25; 1024 x 768 gives 1.33, which becomes the y scale.
    const float ratio = design / screen;
    if (ratio < 1.0f)
        Owner()->SetLocalScale({screen / design, 1.0f, 0.0f});
    else
        Owner()->SetLocalScale({1.0f, ratio, 0.0f});
}

void TessRatioScale::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("width", width);
    read.Int("height", height);
}
