#include "engine/ui/UIPanel.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/runtime/HierarchyObserver.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <set>

namespace engine::ui
{

namespace
{

LiveList<UIPanel>& Registry()
{
    static LiveList<UIPanel> panels;
    return panels;
}

uint64_t g_enableCounter = 0;
uint64_t g_drawOrderVersion = 1;

void DrawOrderChanged()
{
    ++g_drawOrderVersion;
}

// ActivePanels and WidgetsInDrawOrder as last built, and the version they were built at. The
// pointers are read only while the version is unchanged, and every change that could free a
// panel or widget (disabling, destroying, moving) changes it first.
struct DrawOrder
{
    uint64_t panelsAt = 0;
    std::vector<UIPanel*> panels;
    uint64_t widgetsAt = 0;
    std::vector<UIWidget*> widgets;
};

DrawOrder& KeptDrawOrder()
{
    static DrawOrder order;
    return order;
}

// Only widgets and panels decide what a widget list holds; other components' changes (tweens
// switching on and off every few frames) leave the lists alone.
void OnHierarchyChanged(SceneObject& object, const Component* component)
{
    if (component != nullptr && component->As<UIWidget>() == nullptr && component->As<UIPanel>() == nullptr)
        return;
    UIPanel::InvalidateWidgetLists(object);
}

std::vector<std::string>& LayerTable()
{
    static std::vector<std::string> layers{"Default"};
    return layers;
}

} // namespace

void UIPanel::SetSortingLayers(std::vector<std::string> names)
{
    if (names.empty())
        names.push_back("Default");
    LayerTable() = std::move(names);
    DrawOrderChanged();
}

const std::vector<std::string>& UIPanel::SortingLayers()
{
    return LayerTable();
}

int UIPanel::SortingLayerRank(std::string_view name)
{
    const auto& layers = LayerTable();
    auto found = std::find(layers.begin(), layers.end(), name);
    if (found != layers.end())
        return static_cast<int>(found - layers.begin());
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Logger::Write(LogLevel::Warning, "[UI] sorting layer '" + std::string(name) +
                                             "' is not defined; drawn as the first layer");
    return 0;
}

void UIPanel::SetAlpha(float alpha)
{
    // An opacity: a fade that steps past its end (by a part of a frame's step, which depends on
    // how long the frames took) shows its end, not a darker or brighter shade of what it holds.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    const bool changed = !(alpha == _alpha);
    _alpha = alpha;
    if (changed)
        DrawingChanged();
}

void UIPanel::SetDepth(int depth)
{
    if (depth != _depth)
        DrawOrderChanged();
    _depth = depth;
}

void UIPanel::SetSortingOrder(int order)
{
    if (order != _sortingOrder)
        DrawOrderChanged();
    _sortingOrder = order;
}

void UIPanel::SetSortingLayerName(std::string name)
{
    if (name != _sortingLayer)
        DrawOrderChanged();
    _sortingLayer = std::move(name);
}

void UIPanel::WidgetChanged() const
{
    _drawCalls.valid = false;
    const SceneObject* own = Owner();
    if (own == nullptr || own->ComponentCount() == 1)
        return;
    for (size_t i = 0; i < own->ComponentCount(); ++i)
    {
        if (const auto* panel = own->ComponentAt(i)->As<UIPanel>())
            panel->_drawCalls.valid = false;
    }
}

void UIPanel::DrawingChanged()
{
    if (Owner() == nullptr)
    {
        _drawCalls.valid = false;
        return;
    }
    for (size_t i = 0; i < Owner()->ComponentCount(); ++i)
    {
        if (auto* panel = Owner()->ComponentAt(i)->As<UIPanel>())
            panel->_drawCalls.valid = false;
    }
}

void UIPanel::SetClipping(Clipping clipping)
{
    if (_clipping == clipping)
        return;
    _clipping = clipping;
    GeometryChanged();
    DrawingChanged();
    _onClipMove.Raise(*this);
}

void UIPanel::SetBaseClipRegion(Vector2 center, Vector2 size)
{
    if (center == _clipCenter && size == _clipSize)
        return;
    _clipCenter = center;
    _clipSize = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    GeometryChanged();
    DrawingChanged();
    _onClipMove.Raise(*this);
}

void UIPanel::SetClipOffset(Vector2 offset)
{
    if (offset == _clipOffset)
        return;
    _clipOffset = offset;
    GeometryChanged();
    DrawingChanged();
    _onClipMove.Raise(*this);
}

Rect UIPanel::FinalClipRect() const
{
    if (HasClipRegion())
        return Rect::FromCenterSize(_clipCenter + _clipOffset, _clipSize);
    if (Owner() == nullptr)
        return {};
    const Camera* camera = Camera::FindForLayer(Owner()->Layer());
    if (camera == nullptr)
        return {};
    std::array<Vector3, 4> corners = camera->WorldViewCorners(0.0f);
    for (Vector3& corner : corners)
        corner = Owner()->InverseTransformPoint(corner);
    return Rect::Bounding(corners);
}

std::array<Vector3, 4> UIPanel::LocalCorners() const
{
    const Rect r = FinalClipRect();
    return {Vector3{r.xMin, r.yMin, 0}, Vector3{r.xMin, r.yMax, 0}, Vector3{r.xMax, r.yMax, 0},
            Vector3{r.xMax, r.yMin, 0}};
}

bool UIPanel::IsVisible(const Rect& worldRect) const
{
    if (!Clips())
        return true;
    return WorldRect().Overlaps(worldRect);
}

Vector2 UIPanel::ConstrainOffset(const Rect& localRect) const
{
    if (!HasClipRegion())
        return {};
    Rect area = FinalClipRect();
    Vector2 offset;
    // A content larger than the area may move as long as it still covers the area.
    const float extraX = localRect.Width() - area.Width();
    if (extraX > 0.0f)
    {
        area.xMin -= extraX;
        area.xMax += extraX;
    }
    const float extraY = localRect.Height() - area.Height();
    if (extraY > 0.0f)
    {
        area.yMin -= extraY;
        area.yMax += extraY;
    }
    if (localRect.xMin < area.xMin)
        offset.x += area.xMin - localRect.xMin;
    if (localRect.xMax > area.xMax)
        offset.x -= localRect.xMax - area.xMax;
    if (localRect.yMin < area.yMin)
        offset.y += area.yMin - localRect.yMin;
    if (localRect.yMax > area.yMax)
        offset.y -= localRect.yMax - area.yMax;
    return offset;
}

uint64_t UIPanel::DrawOrderVersion()
{
    return g_drawOrderVersion;
}

void UIPanel::ForgetKeptDrawState()
{
    DrawOrderChanged();
    for (UIPanel* panel : Registry().Live())
    {
        panel->_widgetCache.valid = false;
        panel->_drawCalls.valid = false;
    }
}

namespace
{
// The kept panel order, copied into one list kept for the walks over it (ActivePanels' copy is a
// new list every time): a draw-call count may lay a widget out, and a layout may drop the kept
// order, so the walks never read the kept list itself.
const std::vector<UIPanel*>& ActivePanelsToWalk()
{
    DrawOrder& kept = KeptDrawOrder();
    if (kept.panelsAt != g_drawOrderVersion)
        (void)UIPanel::ActivePanels();
    static std::vector<UIPanel*> panels;
    panels = kept.panels;
    return panels;
}
} // namespace

std::vector<UIPanel*> UIPanel::ActivePanels()
{
    DrawOrder& kept = KeptDrawOrder();
    if (kept.panelsAt == g_drawOrderVersion)
        return kept.panels;
    std::vector<UIPanel*>& panels = kept.panels;
    panels = Registry().Live();
    std::stable_sort(panels.begin(), panels.end(),
                     [](const UIPanel* a, const UIPanel* b)
                     {
                         const int la = SortingLayerRank(a->_sortingLayer);
                         const int lb = SortingLayerRank(b->_sortingLayer);
                         if (la != lb)
                             return la < lb;
                         if (a->_sortingOrder != b->_sortingOrder)
                             return a->_sortingOrder < b->_sortingOrder;
                         if (a->_depth != b->_depth)
                             return a->_depth < b->_depth;
                         return a->_enableOrder < b->_enableOrder;
                     });
    kept.panelsAt = g_drawOrderVersion;
    return panels;
}

std::vector<UIWidget*> UIPanel::Widgets() const
{
    // An inactive panel shows nothing. Its kept list stays right meanwhile: what happens below it
    // is still told, and while it is active its list depends only on its own subtree.
    const SceneObject* own = Owner();
    if (own == nullptr || !own->ActiveInHierarchy())
        return {};
    return KeptWidgets().widgets;
}

void UIPanel::AppendWidgets(std::vector<UIWidget*>& out) const
{
    const SceneObject* own = Owner();
    if (own == nullptr || !own->ActiveInHierarchy())
        return;
    const std::vector<UIWidget*>& widgets = KeptWidgets().widgets;
    out.insert(out.end(), widgets.begin(), widgets.end());
}

void UIPanel::InvalidateWidgetLists(SceneObject& object)
{
    for (SceneObject* at = &object; at != nullptr; at = at->Parent())
    {
        bool found = false;
        for (size_t i = 0; i < at->ComponentCount(); ++i)
        {
            if (auto* panel = at->ComponentAt(i)->As<UIPanel>())
            {
                panel->_widgetCache.valid = false;
                found = true;
            }
        }
        if (found)
            DrawOrderChanged();
        // A panel on the object itself: the panel above gains or loses the subtree with it.
        if (found && at != &object)
            return;
    }
}

const UIPanel::WidgetCache& UIPanel::KeptWidgets() const
{
    if (!_widgetCache.valid)
        BuildWidgetCache();
    return _widgetCache;
}

void UIPanel::BuildWidgetCache() const
{
    // Installed before the first list is kept, so no kept list misses a change.
    static const bool observing = []
    {
        AddHierarchyObserver(&OnHierarchyChanged);
        return true;
    }();
    (void)observing;

    WidgetCache& cache = _widgetCache;
    cache.widgets.clear();
    cache.parentRect.clear();
    cache.rects.clear();
    _drawCalls.valid = false;
    SceneObject* own = Owner();
    const Ref<UIPanel> self(const_cast<UIPanel*>(this));

    // One walk finds the widgets and, for each, the first rectangle of each object above it up
    // to the panel's object (the alpha chain UIRect::FinalAlpha walks): each object with a
    // rectangle adds a link to its parent's, which its children's widgets take. The widgets
    // then go into depth order, ties in the order found. The lists are rebuilt whenever the
    // subtree changes, so the walk keeps one list for all builds (builds never nest).
    struct Found
    {
        int depth;
        size_t order;
        UIWidget* widget;
        int parentRect;
    };
    static std::vector<Found> found;
    found.clear();
    auto walk = [&](auto& walkBelow, SceneObject& object, int above) -> void
    {
        if (!object.ActiveInHierarchy())
            return;
        if (&object != own && object.GetComponent<UIPanel>() != nullptr)
            return;
        const int parentRect = &object == own ? -1 : above;
        for (size_t i = 0; i < object.ComponentCount(); ++i)
        {
            auto* widget = object.ComponentAt(i)->As<UIWidget>();
            if (widget == nullptr)
                continue;
            // Disabled ones too: their alpha still reaches the widgets below them.
            widget->_drawnBy.panel = self;
            if (widget->Enabled())
                found.push_back({widget->Depth(), found.size(), widget, parentRect});
        }
        int link = parentRect;
        if (const UIRect* rect = object.GetComponent<UIRect>())
        {
            link = static_cast<int>(cache.rects.size());
            cache.rects.push_back({rect, parentRect});
        }
        // Index-based, as the children are read when reached.
        for (size_t i = 0; i < object.ChildCount(); ++i)
            walkBelow(walkBelow, *object.Child(i), link);
    };
    walk(walk, *own, -1);
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b)
              { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
    cache.widgets.reserve(found.size());
    cache.parentRect.reserve(found.size());
    for (const Found& entry : found)
    {
        cache.widgets.push_back(entry.widget);
        cache.parentRect.push_back(entry.parentRect);
    }
    cache.valid = true;
}

int UIPanel::DrawCallCount() const
{
    const SceneObject* own = Owner();
    if (own == nullptr || !own->ActiveInHierarchy())
        return 0;
    const WidgetCache& cache = KeptWidgets();
    if (cache.widgets.empty())
        return 0;
    // Every listed widget has the first panel on this panel's object as its panel, and the
    // alphas of the rectangles above the widgets are multiplied out once for all of them: the
    // per-widget walks of IsVisible are not needed.
    const UIPanel* drawing = own->GetComponent<UIPanel>();
    float aboveAlpha = 1.0f;
    for (const SceneObject* object = own->Parent(); object != nullptr; object = object->Parent())
    {
        if (const UIRect* rect = object->GetComponent<UIRect>())
        {
            aboveAlpha = rect->FinalAlpha();
            break;
        }
    }
    // Whether a widget shows in a clipping panel depends on where it is: any transform at, above
    // or below the panel's object counts. Without clipping no transform does.
    const uint64_t shared = UIWidget::SharedDrawVersion();
    const uint64_t transforms = drawing->Clips() ? own->SubtreeTransformVersion() : 0;
    DrawCallCache& kept = _drawCalls;
    if (kept.valid && kept.drawing == drawing && kept.aboveAlpha == aboveAlpha && kept.shared == shared &&
        kept.transforms == transforms)
        return kept.calls;
    // Valid from here: a widget laid out while it is counted may report its change, which then
    // has the next call count again.
    kept.valid = true;
    kept.drawing = drawing;
    kept.aboveAlpha = aboveAlpha;
    kept.shared = shared;
    kept.transforms = transforms;
    kept.calls = CountDrawCalls(drawing, aboveAlpha);
    return kept.calls;
}

int UIPanel::CountDrawCalls(const UIPanel* drawing, float aboveAlpha) const
{
    const WidgetCache& cache = _widgetCache;
    // Counting runs every frame a clipping panel's content moves: the alphas go into one list
    // kept for all counts (counting never runs inside a count).
    static std::vector<float> rectAlpha;
    rectAlpha.resize(cache.rects.size());
    for (size_t i = 0; i < cache.rects.size(); ++i)
    {
        const WidgetCache::AlphaLink& link = cache.rects[i];
        rectAlpha[i] =
            link.rect->Alpha() * (link.parent < 0 ? aboveAlpha : rectAlpha[static_cast<size_t>(link.parent)]);
    }
    // A clipping panel's own rectangle, once for all of its widgets.
    const Rect clip = drawing->Clips() ? drawing->WorldRect() : Rect{};
    int calls = 0;
    const std::string* last = nullptr;
    // In draw order the widgets lie scattered in memory, and on a large screen each one is a cache
    // miss: ask for the ones a few steps ahead while this one is checked.
    constexpr size_t kPrefetchAhead = 8;
    for (size_t i = 0; i < cache.widgets.size(); ++i)
    {
        if (i + kPrefetchAhead < cache.widgets.size())
            __builtin_prefetch(cache.widgets[i + kPrefetchAhead]);
        const UIWidget* widget = cache.widgets[i];
        const int parent = cache.parentRect[i];
        const float finalAlpha =
            widget->Alpha() * (parent < 0 ? aboveAlpha : rectAlpha[static_cast<size_t>(parent)]);
        if (!widget->IsVisibleWith(drawing, finalAlpha, clip))
            continue;
        const std::string& key = widget->KeptMaterialKey();
        if (key.empty())
            continue;
        if (last == nullptr || key != *last)
        {
            ++calls;
            last = &key;
        }
    }
    return calls;
}

void UIPanel::OnEnable()
{
    _enableOrder = ++g_enableCounter;
    Registry().Add(this);
    DrawOrderChanged();
    UIRect::OnEnable();
}

void UIPanel::OnDisable()
{
    Registry().Remove(this);
    DrawOrderChanged();
}

void UIPanel::OnAnchor(float left, float bottom, float right, float top)
{
    if (!HasClipRegion())
        return;
    const SceneObject& o = *Owner();
    const Vector3 p = o.LocalPosition();
    const Vector3 s = o.LocalScale();
    const float sx = s.x != 0.0f ? s.x : 1.0f;
    const float sy = s.y != 0.0f ? s.y : 1.0f;
    const Rect local{(left - p.x) / sx, (bottom - p.y) / sy, (right - p.x) / sx, (top - p.y) / sy};
    SetBaseClipRegion(local.Center() - _clipOffset, local.Size());
}

void UIPanel::ReadProperties(const engine::PropertyReader& read)
{
    UIRect::ReadProperties(read);
    read.Int("depth", _depth);
    read.Int("sortingOrder", _sortingOrder);
    read.String("sortingLayer", _sortingLayer);
    read.Enum("clipping", _clipping,
              {{"None", Clipping::None},
               {"SoftClip", Clipping::SoftClip},
               {"ConstrainButDontClip", Clipping::ConstrainButDontClip}});
    float region[4];
    if (read.Four("clipRegion", region))
    {
        _clipCenter = {region[0], region[1]};
        _clipSize = {std::max(region[2], 0.0f), std::max(region[3], 0.0f)};
    }
    read.Vec2("clipOffset", _clipOffset);
    read.Vec2("clipSoftness", _clipSoftness);
}

std::vector<UIWidget*> WidgetsInDrawOrder()
{
    DrawOrder& kept = KeptDrawOrder();
    if (kept.widgetsAt == g_drawOrderVersion)
        return kept.widgets;
    // Building a panel's list does not change the version: nothing is dropped by it.
    kept.widgets.clear();
    for (const UIPanel* panel : ActivePanelsToWalk())
        panel->AppendWidgets(kept.widgets);
    kept.widgetsAt = g_drawOrderVersion;
    return kept.widgets;
}

int ActiveDrawCallCount()
{
    int calls = 0;
    for (const UIPanel* panel : ActivePanelsToWalk())
        calls += panel->DrawCallCount();
    return calls;
}

} // namespace engine::ui
