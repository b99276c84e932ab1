#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UIGrid.h"

#include <functional>
#include <vector>

namespace engine::ui
{

enum class TableDirection
{
    Down,
    Up,
};

// Lays its children out in rows and columns sized by their content (the bounds of each child's
// widgets), with Padding around each cell. Columns() == 0 puts every child in one column.
// CellAlignment places a child within its cell; the pivot shifts the whole table. Repositions
// when it starts, on Reposition(), and in the next update after RepositionNextFrame(). Main
// thread only.
class UITable : public Component
{
public:
    UITable() = default;
    UITable(const UITable& other) = default;

    int Columns() const { return _columns; }
    void SetColumns(int columns) { _columns = columns < 0 ? 0 : columns; }
    TableDirection Direction() const { return _direction; }
    void SetDirection(TableDirection direction) { _direction = direction; }
    ChildSorting Sorting() const { return _sorting; }
    void SetSorting(ChildSorting sorting) { _sorting = sorting; }
    Pivot GetPivot() const { return _pivot; }
    void SetPivot(Pivot pivot) { _pivot = pivot; }
    Pivot CellAlignment() const { return _cellAlignment; }
    void SetCellAlignment(Pivot alignment) { _cellAlignment = alignment; }
    // Default true: inactive children take no cell.
    bool HideInactive() const { return _hideInactive; }
    void SetHideInactive(bool hide) { _hideInactive = hide; }
    Vector2 Padding() const { return _padding; }
    void SetPadding(Vector2 padding) { _padding = padding; }
    void SetCustomSort(std::function<bool(SceneObject*, SceneObject*)> less)
    {
        _customSort = std::move(less);
    }

    std::vector<SceneObject*> GetChildList() const;
    virtual void Reposition();
    void RepositionNextFrame() { _repositionPending = true; }
    bool RepositionPending() const { return _repositionPending; }
    EventList<>& OnReposition() { return _onReposition; }

    // Reads "columns", "direction" ("Down" | "Up"), "sorting", "pivot", "cellAlignment",
    // "hideInactive", "padding" ([x, y]).
    void ReadProperties(const nlohmann::json& properties) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UITable>(*this); }

protected:
    void Start() override;
    void Update() override;

private:
    int _columns = 0;
    TableDirection _direction = TableDirection::Down;
    ChildSorting _sorting = ChildSorting::None;
    Pivot _pivot = Pivot::TopLeft;
    Pivot _cellAlignment = Pivot::TopLeft;
    bool _hideInactive = true;
    Vector2 _padding;
    bool _repositionPending = false;
    std::function<bool(SceneObject*, SceneObject*)> _customSort;
    EventList<> _onReposition;
};

} // namespace engine::ui
