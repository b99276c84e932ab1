/*
 * Builds a small UI tree in the running world and converts points of that tree to screen points
 * through the tree's own camera.
 */
#include "support/UITestRoot.h"

#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

namespace engine
{

UITestRoot::UITestRoot(ScopedFakeServices& services, int screenWidth, int screenHeight)
{
    services.Device().SetScreenSize(screenWidth, screenHeight);
    // The app's loop samples input first in every frame; the test world leaves that to its users.
    Runtime::Instance().SetInputHook([] { Services::BeginInputFrame(); });
    _root = SceneObject::Create("UI_Root");
    _root->AddComponent<ui::UIRoot>();
    _panel = _root->AddComponent<ui::UIPanel>();
    _cameraObject = SceneObject::Create("Camera", _root);
    _camera = _cameraObject->AddComponent<Camera>();
    _cameraObject->AddComponent<ui::UICamera>();
}

Vector2 UITestRoot::ScreenPoint(Vector2 uiPoint) const
{
    // The camera takes world points, so the UI point first goes through the root's transform. With
    // the default 1280 x 720 screen, (0, 0) comes out at the screen's centre.
    const Vector3 world = _root->TransformPoint({uiPoint.x, uiPoint.y, 0.0f});
    const Vector3 screen = _camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Vector2 UITestRoot::ScreenPointOf(const SceneObject& object) const
{
    const Vector3 screen = _camera->WorldToScreenPoint(object.Position());
    return {screen.x, screen.y};
}

} // namespace engine
