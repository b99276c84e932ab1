#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UILayoutGroup.h"

namespace engine::ui
{

enum class TableDirection
{
    Down,
    Up,
};

// Lays its children out in rows and columns sized by their content (the bounds of each child's
// widgets), with Padding around each cell. Columns() == 0 puts every child in one column.
// CellAlignment places a child within its cell; the pivot shifts the whole table. Inactive
// children take no cell by default.
class UITable : public UILayoutGroup
{
public:
    UITable() : UILayoutGroup(true) {}
    UITable(const UITable& other) = default;

    int Columns() const { return _columns; }
    void SetColumns(int columns) { _columns = columns < 0 ? 0 : columns; }
    TableDirection Direction() const { return _direction; }
    void SetDirection(TableDirection direction) { _direction = direction; }
    Pivot CellAlignment() const { return _cellAlignment; }
    void SetCellAlignment(Pivot alignment) { _cellAlignment = alignment; }
    Vector2 Padding() const { return _padding; }
    void SetPadding(Vector2 padding) { _padding = padding; }

    // Reads "columns", "direction" ("Down" | "Up"), "cellAlignment", "padding" ([x, y]) and the
    // group's properties (hideInactive defaults to true here).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UITable>(*this); }

protected:
    void LayOut(const std::vector<SceneObject*>& children) override;

private:
    int _columns = 0;
    TableDirection _direction = TableDirection::Down;
    Pivot _cellAlignment = Pivot::TopLeft;
    Vector2 _padding;
};

} // namespace engine::ui
