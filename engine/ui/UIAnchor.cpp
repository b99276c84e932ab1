/*
 * Places an object relative to a rectangle found anew on each Apply. The area's four world corners
 * are brought into the parent's space and bounded by an axis-aligned rectangle, from which the
 * local x and y are computed; z is left alone.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIRect.h"

namespace engine::ui
{

void UIAnchor::Apply()
{
    SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    // The path is tried once and then cleared, found or not, so a missing container is logged a
    // single time instead of on each update.
    if (_container.Get() == nullptr && !_containerPath.empty())
    {
        _container = Ref<SceneObject>(ResolveObjectPath(*owner, _containerPath));
        if (_container.Get() == nullptr)
            Logger::Write(LogLevel::Warning, "[UI] anchor container '" + _containerPath + "' of '" +
                                                 owner->Name() + "' not found; the camera's view is used");
        _containerPath.clear();
    }
    std::array<Vector3, 4> corners;
    // A container without a UIRect gives no area, so the camera is used instead.
    if (SceneObject* container = _container.Get(); container != nullptr && container->GetComponent<UIRect>())
        corners = container->GetComponent<UIRect>()->WorldCorners();
    else if (Camera* camera = _camera.Get() != nullptr ? _camera.Get() : Camera::FindForLayer(owner->Layer()))
        corners = camera->WorldViewCorners(0.0f);
    else
        return;
    if (const SceneObject* parent = owner->Parent())
    {
        for (Vector3& corner : corners)
            corner = parent->InverseTransformPoint(corner);
    }
    const Rect area = Rect::Bounding(corners);
    const Vector2 side = PivotOffset(_side);
    Vector3 position = owner->LocalPosition();
    // With xMin -100, width 200, side.x 1, no relative offset and a pixel offset of -10, x becomes
    // -100 + 200 - 10 = 90.
    position.x = area.xMin + (side.x + _relativeOffset.x) * area.Width() + _pixelOffset.x;
    position.y = area.yMin + (side.y + _relativeOffset.y) * area.Height() + _pixelOffset.y;
    owner->SetLocalPosition(position);
}

void UIAnchor::OnEnable()
{
    Apply();
}

void UIAnchor::Update()
{
    if (!_runOnlyOnce)
        Apply();
}

void UIAnchor::RemapReferences(const CloneMap& map)
{
    _container = map.Map(_container);
}

void UIAnchor::ReadProperties(const engine::PropertyReader& read)
{
    ReadPivot(read, "side", _side);
    read.String("container", _containerPath);
    read.Vec2("relativeOffset", _relativeOffset);
    read.Vec2("pixelOffset", _pixelOffset);
    read.Bool("runOnlyOnce", _runOnlyOnce);
}

} // namespace engine::ui
