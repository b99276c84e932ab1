/*
 * Lays child objects out as evenly spaced rows and recycles them while a panel scrolls. Start
 * finds the panel and scroll view, collects and places the rows, wraps once and then subscribes to
 * the panel's clip movement, which drives the later wraps. A row's slot in _children is its wrap
 * index and stays put, while its real index is worked out from its position. CacheScrollView sets
 * the axis the other methods read, so it has to run before rows are sorted or placed.
 */
#include "engine/ui/UIWrapContent.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

// Copies the settings only: the copy has no item handler, rows or clip subscription until it is
// given a handler and starts itself.
UIWrapContent::UIWrapContent(const UIWrapContent& other)
    : Component(other), itemSize(other.itemSize), cullContent(other.cullContent), minIndex(other.minIndex),
      maxIndex(other.maxIndex), hideInactive(other.hideInactive)
{
}

bool UIWrapContent::CacheScrollView()
{
    if (Owner() == nullptr)
        return false;
    _panel = Ref<UIPanel>(Owner()->GetComponentInParent<UIPanel>(true));
    // The scroll view has to sit on the panel's own object; one higher up is not looked for.
    _scroll = Ref<UIScrollView>(_panel.Get() != nullptr ? _panel->GetComponent<UIScrollView>() : nullptr);
    if (_scroll.Get() == nullptr)
        return false;
    if (_scroll->Movement() == ScrollMovement::Horizontal)
        _horizontal = true;
    else if (_scroll->Movement() == ScrollMovement::Vertical)
        _horizontal = false;
    else
        return false;
    return true;
}

void UIWrapContent::CollectRows(ChildSorting sorting)
{
    if (!CacheScrollView())
        return;
    std::vector<SceneObject*> children;
    for (SceneObject* child : Owner()->Children())
    {
        if (!hideInactive || child->ActiveInHierarchy())
            children.push_back(child);
    }
    SortChildren(children, sorting, nullptr);
    // Replaces the earlier rows, so wrap indices are handed out afresh in the sorted order.
    _children.assign(children.begin(), children.end());
    ResetChildPositions();
}

void UIWrapContent::SortBasedOnScrollMovement()
{
    if (CacheScrollView())
        CollectRows(_horizontal ? ChildSorting::Horizontal : ChildSorting::Vertical);
}

void UIWrapContent::SortAlphabetically()
{
    CollectRows(ChildSorting::Alphabetic);
}

void UIWrapContent::ResetChildPositions()
{
    for (size_t i = 0; i < _children.size(); ++i)
    {
        SceneObject* child = _children[i].Get();
        // A destroyed row keeps its slot, so the rows after it keep their index and place.
        if (child == nullptr)
            continue;
        const float at = static_cast<float>(i) * static_cast<float>(itemSize);
        child->SetLocalPosition(_horizontal ? Vector3{at, 0.0f, 0.0f} : Vector3{0.0f, -at, 0.0f});
        UpdateItem(child, static_cast<int>(i));
    }
}

void UIWrapContent::WrapContent()
{
    UIPanel* panel = _panel.Get();
    UIScrollView* scroll = _scroll.Get();
    if (panel == nullptr || scroll == nullptr || Owner() == nullptr || itemSize <= 0)
        return;
    // Half the length of all rows: five rows of 100 give extents 250 and span 500. With the view's
    // centre at y = -260, the row at 0 is 260 away, so it moves to -500 and gets real index -5.
    const float extents = static_cast<float>(itemSize) * static_cast<float>(_children.size()) * 0.5f;
    std::array<Vector3, 4> corners = panel->WorldCorners();
    // Brought into the space of the rows' local positions, so the two can be compared.
    for (Vector3& corner : corners)
        corner = Owner()->InverseTransformPoint(corner);
    const Vector3 center = (corners[0] + corners[2]) * 0.5f;
    const float size = static_cast<float>(itemSize);
    bool allWithinRange = true;
    const float span = extents * 2.0f;
    const float low = (_horizontal ? corners[0].x : corners[0].y) - size;
    const float high = (_horizontal ? corners[2].x : corners[2].y) + size;

    for (size_t i = 0; i < _children.size(); ++i)
    {
        SceneObject* child = _children[i].Get();
        if (child == nullptr)
            continue;
        Vector3 position = child->LocalPosition();
        // A reference into position, so shifting it leaves the other coordinates as they were.
        float& along = _horizontal ? position.x : position.y;
        float distance = along - (_horizontal ? center.x : center.y);
        if (distance < -extents || distance > extents)
        {
            along += distance < -extents ? span : -span;
            distance = along - (_horizontal ? center.x : center.y);
            const int realIndex = static_cast<int>(std::lround(along / size));
            // Going down a vertical view the indices are negative, so ten rows' worth of places is
            // -9 to 0. A row refused here stays where it is.
            if (minIndex == maxIndex || (minIndex <= realIndex && realIndex <= maxIndex))
            {
                child->SetLocalPosition(position);
                UpdateItem(child, static_cast<int>(i));
            }
            else
                allWithinRange = false;
        }
        else if (_firstTime)
            UpdateItem(child, static_cast<int>(i));
        if (cullContent)
        {
            const Vector2 clipOffset = panel->ClipOffset();
            const Vector3 own = Owner()->LocalPosition();
            distance += _horizontal ? clipOffset.x - own.x : clipOffset.y - own.y;
            // A pressed row keeps its active state, whatever its distance.
            if (!UICamera::IsPressed(child))
                child->SetActive(distance > low && distance < high);
        }
    }
    // The view is restricted to the panel only while some row was held back by the index range.
    scroll->SetRestrictWithinPanel(!allWithinRange);
    scroll->InvalidateBounds();
}

void UIWrapContent::UpdateItem(SceneObject* item, int index)
{
    // The size check also guards the division below.
    if (!onInitializeItem || item == nullptr || itemSize <= 0)
        return;
    const float along = _horizontal ? item->LocalPosition().x : item->LocalPosition().y;
    onInitializeItem(item, index, static_cast<int>(std::lround(along / static_cast<float>(itemSize))));
}

void UIWrapContent::Start()
{
    SortBasedOnScrollMovement();
    WrapContent();
    if (UIPanel* panel = _panel.Get())
    {
        // Held weakly, so a clip move after this component is gone does nothing.
        Ref<UIWrapContent> self(this);
        _clipMove = panel->OnClipMove().Add(
            [self](UIPanel&)
            {
                if (UIWrapContent* wrap = self.Get())
                    wrap->WrapContent();
            });
    }
    // Cleared after the first wrap, which also reports rows that did not move; later wraps report
    // only moved ones.
    _firstTime = false;
}

void UIWrapContent::OnDestroy()
{
    _clipMove.Cancel();
}

void UIWrapContent::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("itemSize", itemSize);
    read.Bool("cullContent", cullContent);
    read.Int("minIndex", minIndex);
    read.Int("maxIndex", maxIndex);
    read.Bool("hideInactive", hideInactive);
}

} // namespace engine::ui
