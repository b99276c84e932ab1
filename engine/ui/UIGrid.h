#pragma once

#include "engine/ui/UILayoutGroup.h"

namespace engine::ui
{

enum class GridArrangement
{
    Horizontal, // fills rows left to right, MaxPerLine per row
    Vertical,   // fills columns top to bottom, MaxPerLine per column
    CellSnap,   // leaves children where they are, snapped to the cell grid
};

// Lays its children out in cells of CellWidth x CellHeight. The first cell is at the origin and
// cells go right and down; the pivot then shifts the whole block (TopLeft leaves it, Center
// centres it on the origin). Children inactive in themselves keep a cell unless HideInactive.
class UIGrid : public UILayoutGroup
{
public:
    UIGrid() : UILayoutGroup(false) {}
    UIGrid(const UIGrid& other) = default;

    GridArrangement Arrangement() const { return _arrangement; }
    void SetArrangement(GridArrangement arrangement) { _arrangement = arrangement; }
    // Cells per row (Horizontal) or column (Vertical); 0: one line without end.
    int MaxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count) { _maxPerLine = count < 0 ? 0 : count; }
    float CellWidth() const { return _cellWidth; }
    float CellHeight() const { return _cellHeight; }
    void SetCellSize(float width, float height);

    // Reads "arrangement", "maxPerLine", "cellWidth", "cellHeight" and the group's properties.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIGrid>(*this); }

protected:
    void LayOut(const std::vector<SceneObject*>& children) override;

private:
    struct Settings
    {
        GridArrangement arrangement;
        int maxPerLine;
        float cellWidth;
        float cellHeight;
        Pivot pivot;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const
    {
        return {_arrangement, _maxPerLine, _cellWidth, _cellHeight, GetPivot()};
    }

    GridArrangement _arrangement = GridArrangement::Horizontal;
    int _maxPerLine = 0;
    float _cellWidth = 200.0f;
    float _cellHeight = 200.0f;
    // The last layout and the settings it used: the same children where it left them, under
    // the same settings, are laid out already.
    LayoutRecord _laidOut;
    Settings _laidOutWith{};
};

} // namespace engine::ui
