/*
 * Turns the children of a scene object into an ordered list and has a derived group place them.
 * Reposition is the one path to a layout: CollectChildren filters and sorts, LayOut places, then
 * listeners are told. Start takes that path at once, while Update takes it only if a request is
 * pending. LayoutRecord stands apart from this path: it compares a child list with the ids and
 * positions it last stored, so a caller must Remember after placing and ask Holds before the next
 * placing.
 */
#include "engine/ui/UILayoutGroup.h"

#include "engine/runtime/PropertyReader.h"

#include <algorithm>
#include <cstring>

namespace engine::ui
{

void SortChildren(std::vector<SceneObject*>& children, ChildSorting sorting,
                  const std::function<bool(SceneObject*, SceneObject*)>& custom)
{
    switch (sorting)
    {
    case ChildSorting::None:
        break;
    // The sorts are stable, so children that compare equal keep their child order and do not swap
    // places between layouts.
    case ChildSorting::Alphabetic:
        std::stable_sort(children.begin(), children.end(),
                         [](SceneObject* a, SceneObject* b) { return a->Name() < b->Name(); });
        break;
    case ChildSorting::Horizontal:
        std::stable_sort(children.begin(), children.end(),
                         [](SceneObject* a, SceneObject* b)
                         { return a->LocalPosition().x < b->LocalPosition().x; });
        break;
    // Greater-than puts the highest y first: children at y -40, 0 and -20 come out as 0, -20, -40.
    case ChildSorting::Vertical:
        std::stable_sort(children.begin(), children.end(),
                         [](SceneObject* a, SceneObject* b)
                         { return a->LocalPosition().y > b->LocalPosition().y; });
        break;
    // With no comparison set, the list stays in child order, as for None.
    case ChildSorting::Custom:
        if (custom)
            std::stable_sort(children.begin(), children.end(), custom);
        break;
    }
}

void CollectChildren(const SceneObject& parent, bool activeOnly, ChildSorting sorting,
                     const std::function<bool(SceneObject*, SceneObject*)>& custom,
                     std::vector<SceneObject*>& out)
{
    out.clear();
    for (size_t i = 0; i < parent.ChildCount(); ++i)
    {
        SceneObject* child = parent.Child(i);
        // Tests the child's own flag, so children under an inactive parent still count.
        if (!activeOnly || child->ActiveSelf())
            out.push_back(child);
    }
    SortChildren(out, sorting, custom);
}

std::vector<SceneObject*> CollectChildren(const SceneObject& parent, bool activeOnly, ChildSorting sorting,
                                          const std::function<bool(SceneObject*, SceneObject*)>& custom)
{
    std::vector<SceneObject*> children;
    CollectChildren(parent, activeOnly, sorting, custom, children);
    return children;
}

void ShiftObjects(const std::vector<SceneObject*>& objects, float dx, float dy)
{
    for (SceneObject* object : objects)
    {
        Vector3 position = object->LocalPosition();
        // The shift is subtracted: with dx 50, a child at x 120 ends at 70.
        position.x -= dx;
        position.y -= dy;
        object->SetLocalPosition(position);
    }
}

bool ReadChildSorting(const PropertyReader& read, std::string_view key, ChildSorting& out)
{
    return read.Enum(key, out,
                     {{"None", ChildSorting::None},
                      {"Alphabetic", ChildSorting::Alphabetic},
                      {"Horizontal", ChildSorting::Horizontal},
                      {"Vertical", ChildSorting::Vertical},
                      {"Custom", ChildSorting::Custom}});
}

bool LayoutRecord::Holds(const std::vector<SceneObject*>& children) const
{
    // The size test must come first, as the loop indexes _placed by the children's positions.
    if (!_valid || children.size() != _placed.size())
        return false;
    for (size_t i = 0; i < children.size(); ++i)
    {
        // Bit for bit: a place of -0 is not the 0 the layout would set.
        if (children[i]->InstanceId() != _placed[i].id ||
            std::memcmp(&children[i]->LocalPosition(), &_placed[i].position, sizeof(Vector3)) != 0)
            return false;
    }
    return true;
}

void LayoutRecord::Remember(const std::vector<SceneObject*>& children)
{
    // Reads the positions as they stand now, so call it once the children are in their final
    // places.
    _placed.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        _placed[i] = {children[i]->InstanceId(), children[i]->LocalPosition()};
    _valid = true;
}

std::vector<SceneObject*> UILayoutGroup::GetChildList() const
{
    if (Owner() == nullptr)
        return {};
    return CollectChildren(*Owner(), _hideInactive, _sorting, _customSort);
}

void UILayoutGroup::Reposition()
{
    // Cleared before the layout runs, so a RepositionNextFrame call made by LayOut or a listener
    // survives for the next Update.
    _repositionPending = false;
    // The list is the group's own, kept from one layout to the next; a layout that repositions
    // the group again from inside (a listener) gets a list of its own.
    std::vector<SceneObject*> children = std::move(_childList);
    if (Owner() != nullptr)
        CollectChildren(*Owner(), _hideInactive, _sorting, _customSort, children);
    else
        children.clear();
    LayOut(children);
    // Handed back before the event, as nothing here reads the list once listeners run.
    _childList = std::move(children);
    _onReposition.Raise();
}

void UILayoutGroup::Start()
{
    Reposition();
}

void UILayoutGroup::Update()
{
    if (_repositionPending)
        Reposition();
}

void UILayoutGroup::ReadProperties(const engine::PropertyReader& read)
{
    // Only stores the settings and requests no layout. "Custom" still needs SetCustomSort, as the
    // comparison is not read here.
    ReadChildSorting(read, "sorting", _sorting);
    ReadPivot(read, "pivot", _pivot);
    read.Bool("hideInactive", _hideInactive);
}

} // namespace engine::ui
