/*
 * Places children in a grid of cells, or snaps them to one, and skips the work when nothing has
 * changed. LayOut compares the current settings and the children with the record of its last run,
 * positions each child, shifts the block for the pivot and then renews the record. SetCellSize
 * only stores its values, so a change shows at the next LayOut.
 */
#include "engine/ui/UIGrid.h"

#include "engine/runtime/PropertyReader.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

void UIGrid::SetCellSize(float width, float height)
{
    _cellWidth = width;
    _cellHeight = height;
}

void UIGrid::LayOut(const std::vector<SceneObject*>& children)
{
    // Placing depends on the children, their order and places, and the settings alone.
    const Settings settings = CurrentSettings();
    if (settings == _laidOutWith && _laidOut.Holds(children))
        return;
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    for (SceneObject* child : children)
    {
        Vector3 position = child->LocalPosition();
        if (_arrangement == GridArrangement::CellSnap)
        {
            // A size of zero or less leaves that axis alone, which also avoids dividing by zero.
            // With a width of 200, x = 290 goes to 200 and x = 310 to 400.
            if (_cellWidth > 0.0f)
                position.x = std::round(position.x / _cellWidth) * _cellWidth;
            if (_cellHeight > 0.0f)
                position.y = std::round(position.y / _cellHeight) * _cellHeight;
        }
        else if (_arrangement == GridArrangement::Horizontal)
        {
            position.x = _cellWidth * static_cast<float>(x);
            position.y = -_cellHeight * static_cast<float>(y);
        }
        else
        {
            position.x = _cellWidth * static_cast<float>(y);
            position.y = -_cellHeight * static_cast<float>(x);
        }
        child->SetLocalPosition(position);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (++x >= _maxPerLine && _maxPerLine > 0)
        {
            x = 0;
            ++y;
        }
    }
    if (GetPivot() != Pivot::TopLeft && _arrangement != GridArrangement::CellSnap)
    {
        const Vector2 offset = PivotOffset(GetPivot());
        // maxX and maxY are the highest indices, not counts: five children at three per line give
        // 2 and 1. Vertical swaps them because x counts along the line, which there runs
        // downwards.
        const float columns = static_cast<float>(_arrangement == GridArrangement::Horizontal ? maxX : maxY);
        const float rows = static_cast<float>(_arrangement == GridArrangement::Horizontal ? maxY : maxX);
        const float shiftX = columns * _cellWidth * offset.x;
        const float shiftY = -rows * _cellHeight * (1.0f - offset.y);
        ShiftObjects(children, shiftX, shiftY);
    }
    // Recorded after the shift, so that the record matches the final positions.
    _laidOut.Remember(children);
    _laidOutWith = settings;
}

void UIGrid::ReadProperties(const engine::PropertyReader& read)
{
    UILayoutGroup::ReadProperties(read);
    read.Enum("arrangement", _arrangement,
              {{"Horizontal", GridArrangement::Horizontal},
               {"Vertical", GridArrangement::Vertical},
               {"CellSnap", GridArrangement::CellSnap}});
    if (read.Int("maxPerLine", _maxPerLine))
        _maxPerLine = std::max(_maxPerLine, 0);
    read.Float("cellWidth", _cellWidth);
    read.Float("cellHeight", _cellHeight);
}

} // namespace engine::ui
