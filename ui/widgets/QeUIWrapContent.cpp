/*
 * Shows a long list with a limited set of children by moving those that leave one end of the view
 * to the other. CollectChildren sorts the children and passes on to ResetChildPositions, which
 * lays them out and reports each; WrapContent then does the moving. All reports go through
 * UpdateItem, which works out the list index from the child's local position, so a child must be
 * placed before it is reported.
 */
#include "ui/widgets/QeUIWrapContent.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <cmath>

namespace
{
bool IsBottomPivot(engine::ui::Pivot pivot)
{
    return pivot == engine::ui::Pivot::BottomLeft || pivot == engine::ui::Pivot::Bottom ||
           pivot == engine::ui::Pivot::BottomRight;
}

// Real indices round halves to even, as the list positions are whole multiples of the pitch.
int RoundIndex(float value)
{
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

void QeUIWrapContent::Awake()
{
    _grid = GetComponent<engine::ui::UIGrid>();
}

void QeUIWrapContent::CollectChildren()
{
    if (!CacheScrollView())
        return;
    std::vector<engine::SceneObject*> children;
    // Children being destroyed can still be listed under the owner, so they are skipped here.
    for (engine::SceneObject* child : Owner()->Children())
    {
        if (child->IsDestroying())
            continue;
        if (!hideInactive || child->ActiveInHierarchy())
            children.push_back(child);
    }
    engine::ui::SortChildren(
        children, _horizontal ? engine::ui::ChildSorting::Horizontal : engine::ui::ChildSorting::Vertical,
        nullptr);
    _children.assign(children.begin(), children.end());
    ResetChildPositions();
}

void QeUIWrapContent::ResetChildPositions()
{
    if (!_scroll && !CacheScrollView())
        return;
    engine::ui::UIScrollView* scroll = _scroll.Get();
    if (engine::ui::UIGrid* grid = _grid.Get())
        grid->Reposition();
    const size_t childCount = _children.size();
    if (childCount == 0)
        return;
    size_t count = childCount;
    // With a bottom pivot the loop runs over the whole list and reuses the children in turn, so
    // each ends on its last index. Without a grid, 4 children and maxIndex 9 finish on elements 8,
    // 9, 6 and 7.
    if (maxIndex > 0 && IsBottomPivot(scroll->ContentPivot()))
        count = static_cast<size_t>(maxIndex) + 1;
    for (size_t index = 0; index < count; ++index)
    {
        engine::SceneObject* child = _children[index % childCount].Get();
        if (child == nullptr)
            continue;
        if (!_grid)
        {
            const float at = static_cast<float>(index) * static_cast<float>(itemSize);
            child->SetLocalPosition(_horizontal ? engine::Vector3{at, 0.0f, 0.0f}
                                                : engine::Vector3{0.0f, -at, 0.0f});
        }
        UpdateItem(child, static_cast<int>(index));
    }
}

void QeUIWrapContent::WrapContent()
{
    engine::ui::UIPanel* panel = _panel.Get();
    engine::ui::UIScrollView* scroll = _scroll.Get();
    if (panel == nullptr || scroll == nullptr || Owner() == nullptr || itemSize <= 0)
        return;
    const float size = static_cast<float>(itemSize);
    const size_t childCount = _children.size();
    const engine::Rect clip = panel->FinalClipRect();
    const float halfView = (_horizontal ? clip.Width() : clip.Height()) * 0.5f;
    // Half the length of the ring of children. 12 children of pitch 100 first give 600; if that
    // covers half the view and a grid has 3 per line, the 4 lines make it 200.
    float extents = size * static_cast<float>(childCount) * 0.5f;
    if (extents < halfView)
        extents = halfView;
    else if (engine::ui::UIGrid* grid = _grid.Get(); grid != nullptr && grid->MaxPerLine() > 0 &&
                                                     static_cast<size_t>(grid->MaxPerLine()) < childCount)
        extents =
            std::ceil(static_cast<float>(childCount) / static_cast<float>(grid->MaxPerLine())) * size * 0.5f;

    // Brought into the owner's local space so that they compare directly with the children's local
    // positions.
    std::array<engine::Vector3, 4> corners = panel->WorldCorners();
    for (engine::Vector3& corner : corners)
        corner = Owner()->InverseTransformPoint(corner);
    const engine::Vector3 center = (corners[0] + corners[2]) * 0.5f;
    const float centerAlong = _horizontal ? center.x : center.y;
    const float low = (_horizontal ? corners[0].x : corners[0].y) - size;
    const float high = (_horizontal ? corners[2].x : corners[2].y) + size;
    bool outOfRange = false;

    for (size_t i = 0; i < childCount; ++i)
    {
        engine::SceneObject* child = _children[i].Get();
        if (child == nullptr)
            continue;
        engine::Vector3 position = child->LocalPosition();
        // A reference into the local copy: the child itself moves only at SetLocalPosition.
        float& along = _horizontal ? position.x : position.y;
        float distance = along - centerAlong;
        if (_firstTime)
            UpdateItem(child, static_cast<int>(i));
        else if (distance < -extents || distance > extents)
        {
            // Moves by one full ring length: with extents 400, a child at distance -450 lands at
            // 350. A call moves each child at most once.
            along += distance < -extents ? extents * 2.0f : -extents * 2.0f;
            const int realIndex = RoundIndex(_horizontal ? along / size : along / -size);
            // Equal limits mean an unbounded list. Otherwise a child whose new index falls outside
            // stays where it was and marks the end of the list as reached.
            if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex))
            {
                child->SetLocalPosition(position);
                distance = along - centerAlong;
                UpdateItem(child, static_cast<int>(i));
            }
            else
                outOfRange = true;
        }
        if (cullContent)
        {
            const engine::Vector2 clipOffset = panel->ClipOffset();
            const engine::Vector3 own = Owner()->LocalPosition();
            distance += _horizontal ? clipOffset.x - own.x : clipOffset.y - own.y;
            // A pressed child keeps its active state even when it has left the culling range.
            if (!engine::ui::UICamera::IsPressed(child))
                child->SetActive(distance > low && distance < high);
        }
    }
    // Restriction is on only when some child could not wrap; while all can move on, scrolling
    // stays free.
    scroll->SetRestrictWithinPanel(outOfRange);
    scroll->InvalidateBounds();
}

void QeUIWrapContent::UpdateItem(engine::SceneObject* item, int index)
{
    if (!onInitializeItem || item == nullptr)
        return;
    const engine::Vector3 position = item->LocalPosition();
    int realIndex = 0;
    if (engine::ui::UIGrid* grid = _grid.Get())
    {
        const int column = grid->CellWidth() != 0.0f ? RoundIndex(position.x / grid->CellWidth()) : 0;
        const int row = grid->CellHeight() != 0.0f ? RoundIndex(position.y / -grid->CellHeight()) : 0;
        // Lines run across the scroll direction. In a vertical grid with 3 per line and cells of
        // 100 x 80, position (200, -160) is column 2, row 2, hence element 2 + 2 * 3 = 8.
        realIndex = _horizontal ? row + column * grid->MaxPerLine() : column + row * grid->MaxPerLine();
    }
    else
    {
        if (itemSize <= 0)
            return;
        const float size = static_cast<float>(itemSize);
        realIndex = RoundIndex(_horizontal ? position.x / size : position.y / -size);
    }
    onInitializeItem(item, index, realIndex);
}
