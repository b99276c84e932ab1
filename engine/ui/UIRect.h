#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <array>
#include <string>

namespace engine
{
class Camera;
}

namespace engine::ui
{

// When a rectangle re-applies its four-side anchors.
enum class AnchorUpdate
{
    OnEnable, // each time it is enabled (the default), and when UpdateAnchors is called
    OnStart,  // once, when it starts (and when UpdateAnchors is called)
    OnUpdate, // every frame in Update
};

// Finds an object named by a layout path, relative to `from`: each leading ".." goes one parent
// up and the rest is a child path ("../Bg", "../../Frame/Top"); a path without ".." names the
// first object of that name below `from`, else the first in from's whole tree (depth-first from
// its root), optionally followed by a child path ("Frame/Top"). Null when nothing matches.
SceneObject* ResolveObjectPath(SceneObject& from, std::string_view path);

// One side of a four-side anchor: the side follows a point of the target's rectangle.
struct AnchorPoint
{
    // The object followed; empty when the side is not anchored. A target with a widget or panel
    // gives that rectangle, a target with a camera its view, any other its position.
    Ref<SceneObject> target;
    // Set by templates instead of `target`; resolved on first use, relative to the anchored
    // object: each leading ".." goes one parent up, the rest is a child path ("../Bg",
    // "../../Frame/Top"); a path without ".." names the first object of that name in the
    // anchored object's whole tree (depth-first from its root).
    std::string targetPath;
    // Where on the target's span the side sits: 0 its left (bottom) edge, 0.5 its centre, 1 its
    // right (top) edge.
    float relative = 0.0f;
    // UI units added after `relative`.
    float absolute = 0.0f;

    bool IsSet() const { return target.Get() != nullptr || !targetPath.empty(); }
};

enum class Side
{
    Left,
    Bottom,
    Right,
    Top,
};

// What widgets and panels share: an own alpha and a final one, world corners, and four-side
// anchors. Corners are listed bottom-left, top-left, top-right, bottom-right. Main thread only.
class UIRect : public Component
{
public:
    // The rectangle's own alpha (for a widget its colour's alpha).
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // The own alpha times the final alpha of the nearest rectangle on an ancestor object (a
    // panel or widget); 1 above the top one.
    float FinalAlpha() const;
    // The widget or panel on the nearest ancestor object that has one (not this object), or null.
    UIRect* ParentRect() const;

    virtual std::array<Vector3, 4> LocalCorners() const = 0;
    // The local corners through the object's world transform.
    std::array<Vector3, 4> WorldCorners() const;
    // The bounding box of the world corners in x and y.
    Rect WorldRect() const;
    // Grows whenever LocalCorners() may give other corners through the rectangle's own state (a
    // widget's size or pivot, a panel's clip region) or anchoring it may come out otherwise (a
    // widget's aspect rule); a colour does not count. A panel without a clip region also follows
    // its camera's view, which this leaves out. One counter serves every rectangle, so a new
    // rectangle never shows a version an earlier one did.
    uint64_t GeometryVersion() const { return _geometryVersion; }

    // ---- Four-side anchors ----

    const AnchorPoint& Anchor(Side side) const { return _anchors[static_cast<int>(side)]; }
    void SetAnchorSide(Side side, SceneObject* target, float relative, float absolute);
    // Moves the side's anchor point along its target (relative, absolute) and keeps the target,
    // or the target path a template gave and that is not resolved yet; an unanchored side stays
    // unanchored. Takes effect at the next anchor update.
    void SetAnchorPosition(Side side, float relative, float absolute);
    // Stretches over the target: left/bottom at relative 0, right/top at relative 1, no offsets.
    void SetAnchor(SceneObject* target);
    // As above with offsets in UI units added to each side (left and bottom usually positive,
    // right and top negative to inset).
    void SetAnchor(SceneObject* target, float left, float bottom, float right, float top);
    void ClearAnchors();
    bool IsAnchored() const;
    AnchorUpdate UpdateAnchorsMode() const { return _anchorUpdate; }
    void SetUpdateAnchorsMode(AnchorUpdate mode);
    // Applies the anchored sides now (unanchored sides keep their edge). Nothing when no side is
    // anchored; a target path that finds nothing is logged once and that side left alone.
    // Once applying changed nothing, the rectangle remembers what it read (its own and its
    // targets' transforms and rectangles, the cameras they follow); while all of that stays, the
    // next call would come to the same place and returns at once.
    void UpdateAnchors();

    // Reads "alpha", "anchors" ({ "left": {"target": path, "relative": r, "absolute": a}, ...,
    // "update": "OnEnable" | "OnStart" | "OnUpdate" }) from a template entry.
    void ReadProperties(const engine::PropertyReader& read) override;
    // Anchor targets inside a cloned subtree follow to the copies.
    void RemapReferences(const CloneMap& map) override;

protected:
    UIRect();
    UIRect(const UIRect& other);

    // Derived classes call these from their own overrides.
    void OnEnable() override;
    void Start() override;
    // Only anchors that follow every frame take part in the Update pass (see SetUpdateWanted),
    // hence final.
    void Update() final;

    // Marks the corners (or how anchoring comes out) as possibly changed: see GeometryVersion.
    void GeometryChanged();
    // True when LocalCorners() is the view of the camera that shows the object's layer (a panel
    // without a clip region).
    virtual bool FollowsCameraView() const { return false; }

    // Moves the rectangle so its edges are (left, bottom, right, top) in the parent's local space.
    virtual void OnAnchor(float left, float bottom, float right, float top) = 0;
    // The current edges in the parent's local space.
    Rect EdgesInParent() const;

    // A point of the target's rectangle in the space of this object's parent (for anchors).
    static Rect TargetEdges(SceneObject& target, const SceneObject* space);

private:
    // What one anchored side's target gave, as versions of all it was worked out from.
    struct AnchorTargetState
    {
        const SceneObject* target = nullptr;
        uint64_t world = 0;
        const UIRect* rect = nullptr;
        uint64_t geometry = 0;
        const Camera* camera = nullptr;
        uint64_t cameras = 0;
        uint64_t view = 0;
        bool operator==(const AnchorTargetState&) const = default;
    };
    // Everything applying the anchors reads.
    struct AnchorInputs
    {
        uint64_t ownWorld = 0;
        uint64_t ownGeometry = 0;
        uint64_t atlases = 0;
        std::array<AnchorTargetState, 4> sides{};
        bool operator==(const AnchorInputs&) const = default;
    };

    SceneObject* ResolveTarget(AnchorPoint& point);
    void ApplyAnchors();
    // False when an input cannot be told yet (a target path not resolved).
    bool ReadAnchorInputs(AnchorInputs& inputs) const;
    void AnchorsChanged() { _anchorsSettled = false; }

    std::array<AnchorPoint, 4> _anchors;
    AnchorUpdate _anchorUpdate = AnchorUpdate::OnEnable;
    uint64_t _geometryVersion = 0;
    // Set when applying the anchors last changed nothing; `_settledInputs` is what it read.
    bool _anchorsSettled = false;
    AnchorInputs _settledInputs;
};

} // namespace engine::ui
