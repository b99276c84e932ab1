/*
 * Converts points between screen pixels, viewport fractions and world space, and keeps the list of
 * enabled cameras. Screen and world conversions both pass through viewport space, where
 * HalfExtents gives the size of the view at a depth. Two counters let callers keep derived
 * results: one moves with a camera's view, the other with the set of cameras, their depths and
 * masks. Enabling and disabling a camera maintain the list that the static lookups read.
 */
#include "engine/camera/Camera.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/LiveList.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

ui::LiveList<Camera>& Registry()
{
    static ui::LiveList<Camera> cameras;
    return cameras;
}

uint64_t g_enableCounter = 0;
uint64_t g_viewClock = 0;
// Starts at 1 so that it differs from the 0 in FindForLayer's keptAt, and the first lookup fills
// its table.
uint64_t g_camerasVersion = 1;

} // namespace

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    Change(_near, nearPlane);
    Change(_far, farPlane);
}

void Camera::ViewChanged()
{
    _viewVersion = ++g_viewClock;
}

uint64_t Camera::ViewVersion() const
{
    const Rect pixels = PixelRect();
    const uint64_t world = Owner() != nullptr ? Owner()->WorldTransformVersion() : 0;
    // Setters move the version at once, but screen size and object transform are only compared
    // here, when somebody asks. Version 0 means never read, which forces a first number even if
    // nothing differs.
    if (_viewVersion == 0 || !(pixels == _seenPixels) || world != _seenWorld)
    {
        _seenPixels = pixels;
        _seenWorld = world;
        _viewVersion = ++g_viewClock;
    }
    return _viewVersion;
}

void Camera::SetCullingMask(uint32_t mask)
{
    if (mask != _cullingMask)
        ++g_camerasVersion;
    _cullingMask = mask;
}

void Camera::SetDepth(float depth)
{
    if (!(depth == _depth))
        ++g_camerasVersion;
    _depth = depth;
}

uint64_t Camera::CamerasVersion()
{
    return g_camerasVersion;
}

Rect Camera::PixelRect() const
{
    auto device = Services::Device();
    const float w = device ? static_cast<float>(device->ScreenWidth()) : 0.0f;
    const float h = device ? static_cast<float>(device->ScreenHeight()) : 0.0f;
    // With a 1920 pixel wide screen, an xMin of 0.5 gives 960. Without a device the rectangle is
    // empty, and Aspect and ScreenToViewportPoint guard their divisions against that.
    return {_viewport.xMin * w, _viewport.yMin * h, _viewport.xMax * w, _viewport.yMax * h};
}

float Camera::Aspect() const
{
    // Zero or less means no fixed aspect, which is how ResetAspect returns to the pixel
    // rectangle's own ratio.
    if (_aspect > 0.0f)
        return _aspect;
    const Rect pixels = PixelRect();
    return pixels.Height() > 0.0f ? pixels.Width() / pixels.Height() : 1.0f;
}

Vector2 Camera::HalfExtents(float distance) const
{
    // Perspective grows with distance: 60 degrees at distance 10 gives 10 * tan(30°), about 5.77.
    // Orthographic ignores the distance.
    const float halfHeight =
        _orthographic ? _orthographicSize
                      : distance * std::tan(_fieldOfView * 0.5f * 3.14159265358979323846f / 180.0f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const Rect pixels = PixelRect();
    const float w = pixels.Width() != 0.0f ? pixels.Width() : 1.0f;
    const float h = pixels.Height() != 0.0f ? pixels.Height() : 1.0f;
    return {(screen.x - pixels.xMin) / w, (screen.y - pixels.yMin) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const Rect pixels = PixelRect();
    return {pixels.xMin + viewport.x * pixels.Width(), pixels.yMin + viewport.y * pixels.Height(),
            viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Vector2 half = HalfExtents(viewport.z);
    // Maps 0..1 to -1..1 about the view's centre, so 0.5 lies on the camera's axis and 1 on the
    // right or top edge.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
    if (Owner() == nullptr)
        return local;
    return Owner()->Position() + Owner()->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    Vector3 local = world;
    // Undoes ViewportToWorldPoint in reverse order: first the position is taken off, then the
    // rotation.
    if (Owner() != nullptr)
        local = Owner()->Rotation().Inverse() * (world - Owner()->Position());
    const Vector2 half = HalfExtents(local.z);
    // In perspective the view has no size at the camera's own depth; dividing by 1 there keeps the
    // result finite.
    const float hx = half.x != 0.0f ? half.x : 1.0f;
    const float hy = half.y != 0.0f ? half.y : 1.0f;
    return {local.x / hx * 0.5f + 0.5f, local.y / hy * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Quaternion rotation = Owner() != nullptr ? Owner()->Rotation() : Quaternion::Identity();
    // Orthographic rays are parallel, so the screen point moves the origin and the direction stays
    // the camera's forward.
    if (_orthographic)
        return {ScreenToWorldPoint({screen.x, screen.y, _near}), rotation * Vector3{0.0f, 0.0f, 1.0f}};
    const Vector3 origin = Owner() != nullptr ? Owner()->Position() : Vector3::Zero();
    // Depth 1 is arbitrary: in perspective, points at other positive depths under the same pixel
    // lie on the same line, and the length is divided out below.
    Vector3 direction = ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - origin;
    const float length = direction.Length();
    return {origin, length > 0.0f ? direction / length : Vector3{0.0f, 0.0f, 1.0f}};
}

std::array<Vector3, 4> Camera::WorldViewCorners(float distance) const
{
    return {ViewportToWorldPoint({0, 0, distance}), ViewportToWorldPoint({0, 1, distance}),
            ViewportToWorldPoint({1, 1, distance}), ViewportToWorldPoint({1, 0, distance})};
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> cameras = Registry().Live();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b)
                     {
                         // Lower depth comes first; equal depths fall back to the order of
                         // enabling.
                         if (a->_depth != b->_depth)
                             return a->_depth < b->_depth;
                         return a->_enableOrder < b->_enableOrder;
                     });
    return cameras;
}

Camera* Camera::Main()
{
    // The list is sorted by depth, so of several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* camera : AllCameras())
    {
        if (camera->Owner()->CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

Camera* Camera::FindForLayer(int layer)
{
    if (layer < 0 || layer >= 32)
        return nullptr;
    // Every panel without a clip region asks this for its rectangle: the answers are kept per
    // layer. A camera leaves the kept answers through its OnDisable before it goes.
    static uint64_t keptAt = 0;
    static std::array<Camera*, 32> kept{};
    // One change refills all 32 layers, so later calls cost one array read until the version moves
    // again.
    if (keptAt != g_camerasVersion)
    {
        const auto cameras = AllCameras();
        for (int l = 0; l < 32; ++l)
        {
            kept[static_cast<size_t>(l)] = nullptr;
            // Walks from the back of the list, so the highest depth wins and, among equals, the
            // camera enabled last.
            for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
            {
                if ((*it)->ShowsLayer(l))
                {
                    kept[static_cast<size_t>(l)] = *it;
                    break;
                }
            }
        }
        keptAt = g_camerasVersion;
    }
    return kept[static_cast<size_t>(layer)];
}

void Camera::OnEnable()
{
    // A new number at each enabling moves a camera that was switched off and on behind others of
    // equal depth.
    _enableOrder = ++g_enableCounter;
    Registry().Add(this);
    ++g_camerasVersion;
}

void Camera::OnDisable()
{
    // The version must move together with the removal, or FindForLayer would go on returning this
    // camera's pointer.
    Registry().Remove(this);
    ++g_camerasVersion;
}

void Camera::ReadProperties(const engine::PropertyReader& read)
{
    read.Bool("orthographic", _orthographic);
    read.Float("orthographicSize", _orthographicSize);
    read.Float("fieldOfView", _fieldOfView);
    read.Float("near", _near);
    read.Float("far", _far);
    read.Float("depth", _depth);
    read.Float("aspect", _aspect);
    read.RectValue("viewport", _viewport);
    read.LayerMask("cullingMask", _cullingMask);
    // The reads above write the fields directly, past the setters that count changes, so both
    // versions are moved here whether or not a value differs.
    ViewChanged();
    ++g_camerasVersion;
}

} // namespace engine
