/*
 * Puts the status strip's children in order and gives them cells, either setting a position at
 * once or starting a spring toward it. Both constructors and ReadProperties install the same
 * comparator again, so neither a clone nor a loaded layout ends up with another order. LayOut
 * works in two passes: the first assigns cells counted from the origin, the second shifts the
 * result for a pivot other than TopLeft. GetTopPosition works from the child count and the cell
 * height, so icons still in motion do not affect it.
 */
#include "match/hud/StatusIconGrid.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/SpringPosition.h"
#include "match/hud/StatusIcon.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace
{

// Group, then creation index; objects without an icon after every icon.
std::tuple<int, int32_t, int32_t> SortKey(engine::SceneObject* object)
{
    const StatusIcon* icon = object != nullptr ? object->GetComponent<StatusIcon>() : nullptr;
    // Tuples compare from left to right, so the leading 1 puts such an object last even against an
    // icon whose group is INT32_MAX.
    if (icon == nullptr)
        return {1, INT32_MAX, INT32_MAX};
    return {0, icon->p_sortingGroup(), icon->p_iconIndex()};
}

} // namespace

StatusIconGrid::StatusIconGrid()
{
    UseIconOrder();
}

StatusIconGrid::StatusIconGrid(const StatusIconGrid& other) : engine::ui::UIGrid(other)
{
    UseIconOrder();
}

void StatusIconGrid::UseIconOrder()
{
    SetSorting(engine::ui::ChildSorting::Custom);
    // The comparator captures nothing, so it does not depend on the lifetime of the grid that
    // installed it.
    SetCustomSort([](engine::SceneObject* a, engine::SceneObject* b) { return SortKey(a) < SortKey(b); });
}

void StatusIconGrid::ReadProperties(const engine::PropertyReader& read)
{
    engine::ui::UIGrid::ReadProperties(read);
    // The order is the strip's own, whatever the layout names.
    UseIconOrder();
}

void StatusIconGrid::LayOut(const std::vector<engine::SceneObject*>& children)
{
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    const float cellWidth = CellWidth();
    const float cellHeight = CellHeight();
    for (engine::SceneObject* child : children)
    {
        const engine::Vector3 current = child->LocalPosition();
        const engine::Vector3 target(cellWidth * static_cast<float>(x), cellHeight * static_cast<float>(y), current.z);
        const float dx = target.x - current.x;
        const float dy = target.y - current.y;
        // The distance is compared squared, so 0.0001 stands for 0.01 units; a child nearer than
        // that is placed directly.
        if (dx * dx + dy * dy >= 0.0001f)
            engine::ui::SpringPosition::Begin(child, target, kSpringStrength);
        else
        {
            child->SetLocalPosition(target);
            // A spring still heading elsewhere would pull the icon out of its cell again.
            if (auto* spring = child->GetComponent<engine::ui::SpringPosition>(); spring != nullptr && spring->IsRunning())
                spring->SetEnabled(false);
        }
        // Taken before x advances, so these are the highest indices used, not counts: three icons
        // in one row give maxX 2, the two cell widths between the first and the last.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // With MaxPerLine() 3 the fourth child lands at x 0, y 1. With 0 the row never wraps.
        if (++x >= MaxPerLine() && MaxPerLine() > 0)
        {
            x = 0;
            ++y;
        }
    }
    if (GetPivot() == engine::ui::Pivot::TopLeft)
        return;
    const engine::Vector2 offset = engine::ui::PivotOffset(GetPivot());
    const bool horizontal = Arrangement() == engine::ui::GridArrangement::Horizontal;
    const float columns = static_cast<float>(horizontal ? maxX : maxY);
    const float rows = static_cast<float>(horizontal ? maxY : maxX);
    const float fx = offset.x * (columns * cellWidth);
    const float fy = (1.0f - offset.y) * (-rows * cellHeight);
    for (engine::SceneObject* child : Owner()->Children())
    {
        auto* spring = child->GetComponent<engine::ui::SpringPosition>();
        if (spring != nullptr && spring->IsRunning())
        {
            // A child in motion has its target shifted, not its position; otherwise the spring
            // would still end at the unshifted cell.
            engine::Vector3 moved = spring->Target();
            moved.x -= fx;
            moved.y -= fy;
            spring->SetTarget(moved);
        }
        else
        {
            engine::Vector3 moved = child->LocalPosition();
            moved.x -= fx;
            moved.y -= fy;
            child->SetLocalPosition(moved);
        }
    }
}

float StatusIconGrid::GetTopPosition() const
{
    const engine::SceneObject* self = Owner();
    const size_t children = self != nullptr ? self->ChildCount() : 0;
    int rowsAbove = 0;
    // Nine children at four per line fill three rows, so rowsAbove is 2. Without a line limit
    // there is one row and it stays 0.
    if (MaxPerLine() >= 1)
        rowsAbove = static_cast<int>(std::ceil(static_cast<double>(children) / static_cast<double>(MaxPerLine()))) - 1;
    const float originY = self != nullptr ? self->LocalPosition().y : 0.0f;
    return static_cast<float>(rowsAbove) * CellHeight() + originY + CellHeight() * 0.5f;
}
