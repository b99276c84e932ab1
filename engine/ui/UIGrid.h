#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Pivot.h"

#include <functional>
#include <vector>

namespace engine::ui
{

enum class GridArrangement
{
    Horizontal, // fills rows left to right, MaxPerLine per row
    Vertical,   // fills columns top to bottom, MaxPerLine per column
    CellSnap,   // leaves children where they are, snapped to the cell grid
};

enum class ChildSorting
{
    None,       // child order
    Alphabetic, // by object name (byte order)
    Horizontal, // by local x
    Vertical,   // by local y, top first
    Custom,     // by the custom comparison
};

// Sorts children by one of the rules; `custom` is a less-than used by ChildSorting::Custom.
void SortChildren(std::vector<SceneObject*>& children, ChildSorting sorting,
                  const std::function<bool(SceneObject*, SceneObject*)>& custom);

// Lays its children out in cells of CellWidth x CellHeight. The first cell is at the origin and
// cells go right and down; the pivot then shifts the whole block (TopLeft leaves it, Center
// centres it on the origin). Repositions when it starts, when Reposition() is called, and in
// the next update after RepositionNextFrame(). Main thread only.
class UIGrid : public Component
{
public:
    UIGrid() = default;
    UIGrid(const UIGrid& other) = default;

    GridArrangement Arrangement() const { return _arrangement; }
    void SetArrangement(GridArrangement arrangement) { _arrangement = arrangement; }
    ChildSorting Sorting() const { return _sorting; }
    void SetSorting(ChildSorting sorting) { _sorting = sorting; }
    Pivot GetPivot() const { return _pivot; }
    void SetPivot(Pivot pivot) { _pivot = pivot; }
    // Cells per row (Horizontal) or column (Vertical); 0: one line without end.
    int MaxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count) { _maxPerLine = count < 0 ? 0 : count; }
    float CellWidth() const { return _cellWidth; }
    float CellHeight() const { return _cellHeight; }
    void SetCellSize(float width, float height);
    // When true, children inactive in themselves take no cell.
    bool HideInactive() const { return _hideInactive; }
    void SetHideInactive(bool hide) { _hideInactive = hide; }
    void SetCustomSort(std::function<bool(SceneObject*, SceneObject*)> less)
    {
        _customSort = std::move(less);
    }

    // The children that take cells, in layout order.
    std::vector<SceneObject*> GetChildList() const;
    // Lays the children out now.
    virtual void Reposition();
    // Lays them out in the next update (several calls in a frame cost one layout).
    void RepositionNextFrame() { _repositionPending = true; }
    bool RepositionPending() const { return _repositionPending; }

    EventList<>& OnReposition() { return _onReposition; }

    // Reads "arrangement", "sorting", "pivot", "maxPerLine", "cellWidth", "cellHeight",
    // "hideInactive".
    void ReadProperties(const nlohmann::json& properties) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIGrid>(*this); }

protected:
    void Start() override;
    void Update() override;

private:
    GridArrangement _arrangement = GridArrangement::Horizontal;
    ChildSorting _sorting = ChildSorting::None;
    Pivot _pivot = Pivot::TopLeft;
    int _maxPerLine = 0;
    float _cellWidth = 200.0f;
    float _cellHeight = 200.0f;
    bool _hideInactive = false;
    bool _repositionPending = false;
    std::function<bool(SceneObject*, SceneObject*)> _customSort;
    EventList<> _onReposition;
};

} // namespace engine::ui
