#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui
{

class UIPanel;

// How a widget keeps its shape when one side is set.
enum class AspectRatioSource
{
    Free,          // width and height are independent
    BasedOnWidth,  // setting the width sets the height to width / aspect
    BasedOnHeight, // setting the height sets the width to height * aspect
};

// The base of everything drawn in the UI: a rectangle of whole-unit width and height around a
// pivot on its object, with a depth (order within its panel), a tint colour whose alpha is the
// widget's own alpha, and four-side anchors. The widget belongs to the nearest panel on its
// object or an ancestor; one without a panel is not drawn.
//
// Widgets work lazily: setters store the value and mark the widget changed; derived widgets
// (labels) do their layout once, when drawn or when a size is asked. Main thread only.
class UIWidget : public UIRect
{
public:
    UIWidget() = default;

    // ---- Colour and alpha ----

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override;
    // The colour drawn: the own colour with the final alpha.
    Color FinalColor() const { return _color.WithAlpha(FinalAlpha()); }

    // ---- Depth ----

    // Order within the panel: higher depths draw later (over lower ones) and are hit first.
    int Depth() const { return _depth; }
    void SetDepth(int depth);

    // ---- Size, pivot, aspect ----

    // Sizes in UI units (the local space of the widget's object). A label that resizes to its
    // text measures it first.
    int Width() const;
    int Height() const;
    Vector2 LocalSize() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Values are clamped to the widget's minimum (0, or the borders of a sliced sprite). With an
    // aspect rule the other side follows.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimensions(int width, int height);
    virtual int MinWidth() const { return 0; }
    virtual int MinHeight() const { return 0; }

    AspectRatioSource KeepAspectRatio() const { return _keepAspect; }
    void SetKeepAspectRatio(AspectRatioSource source);
    // Width / height; taken from the current size when an aspect rule is first chosen.
    float AspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float ratio);

    Pivot GetPivot() const { return _pivot; }
    // Changes the pivot; the object's position stays, so the rectangle moves around it.
    void SetPivot(Pivot pivot);
    // Changes the pivot and moves the object so the rectangle stays where it is.
    void SetPivotKeepingRect(Pivot pivot);
    Vector2 PivotOffset() const { return ui::PivotOffset(_pivot); }

    // ---- Geometry ----

    // The rectangle in the object's local space: (-pivot.x * w, -pivot.y * h) to the opposite corner.
    Rect LocalRect() const;
    std::array<Vector3, 4> LocalCorners() const override;
    // The local centre of the rectangle, in the object's space.
    Vector3 LocalCenter() const;

    // ---- Drawing ----

    // The nearest panel on this object or an ancestor (inactive ones count), or null.
    UIPanel* Panel() const;
    // Drawn this frame: something to draw, enabled and active in the hierarchy, under an enabled
    // panel, final alpha above 0.001, a non-empty rectangle and, in a clipping panel,
    // overlapping its clip rectangle.
    bool IsVisible() const;
    // IsVisible with the widget's panel (Panel()) and final alpha (FinalAlpha()) worked out by
    // the caller, for a panel going through all of its widgets at once.
    bool IsVisibleWith(const UIPanel* panel, float finalAlpha) const;
    // The same with the world rectangle of a clipping panel worked out by the caller too, once
    // for all of its widgets (unused when the panel does not clip).
    bool IsVisibleWith(const UIPanel* panel, float finalAlpha, const Rect& panelWorldRect) const;
    // The batch key: widgets of one panel drawn one after another with the same key share a draw
    // call. Empty for a widget that draws nothing of its own (a plain container).
    virtual std::string MaterialKey() const { return {}; }
    // The kind shown in the screen dump ("Widget", "Label", "Sprite", ...).
    virtual std::string_view KindName() const { return "Widget"; }
    // What the dump shows after the kind and name (a label's text, a sprite's name); empty here.
    virtual std::string DumpDetails() const { return {}; }

    // The part of the rectangle drawn, in 0..1 of its width and height (progress bars shorten
    // a plain foreground with it); default the whole.
    const Rect& DrawRegion() const { return _drawRegion; }
    void SetDrawRegion(const Rect& region);

    // Rounds the object's local position to whole units; derived widgets also take their native
    // size (a sprite its sprite's size, a texture its texture's size, a label its printed size).
    virtual void MakePixelPerfect();

    // Counts every visible change (colour, size, depth, content); for tests and caches.
    uint64_t ChangeCount() const { return _changes; }
    // Counts a visible change: the widget's panel counts its draw calls again, and anchors that
    // follow the widget apply again. Every setter that changes what is drawn calls it.
    void MarkAsChanged();

    // Grows whenever what every widget draws may have changed at once (an atlas registered,
    // replaced or removed; the grey material renamed), for caches of what widgets draw.
    static uint64_t SharedDrawVersion();

    // MaterialKey as last worked out: kept while the widget shows no visible change (see
    // MarkAsChanged) and SharedDrawVersion stays, so that a panel counting its draw calls every
    // frame builds no key strings. Valid until the widget's next change.
    const std::string& KeptMaterialKey() const;

    // When true (default false) a UIBoxCollider on the object follows the rectangle.
    bool AutoResizeBoxCollider() const { return _autoResizeCollider; }
    void SetAutoResizeBoxCollider(bool value);

    // Reads "color" (hex text or [r, g, b, a]), "alpha", "depth", "width", "height", "pivot",
    // "aspect" ("Free" | "BasedOnWidth" | "BasedOnHeight"), "aspectRatio",
    // "autoResizeBoxCollider" and the anchors of UIRect.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIWidget>(*this); }

    UIWidget(const UIWidget& other) = default;

protected:
    void OnEnable() override;
    void OnAnchor(float left, float bottom, float right, float top) override;

    // False when the widget has nothing to draw (a plain container, an empty label, a sprite
    // without its picture); such a widget is never visible.
    virtual bool HasContent() const { return false; }

    // Lazy layout: derived widgets that compute their size from content override this. Called
    // before any size is read while the widget is marked for layout.
    virtual void OnLayout() {}
    // The size may come out otherwise at the next layout: the bounds of the subtrees holding the
    // widget may too.
    void MarkLayoutDirty()
    {
        _layoutDirty = true;
        if (Owner() != nullptr)
            Owner()->ContentChanged();
    }
    void EnsureLayout() const;
    // Stores a size without the aspect rule and without marking the layout dirty (for OnLayout).
    // True when the size changed.
    bool SetSizeRaw(int width, int height);
    // Called after the size changed.
    virtual void OnResize() {}

    void SyncCollider();

    // For state every widget shares (the grey material's name): see SharedDrawVersion.
    static void SharedDrawStateChanged();
    // A change drawing shows that leaves the corners alone (a colour): see MarkAsChanged.
    void MarkDrawChanged();

private:
    friend class UIPanel;

    // The panel whose kept widget lists include this widget's object (set when the panel builds
    // them), told of the widget's visible changes. A copy starts without one: the panel that
    // lists the copy sets it.
    struct PanelLink
    {
        Ref<UIPanel> panel;

        PanelLink() = default;
        PanelLink(const PanelLink&) {}
        PanelLink& operator=(const PanelLink&)
        {
            panel.Reset();
            return *this;
        }
    };

    Color _color;
    Rect _drawRegion{0.0f, 0.0f, 1.0f, 1.0f};
    int _depth = 0;
    int _width = 100;
    int _height = 100;
    Pivot _pivot = Pivot::Center;
    AspectRatioSource _keepAspect = AspectRatioSource::Free;
    float _aspectRatio = 1.0f;
    bool _autoResizeCollider = false;
    mutable bool _layoutDirty = true;
    mutable bool _inLayout = false;
    uint64_t _changes = 0;
    PanelLink _drawnBy;
    // KeptMaterialKey and what it was worked out at (no change count at first).
    struct KeptKey
    {
        std::string key;
        uint64_t changes = UINT64_MAX;
        uint64_t shared = 0;
    };
    mutable KeptKey _keptKey;
};

// The bounds of every enabled widget on `content` and below it (objects inactive in the
// hierarchy skipped unless considerInactive), in the local space of `relativeTo`. A zero
// rectangle at the origin when there are none.
Rect CalculateRelativeWidgetBounds(const SceneObject& relativeTo, SceneObject& content,
                                   bool considerInactive = false);

// The next free widget depth of an object: one above the highest depth of the widgets on it and
// below it (inactive objects and disabled widgets count, since they may show later), 0 when
// there are none. The subtree of `leaveOut` (when it lies below the object) is not counted, for
// a widget that places itself above its neighbours and must not climb over itself.
int CalculateNextDepth(SceneObject& object, const SceneObject* leaveOut = nullptr);

} // namespace engine::ui
