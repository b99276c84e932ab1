/*
 * Shows a bound list through rows kept under the view's first child, which a wrap container, a
 * grid or a table lays out. BindList stores the list and its accessor, makes missing rows and then
 * fills them. With a wrap container the filling happens in OnInitializeItem, called back for the
 * rows it places, so a few rows can serve a long list; otherwise BindList walks the rows itself,
 * one per element. Init finds the layout components and has to run before rows are made, which is
 * why BindList calls it. MoveToItemPos and GetLastPos measure from the position stored in Awake.
 */
#include "ui/widgets/QeUIScrollView.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIDragObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITable.h"
#include "ui/widgets/QeUIWrapContent.h"
#include "ui/widgets/QeUI_CenterOnChild.h"

#include <algorithm>
#include <cmath>

void QeUIScrollView::Awake()
{
    Init();
    // Rows already placed under the container join the pool, so BindList uses them before making
    // more. A binding made before Awake may have registered some already, and the check keeps
    // those from being entered twice.
    if (_wrapContents || _uiGrid || _uiTable)
    {
        std::vector<QeUIScrollViewItem*> rows;
        QeObjectFinder::FindComponentsInchild(Owner()->Child(0), rows);
        for (QeUIScrollViewItem* row : rows)
        {
            const bool known = std::any_of(_itemDic.begin(), _itemDic.end(),
                                           [row](const auto& r) { return r.Get() == row; });
            if (!known)
            {
                row->Init();
                _itemDic.emplace_back(row);
            }
        }
    }
    // The resting position that scrolling targets are measured from; it has to be taken before the
    // list is moved.
    _defaultLocalPos = Owner()->LocalPosition();
    SetScrollWheelFactor(2.5f);
}

void QeUIScrollView::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* container = Owner() != nullptr ? Owner()->Child(0) : nullptr;
    if (container == nullptr)
        return;
    if (!_uiGrid)
        _uiGrid = container->GetComponent<engine::ui::UIGrid>();
    if (engine::ui::UIGrid* grid = _uiGrid.Get())
        grid->SetHideInactive(false); // hidden rows keep their place
    if (!_wrapContents)
        _wrapContents = container->GetComponent<QeUIWrapContent>();
    if (QeUIWrapContent* wrap = _wrapContents.Get())
    {
        engine::Ref<QeUIScrollView> self(this);
        // The container keeps this callback, so it holds a Ref and does nothing once the view is
        // gone.
        wrap->onInitializeItem = [self](engine::SceneObject* go, int wrapIndex, int realIndex)
        {
            if (QeUIScrollView* view = self.Get())
                view->OnInitializeItem(go, wrapIndex, realIndex);
        };
        wrap->hideInactive = false;
        wrap->cullContent = false;
        // The container's step follows the grid's cell along the scroll axis, with the fraction
        // cut: a cell height of 120.5 gives 120.
        if (engine::ui::UIGrid* grid = _uiGrid.Get())
            wrap->itemSize = static_cast<int>(IsVerticalView() ? grid->CellHeight() : grid->CellWidth());
    }
    if (!_uiTable)
        _uiTable = container->GetComponent<engine::ui::UITable>();
    if (!_centerOnChild)
        _centerOnChild = container->GetComponent<QeUI_CenterOnChild>();
    UpdateContainerPos();
}

engine::Vector2 QeUIScrollView::ViewSize() const
{
    engine::ui::UIPanel* panel = Panel();
    return panel != nullptr ? panel->FinalClipRect().Size() : engine::Vector2{};
}

// Turns half an extent into an offset from the centre towards the pivot, with y growing upwards:
// (100, 50) becomes (-100, 50) for TopLeft and (-100, -50) for BottomLeft.
engine::Vector2 QeUIScrollView::GetPosForPivot(engine::ui::Pivot pivot, engine::Vector2 pos)
{
    using engine::ui::Pivot;
    switch (pivot)
    {
    case Pivot::TopLeft:
        return {-pos.x, pos.y};
    case Pivot::Top:
        return {0.0f, pos.y};
    case Pivot::Left:
        return {-pos.x, 0.0f};
    case Pivot::BottomLeft:
        return {-pos.x, -pos.y};
    case Pivot::Bottom:
        return {pos.x, -pos.y};
    default:
        return pos;
    }
}

void QeUIScrollView::UpdateContainerPos()
{
    engine::SceneObject* container = Owner() != nullptr ? Owner()->Child(0) : nullptr;
    if (container == nullptr)
        return;
    const engine::Vector2 view = ViewSize();
    engine::Vector2 at;
    if (engine::ui::UIGrid* grid = _uiGrid.Get())
    {
        // Half the room that one cell leaves free, so that the first cell touches the view's edge.
        // In a view 300 wide with cells of 100 this is 100; with a left pivot the first cell is
        // centred at -100 and spans -150 to -50.
        const engine::Vector2 half{(view.x - grid->CellWidth()) * 0.5f, (view.y - grid->CellHeight()) * 0.5f};
        at = GetPosForPivot(grid->GetPivot(), half);
    }
    else if (QeUIWrapContent* wrap = _wrapContents.Get())
    {
        const float size = static_cast<float>(wrap->itemSize);
        const engine::Vector2 half{(view.x - size) * 0.5f, (view.y - size) * 0.5f};
        // Without a grid the rows start at the top or at the left and stay centred across the
        // scroll axis. A view 600 high with items of 100 puts the first row at y 250, its upper
        // edge at 300.
        at = IsVerticalView() ? engine::Vector2{0.0f, half.y} : engine::Vector2{-half.x, 0.0f};
    }
    else if (engine::ui::UITable* table = _uiTable.Get())
        at = GetPosForPivot(table->GetPivot(), view * 0.5f);
    else
        return;
    container->SetLocalPosition(engine::Vector3{at.x, at.y, container->LocalPosition().z});
}

int QeUIScrollView::ElementCount() const
{
    return _accessor ? static_cast<int>(_accessor->count()) : 0;
}

// The number of rows the pool needs: every element without a wrap container, otherwise enough to
// cover the view with spare rows for scrolling.
int QeUIScrollView::GetMaxCountOfScrollViewItem() const
{
    QeUIWrapContent* wrap = _wrapContents.Get();
    if (wrap == nullptr)
        return ElementCount();
    const engine::Vector2 view = ViewSize();
    const float length = IsVerticalView() ? view.y : view.x;
    if (engine::ui::UIGrid* grid = _uiGrid.Get())
    {
        const float cell = IsVerticalView() ? grid->CellHeight() : grid->CellWidth();
        const float x = cell > 0.0f ? length / cell : 0.0f;
        // A view of 500 with cells of 120 gives 4.17, rounded up to 5 lines plus one spare. At 3
        // cells per line that is 18 rows; a line limit of 0 counts as one cell per line.
        const int lines = static_cast<int>(std::ceil(x)) + 1;
        return grid->MaxPerLine() == 0 ? lines : grid->MaxPerLine() * lines;
    }
    if (wrap->itemSize <= 0)
        return 0;
    const float x = length / static_cast<float>(wrap->itemSize);
    const int ceiling = static_cast<int>(std::ceil(x));
    // The comparison holds when the fraction rounds up, and then one more spare row is added. With
    // items of 100, a view of 480 needs 7 rows (4.8, so 5 + 2), one of 420 needs 6 (4.2, so 5 + 1)
    // and one of 400 needs 5.
    return x < std::nearbyint(x) ? ceiling + 2 : ceiling + 1;
}

void QeUIScrollView::BindList(std::shared_ptr<const void> list, std::shared_ptr<Accessor> accessor,
                              bool isForceReposition)
{
    Init();
    // Lists are compared by pointer, not by content. Binding the same list again after editing it
    // is no change and keeps the scroll position, unless the caller forces the reposition or new
    // rows have to be made.
    bool changed = isForceReposition || list != _dataList;
    _dataList = std::move(list);
    _accessor = std::move(accessor);
    const int count = ElementCount();

    // Both limits matter: 100 elements in a view that needs 7 rows make 7, while 3 elements make
    // 3. Surplus rows from an earlier, longer list are kept.
    while (static_cast<int>(_itemDic.size()) < count &&
           static_cast<int>(_itemDic.size()) < GetMaxCountOfScrollViewItem())
    {
        const size_t before = _itemDic.size();
        CreateScrollViewItem();
        if (_itemDic.size() == before)
            break; // no container or no template: nothing can be made
        changed = true;
    }

    if (QeUIWrapContent* wrap = _wrapContents.Get())
    {
        // Each row is bound once in this binding, however often the container places it.
        BindPass outer = std::move(_bindPass);
        _bindPass = BindPass{true, {}};
        // Puts the previous pass back however this block is left, so a BindList called from inside
        // a row's SetData does not end the pass around it.
        struct EndPass
        {
            BindPass& pass;
            BindPass& outer;
            ~EndPass() { pass = std::move(outer); }
        } endPass{_bindPass, outer};
        // New rows have to be known to the container before its index range is set and it places
        // them.
        if (changed)
            wrap->CollectChildren();
        engine::ui::UIGrid* grid = _uiGrid.Get();
        const int perLine = grid != nullptr ? grid->MaxPerLine() : 0;
        // With a single element or a single grid line the last index would be 0, the same as the
        // first. The range becomes -1 to 0 instead, and OnInitializeItem ignores the negative
        // index. An empty list comes here too; index 0 is then past its end and the row is
        // switched off.
        if (count < 2 || (grid != nullptr && perLine >= count))
        {
            wrap->minIndex = -1;
            wrap->maxIndex = 0;
        }
        else
        {
            wrap->minIndex = 0;
            wrap->maxIndex = count - 1;
            if (grid != nullptr)
                wrap->maxIndex = perLine > 0 ? (count - 1) / perLine : 0;
        }
        wrap->SetFirstTime(true);
        // RePosition ends by scrolling back to the start, so it is kept for a changed list;
        // otherwise the container only runs its wrapping again where the list stands.
        if (changed)
            RePosition();
        else
            wrap->WrapContent();
        wrap->SetFirstTime(false);
        return;
    }

    int index = 0;
    for (const auto& ref : _itemDic)
    {
        QeUIScrollViewItem* row = ref.Get();
        // Destroyed rows are skipped without advancing the index, so no element is lost to them.
        if (row == nullptr)
            continue;
        if (index < count)
        {
            row->Owner()->SetActive(true);
            row->Init();
            row->SetData(_accessor->at(static_cast<size_t>(index)));
        }
        else
            row->Owner()->SetActive(false);
        ++index;
    }
    RePosition();
}

void QeUIScrollView::CreateScrollViewItem()
{
    engine::SceneObject* parent = nullptr;
    if (QeUIWrapContent* wrap = _wrapContents.Get())
        parent = wrap->Owner();
    else if (engine::ui::UITable* table = _uiTable.Get())
        parent = table->Owner();
    else if (engine::ui::UIGrid* grid = _uiGrid.Get())
        parent = grid->Owner();
    // Without a layout component there is nowhere to put a row. The pool does not grow, and
    // BindList takes that as its sign to stop.
    if (parent == nullptr)
        return;
    engine::SceneObject* copy = CopyRowTemplate(parent);
    if (copy == nullptr)
        return;
    // CopyRowTemplate has already made sure that the component is on the root, so it is used below
    // without a test.
    auto* row = copy->GetComponent<QeUIScrollViewItem>();
    ForwardDrags(*copy);
    copy->SetName(copy->Name() + std::to_string(_itemDic.size()));
    copy->SetLocalScale(engine::Vector3::One());
    copy->SetLocalPosition(engine::Vector3{});
    // A copy instantiated from the template arrives inactive, so the row is set up before it is
    // switched on.
    row->Init();
    copy->SetActive(true);
    _itemDic.emplace_back(row);
}

void QeUIScrollView::ForwardDrags(engine::SceneObject& row)
{
    // A finger that lands on a row's button or on the row and moves scrolls the list, as on a
    // phone; what drags on its own (a slider, a draggable) keeps its drags.
    for (engine::ui::UIBoxCollider* collider : row.GetComponentsInChildren<engine::ui::UIBoxCollider>(true))
    {
        // An object that already forwards its drags is left alone as well, so a cloned row that
        // carries a forwarder does not get a second one. An inner scroll view keeps its own drags.
        engine::SceneObject* object = collider->Owner();
        if (object->GetComponent<engine::ui::UIDragScrollView>() != nullptr ||
            object->GetComponent<engine::ui::UIDragObject>() != nullptr ||
            object->GetComponent<engine::ui::UISlider>() != nullptr ||
            object->GetComponent<engine::ui::UIScrollView>() != nullptr)
            continue;
        object->AddComponent<engine::ui::UIDragScrollView>()->SetScrollView(this);
    }
}

engine::SceneObject* QeUIScrollView::CopyRowTemplate(engine::SceneObject* parent)
{
    engine::SceneObject* copy = nullptr;
    // A row set from a scene object goes before the template; the template is used only when there
    // is no such row or it has been destroyed.
    if (QeUIScrollViewItem* prefab = _itemPrefab.Get())
        copy = prefab->Owner()->Clone(parent);
    else if (_itemTemplate != nullptr)
        copy = _itemTemplate->Instantiate(parent, {.active = false});
    else
    {
        QeLogger::LogError("[QeUIScrollView] no row template in " + Owner()->Name());
        return nullptr;
    }
    if (copy->GetComponent<QeUIScrollViewItem>() == nullptr)
    {
        QeLogger::LogError("[QeUIScrollView] the row template of " + Owner()->Name() +
                           " has no row component (a QeUIScrollViewItem) on its root");
        // Destroyed at once, so that an unusable copy does not stay under the container and get
        // laid out with the rows.
        engine::Destroy(copy);
        return nullptr;
    }
    return copy;
}

void QeUIScrollView::ReadProperties(const engine::PropertyReader& read)
{
    engine::ui::UIScrollView::ReadProperties(read);
    read.Template("itemPrefab", _itemTemplate);
}

// Takes in rows that the container places but this view did not make, so that ClearData destroys
// them too. A row is entered once, however often it is placed.
void QeUIScrollView::Register(QeUIScrollViewItem* row)
{
    const bool known =
        std::any_of(_itemDic.begin(), _itemDic.end(), [row](const auto& r) { return r.Get() == row; });
    if (!known)
        _itemDic.emplace_back(row);
}

void QeUIScrollView::OnInitializeItem(engine::SceneObject* go, int wrapIndex, int realIndex)
{
    (void)wrapIndex;
    if (go == nullptr || realIndex < 0 || !_accessor)
        return;
    // The container may ask for places past the end: with 5 elements, a row placed at index 5 or 6
    // is hidden.
    if (realIndex >= ElementCount())
    {
        go->SetActive(false);
        return;
    }
    // The row may have been hidden earlier for an index past the end, so it is switched on again
    // whenever it gets an element.
    go->SetActive(true);
    auto* row = go->GetComponent<QeUIScrollViewItem>();
    if (row == nullptr)
        return;
    Register(row);
    if (_bindPass.active)
    {
        // The element the row got last in this binding.
        auto bound = std::find_if(_bindPass.bound.begin(), _bindPass.bound.end(),
                                  [go](const auto& entry) { return entry.first == go->InstanceId(); });
        // Only a repeat of the same element is skipped. A row moved from element 2 to element 9
        // within one binding is filled again, and outside a binding, while scrolling, each
        // placement fills the row.
        if (bound != _bindPass.bound.end() && bound->second == realIndex)
            return;
        if (bound != _bindPass.bound.end())
            bound->second = realIndex;
        else
            _bindPass.bound.emplace_back(go->InstanceId(), realIndex);
    }
    row->SetData(_accessor->at(static_cast<size_t>(realIndex)));
}

void QeUIScrollView::SetPrefab(engine::SceneObject* obj)
{
    _itemPrefab = obj != nullptr ? obj->GetComponent<QeUIScrollViewItem>() : nullptr;
}

void QeUIScrollView::SetPrefab(std::shared_ptr<const engine::ObjectTemplate> rowTemplate)
{
    // Emptied because CopyRowTemplate prefers this row to the template and would go on copying it.
    _itemPrefab = {};
    _itemTemplate = std::move(rowTemplate);
}

void QeUIScrollView::ClearData()
{
    // The accessor goes before the rows, so a callback from the container during the clean-up
    // finds no data and returns. With the list forgotten as well, binding the same one later
    // counts as a change.
    _dataList.reset();
    _accessor.reset();
    for (const auto& ref : _itemDic)
    {
        if (QeUIScrollViewItem* row = ref.Get())
            engine::Destroy(row->Owner());
    }
    if (QeUIWrapContent* wrap = _wrapContents.Get())
        wrap->CollectChildren();
    _itemDic.clear();
}

void QeUIScrollView::RePosition()
{
    if (engine::ui::UITable* table = _uiTable.Get())
        table->Reposition();
    if (engine::ui::UIGrid* grid = _uiGrid.Get())
        grid->Reposition();
    // Placed after the grid, so that where both are present the container's positions are the ones
    // that stand. The scroll reset comes last, once the rows have their places.
    if (QeUIWrapContent* wrap = _wrapContents.Get())
        wrap->External_ResetChildPositions();
    ResetPosition();
}

// The position that brings the end of the list to the far edge of the view. Ten rows of 100 in a
// view 450.5 high give 1000 - 450 = 550 above the resting position; a horizontal list moves by the
// same amount to the left. The row size comes from the wrap container, so without one the list's
// length counts as 0.
engine::Vector3 QeUIScrollView::GetLastPos() const
{
    const float pitch = _wrapContents ? static_cast<float>(_wrapContents->itemSize) : 0.0f;
    const float n = static_cast<float>(ElementCount());
    const engine::Vector2 view = ViewSize();
    if (IsVerticalView())
        return _defaultLocalPos + engine::Vector3{0.0f, pitch * n - std::trunc(view.y), 0.0f};
    return _defaultLocalPos + engine::Vector3{std::trunc(view.x) - pitch * n, 0.0f, 0.0f};
}

void QeUIScrollView::MoveToItemPos(int idx, bool isSpring, float strength)
{
    engine::Vector3 target = _defaultLocalPos;
    // An index past the end means the last element: 50 in a list of 10 becomes 9. The inner
    // maximum keeps the upper bound at 0 for an empty list, since clamp needs its bounds in order.
    idx = std::clamp(idx, 0, std::max(0, ElementCount() - 1));
    const bool vertical = IsVerticalView();
    if (QeUIWrapContent* wrap = _wrapContents.Get())
    {
        const engine::Vector3 last = GetLastPos();
        const float size = static_cast<float>(wrap->itemSize);
        // Later rows come into view by moving the content up, or to the left when horizontal, and
        // no further than the end of the list. With a last position of 550, row 8 of size 100 asks
        // for 800 and gets 550.
        if (vertical)
            target.y = std::min(target.y + static_cast<float>(idx) * size, last.y);
        else
            target.x = std::max(target.x - static_cast<float>(idx) * size, last.x);
    }
    else if (engine::ui::UIGrid* grid = _uiGrid.Get())
    {
        // A centring component takes over the whole move, so the spring flag and the strength have
        // no effect on this path.
        if (QeUI_CenterOnChild* center = _centerOnChild.Get())
        {
            center->ShowItemIdxForCenterOnClick(idx);
            return;
        }
        if (vertical)
            target.y += grid->CellHeight() * static_cast<float>(idx);
        else
            target.x -= grid->CellWidth() * static_cast<float>(idx);
    }
    else if (_uiTable)
        return;

    if (!isSpring)
    {
        // MoveRelative takes a distance, so the current position is subtracted from the target.
        MoveRelative(target - Owner()->LocalPosition());
        return;
    }
    // A spring still running from an earlier call is stopped before a new one begins towards
    // another target.
    engine::ui::SpringPanel::Stop(Owner());
    if (strength == 0.0f)
        strength = 10.0f;
    // Farther elements get a softer pull, losing 5 percent of the strength per index down to half.
    // A strength of 10 gives 8 at index 4 and stays at 5 from index 10 on.
    strength = std::clamp(strength - 0.05f * strength * static_cast<float>(idx), 0.5f * strength, strength);
    engine::ui::SpringPanel::Begin(Owner(), target, strength);
}
