/*
 * Gives UI rectangles their alpha and world corners, and keeps their sides attached to other
 * objects. UpdateAnchors first gathers the version numbers of everything the anchors depend on and
 * stops if they match the last settled set. Otherwise ApplyAnchors resolves the targets, works out
 * four edges in the parent's space and passes them to OnAnchor, where the derived class takes them
 * up. The versions come from one shared clock that GeometryChanged advances, so a change in one
 * rectangle is noticed by those anchored to it.
 */
#include "engine/ui/UIRect.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIAtlas.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

// One clock for all rectangles, so no two ever share a version, even if a new one is created at
// the address of an old one.
uint64_t g_geometryClock = 0;

} // namespace

// Finds an object by layout path. Leading ".." parts climb from `from`, and the rest is looked up
// from there: "../Bar/Fill" asks the parent for "Bar/Fill". Any other path has its first name
// searched for below `from`, then in the whole tree. Null when the climb passes the root or
// nothing matches.
SceneObject* ResolveObjectPath(SceneObject& from, std::string_view path)
{
    SceneObject* at = &from;
    bool relative = false;
    while (path.starts_with(".."))
    {
        relative = true;
        at = at->Parent();
        if (at == nullptr)
            return nullptr;
        path.remove_prefix(2);
        if (path.starts_with('/'))
            path.remove_prefix(1);
    }
    // A path of dots alone, such as "../..", names the object climbed to.
    if (relative)
        return path.empty() ? at : at->Find(path);
    const size_t slash = path.find('/');
    // The object's own children come first: a bar names its own "Fill" while others in the tree
    // have theirs.
    const std::string_view head = path.substr(0, slash);
    SceneObject* first = from.FindDescendant(head);
    if (first == nullptr)
        first = from.Root()->FindDescendant(head);
    if (first == nullptr || slash == std::string_view::npos)
        return first;
    // Only the first match for the leading name is tried; other objects of that name are not
    // searched for the rest.
    return first->Find(path.substr(slash + 1));
}

UIRect::UIRect() : _geometryVersion(++g_geometryClock)
{
    SetUpdateWanted(false);
}

// A copy takes a version of its own and does not carry over the source's settled anchor inputs,
// which describe another object.
UIRect::UIRect(const UIRect& other)
    : Component(other), _anchors(other._anchors), _anchorUpdate(other._anchorUpdate),
      _geometryVersion(++g_geometryClock)
{
    SetUpdateWanted(_anchorUpdate == AnchorUpdate::OnUpdate);
}

void UIRect::GeometryChanged()
{
    _geometryVersion = ++g_geometryClock;
    if (Owner() != nullptr)
        Owner()->ContentChanged();
}

void UIRect::SetUpdateAnchorsMode(AnchorUpdate mode)
{
    _anchorUpdate = mode;
    SetUpdateWanted(mode == AnchorUpdate::OnUpdate);
}

// Multiplied up the chain on each call and not kept: 0.5 under a parent of 0.5 gives 0.25.
float UIRect::FinalAlpha() const
{
    const UIRect* parent = ParentRect();
    return Alpha() * (parent != nullptr ? parent->FinalAlpha() : 1.0f);
}

// Starts at the parent object, so another rectangle on the same object does not count; objects
// without one are passed over.
UIRect* UIRect::ParentRect() const
{
    if (Owner() == nullptr)
        return nullptr;
    for (SceneObject* object = Owner()->Parent(); object != nullptr; object = object->Parent())
    {
        if (auto* rect = object->GetComponent<UIRect>())
            return rect;
    }
    return nullptr;
}

std::array<Vector3, 4> UIRect::WorldCorners() const
{
    std::array<Vector3, 4> corners = LocalCorners();
    if (Owner() != nullptr)
    {
        const Affine3& toWorld = Owner()->LocalToWorld();
        for (Vector3& c : corners)
            c = toWorld.Apply(c);
    }
    return corners;
}

// The upright box around the corners, so a rotated rectangle gives one larger than itself.
Rect UIRect::WorldRect() const
{
    return Rect::Bounding(WorldCorners());
}

void UIRect::SetAnchorSide(Side side, SceneObject* target, float relative, float absolute)
{
    AnchorPoint& point = _anchors[static_cast<int>(side)];
    point.target = Ref<SceneObject>(target);
    // An old path must go, or ResolveTarget would fall back to it when the new target is null.
    point.targetPath.clear();
    point.relative = relative;
    point.absolute = absolute;
    AnchorsChanged();
}

void UIRect::SetAnchorPosition(Side side, float relative, float absolute)
{
    AnchorPoint& point = _anchors[static_cast<int>(side)];
    point.relative = relative;
    point.absolute = absolute;
    AnchorsChanged();
}

void UIRect::SetAnchor(SceneObject* target)
{
    SetAnchor(target, 0, 0, 0, 0);
}

// Left and bottom measure from the target's low edges, right and top from its high ones. Offsets
// of zero cover the target exactly; 10, 10, -10, -10 leaves a margin of 10 inside it.
void UIRect::SetAnchor(SceneObject* target, float left, float bottom, float right, float top)
{
    SetAnchorSide(Side::Left, target, 0.0f, left);
    SetAnchorSide(Side::Bottom, target, 0.0f, bottom);
    SetAnchorSide(Side::Right, target, 1.0f, right);
    SetAnchorSide(Side::Top, target, 1.0f, top);
}

void UIRect::ClearAnchors()
{
    _anchors = {};
    AnchorsChanged();
}

bool UIRect::IsAnchored() const
{
    return std::any_of(_anchors.begin(), _anchors.end(), [](const AnchorPoint& p) { return p.IsSet(); });
}

// Prefers the reference and searches by path only when it is null. The path is kept after a hit,
// so the target can be looked up again.
SceneObject* UIRect::ResolveTarget(AnchorPoint& point)
{
    if (SceneObject* target = point.target.Get())
        return target;
    if (point.targetPath.empty() || Owner() == nullptr)
        return nullptr;
    SceneObject* found = ResolveObjectPath(*Owner(), point.targetPath);
    if (found == nullptr)
    {
        Logger::Write(LogLevel::Warning, "[UI] anchor target '" + point.targetPath + "' of '" +
                                             Owner()->Name() + "' not found; that side is not anchored");
        // Dropped so that the search and the warning happen once and not on every update.
        point.targetPath.clear();
        return nullptr;
    }
    point.target = Ref<SceneObject>(found);
    AnchorsChanged();
    return found;
}

// The target's edges in the local space of `space`, or in world space when that is null, as for an
// object without a parent. A rectangle on the target wins over a camera; with neither, all corners
// are its position, so both edges coincide and `relative` has no effect.
Rect UIRect::TargetEdges(SceneObject& target, const SceneObject* space)
{
    std::array<Vector3, 4> corners;
    if (auto* rect = target.GetComponent<UIRect>())
        corners = rect->WorldCorners();
    else if (auto* camera = target.GetComponent<Camera>())
        corners = camera->WorldViewCorners(0.0f);
    else
        corners.fill(target.Position());
    if (space != nullptr)
    {
        const Affine3& toSpace = space->WorldToLocal();
        for (Vector3& c : corners)
            c = toSpace.Apply(c);
    }
    return Rect::Bounding(corners);
}

// Applies only the object's own scale, rotation and position, in that order, which leads to the
// parent's space, the one TargetEdges is asked for in ApplyAnchors.
Rect UIRect::EdgesInParent() const
{
    std::array<Vector3, 4> corners = LocalCorners();
    if (Owner() != nullptr)
    {
        const SceneObject& o = *Owner();
        for (Vector3& c : corners)
            c = o.LocalPosition() + o.LocalRotation() * Vector3::Scale(c, o.LocalScale());
    }
    return Rect::Bounding(corners);
}

// Records a version for each thing ApplyAnchors reads, so equal inputs mean an equal result.
// Anything new that TargetEdges reads must be added here too, or anchors will stay put when it
// changes. Needs an owner. Returns false while the inputs cannot be fully known.
bool UIRect::ReadAnchorInputs(AnchorInputs& inputs) const
{
    inputs.ownWorld = Owner()->WorldTransformVersion();
    // The rectangle's own state counts as well, since sides without an anchor keep their current
    // edges.
    inputs.ownGeometry = _geometryVersion;
    // Sprites are at least as large as their borders, which come from their atlas.
    inputs.atlases = UIAtlasRegistry::Generation();
    const AnchorTargetState* last = nullptr;
    for (size_t i = 0; i < _anchors.size(); ++i)
    {
        const AnchorPoint& point = _anchors[i];
        AnchorTargetState& side = inputs.sides[i];
        side = {};
        const SceneObject* target = point.target.Get();
        if (target == nullptr)
        {
            // A path not yet resolved has no target to take versions from, so the caller has to
            // apply the anchors.
            if (!point.targetPath.empty())
                return false;
            continue;
        }
        // Neighbouring sides often share a target; its state is then copied instead of read again.
        if (last != nullptr && last->target == target)
        {
            side = *last;
            continue;
        }
        last = &side;
        // As TargetEdges reads the target.
        side.target = target;
        side.world = target->WorldTransformVersion();
        const Camera* camera = nullptr;
        if (const auto* rect = target->GetComponent<UIRect>())
        {
            side.rect = rect;
            side.geometry = rect->_geometryVersion;
            // Such a rectangle, like a panel without a clip region, changes with the camera's view
            // while its own version stays the same.
            if (rect->FollowsCameraView())
                camera = Camera::FindForLayer(target->Layer());
        }
        else
            camera = target->GetComponent<Camera>();
        side.cameras = Camera::CamerasVersion();
        side.camera = camera;
        side.view = camera != nullptr ? camera->ViewVersion() : 0;
    }
    return true;
}

void UIRect::UpdateAnchors()
{
    if (Owner() == nullptr || !IsAnchored())
        return;
    AnchorInputs before;
    // Must be read before applying, because OnAnchor may change this rectangle's own versions.
    const bool known = ReadAnchorInputs(before);
    if (known && _anchorsSettled && before == _settledInputs)
        return;
    ApplyAnchors();
    // Settled when applying changed none of what it read: applying again would do the same.
    AnchorInputs after;
    // A pass that moves the rectangle therefore does not settle; a following pass that changes
    // nothing does, and calls after that return early. A pass that began with an unresolved path
    // never settles.
    _anchorsSettled = known && ReadAnchorInputs(after) && after == before;
    if (_anchorsSettled)
        _settledInputs = after;
}

void UIRect::ApplyAnchors()
{
    const Rect current = EdgesInParent();
    // In the order of _anchors: left, bottom, right, top. Starting from the current edges leaves
    // sides without a usable anchor where they are.
    float edges[4] = {current.xMin, current.yMin, current.xMax, current.yMax};
    SceneObject* lastTarget = nullptr;
    Rect lastEdges;
    bool any = false;
    for (int i = 0; i < 4; ++i)
    {
        AnchorPoint& point = _anchors[i];
        if (!point.IsSet())
            continue;
        SceneObject* target = ResolveTarget(point);
        if (target == nullptr)
            continue;
        // Measured again only when the target differs from the previous anchored side's.
        if (target != lastTarget)
        {
            lastEdges = TargetEdges(*target, Owner()->Parent());
            lastTarget = target;
        }
        const bool horizontal = i == static_cast<int>(Side::Left) || i == static_cast<int>(Side::Right);
        const float from = horizontal ? lastEdges.xMin : lastEdges.yMin;
        const float to = horizontal ? lastEdges.xMax : lastEdges.yMax;
        // For a target from 100 to 300, relative 0.5 and absolute 10 give 100 + 200 * 0.5 + 10 =
        // 210.
        edges[i] = from + (to - from) * point.relative + point.absolute;
        any = true;
    }
    // With no target found the rectangle is left alone.
    if (any)
        OnAnchor(edges[0], edges[1], edges[2], edges[3]);
}

// An override has to call this one, or the OnEnable mode does nothing for that class.
void UIRect::OnEnable()
{
    if (_anchorUpdate == AnchorUpdate::OnEnable)
        UpdateAnchors();
}

void UIRect::Start()
{
    if (_anchorUpdate == AnchorUpdate::OnStart)
        UpdateAnchors();
}

void UIRect::Update()
{
    if (_anchorUpdate == AnchorUpdate::OnUpdate)
        UpdateAnchors();
}

// Only references are mapped; target paths stay as text and resolve from the copy's own object.
void UIRect::RemapReferences(const CloneMap& map)
{
    for (AnchorPoint& point : _anchors)
        point.target = map.Map(point.target);
    AnchorsChanged();
}

void UIRect::ReadProperties(const engine::PropertyReader& read)
{
    float alpha = Alpha();
    // Goes through the virtual setter so that a derived class can react to the change.
    if (read.Float("alpha", alpha))
        SetAlpha(alpha);
    std::optional<PropertyReader> anchors = read.Object("anchors");
    if (!anchors)
        return;
    anchors->Enum("update", _anchorUpdate,
                  {{"OnEnable", AnchorUpdate::OnEnable},
                   {"OnStart", AnchorUpdate::OnStart},
                   {"OnUpdate", AnchorUpdate::OnUpdate}});
    const char* names[4] = {"left", "bottom", "right", "top"};
    for (int i = 0; i < 4; ++i)
    {
        std::optional<PropertyReader> side = anchors->Object(names[i]);
        if (!side)
            continue;
        // Built fresh, so values the layout leaves out take defaults and not those of an earlier
        // anchor. Relative starts at 1 for right and top, so a side with only a target lies on the
        // matching edge.
        AnchorPoint point;
        point.relative = (i >= 2) ? 1.0f : 0.0f;
        // A side without a target is reported and keeps the anchor it had.
        if (!side->String("target", point.targetPath) || point.targetPath.empty())
        {
            side->Bad("target", "is required");
            continue;
        }
        side->Float("relative", point.relative);
        side->Float("absolute", point.absolute);
        _anchors[i] = std::move(point);
    }
    // The mode was written straight into the field above, so the request for Update calls has to
    // be brought into line here.
    SetUpdateWanted(_anchorUpdate == AnchorUpdate::OnUpdate);
    AnchorsChanged();
}

} // namespace engine::ui
