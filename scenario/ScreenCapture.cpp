/*
 * Puts a picture of the main camera into a widget and sizes that widget to cover the screen.
 * Capture only schedules the work; the routine waits for the end of the frame and passes the
 * widget, if it still exists, to CaptureNow.
 */
#include "scenario/ScreenCapture.h"

#include "engine/assets/TextureAsset.h"
#include "engine/camera/Camera.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "resources/GameShaders.h"

#include <cmath>

void ScreenCapture::Capture(engine::ui::UITexture* widget)
{
    // The widget is held through a Ref because it may be destroyed before the frame ends.
    if (widget != nullptr)
        StartRoutine(CaptureAtEndOfFrame(engine::Ref<engine::ui::UITexture>(widget)));
}

engine::Routine ScreenCapture::CaptureAtEndOfFrame(engine::Ref<engine::ui::UITexture> widget)
{
    // The frame must have been drawn before it is copied.
    co_await engine::WaitForEndOfFrame{};
    if (engine::ui::UITexture* alive = widget.Get())
        CaptureNow(*alive);
}

void ScreenCapture::CaptureNow(engine::ui::UITexture& widget) const
{
    auto texture =
        std::make_shared<engine::TextureAsset>(engine::ScreenCapture::CaptureCamera(width, height));
    auto material = std::make_shared<engine::Material>("ScreenCapture", GameShaders::kNoise);
    material->SetTexture("_MainTex", texture);
    widget.SetMainTexture(texture);
    widget.SetMaterial(material);

    const std::vector<engine::ui::UIRoot*> roots = engine::ui::UIRoot::List();
    engine::Camera* camera = engine::Camera::Main();
    if (roots.empty() || camera == nullptr || width <= 0)
    {
        widget.SetWidth(1280);
        // Multiplying before dividing keeps the integer ratio: 1920 x 1080 gives 1080 * 1280 /
        // 1920 = 720, while 1080 / 1920 alone would be 0. A width of 0 or less gives height 0
        // instead of a division by zero.
        widget.SetHeight(width > 0 ? height * 1280 / width : 0);
        return;
    }
    const engine::SceneObject* root = roots.front()->Owner();
    const engine::Vector3 low = root->InverseTransformPoint(camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}));
    const engine::Vector3 high =
        root->InverseTransformPoint(camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f}));
    // The viewport's opposite corners, taken into the root's local space, differ by the visible
    // extent: x from -640 to 640 gives a width of 1280.
    widget.SetWidth(static_cast<int>(std::lround(high.x - low.x)));
    widget.SetHeight(static_cast<int>(std::lround(high.y - low.y)));
}
