/*
 * Binds a typed data list to a small set of row objects inside a scroll view. Init gathers the
 * rows and settles the axis. BindList stores the list with an accessor for its elements, and
 * control then runs through SetRealItemCount and Reset into the base class's wrapping, which comes
 * back through UpdateItem to have a row filled. The fill callback has to be set before a list is
 * bound, and the number of rows present at that moment decides whether scrolling wraps.
 */
#include "ui/kit/TessWrapContent.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// "{0}_{1}" with the index padded to two digits: "Row_00", "Row_07", "Row_123".
std::string RowName(const std::string& templateName, size_t index)
{
    std::string digits = std::to_string(index);
    // Index 7 becomes "07" while 123 stays as it is. The padding matters because Reset sorts the
    // rows by name, and as text "Row_10" would come before "Row_2".
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return templateName + "_" + digits;
}

// Positions are whole multiples of the row spacing; halves round to even.
int RoundIndex(float value)
{
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

TessWrapContent::TessWrapContent(const TessWrapContent& other)
    : engine::ui::UIWrapContent(other), _rowTemplate(other._rowTemplate)
{
}

void TessWrapContent::ReadProperties(const engine::PropertyReader& read)
{
    engine::ui::UIWrapContent::ReadProperties(read);
    read.Template("rowTemplate", _rowTemplate);
}

bool TessWrapContent::IsVertical() const
{
    engine::ui::UIScrollView* scroll = _scroll.Get();
    // With no scroll view known the answer is false, so the list is then treated as horizontal.
    return scroll != nullptr && scroll->Movement() == engine::ui::ScrollMovement::Vertical;
}

void TessWrapContent::OnEnable()
{
    Init();
}

void TessWrapContent::Init()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    auto* panel = owner->GetComponentInParent<engine::ui::UIPanel>(true);
    auto* scroll = owner->GetComponentInParent<engine::ui::UIScrollView>(true);
    if (panel == nullptr || scroll == nullptr)
    {
        QeLogger::LogError("[TessWrapContent] {0}: no {1} among the parents", owner->Name(),
                           panel == nullptr ? "panel" : "scroll view");
        return;
    }
    _panel = panel;
    _scroll = scroll;
    _horizontal = !IsVertical();

    // Rebuilt from the children on each run, so rows added by an earlier Init count towards the
    // wanted number and are not made twice.
    _objList.clear();
    for (engine::SceneObject* child : owner->Children())
        _objList.emplace_back(child);

    if (!_rowTemplate)
        return;
    if (itemSize <= 0)
    {
        QeLogger::LogError("[TessWrapContent] {0}: the row spacing {1} makes no rows", owner->Name(),
                           itemSize);
        return;
    }
    const engine::Vector2 clip = panel->BaseClipSize();
    const float viewLength = _horizontal ? clip.x : clip.y;
    // A view of 450 with a spacing of 100 gives ceil(4.5) + 1 = 6 rows. The lower bound of 0 keeps
    // a negative length from reaching the unsigned cast.
    const size_t wanted =
        static_cast<size_t>(std::max(0.0f, std::ceil(viewLength / static_cast<float>(itemSize)))) + 1;
    while (_objList.size() < wanted)
    {
        engine::SceneObject* row =
            _rowTemplate->Instantiate(owner, {.name = RowName(_rowTemplate->Root().name, _objList.size())});
        row->SetLocalScale(engine::Vector3::One());
        row->SetLocalPosition(engine::Vector3{});
        _objList.emplace_back(row);
    }
}

void TessWrapContent::BindList(std::shared_ptr<const void> list, ItemAt at, size_t count)
{
    if (!_onUpdateItem)
    {
        QeLogger::LogError("onUpdateItem이 정의되지 않았습니다.");
        return;
    }
    // The accessor holds a bare pointer into the list, so _list must own it while _at is in use.
    // These members are set before SetRealItemCount, whose reset already fills rows from them.
    _list = std::move(list);
    _at = std::move(at);
    _count = _at ? count : 0;
    SetRealItemCount(
        static_cast<int>(std::min<size_t>(_count, static_cast<size_t>(std::numeric_limits<int>::max()))));
    if (_objList.size() < _count)
        SetEnabled(true);
    else
    {
        if (engine::ui::UIScrollView* scroll = _scroll.Get())
            scroll->SetRestrictWithinPanel(true);
        SetEnabled(false);
    }
}

void TessWrapContent::SetRealItemCount(int n)
{
    if (n < 0)
        n = 0;
    // A count may be set before Init has run, and the range below depends on the scroll direction.
    if (!_scroll && Owner() != nullptr)
        _scroll = Owner()->GetComponentInParent<engine::ui::UIScrollView>(true);
    for (const auto& row : _objList)
    {
        if (engine::SceneObject* object = row.Get())
            object->SetActive(false);
    }
    const size_t shown = std::min(static_cast<size_t>(n), _objList.size());
    for (size_t i = 0; i < shown; ++i)
    {
        if (engine::SceneObject* object = _objList[i].Get())
            object->SetActive(true);
    }
    cullContent = false;
    if (IsVertical())
    {
        // Downward rows have negative indices: 3 items give -2..0 here and 0..2 in the horizontal
        // case.
        minIndex = 1 - n;
        maxIndex = 0;
    }
    else
    {
        minIndex = 0;
        maxIndex = n - 1;
    }
    Reset();
}

void TessWrapContent::Reset()
{
    // Lets WrapContent through even when BindList has disabled the component for a short list;
    // cleared again so that later scrolling obeys the enabled state.
    _firstTime = true;
    SortAlphabetically();
    WrapContent();
    _firstTime = false;
    if (engine::ui::UIScrollView* scroll = _scroll.Get())
    {
        ResetChildPositions();
        scroll->ResetPosition();
    }
}

void TessWrapContent::WrapContent()
{
    // The wrapping of a reset runs in any case; scrolling wraps only while enabled.
    if (!Enabled() && !_firstTime)
        return;
    engine::ui::UIWrapContent::WrapContent();
}

void TessWrapContent::UpdateItem(engine::SceneObject* item, int index)
{
    (void)index; // the place is read from the row's position
    if (!_onUpdateItem || !_at || item == nullptr || itemSize <= 0)
        return;
    const engine::Vector3 position = item->LocalPosition();
    const float size = static_cast<float>(itemSize);
    // At spacing 100, y = -300 in a vertical view and x = 300 in a horizontal one both give item
    // 3. A place outside the list leaves the row's content untouched.
    const int dataIndex = _horizontal ? RoundIndex(position.x / size) : -RoundIndex(position.y / size);
    if (dataIndex < 0 || static_cast<size_t>(dataIndex) >= _count)
        return;
    // Held for the call: the callback may set another list or callback.
    const std::shared_ptr<const void> list = _list;
    const std::any value = _at(static_cast<size_t>(dataIndex));
    const UpdateItemFunc call = _onUpdateItem;
    call(item, value);
}
