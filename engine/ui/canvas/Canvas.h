#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"

#include <vector>

namespace engine::ui::canvas
{

class Graphic;

// The root of a tree of canvas elements (images, texts, inputs, buttons): it draws them in
// hierarchy order (a later sibling over an earlier one, a child over its parent) and ranks
// against other canvases by its sorting order. A canvas below another one merges into it unless
// it overrides the sorting.
//
// Rebuilds: a graphic whose content changed (a text's string, an image's sprite, a size) is
// marked dirty and rebuilt once, at the end of the frame (after the routines waiting for it), or
// earlier through ForceUpdateCanvases; a graphic dirtied while the rebuilds run waits for the next
// frame. Until its rebuild a text's layout is the previous one. Main thread only.
class Canvas final : public Component
{
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // Pixels of the texts' generator per local unit (the scaler's factor); 1 by default.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    // The canvas that decides this one's draw order: itself when it is a root or overrides the
    // sorting, else the nearest such canvas above.
    Canvas* SortingCanvas();
    bool IsRootCanvas() const;

    // The sorting canvases that are active and enabled, in draw order: by sorting order, then in
    // the order they were enabled. A snapshot.
    static std::vector<Canvas*> ActiveCanvases();
    // The graphics of the canvas in draw order (its own tree, without those under a nested canvas
    // that overrides the sorting), active in the hierarchy and enabled.
    std::vector<Graphic*> DrawnGraphics();

    // The topmost object whose raycast-target graphic contains the world point, over every active
    // canvas (the last drawn wins), skipping graphics under a canvas group that blocks no
    // raycasts. Null when none does.
    static SceneObject* Raycast(const Vector3& world);

    // Rebuilds every graphic marked dirty now.
    static void ForceUpdateCanvases();
    // Called by graphics: queues the graphic for the end-of-frame rebuild.
    static void MarkForRebuild(Graphic& graphic);

    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    uint64_t _enableStamp = 0;
};

} // namespace engine::ui::canvas
