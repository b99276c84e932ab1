#include "engine/ui/UIGrid.h"

#include "engine/ui/PropertyReader.h"

#include <algorithm>
#include <cmath>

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

void UIGrid::SetCellSize(float width, float height)
{
    _cellWidth = width;
    _cellHeight = height;
}

std::vector<SceneObject*> UIGrid::GetChildList() const
{
    std::vector<SceneObject*> children;
    if (Owner() == nullptr)
        return children;
    for (SceneObject* child : Owner()->Children())
    {
        if (!_hideInactive || child->ActiveSelf())
            children.push_back(child);
    }
    SortChildren(children, _sorting, _customSort);
    return children;
}

void UIGrid::Reposition()
{
    _repositionPending = false;
    const std::vector<SceneObject*> children = GetChildList();
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    for (SceneObject* child : children)
    {
        Vector3 position = child->LocalPosition();
        if (_arrangement == GridArrangement::CellSnap)
        {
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
    if (_pivot != Pivot::TopLeft && _arrangement != GridArrangement::CellSnap)
    {
        const Vector2 offset = PivotOffset(_pivot);
        const float columns = static_cast<float>(_arrangement == GridArrangement::Horizontal ? maxX : maxY);
        const float rows = static_cast<float>(_arrangement == GridArrangement::Horizontal ? maxY : maxX);
        const float shiftX = columns * _cellWidth * offset.x;
        const float shiftY = -rows * _cellHeight * (1.0f - offset.y);
        for (SceneObject* child : children)
        {
            Vector3 position = child->LocalPosition();
            position.x -= shiftX;
            position.y -= shiftY;
            child->SetLocalPosition(position);
        }
    }
    _onReposition.Raise();
}

void UIGrid::Start()
{
    Reposition();
}

void UIGrid::Update()
{
    if (_repositionPending)
        Reposition();
}

void UIGrid::ReadProperties(const nlohmann::json& properties)
{
    PropertyReader read(properties, "UIGrid");
    read.Enum("arrangement", _arrangement,
              {std::pair{std::string_view("Horizontal"), GridArrangement::Horizontal},
               std::pair{std::string_view("Vertical"), GridArrangement::Vertical},
               std::pair{std::string_view("CellSnap"), GridArrangement::CellSnap}});
    read.Enum("sorting", _sorting,
              {std::pair{std::string_view("None"), ChildSorting::None},
               std::pair{std::string_view("Alphabetic"), ChildSorting::Alphabetic},
               std::pair{std::string_view("Horizontal"), ChildSorting::Horizontal},
               std::pair{std::string_view("Vertical"), ChildSorting::Vertical},
               std::pair{std::string_view("Custom"), ChildSorting::Custom}});
    read.PivotValue("pivot", _pivot);
    if (read.Int("maxPerLine", _maxPerLine))
        _maxPerLine = std::max(_maxPerLine, 0);
    read.Float("cellWidth", _cellWidth);
    read.Float("cellHeight", _cellHeight);
    read.Bool("hideInactive", _hideInactive);
}

} // namespace engine::ui
