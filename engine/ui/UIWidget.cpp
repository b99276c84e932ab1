/*
 * Gives widgets their size, pivot, colour, depth and change tracking. Size changes run through
 * SetDimensions, which applies the aspect rule, into SetSizeRaw, which applies the minimums, marks
 * the change, fits the collider and calls OnResize. Reading Width or Height first carries out a
 * pending layout, so even a getter can change the size. Each change raises a counter that tells
 * when the kept material key is stale, and informs the panel recorded as drawing the widget. The
 * free functions at the end measure bounds and depths over a whole subtree.
 */
#include "engine/ui/UIWidget.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

namespace
{
// Counts changes that belong to no single widget, such as a new grey material name.
uint64_t g_sharedDrawChanges = 0;
} // namespace

uint64_t UIWidget::SharedDrawVersion()
{
    // Both only grow, so their sum changes whenever either does.
    return UIAtlasRegistry::Generation() + g_sharedDrawChanges;
}

void UIWidget::SharedDrawStateChanged()
{
    ++g_sharedDrawChanges;
}

const std::string& UIWidget::KeptMaterialKey() const
{
    // The widget's own count covers its setters; the shared version covers changes from outside,
    // such as an atlas being replaced in the registry.
    if (_keptKey.changes != _changes || _keptKey.shared != SharedDrawVersion())
    {
        // Working the key out may lay the widget out, which may count a change: the key is kept
        // with the count it was worked out at.
        _keptKey.key = MaterialKey();
        _keptKey.changes = _changes;
        _keptKey.shared = SharedDrawVersion();
    }
    return _keptKey.key;
}

void UIWidget::SetColor(const Color& color)
{
    if (_color == color)
        return;
    _color = color;
    // Colour moves no corner, so only the drawing is marked and the geometry stays valid.
    MarkDrawChanged();
}

void UIWidget::SetAlpha(float alpha)
{
    // An opacity, as a panel's (UIPanel::SetAlpha): a step past the end shows the end.
    SetColor(_color.WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
}

void UIWidget::SetDepth(int depth)
{
    if (_depth == depth)
        return;
    _depth = depth;
    // The depth is the panel's sort key for its widgets.
    if (Owner() != nullptr)
        UIPanel::InvalidateWidgetLists(*Owner());
    MarkAsChanged();
}

void UIWidget::EnsureLayout() const
{
    // OnLayout may itself read Width or Height, which leads back here; _inLayout ends that
    // recursion.
    if (!_layoutDirty || _inLayout)
        return;
    auto* self = const_cast<UIWidget*>(this);
    self->_inLayout = true;
    // Cleared before OnLayout, so a change that marks the layout dirty during it is kept and
    // handled at the next read.
    self->_layoutDirty = false;
    self->OnLayout();
    self->_inLayout = false;
}

int UIWidget::Width() const
{
    EnsureLayout();
    return _width;
}

int UIWidget::Height() const
{
    EnsureLayout();
    return _height;
}

// Returns true only if the size differs after the minimums are applied: at width 24 with a minimum
// of 24, asking for 10 changes nothing. It does not mark the layout dirty, which is left to
// SetDimensions, so a layout can set its own size here without asking for another one.
bool UIWidget::SetSizeRaw(int width, int height)
{
    width = std::max(width, MinWidth());
    height = std::max(height, MinHeight());
    if (width == _width && height == _height)
        return false;
    _width = width;
    _height = height;
    GeometryChanged();
    MarkDrawChanged();
    SyncCollider();
    OnResize();
    return true;
}

void UIWidget::SetWidth(int width)
{
    // Under BasedOnHeight, SetDimensions works the width out from the height, so the wanted width
    // must be turned into a height first. With ratio 2, a width of 200 becomes height 100, which
    // gives 200 again.
    SetDimensions(width, _keepAspect == AspectRatioSource::BasedOnHeight
                             ? static_cast<int>(std::lround(width / std::max(_aspectRatio, 1e-6f)))
                             : Height());
}

void UIWidget::SetHeight(int height)
{
    // The reverse case: under BasedOnWidth the height is turned into the width that leads back to
    // it.
    SetDimensions(_keepAspect == AspectRatioSource::BasedOnWidth
                      ? static_cast<int>(std::lround(height * _aspectRatio))
                      : Width(),
                  height);
}

void UIWidget::SetDimensions(int width, int height)
{
    // The side that is not the source is overwritten: with ratio 2 and BasedOnWidth, 200 by 70
    // becomes 200 by 100. The minimums come afterwards and win over the ratio. The small floor
    // keeps the division from meeting zero.
    if (_keepAspect == AspectRatioSource::BasedOnWidth)
        height = static_cast<int>(std::lround(width / std::max(_aspectRatio, 1e-6f)));
    else if (_keepAspect == AspectRatioSource::BasedOnHeight)
        width = static_cast<int>(std::lround(height * _aspectRatio));
    // The same size lays out the same: a label anchored every frame is not laid out every frame.
    if (SetSizeRaw(width, height))
        MarkLayoutDirty();
}

void UIWidget::SetKeepAspectRatio(AspectRatioSource source)
{
    // The ratio is taken from the current size only when leaving Free, so 200 by 100 gives 2.
    // Changing between the two sources keeps the ratio, and so does a height of zero.
    if (source != AspectRatioSource::Free && _keepAspect == AspectRatioSource::Free && Height() > 0)
        _aspectRatio = static_cast<float>(Width()) / static_cast<float>(Height());
    _keepAspect = source;
    // Anchoring sizes the widget by the rule.
    GeometryChanged();
    SetDimensions(Width(), Height());
}

void UIWidget::SetAspectRatio(float ratio)
{
    // Written as a negation so that NaN is refused along with zero and negative ratios.
    if (!(ratio > 0.0f))
        return;
    _aspectRatio = ratio;
    GeometryChanged();
    if (_keepAspect != AspectRatioSource::Free)
        SetDimensions(Width(), Height());
}

void UIWidget::SetPivot(Pivot pivot)
{
    if (_pivot == pivot)
        return;
    _pivot = pivot;
    MarkAsChanged();
    // The local rectangle moves with the pivot, and the collider has to follow it.
    SyncCollider();
}

void UIWidget::SetPivotKeepingRect(Pivot pivot)
{
    if (Owner() == nullptr)
    {
        SetPivot(pivot);
        return;
    }
    // The old offset must be read before SetPivot replaces it. Moving the pivot of a widget 100
    // wide from the left edge to the right one shifts the object by 100 in its own space; that
    // shift is scaled and then rotated to become a change of local position.
    const Vector2 before = PivotOffset();
    const Vector2 after = ui::PivotOffset(pivot);
    const Vector3 shiftLocal{(after.x - before.x) * Width(), (after.y - before.y) * Height(), 0.0f};
    SceneObject& o = *Owner();
    o.SetLocalPosition(o.LocalPosition() + o.LocalRotation() * Vector3::Scale(shiftLocal, o.LocalScale()));
    SetPivot(pivot);
}

Rect UIWidget::LocalRect() const
{
    const Vector2 pivot = PivotOffset();
    const float w = static_cast<float>(Width());
    const float h = static_cast<float>(Height());
    // The pivot is the origin: 100 by 40 with a centre pivot runs from (-50, -20) to (50, 20).
    return Rect::FromMinSize({-pivot.x * w, -pivot.y * h}, {w, h});
}

std::array<Vector3, 4> UIWidget::LocalCorners() const
{
    const Rect r = LocalRect();
    // The order is bottom left, top left, top right, bottom right.
    return {Vector3{r.xMin, r.yMin, 0}, Vector3{r.xMin, r.yMax, 0}, Vector3{r.xMax, r.yMax, 0},
            Vector3{r.xMax, r.yMin, 0}};
}

Vector3 UIWidget::LocalCenter() const
{
    const Vector2 c = LocalRect().Center();
    return {c.x, c.y, 0.0f};
}

UIPanel* UIWidget::Panel() const
{
    // Starts at the widget's own object, so a panel there wins over one further up.
    for (SceneObject* object = Owner(); object != nullptr; object = object->Parent())
    {
        if (auto* panel = object->GetComponent<UIPanel>())
            return panel;
    }
    return nullptr;
}

bool UIWidget::IsVisible() const
{
    // Tested here as well so that a hidden widget does not cost a walk up the parents.
    if (!IsActiveAndEnabled() || !HasContent())
        return false;
    return IsVisibleWith(Panel(), FinalAlpha());
}

bool UIWidget::IsVisibleWith(const UIPanel* panel, float finalAlpha) const
{
    // The panel's rectangle matters only where it clips.
    const bool clips = panel != nullptr && panel->Clips();
    return IsVisibleWith(panel, finalAlpha, clips ? panel->WorldRect() : Rect{});
}

// Takes the panel's rectangle from the caller, so one rectangle can serve many widgets. The
// widget's own world rectangle is worked out last, and only when the panel clips.
bool UIWidget::IsVisibleWith(const UIPanel* panel, float finalAlpha, const Rect& panelWorldRect) const
{
    if (!IsActiveAndEnabled() || !HasContent())
        return false;
    if (panel == nullptr || !panel->IsActiveAndEnabled())
        return false;
    if (finalAlpha <= 0.001f || Width() <= 0 || Height() <= 0)
        return false;
    return !panel->Clips() || panelWorldRect.Overlaps(WorldRect());
}

void UIWidget::MakePixelPerfect()
{
    if (Owner() == nullptr)
        return;
    // Rounds the position in the parent's space and leaves z and the size alone; UISprite and
    // UITexture add the size in their overrides.
    Vector3 p = Owner()->LocalPosition();
    p.x = std::round(p.x);
    p.y = std::round(p.y);
    Owner()->SetLocalPosition(p);
}

void UIWidget::SetDrawRegion(const Rect& region)
{
    if (region == _drawRegion)
        return;
    _drawRegion = region;
    MarkAsChanged();
}

void UIWidget::MarkAsChanged()
{
    GeometryChanged();
    MarkDrawChanged();
}

void UIWidget::MarkDrawChanged()
{
    // The count rises even when no panel is recorded, because the kept material key depends on it.
    ++_changes;
    if (const UIPanel* panel = _drawnBy.panel.Get())
        panel->WidgetChanged();
}

void UIWidget::SetAutoResizeBoxCollider(bool value)
{
    _autoResizeCollider = value;
    SyncCollider();
}

void UIWidget::SyncCollider()
{
    if (Owner() == nullptr)
        return;
    auto* collider = Owner()->GetComponent<UIBoxCollider>();
    if (collider == nullptr)
        return;
    // With auto-resize the collider's centre and size are overwritten. Otherwise it is fitted only
    // if it follows a widget and this is the object's first, so that two widgets on one object do
    // not compete for it.
    if (_autoResizeCollider)
    {
        const Rect r = LocalRect();
        collider->SetCenter(r.Center());
        collider->SetSize(r.Size());
    }
    // A collider without a size of its own lies on the object's (first) widget.
    else if (collider->FollowsWidget() && Owner()->GetComponent<UIWidget>() == this)
        collider->FitToWidget(LocalRect());
}

void UIWidget::OnEnable()
{
    UIRect::OnEnable();
    SyncCollider();
}

// The edges are in the space of the object's local position, and the widget needs an owner here.
// The scale is divided out of the size: edges 10 and 110 at scale 0.5 give a width of 200, and a
// centre pivot puts x at 60. A zero scale counts as 1 to avoid dividing by it.
void UIWidget::OnAnchor(float left, float bottom, float right, float top)
{
    SceneObject& o = *Owner();
    const Vector3 scale = o.LocalScale();
    const float sx = scale.x != 0.0f ? scale.x : 1.0f;
    const float sy = scale.y != 0.0f ? scale.y : 1.0f;
    const int width = static_cast<int>(std::floor((right - left) / sx + 0.5f));
    const int height = static_cast<int>(std::floor((top - bottom) / sy + 0.5f));
    const Vector2 pivot = PivotOffset();
    Vector3 position = o.LocalPosition();
    position.x = left + pivot.x * (right - left);
    position.y = bottom + pivot.y * (top - bottom);
    o.SetLocalPosition(position);
    SetDimensions(width, height);
}

void UIWidget::ReadProperties(const engine::PropertyReader& read)
{
    UIRect::ReadProperties(read);
    Color color = _color;
    if (read.ColorValue("color", color))
    {
        float alpha = color.a;
        if (read.Float("alpha", alpha))
            color.a = alpha;
        _color = color;
    }
    read.Int("depth", _depth);
    int width = _width;
    int height = _height;
    read.Int("width", width);
    read.Int("height", height);
    // Written straight to the field: no minimum or aspect rule is applied at this point, and a
    // negative size becomes 0.
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    ReadPivot(read, "pivot", _pivot);
    read.Enum("aspect", _keepAspect,
              {{"Free", AspectRatioSource::Free},
               {"BasedOnWidth", AspectRatioSource::BasedOnWidth},
               {"BasedOnHeight", AspectRatioSource::BasedOnHeight}});
    // Without a ratio of its own the layout gets one from the size just read, so 300 by 200 gives
    // 1.5. This is why width, height and aspect have to be read first.
    if (!read.Float("aspectRatio", _aspectRatio) && _keepAspect != AspectRatioSource::Free && _height > 0)
        _aspectRatio = static_cast<float>(_width) / static_cast<float>(_height);
    // Zero, negative and NaN ratios become 1, since the ratio is used as a divisor.
    if (!(_aspectRatio > 0.0f))
        _aspectRatio = 1.0f;
    read.Bool("autoResizeBoxCollider", _autoResizeCollider);
    MarkLayoutDirty();
    MarkAsChanged();
}

namespace
{
// Maps a point from the object's local space into its parent's.
Affine3 LocalMap(const SceneObject& object)
{
    return Affine3::FromLocal(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

// Adds the corners of every enabled widget at and below `object` to the box; `toSpace` maps the
// object's local space into the box's. `any` tells whether there was a corner yet.
void AddWidgetBounds(SceneObject& object, const Affine3& toSpace, bool considerInactive, Rect& box, bool& any)
{
    if (!considerInactive && !object.ActiveInHierarchy())
        return;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        const auto* widget = object.ComponentAt(i)->As<UIWidget>();
        // A disabled widget is left out even when inactive objects are considered.
        if (widget == nullptr || !widget->Enabled())
            continue;
        for (const Vector3& corner : widget->LocalCorners())
        {
            const Vector3 p = toSpace.Apply(corner);
            const Rect point{p.x, p.y, p.x, p.y};
            // The first corner starts the box; a union with the empty one would stretch it to the
            // origin.
            box = any ? box.Union(point) : point;
            any = true;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
    {
        SceneObject& child = *object.Child(i);
        // The child's own map is applied first, then the one of this object.
        if (considerInactive || child.ActiveInHierarchy())
            AddWidgetBounds(child, toSpace.After(LocalMap(child)), considerInactive, box, any);
    }
}
} // namespace

// Without any enabled widget the result is a default Rect. If content is relativeTo itself, both
// loops below take no step and the corners are used as they are, which is how a table measures its
// children apart from their position.
Rect CalculateRelativeWidgetBounds(const SceneObject& relativeTo, SceneObject& content, bool considerInactive)
{
    // Into relativeTo's space along the local transforms when it is the content or lies above
    // it (the usual case: a list measuring its rows, a view its content), so that whole-unit
    // places give whole-unit bounds; through the world otherwise.
    Affine3 toSpace;
    const SceneObject* above = &content;
    while (above != nullptr && above != &relativeTo)
        above = above->Parent();
    if (above == &relativeTo)
    {
        // Each step up puts the parent's map after those gathered so far and stops short of
        // relativeTo, whose own transform must not count.
        for (const SceneObject* at = &content; at != &relativeTo; at = at->Parent())
            toSpace = LocalMap(*at).After(toSpace);
    }
    else
        toSpace = relativeTo.WorldToLocal().After(content.LocalToWorld());
    Rect box;
    bool any = false;
    AddWidgetBounds(content, toSpace, considerInactive, box, any);
    return box;
}

// Returns one more than the highest depth found, or 0 without widgets. Widgets are counted whether
// or not they are enabled.
int CalculateNextDepth(SceneObject& object, const SceneObject* leaveOut)
{
    bool any = false;
    int highest = 0;
    object.ForEachInSubtree(
        [&](SceneObject& visited)
        {
            // Skips the whole branch, so the depths inside leaveOut do not push the result up.
            if (leaveOut != nullptr && &visited == leaveOut)
                return SceneObject::Visit::SkipChildren;
            for (size_t i = 0; i < visited.ComponentCount(); ++i)
            {
                if (const auto* widget = visited.ComponentAt(i)->As<UIWidget>())
                {
                    // The first widget sets the value instead of being compared with 0, so depths
                    // of -5 and -3 give -2 and not 1.
                    highest = any ? std::max(highest, widget->Depth()) : widget->Depth();
                    any = true;
                }
            }
            return SceneObject::Visit::Continue;
        });
    return any ? highest + 1 : 0;
}

} // namespace engine::ui
