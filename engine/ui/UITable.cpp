/*
 * Measures the children, sizes each column and row by its largest cell, places the children cell
 * by cell and then shifts them all for the pivot. Two records save work: ContentBounds keeps each
 * child's measured bounds, and LayOut remembers the state it left behind so that an unchanged
 * table returns at once. The second record is valid only if it is taken after the last move.
 */
#include "engine/ui/UITable.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine::ui
{

// Entries are kept by position in the child list but checked by instance id, so reordering
// children causes a new measurement and not a wrong answer.
Rect UITable::ContentBounds(SceneObject& child, size_t index)
{
    if (_childBounds.size() <= index)
        _childBounds.resize(index + 1);
    ChildBounds& kept = _childBounds[index];
    const bool active = child.ActiveInHierarchy();
    if (kept.id == child.InstanceId() && kept.content == child.SubtreeContentVersion() &&
        kept.active == active)
        return kept.bounds;
    // Measured in the child's own space, so moving the child leaves the result as it is.
    kept.bounds = CalculateRelativeWidgetBounds(child, child, !HideInactive());
    // Measuring may lay a label out, which counts as a change: the version after it is the one
    // the bounds hold for.
    kept.id = child.InstanceId();
    // Read after measuring on purpose: with the version from before, a label laid out by the
    // measurement would be measured again on the next pass.
    kept.content = child.SubtreeContentVersion();
    kept.active = active;
    return kept.bounds;
}

void UITable::LayOut(const std::vector<SceneObject*>& children)
{
    const Settings settings = CurrentSettings();
    if (Owner() != nullptr && settings == _laidOutWith &&
        Owner()->SubtreeContentVersion() == _laidOutContent &&
        Owner()->ActiveInHierarchy() == _laidOutActive && _laidOut.Holds(children))
        return;
    const size_t count = children.size();
    if (count > 0)
    {
        const size_t perRow = _columns > 0 ? static_cast<size_t>(_columns) : 1;
        // Rounds up, so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3
        // = 3 rows.
        const size_t rowCount = (count + perRow - 1) / perRow;
        // Each child's content bounds in its own (scaled) space; the widths of the columns and
        // the heights of the rows.
        std::vector<Rect> bounds(count);
        std::vector<float> columnWidth(perRow, 0.0f);
        std::vector<float> rowHeight(rowCount, 0.0f);
        for (size_t i = 0; i < count; ++i)
        {
            SceneObject* child = children[i];
            Rect b = ContentBounds(*child, i);
            const Vector3 scale = child->LocalScale();
            // The kept bounds are unscaled and the child's scale enters here: content 40 wide at
            // scale 0.5 claims 20 of the column.
            b = {b.xMin * scale.x, b.yMin * scale.y, b.xMax * scale.x, b.yMax * scale.y};
            bounds[i] = b;
            columnWidth[i % perRow] = std::max(columnWidth[i % perRow], b.Width());
            rowHeight[i / perRow] = std::max(rowHeight[i / perRow], b.Height());
        }
        const Vector2 align = PivotOffset(_cellAlignment);
        float xOffset = 0.0f;
        float yOffset = 0.0f;
        for (size_t i = 0; i < count; ++i)
        {
            const size_t column = i % perRow;
            const size_t row = i / perRow;
            const Rect& b = bounds[i];
            // Starts from the present position so that z is left alone.
            Vector3 position = children[i]->LocalPosition();
            // Left edge of the content at the cell's left, then moved within the column.
            position.x = xOffset + _padding.x - b.xMin + (columnWidth[column] - b.Width()) * align.x;
            const float spare = rowHeight[row] - b.Height();
            // Down hangs the content from the cell's top, Up stands it on the bottom. With a row
            // 50 high and content 30 high, 20 is spare: going down, align.y of 1 keeps the content
            // at the top, 0.5 lowers it by 10 and 0 by 20.
            if (_direction == TableDirection::Down)
                position.y = -yOffset - _padding.y - b.yMax - spare * (1.0f - align.y);
            else
                position.y = yOffset + _padding.y - b.yMin + spare * align.y;
            children[i]->SetLocalPosition(position);
            // Padding lies on both sides of a cell: a column 100 wide with padding 5 puts the next
            // one 110 further on.
            xOffset += columnWidth[column] + _padding.x * 2.0f;
            if (column + 1 == perRow)
            {
                xOffset = 0.0f;
                yOffset += rowHeight[row] + _padding.y * 2.0f;
            }
        }
        // The whole table can be measured only once every child is in place. For a centre pivot, a
        // 200 by 100 table passes 100 and -50 to ShiftObjects.
        if (GetPivot() != Pivot::TopLeft && Owner() != nullptr)
        {
            const Vector2 offset = PivotOffset(GetPivot());
            const Rect all = CalculateRelativeWidgetBounds(*Owner(), *Owner());
            const float shiftX = all.Width() * offset.x;
            const float shiftY = -all.Height() * (1.0f - offset.y);
            ShiftObjects(children, shiftX, shiftY);
        }
    }
    // Drops the entries of children that are gone.
    _childBounds.resize(count);
    // Has to stay behind every move above: placing children raises the version, so one taken
    // earlier would not match next time and the table would be laid out on each pass.
    _laidOut.Remember(children);
    _laidOutWith = settings;
    _laidOutContent = Owner() != nullptr ? Owner()->SubtreeContentVersion() : 0;
    _laidOutActive = Owner() != nullptr && Owner()->ActiveInHierarchy();
}

void UITable::ReadProperties(const engine::PropertyReader& read)
{
    UILayoutGroup::ReadProperties(read);
    if (read.Int("columns", _columns))
        _columns = std::max(_columns, 0);
    read.Enum("direction", _direction, {{"Down", TableDirection::Down}, {"Up", TableDirection::Up}});
    ReadPivot(read, "cellAlignment", _cellAlignment);
    read.Vec2("padding", _padding);
}

} // namespace engine::ui
