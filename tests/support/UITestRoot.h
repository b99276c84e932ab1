#pragma once

#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"

#include <string>

namespace engine
{

// A UI tree as a screen's layout would have it, for tests: "UI_Root" with a UIRoot (1280 x 720,
// fitting the height) and a panel (depth 0), and under it "Camera" with an orthographic camera
// (size 1) and a UICamera. The fake device's screen is set to the given size, so with the
// default 1280 x 720 one UI unit is one pixel and the root's origin is the screen's centre.
// It also installs the runtime's input step, so injected input reaches the UI each frame.
// Construct it inside a world (EngineFixture) with fake services installed.
class UITestRoot
{
public:
    UITestRoot(ScopedFakeServices& services, int screenWidth = 1280, int screenHeight = 720);

    SceneObject* Root() const { return _root; }
    SceneObject* CameraObject() const { return _cameraObject; }
    Camera* GetCamera() const { return _camera; }
    ui::UIPanel* Panel() const { return _panel; }

    // The screen point of a point in the root's space (UI units).
    Vector2 ScreenPoint(Vector2 uiPoint) const;
    // The screen point at the centre of an object's world position.
    Vector2 ScreenPointOf(const SceneObject& object) const;

private:
    SceneObject* _root;
    SceneObject* _cameraObject;
    Camera* _camera;
    ui::UIPanel* _panel;
};

} // namespace engine
