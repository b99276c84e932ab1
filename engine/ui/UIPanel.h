#pragma once

#include "engine/ui/EventList.h"
#include "engine/ui/UIRect.h"

#include <string>
#include <vector>

namespace engine::ui
{

class UIWidget;

enum class Clipping
{
    None,                 // draws everything; the rectangle is the UI camera's view
    SoftClip,             // draws only inside the clip region (softness is kept for the record)
    ConstrainButDontClip, // a region for scroll views to restrict to, nothing is cut
};

// A group of widgets drawn together. Panels draw in order of sorting layer, sorting order and
// depth (then the order they were enabled); the widgets of a panel draw in depth order (then
// hierarchy order) after the widgets of every panel before it. A panel owns the widgets on its
// object and below it, except those under a nested panel. Main thread only.
class UIPanel : public UIRect
{
public:
    UIPanel() = default;

    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override;

    int Depth() const { return _depth; }
    void SetDepth(int depth);
    // Within one sorting layer, a higher sorting order draws later whatever the depth.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name);

    // The sorting layers back to front; default {"Default"}. A panel on a layer not in the list
    // is drawn as on "Default" (logged once per name).
    static void SetSortingLayers(std::vector<std::string> names);
    static const std::vector<std::string>& SortingLayers();
    // The rank of a layer in the list (0 for an unknown name).
    static int SortingLayerRank(std::string_view name);

    // ---- Clipping ----

    Clipping GetClipping() const { return _clipping; }
    void SetClipping(Clipping clipping);
    bool Clips() const { return _clipping == Clipping::SoftClip; }
    bool HasClipRegion() const { return _clipping != Clipping::None; }
    // The clip region in the panel's local space, as centre and size, before the clip offset.
    Vector2 BaseClipCenter() const { return _clipCenter; }
    Vector2 BaseClipSize() const { return _clipSize; }
    void SetBaseClipRegion(Vector2 center, Vector2 size);
    // Added to the clip centre; scroll views move the panel's object and shift this the other
    // way, so the region stays put on screen while the content moves.
    Vector2 ClipOffset() const { return _clipOffset; }
    void SetClipOffset(Vector2 offset);
    Vector2 ClipSoftness() const { return _clipSoftness; }
    void SetClipSoftness(Vector2 softness) { _clipSoftness = softness; }
    // The clip region with its offset in the panel's local space (a clipping panel), or the UI
    // camera's view in that space (no clip region), or an empty rectangle at the panel's origin
    // when no camera draws it.
    Rect FinalClipRect() const;
    std::array<Vector3, 4> LocalCorners() const override;

    // True when the world rectangle overlaps what the panel shows (always for a non-clipping panel).
    bool IsVisible(const Rect& worldRect) const;
    // How far a rectangle in the panel's local space must move to lie inside the clip region
    // (centred on an axis where it is larger); zero without a clip region.
    Vector2 ConstrainOffset(const Rect& localRect) const;

    // Raised when the clip offset or region changes (scroll views, pooled lists).
    EventList<UIPanel&>& OnClipMove() { return _onClipMove; }

    // ---- Draw order ----

    // The enabled panels active in the hierarchy, in draw order. Kept until DrawOrderVersion()
    // changes.
    static std::vector<UIPanel*> ActivePanels();
    // Grows whenever ActivePanels() or WidgetsInDrawOrder() may give another list: a panel
    // enabled or disabled, a panel's depth, sorting order or layer changed, the sorting layers
    // set, a panel's widget list dropped (see Widgets()).
    static uint64_t DrawOrderVersion();
    // Drops the kept draw order and every active panel's kept widget list and draw-call count,
    // so the next calls work them out afresh: for comparing a kept answer with a fresh one.
    static void ForgetKeptDrawState();
    // This panel's widgets in draw order: enabled, active in the hierarchy, not under a nested
    // panel; visibility is not checked. The list is kept between calls and built again only after
    // the panel's subtree changed (objects added, removed, moved, reordered or (de)activated,
    // widgets or panels added, removed, enabled or disabled, widget depths), so asking several
    // times a frame costs a copy. The pointers are valid until the tree next changes.
    std::vector<UIWidget*> Widgets() const;
    // Adds Widgets() to the end of `out`, without the copy.
    void AppendWidgets(std::vector<UIWidget*>& out) const;
    // Drops the kept widget lists a change at `object` can alter: those of the panels on the
    // nearest object at or above it that has one, and, when that is the object itself, of the
    // panels above it too. The engine's hierarchy notifications and widget depth changes call it.
    static void InvalidateWidgetLists(SceneObject& object);
    // Draw calls of the panel: runs of consecutive visible widgets (in draw order) with the same
    // non-empty material key. The count is kept until something it depends on changes: the
    // widget list, a visible change of one of the panel's widgets (colour, size, depth, content;
    // see UIWidget::MarkAsChanged), the panel's alpha or clip region, the alpha above the panel,
    // the atlases and grey material (UIWidget::SharedDrawVersion) and, for a clipping panel, a
    // transform at, above or below the panel's object.
    int DrawCallCount() const;

    // Reads "alpha", "depth", "sortingOrder", "sortingLayer", "clipping" ("None" | "SoftClip" |
    // "ConstrainButDontClip"), "clipRegion" ([cx, cy, w, h]), "clipOffset" ([x, y]),
    // "clipSoftness" ([x, y]) and the anchors of UIRect.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIPanel>(*this); }

    // The order the panel was last enabled in (ties of depth draw in this order).
    uint64_t EnableOrder() const { return _enableOrder; }

    UIPanel(const UIPanel& other) = default;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAnchor(float left, float bottom, float right, float top) override;
    bool FollowsCameraView() const override { return !HasClipRegion(); }

private:
    friend class UIWidget;
    // What Widgets() and DrawCallCount() keep between calls; built again after a change in the
    // panel's subtree. A copied panel (a clone) starts without one: the source's widgets are not
    // the copy's.
    struct WidgetCache
    {
        // A rectangle some listed widget's alpha is multiplied with, and the one its own alpha is
        // multiplied with in turn (an index into `rects`, listed before it; -1 for the nearest
        // rectangle above the panel's object, which lies outside the subtree).
        struct AlphaLink
        {
            const UIRect* rect = nullptr;
            int parent = -1;
        };

        // The widgets in draw order.
        std::vector<UIWidget*> widgets;
        // For each widget, its parent rectangle (UIRect::ParentRect) as an index into `rects`;
        // -1 for one above the panel's object.
        std::vector<int> parentRect;
        std::vector<AlphaLink> rects;
        bool valid = false;

        WidgetCache() = default;
        WidgetCache(const WidgetCache&) {}
        WidgetCache& operator=(const WidgetCache&)
        {
            widgets.clear();
            parentRect.clear();
            rects.clear();
            valid = false;
            return *this;
        }
    };

    // The kept draw-call count and what it was counted with (see DrawCallCount).
    struct DrawCallCache
    {
        int calls = 0;
        bool valid = false;
        const UIPanel* drawing = nullptr;
        float aboveAlpha = 1.0f;
        uint64_t shared = 0;
        uint64_t transforms = 0;

        DrawCallCache() = default;
        DrawCallCache(const DrawCallCache&) {}
        DrawCallCache& operator=(const DrawCallCache&)
        {
            valid = false;
            return *this;
        }
    };

    // The kept lists, built first when missing. Only for a panel active in the hierarchy.
    const WidgetCache& KeptWidgets() const;
    void BuildWidgetCache() const;
    int CountDrawCalls(const UIPanel* drawing, float aboveAlpha) const;
    // A widget of this panel changed in a way drawing shows (called by the widget). Every panel
    // on the object lists the same widgets, while a widget names only the last that listed it.
    void WidgetChanged() const;
    // The clip region or alpha of a panel on this object changed: every panel on the object
    // draws through the first one.
    void DrawingChanged();

    float _alpha = 1.0f;
    int _depth = 0;
    int _sortingOrder = 0;
    std::string _sortingLayer = "Default";
    Clipping _clipping = Clipping::None;
    Vector2 _clipCenter;
    Vector2 _clipSize{300.0f, 200.0f};
    Vector2 _clipOffset;
    Vector2 _clipSoftness{4.0f, 4.0f};
    uint64_t _enableOrder = 0;
    EventList<UIPanel&> _onClipMove;
    mutable WidgetCache _widgetCache;
    mutable DrawCallCache _drawCalls;
};

// Every enabled widget of the active panels in draw order (panel order, then each panel's
// order); visibility is not checked. Kept until UIPanel::DrawOrderVersion() changes, so a frame
// in which nothing was added, removed, moved or reordered costs a copy.
std::vector<UIWidget*> WidgetsInDrawOrder();

// Draw calls of every active panel together, as the frame overlay shows them: for each panel,
// the runs of consecutive visible widgets sharing a material key.
int ActiveDrawCallCount();

} // namespace engine::ui
