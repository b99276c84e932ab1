#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UILayoutGroup.h"

#include <cstdint>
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
// CellAlignment places a child within its cell; the pivot shifts the whole table. Inactive
// children take no cell by default.
class UITable : public UILayoutGroup
{
public:
    UITable() : UILayoutGroup(true) {}
    // A copy measures its own children.
    UITable(const UITable& other)
        : UILayoutGroup(other), _columns(other._columns), _direction(other._direction),
          _cellAlignment(other._cellAlignment), _padding(other._padding)
    {
    }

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
    struct Settings
    {
        int columns;
        TableDirection direction;
        Pivot cellAlignment;
        Vector2 padding;
        Pivot pivot;
        bool hideInactive;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const
    {
        return {_columns, _direction, _cellAlignment, _padding, GetPivot(), HideInactive()};
    }
    // A child's content bounds in its own unscaled space, and what they were measured at: they
    // hold while its subtree's content stays and its state in the hierarchy does.
    struct ChildBounds
    {
        uint64_t id = 0;
        uint64_t content = 0;
        bool active = false;
        Rect bounds;
    };
    Rect ContentBounds(SceneObject& child, size_t index);

    int _columns = 0;
    TableDirection _direction = TableDirection::Down;
    Pivot _cellAlignment = Pivot::TopLeft;
    Vector2 _padding;
    // The last layout: its children where it left them, the settings, and the content version
    // and state in the hierarchy of the whole table after it (the version grows with any change
    // below the table, its own moves of the children included, so an unchanged one means nothing
    // moved since).
    LayoutRecord _laidOut;
    Settings _laidOutWith{};
    uint64_t _laidOutContent = 0;
    bool _laidOutActive = false;
    std::vector<ChildBounds> _childBounds;
};

} // namespace engine::ui
