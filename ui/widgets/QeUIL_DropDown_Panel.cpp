/*
 * Keeps a pool of row components under a grid, fills it from a list of entries and routes their
 * taps to one callback. SetData reuses live rows, makes missing ones and switches off the surplus.
 * A tapped row calls back into OnClick_Btn_Item, which compares the value with the current
 * selection and then hides the panel. OnEnable starts the routine that watches for taps elsewhere,
 * and OnDisable stops it.
 */
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

#include <cmath>

void QeUIL_DropDown_Panel::Awake()
{
    Init();
}

void QeUIL_DropDown_Panel::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    _panel = Owner()->GetComponent<engine::ui::UIPanel>();
    (void)QeOverlayChildren::Find(Owner(), "Grid", _itemGrid);
    if (engine::ui::UIPanel* panel = _panel.Get())
    {
        // Measured once, before SetData stretches the panel; a later measurement would take the
        // whole list's height for one row. A view of 200 by 60 gives an offset of -30 and rows of
        // 200 by 60.
        const engine::Vector2 view = panel->FinalClipRect().Size();
        panel->SetClipOffset({0.0f, -view.y / 2.0f});
        _itemSize = view;
    }
    if (engine::ui::UIGrid* grid = _itemGrid.Get())
        grid->SetCellSize(grid->CellWidth(), _itemSize.y);
}

void QeUIL_DropDown_Panel::SetData(const std::vector<DropDownData>& datas,
                                   engine::ui::TextAlignment alignment)
{
    if (datas.empty())
        return;
    Init();
    // The fill loop below uses each row without a null check, so references to destroyed rows must
    // go first.
    std::erase_if(_itemList, [](const engine::Ref<QeUIL_DropDown_Item>& item) { return !item; });
    engine::ui::UIGrid* grid = _itemGrid.Get();
    while (grid != nullptr && _itemList.size() < datas.size())
    {
        auto* item =
            QeUIManager::Instance().CreateUI<QeUIL_DropDown_Item>(grid->Owner(), "UIL_DropDown_Item");
        if (item == nullptr)
            break;
        // Numbered, so that each row has a path of its own to tap.
        item->Owner()->SetName("UIL_DropDown_Item" + std::to_string(_itemList.size()));
        _itemList.emplace_back(item);
    }
    // The rows keep this callback, so it holds a Ref that is tested on each tap instead of a bare
    // this.
    engine::Ref<QeUIL_DropDown_Panel> self(this);
    auto onClick = [self](QeDropDownValue type)
    {
        if (QeUIL_DropDown_Panel* panel = self.Get())
            panel->OnClick_Btn_Item(type);
    };
    size_t shown = 0;
    for (size_t index = 0; index < _itemList.size(); ++index)
    {
        QeUIL_DropDown_Item* item = _itemList[index].Get();
        const bool used = index < datas.size();
        QeOverlayChildren::SetActive(item->Owner(), used);
        if (!used)
            continue;
        item->Init();
        item->SetData(datas[index].type, datas[index].text, _itemSize.x, _itemSize.y, onClick, alignment);
        ++shown;
    }
    if (grid != nullptr)
        grid->Reposition();
    // Only the value is set here; no marker is shown until ActiveSelectObjOfItem runs. Tapping the
    // first entry straight away therefore counts as no change.
    _curSelectedType = datas.front().type;
    if (engine::ui::UIPanel* panel = _panel.Get())
    {
        // As tall as the shown rows: the bottom edge hangs below the top one by their heights.
        const engine::ui::AnchorPoint& top = panel->Anchor(engine::ui::Side::Top);
        const engine::ui::AnchorPoint& bottom = panel->Anchor(engine::ui::Side::Bottom);
        // Three rows of 40.5 make 121.5, cut to 121; with the top at 100 the bottom goes to -21.
        const float rows = static_cast<float>(static_cast<int>(static_cast<float>(shown) * _itemSize.y));
        panel->SetAnchorPosition(engine::ui::Side::Bottom, bottom.relative, top.absolute - rows);
    }
}

void QeUIL_DropDown_Panel::ActiveSelectObjOfItem(QeDropDownValue type)
{
    _curSelectedType = type;
    for (const auto& entry : _itemList)
        if (QeUIL_DropDown_Item* item = entry.Get())
            item->ActiveSelectObj(item->p_type() == type);
}

void QeUIL_DropDown_Panel::OnClick_Btn_Item(QeDropDownValue type)
{
    // The selection is stored before the callback runs, so a callback that reads it back sees the
    // new value.
    if (!(type == _curSelectedType))
    {
        _curSelectedType = type;
        // The callback may fill the panel again and replace itself; the copy outlives that.
        if (ClickCallback callback = _itemClickCallback)
            callback(type);
    }
    Hide();
}

void QeUIL_DropDown_Panel::Hide()
{
    QeOverlayChildren::SetActive(Owner(), false);
}

void QeUIL_DropDown_Panel::OnEnable()
{
    if (Owner()->ActiveInHierarchy() && !_autoClose.IsRunning())
        _autoClose = StartRoutine(AutoClose());
}

void QeUIL_DropDown_Panel::OnDisable()
{
    if (_autoClose)
        StopRoutine(_autoClose);
    _autoClose = {};
}

bool QeUIL_DropDown_Panel::IsItem(const engine::SceneObject* object) const
{
    if (object == nullptr)
        return false;
    for (const auto& entry : _itemList)
        if (const QeUIL_DropDown_Item* item = entry.Get(); item != nullptr && item->Owner() == object)
            return true;
    return false;
}

engine::Routine QeUIL_DropDown_Panel::AutoClose()
{
    while (true)
    {
        // Waiting comes before the first test, so the release that opened the panel is not taken
        // for one that closes it.
        co_await engine::NextFrame{};
        if (engine::ui::UICamera::PrimaryPointerUpThisFrame() && !engine::ui::UICamera::IsOverUI() &&
            !IsItem(engine::ui::UICamera::SelectedObject()))
            break;
    }
    co_await engine::NextFrame{};
    // Hide leads to OnDisable, which stops whatever routine the handle names; clearing it first
    // keeps this routine from being stopped while it is still running.
    _autoClose = {};
    Hide();
}
