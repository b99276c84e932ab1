#include "engine/ui/UILayoutGroup.h"

#include "engine/runtime/PropertyReader.h"

#include <algorithm>

namespace engine::ui
{

void SortChildren(std::vector<SceneObject*>& children, ChildSorting sorting,
                  const std::function<bool(SceneObject*, SceneObject*)>& custom)
{
    switch (sorting)
    {
    case ChildSorting::None:
        break;
    case ChildSorting::Alphabetic:
        std::stable_sort(children.begin(), children.end(),
                         [](SceneObject* a, SceneObject* b) { return a->Name() < b->Name(); });
        break;
    case ChildSorting::Horizontal:
        std::stable_sort(children.begin(), children.end(),
                         [](SceneObject* a, SceneObject* b)
                         { return a->LocalPosition().x < b->LocalPosition().x; });
        break;
    case ChildSorting::Vertical:
        std::stable_sort(children.begin(), children.end(),
                         [](SceneObject* a, SceneObject* b)
                         { return a->LocalPosition().y > b->LocalPosition().y; });
        break;
    case ChildSorting::Custom:
        if (custom)
            std::stable_sort(children.begin(), children.end(), custom);
        break;
    }
}

std::vector<SceneObject*> CollectChildren(const SceneObject& parent, bool activeOnly, ChildSorting sorting,
                                          const std::function<bool(SceneObject*, SceneObject*)>& custom)
{
    std::vector<SceneObject*> children;
    for (SceneObject* child : parent.Children())
    {
        if (!activeOnly || child->ActiveSelf())
            children.push_back(child);
    }
    SortChildren(children, sorting, custom);
    return children;
}

void ShiftObjects(const std::vector<SceneObject*>& objects, float dx, float dy)
{
    for (SceneObject* object : objects)
    {
        Vector3 position = object->LocalPosition();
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

std::vector<SceneObject*> UILayoutGroup::GetChildList() const
{
    if (Owner() == nullptr)
        return {};
    return CollectChildren(*Owner(), _hideInactive, _sorting, _customSort);
}

void UILayoutGroup::Reposition()
{
    _repositionPending = false;
    LayOut(GetChildList());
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
    ReadChildSorting(read, "sorting", _sorting);
    ReadPivot(read, "pivot", _pivot);
    read.Bool("hideInactive", _hideInactive);
}

} // namespace engine::ui
