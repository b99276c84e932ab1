#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"

#include <cstdint>
#include <vector>

namespace engine
{

// A half-line in world space; `direction` has length 1.
struct Ray
{
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view onto the object tree. It looks along its object's local +z with +y up; the object's
// position and rotation place it (its scale is ignored). Screen points are pixels with the
// origin at the lower left of the screen, y up, as injected pointer positions are; the screen
// size is the device's (Services::Device()). Nothing is drawn: the camera converts between
// screen, viewport and world space and says which layers it shows. Main thread only.
class Camera : public Component
{
public:
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { Change(_orthographic, value); }
    // Half the view's height in world units (orthographic). Default 1, as UI cameras use it.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { Change(_orthographicSize, size); }
    // Vertical field of view in degrees (perspective). Default 60.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { Change(_fieldOfView, degrees); }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);

    // The part of the screen the camera draws to, as fractions of the screen (default 0, 0, 1, 1).
    const Rect& ViewportRect() const { return _viewport; }
    void SetViewportRect(const Rect& viewport) { Change(_viewport, viewport); }
    // The viewport rectangle in pixels for the current screen size.
    Rect PixelRect() const;
    // Width / height of the pixel rectangle, unless set; 1 for an empty rectangle.
    float Aspect() const;
    void SetAspect(float aspect) { Change(_aspect, aspect); }
    void ResetAspect() { Change(_aspect, 0.0f); }

    // Bit n set: the camera shows objects on layer n. Default: every layer.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask);
    bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (_cullingMask >> layer) & 1u; }
    // Cameras with a higher depth draw later (and their UI is hit first).
    float Depth() const { return _depth; }
    void SetDepth(float depth);

    // ---- Space conversions (z: distance along the view direction) ----

    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray through a screen point: from the near plane along the view (orthographic) or from
    // the camera through the point (perspective).
    Ray ScreenPointToRay(Vector2 screen) const;
    // The corners of the view at a distance, world space: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> WorldViewCorners(float distance = 0.0f) const;
    // Grows whenever the conversions above may give other points: a setting of the camera, its
    // object's world transform or the screen size changed since the last call. Reads the
    // screen size. Versions of all cameras come from one counter.
    uint64_t ViewVersion() const;

    // The first enabled camera tagged "MainCamera" that is active in the hierarchy, or null.
    static Camera* Main();
    // Enabled cameras active in the hierarchy, by depth (then the order they were enabled).
    static std::vector<Camera*> AllCameras();
    // The camera that shows the layer, the highest depth first; null when none does. Kept per
    // layer until CamerasVersion() changes.
    static Camera* FindForLayer(int layer);
    // Grows whenever AllCameras() or FindForLayer() may give another answer: a camera enabled or
    // disabled, a depth or culling mask changed.
    static uint64_t CamerasVersion();

    // Reads "orthographic", "orthographicSize", "fieldOfView", "near", "far", "depth",
    // "cullingMask" (number or list of layer numbers), "viewport" ([x, y, w, h]), "aspect".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }

    Camera() = default;

    Camera(const Camera& other) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half sizes of the view at a distance, in world units.
    Vector2 HalfExtents(float distance) const;
    // Stores a setting of the view, counting a change.
    template <class T> void Change(T& field, const T& value)
    {
        if (!(field == value))
            ViewChanged();
        field = value;
    }
    void ViewChanged();

    bool _orthographic = true;
    float _orthographicSize = 1.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float _aspect = 0.0f;
    uint32_t _cullingMask = 0xFFFFFFFFu;
    float _depth = 0.0f;
    uint64_t _enableOrder = 0;
    // ViewVersion: the version, and the screen rectangle and object version it was read at.
    mutable uint64_t _viewVersion = 0;
    mutable Rect _seenPixels;
    mutable uint64_t _seenWorld = 0;
};

} // namespace engine
