#include "input/CursorNode.h"

#include "engine/math/Vector3.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "input/CommandOverlay.h"
#include "input/Ingame_Cursor.h"
#include "input/InputSeams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

engine::Vector3 Normalized(const engine::Vector3& v)
{
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : engine::Vector3();
}

bool Active(const engine::SceneObject* object)
{
    return object != nullptr && object->ActiveInHierarchy();
}

} // namespace

// ---- CursorNode ----

CursorNode::CursorNode(engine::SceneObject* transform_) : transform(transform_) {}

void CursorNode::LinkNode(CursorMover mover, CursorNode* node)
{
    LinkNode(node);
    ManagedNodes[static_cast<size_t>(mover)] = node;
}

void CursorNode::LinkNode(CursorNode* node)
{
    if (node != nullptr && std::find(neighborNode.begin(), neighborNode.end(), node) == neighborNode.end())
        neighborNode.push_back(node);
}

CursorNode* CursorNode::GetNode(CursorMover mover) const
{
    return ManagedNodes[static_cast<size_t>(mover)];
}

bool CursorNode::IsElementActive() const
{
    return Active(transform.Get());
}

void CursorNode::PlaceCursorOn(const engine::SceneObject* element)
{
    if (element == nullptr)
        return;
    if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
        cursor->Move(element->Position());
}

void CursorNode::ResetCursor()
{
    if (transform.Get() == nullptr)
        return;
    PlaceCursorOn(transform.Get());
    if (invisibleCursor)
        HideCursor();
}

void CursorNode::HideCursor()
{
    if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
        cursor->Hide();
}

CursorNode* CursorNode::Click()
{
    ResetCursor();
    if (Ingame_Cursor* cursor = Ingame_Cursor::Instance())
        cursor->Click();
    return nullptr;
}

CursorNode* CursorNode::MoveNode(CursorMover mover)
{
    CursorNode* linked = GetNode(mover);
    return linked != nullptr ? linked : this;
}

CursorNode* CursorNode::MoveNode(engine::Vector2 push)
{
    const engine::SceneObject* self = transform.Get();
    if (self == nullptr)
        return nullptr;
    const engine::Vector3 direction = Normalized(push.ToVector3());
    const engine::Vector3 from = self->Position();
    CursorNode* best = nullptr;
    float bestDot = -1.0f;
    for (CursorNode* neighbour : neighborNode)
    {
        const engine::SceneObject* element = neighbour->GetTransform();
        if (!Active(element))
            continue;
        const engine::Vector3 toward = Normalized(element->Position() - from);
        const float dot = toward.x * direction.x + toward.y * direction.y;
        // Strictly larger: the first linked wins a tie.
        if (dot > bestDot)
        {
            bestDot = dot;
            best = neighbour;
        }
    }
    return bestDot > 0.5f ? best : nullptr;
}

// ---- CategoryCursorNode ----

CategoryCursorNode::CategoryCursorNode(engine::SceneObject* transform_, OpenCategory open_)
    : CursorNode(transform_), open(std::move(open_))
{
}

void CategoryCursorNode::Init()
{
    index = 0;
    subIndex = -1;
}

void CategoryCursorNode::AddCategory(engine::SceneObject* category,
                                     std::vector<engine::SceneObject*> subCategories)
{
    categories.emplace_back(category);
    std::vector<engine::Ref<engine::SceneObject>> own;
    for (engine::SceneObject* sub : subCategories)
        own.emplace_back(sub);
    subCategoris.push_back(std::move(own));
}

void CategoryCursorNode::MoveFrom(CursorNode* previous)
{
    if (previous == nullptr)
        Init();
}

void CategoryCursorNode::ResetCursor()
{
    if (index < 0 || static_cast<size_t>(index) >= categories.size())
        return;
    if (subIndex < 0)
    {
        PlaceCursorOn(categories[static_cast<size_t>(index)].Get());
        return;
    }
    const auto& subs = subCategoris[static_cast<size_t>(index)];
    if (static_cast<size_t>(subIndex) < subs.size())
        PlaceCursorOn(subs[static_cast<size_t>(subIndex)].Get());
}

CursorNode* CategoryCursorNode::MoveNode(CursorMover mover)
{
    const int count = static_cast<int>(categories.size());
    if (subIndex < 0)
    {
        switch (mover)
        {
        case CursorMover::UP:
            return nullptr;
        case CursorMover::DOWN:
            subIndex = 0;
            if (open && index >= 0 && index < count)
                open(categories[static_cast<size_t>(index)].Get());
            return nullptr;
        case CursorMover::RIGHT:
            if (index + 1 < count)
                ++index;
            return nullptr;
        case CursorMover::LEFT:
            if (index >= 1)
            {
                --index;
                return nullptr;
            }
            Init();
            return GetNode(CursorMover::LEFT);
        }
        return nullptr;
    }
    const int subCount =
        index >= 0 && index < count ? static_cast<int>(subCategoris[static_cast<size_t>(index)].size()) : 0;
    switch (mover)
    {
    case CursorMover::UP:
        subIndex = -1;
        return nullptr;
    case CursorMover::DOWN:
        if (subIndex < subCount)
            if (engine::SceneObject* toggle =
                    subCategoris[static_cast<size_t>(index)][static_cast<size_t>(subIndex)].Get())
                // The toggle is switched on the way a tap would switch it.
                (void)engine::ui::UICamera::ClickObject(*toggle);
        return GetNode(CursorMover::DOWN);
    case CursorMover::LEFT:
        if (subIndex > 0)
            --subIndex;
        return nullptr;
    case CursorMover::RIGHT:
        if (subIndex + 1 < subCount)
            ++subIndex;
        return nullptr;
    }
    return nullptr;
}

// ---- PageCursorNode ----

PageCursorNode::PageCursorNode(engine::SceneObject* transform_, std::vector<engine::SceneObject*> cells,
                               std::function<void()> left_, std::function<void()> right_)
    : CursorNode(transform_), maxColumn(static_cast<int>(cells.size() / 2)), left(std::move(left_)),
      right(std::move(right_))
{
    for (engine::SceneObject* cell : cells)
        childList.emplace_back(cell);
}

void PageCursorNode::MoveFrom(CursorNode* previous)
{
    if (previous == nullptr || previous->GetTransform() == nullptr || transform.Get() == nullptr)
        return;
    if (previous->GetTransform()->Position().y > transform.Get()->Position().y)
    {
        x = 0;
        y = 0;
    }
}

void PageCursorNode::ResetCursor()
{
    const int cell = x + y * maxColumn;
    if (cell >= 0 && static_cast<size_t>(cell) < childList.size())
        PlaceCursorOn(childList[static_cast<size_t>(cell)].Get());
}

CursorNode* PageCursorNode::MoveNode(CursorMover mover)
{
    switch (mover)
    {
    case CursorMover::UP:
        if (y >= 1)
        {
            --y;
            return nullptr;
        }
        return GetNode(CursorMover::UP);
    case CursorMover::DOWN:
        if (y == 0)
        {
            ++y;
            return nullptr;
        }
        return GetNode(CursorMover::DOWN);
    case CursorMover::LEFT:
        if (x > 0)
            --x;
        else if (left)
            left();
        return nullptr;
    case CursorMover::RIGHT:
        if (x < maxColumn - 1)
            ++x;
        else if (right)
            right();
        return nullptr;
    }
    return nullptr;
}

// ---- HighRankCursorNode ----

HighRankCursorNode::HighRankCursorNode(engine::SceneObject* book, std::function<int()> count_)
    : CursorNode(book != nullptr ? book->Find("MakeParent/HighRank") : nullptr), count(std::move(count_))
{
    if (book != nullptr)
    {
        hiRankBox = book->Find("MakeParent/HighRank_Box");
        hiRankView = book->Find("MakeParent/HighRank");
        grid = book->Find("MakeParent/HighRank/Grid");
    }
}

void HighRankCursorNode::Reset()
{
    currentFocus = -1;
    engine::SceneObject* list = grid.Get();
    if (list == nullptr)
        return;
    const float windowX = hiRankBox.Get() != nullptr ? hiRankBox.Get()->Position().x : list->Position().x;
    const engine::SceneObject* leftmost = nullptr;
    // The items are the grid's descendants other than one named "Grid".
    std::vector<engine::SceneObject*> items;
    std::function<void(engine::SceneObject*)> collect = [&](engine::SceneObject* node)
    {
        for (engine::SceneObject* child : node->Children())
        {
            if (child->Name() != "Grid")
                items.push_back(child);
            collect(child);
        }
    };
    collect(list);
    for (const engine::SceneObject* item : items)
    {
        if (!item->ActiveInHierarchy() || item->Position().x < windowX)
            continue;
        if (leftmost == nullptr || item->Position().x < leftmost->Position().x)
            leftmost = item;
    }
    if (leftmost == nullptr)
        return;
    const std::string& name = leftmost->Name();
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos)
        return;
    try
    {
        currentFocus = std::stoi(name.substr(underscore + 1));
    }
    catch (const std::exception&)
    {
        currentFocus = -1;
    }
}

void HighRankCursorNode::MoveFrom(CursorNode* previous)
{
    if (previous != nullptr)
        Reset();
}

float HighRankCursorNode::ItemWidth() const
{
    // The list's items stand one item width apart: the distance between the first two.
    engine::SceneObject* list = grid.Get();
    if (list == nullptr)
        return 0.0f;
    const engine::SceneObject* first = list->FindDescendant("HighRankItem_0");
    const engine::SceneObject* second = list->FindDescendant("HighRankItem_1");
    if (first == nullptr || second == nullptr)
        return 0.0f;
    return std::fabs(second->LocalPosition().x - first->LocalPosition().x);
}

void HighRankCursorNode::ScrollBy(float dx)
{
    if (engine::SceneObject* view = hiRankView.Get())
    {
        if (auto* scroll = view->GetComponent<engine::ui::UIScrollView>())
            scroll->MoveRelative(engine::Vector3(dx, 0.0f, 0.0f));
        else if (engine::SceneObject* list = grid.Get())
            list->SetLocalPosition(list->LocalPosition() + engine::Vector3(dx, 0.0f, 0.0f));
    }
}

void HighRankCursorNode::ResetScroll()
{
    if (engine::SceneObject* view = hiRankView.Get())
    {
        if (auto* scroll = view->GetComponent<engine::ui::UIScrollView>())
            scroll->ResetPosition();
        else if (engine::SceneObject* list = grid.Get())
            list->SetLocalPosition(engine::Vector3(0.0f, list->LocalPosition().y, list->LocalPosition().z));
    }
}

CursorNode* HighRankCursorNode::MoveNode(CursorMover mover)
{
    const int items = count ? count() : 0;
    switch (mover)
    {
    case CursorMover::RIGHT:
        if (currentFocus < items - 1)
        {
            ++currentFocus;
            if (currentFocus >= 5)
                ScrollBy(-ItemWidth());
        }
        return nullptr;
    case CursorMover::LEFT:
        if (currentFocus <= 0)
        {
            currentFocus = 0;
            return nullptr;
        }
        --currentFocus;
        ScrollBy(ItemWidth());
        if (currentFocus <= 4)
            ResetScroll();
        return nullptr;
    case CursorMover::UP:
    case CursorMover::DOWN:
        return GetNode(mover);
    }
    return nullptr;
}

CursorNode* HighRankCursorNode::MoveNode(engine::Vector2)
{
    throw std::logic_error("the higher-rank list takes no stick move");
}

CursorNode* HighRankCursorNode::Click()
{
    CursorNode::Click();
    Reset();
    return currentFocus == -1 ? GetNode(CursorMover::DOWN) : nullptr;
}

void HighRankCursorNode::ResetCursor()
{
    if (currentFocus < 0)
    {
        HideCursor();
        return;
    }
    engine::SceneObject* list = grid.Get();
    engine::SceneObject* item =
        list != nullptr ? list->FindDescendant("HighRankItem_" + std::to_string(currentFocus)) : nullptr;
    if (item == nullptr)
    {
        Reset();
        return;
    }
    PlaceCursorOn(item);
}

bool HighRankCursorNode::IsActived() const
{
    return count && count() >= 1;
}

// ---- InventoryCursorNode ----

InventoryCursorNode::InventoryCursorNode(engine::SceneObject* strip) : CursorNode(strip)
{
    for (size_t slot = 0; slot < inventory.size(); ++slot)
        inventory[slot] =
            strip != nullptr ? strip->Find("InvenScroll/Inven_0" + std::to_string(slot + 1)) : nullptr;
}

void InventoryCursorNode::MoveFrom(CursorNode* previous)
{
    if (previous == nullptr)
        return;
    int leftmost = -1;
    for (size_t slot = 0; slot < inventory.size(); ++slot)
    {
        const engine::SceneObject* element = inventory[slot].Get();
        if (element == nullptr)
            continue;
        if (leftmost < 0 ||
            element->Position().x < inventory[static_cast<size_t>(leftmost)].Get()->Position().x)
            leftmost = static_cast<int>(slot);
    }
    if (leftmost >= 0)
        currentFocus = leftmost;
}

CursorNode* InventoryCursorNode::MoveNode(CursorMover mover)
{
    switch (mover)
    {
    case CursorMover::LEFT:
        return GetNode(CursorMover::LEFT);
    case CursorMover::UP:
        if (currentFocus > 0)
            --currentFocus;
        return nullptr;
    case CursorMover::DOWN:
        if (currentFocus < 5)
            ++currentFocus;
        return nullptr;
    case CursorMover::RIGHT:
        return nullptr;
    }
    return nullptr;
}

void InventoryCursorNode::ResetCursor()
{
    if (currentFocus < 0)
        return;
    InputSeams::Match().TurnInventoryTo(currentFocus);
    engine::SceneObject* slot = inventory[static_cast<size_t>(currentFocus)].Get();
    if (slot == nullptr)
        return;
    PlaceCursorOn(slot);
    if (CommandOverlay* overlay = CommandOverlay::Instance())
    {
        overlay->SetInvenFramePosition(slot->Position());
        overlay->SetInvenFrameAlpha(InputSeams::Match().IsItemPopupOpen() ? 0.3f : 1.0f);
    }
}

// ---- SpecificCursorNode ----

CursorNode* SpecificCursorNode::MoveNode(CursorMover mover)
{
    CursorNode* linked = GetNode(mover);
    if (linked == nullptr)
        return nullptr;
    if (const auto* list = dynamic_cast<const HighRankCursorNode*>(linked))
        return list->IsActived() ? linked : nullptr;
    return linked->IsElementActive() ? linked : nullptr;
}

// ---- StatusCursorNode ----

StatusCursorNode::StatusCursorNode(engine::SceneObject* grid_) : CursorNode(grid_), grid(grid_) {}

std::vector<engine::SceneObject*> StatusCursorNode::Icons() const
{
    std::vector<engine::SceneObject*> icons;
    if (engine::SceneObject* list = grid.Get())
        for (engine::SceneObject* child : list->Children())
            if (child->ActiveInHierarchy())
                icons.push_back(child);
    return icons;
}

void StatusCursorNode::MoveFrom(CursorNode* previous)
{
    const int c = static_cast<int>(Icons().size());
    const engine::SceneObject* self = transform.Get();
    const bool fromRight = previous != nullptr && previous->GetTransform() != nullptr && self != nullptr &&
                           self->Position().x < previous->GetTransform()->Position().x;
    if (fromRight)
        currentFocus = c > 5 ? 5 : std::min(2, c - 1);
    else
        currentFocus = c < 4 ? 0 : 3;
}

CursorNode* StatusCursorNode::MoveNode(CursorMover mover)
{
    const int c = static_cast<int>(Icons().size());
    switch (mover)
    {
    case CursorMover::UP:
        if (currentFocus + 3 < c)
        {
            currentFocus += 3;
            return nullptr;
        }
        return GetNode(CursorMover::UP);
    case CursorMover::DOWN:
        if (currentFocus - 3 >= 0)
            currentFocus -= 3;
        else
            currentFocus = c - 1;
        return nullptr;
    case CursorMover::LEFT:
        if (currentFocus % 3 == 0)
            return GetNode(CursorMover::LEFT);
        --currentFocus;
        return nullptr;
    case CursorMover::RIGHT:
        if (currentFocus % 3 == 2 || currentFocus >= c - 1)
            return GetNode(CursorMover::RIGHT);
        ++currentFocus;
        return nullptr;
    }
    return nullptr;
}

CursorNode* StatusCursorNode::MoveNode(engine::Vector2)
{
    throw std::logic_error("the status icons take no stick move");
}

void StatusCursorNode::ResetCursor()
{
    const std::vector<engine::SceneObject*> icons = Icons();
    currentFocus = std::min(currentFocus, static_cast<int>(icons.size()) - 1);
    if (currentFocus >= 0)
        PlaceCursorOn(icons[static_cast<size_t>(currentFocus)]);
}
