#pragma once

#include "engine/camera/Camera.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Pivot.h"

#include <string>

namespace engine::ui
{

// Pins its object to a side or corner of an area: the container's rectangle (a widget or panel
// on the container object), else the camera's view (the camera set, else the camera that shows
// the object's layer). The object's local x and y become that point plus RelativeOffset times
// the area's size plus PixelOffset, all in the parent's space (UI units). Applied when enabled,
// and each update unless RunOnlyOnce (the default). Main thread only.
class UIAnchor : public Component
{
public:
    UIAnchor() = default;
    UIAnchor(const UIAnchor& other) = default;

    Pivot GetSide() const { return _side; }
    void SetSide(Pivot side) { _side = side; }
    Camera* UICameraTarget() const { return _camera.Get(); }
    // Null: the camera that shows the object's layer.
    void SetUICamera(Camera* camera) { _camera = Ref<Camera>(camera); }
    SceneObject* Container() const { return _container.Get(); }
    void SetContainer(SceneObject* container) { _container = Ref<SceneObject>(container); }
    Vector2 RelativeOffset() const { return _relativeOffset; }
    void SetRelativeOffset(Vector2 offset) { _relativeOffset = offset; }
    Vector2 PixelOffset() const { return _pixelOffset; }
    void SetPixelOffset(Vector2 offset) { _pixelOffset = offset; }
    bool RunOnlyOnce() const { return _runOnlyOnce; }
    void SetRunOnlyOnce(bool once) { _runOnlyOnce = once; }

    // Places the object now. Nothing when there is no area (no container and no camera).
    void Apply();

    // Reads "side" (a pivot name), "container" (a layout path, see ResolveObjectPath),
    // "relativeOffset", "pixelOffset" ([x, y]), "runOnlyOnce".
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIAnchor>(*this); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Pivot _side = Pivot::Center;
    Ref<Camera> _camera;
    Ref<SceneObject> _container;
    std::string _containerPath;
    Vector2 _relativeOffset;
    Vector2 _pixelOffset;
    bool _runOnlyOnce = true;
};

} // namespace engine::ui
