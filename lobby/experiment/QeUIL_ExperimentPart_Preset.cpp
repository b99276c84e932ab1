/*
 * Shows the player's favourite groups as tabs and the items of the selected group in a row of slot
 * cells, and sends edits to the server through NavPresetApi. SetUp has to collect the tabs and
 * make the cells before anything is drawn. Server answers replace or amend _presetGroupList,
 * StoreGroups copies it to QePlayerInfo, and UpdateGroupTabs redraws the tabs from it. Two numbers
 * steer the edits: _selectedGroupIndex is matched with groupNum and _selectedSlotIndex with
 * slotNum. Requests are answered later, so their handlers hold a Ref to the tab and do nothing
 * once it is gone.
 */
#include "lobby/experiment/QeUIL_ExperimentPart_Preset.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/experiment/QeUIL_Experiment_Preset_Popup.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/Product.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/NavPresetApi.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_MessageBox_Input_Purchase.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace
{

constexpr const char* kGroupNameMessage = "즐겨찾기 제목을 입력해주세요.";

// A null parent gives an empty Ref instead of a search, so a missing container simply carries on
// as missing widgets.
template <class T> engine::Ref<T> Find(engine::SceneObject* parent, std::string_view name)
{
    return engine::Ref<T>(parent != nullptr ? QeObjectFinder::FindComponent<T>(parent, name, false)
                                            : nullptr);
}

engine::Ref<engine::SceneObject> FindObject(engine::SceneObject* parent, std::string_view name)
{
    return engine::Ref<engine::SceneObject>(parent != nullptr ? QeObjectFinder::FindChild(parent, name)
                                                              : nullptr);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* found = object.Get())
        found->SetActive(active);
}

// Pads to two digits as the object names need it: 3 becomes "03", 12 stays "12".
std::string TwoDigits(int number)
{
    return engine::Format("{0:00}", number);
}

void ShowBox(const std::string& messageKey, QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler = nullptr,
             const std::string& titleKey = {})
{
    // Without a box the handler is dropped and never runs, so whatever waits for the answer does
    // not happen.
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_ExperimentPart_Preset] no message box for " + messageKey);
        return;
    }
    if (titleKey.empty())
        box->ShowMessage(LocalizationDB::Dynamic(messageKey), type, std::move(handler));
    else
        box->ShowMessage(LocalizationDB::Dynamic(messageKey), LocalizationDB::Dynamic(titleKey), type,
                         std::move(handler));
}

// The row of a preset's item, or null for an empty slot (a code below 1) and for a code the item
// table lacks.
const ItemData* ItemRow(int32_t code)
{
    if (code < 1)
        return nullptr;
    // Find hands back a reference and cannot say null, so a miss shows only in the row carrying
    // another code than the one asked for.
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(code);
    return row.code == code ? &row : nullptr;
}

} // namespace

// ---- Slot cell ----

void QeUIL_Experiment_Preset_Item::Init(QeUIL_ExperimentPart_Preset* tab, int index)
{
    _tab = tab;
    _index = index;
    engine::SceneObject* root = Owner();
    _btnClose = FindObject(root, "Btn_Close");
    _btnDetail = FindObject(root, "Btn_Detail");
    _btnAdd = FindObject(root, "Btn_Add");
    _texItem = Find<engine::ui::UITexture>(root, "Texture_Item");
    _lblName = Find<engine::ui::UILabel>(root, "Label_Name");
    _lblDesc = Find<engine::ui::UILabel>(root, "Label_Desc");
    if (_btnClose)
        (void)QeUIButton::EventClick(_btnClose.Get(), [this] { OnClick_Btn_Delete(); });
    if (_btnDetail)
        (void)QeUIButton::EventClick(_btnDetail.Get(), [this] { OnClick_Btn_Select(); });
    if (_btnAdd)
        (void)QeUIButton::EventClick(_btnAdd.Get(), [this] { OnClick_Btn_Select(); });
    // A new cell starts empty, with only its add button on, until UpdateItemList or an edit gives
    // it a row.
    SetData(nullptr);
}

void QeUIL_Experiment_Preset_Item::SetData(const ItemData* itemData)
{
    // The cell keeps the pointer and makes no copy, so the row has to outlive its display. A row
    // with a code below 1 is treated like null.
    _itemData = itemData != nullptr && itemData->code >= 1 ? itemData : nullptr;
    const bool filled = _itemData != nullptr;
    SetActive(_btnClose, filled);
    SetActive(_btnDetail, filled);
    SetActive(_btnAdd, !filled);
    // An empty cell returns here, so the texture and texts of its last item stay set and are
    // overwritten by the next one.
    if (!filled)
        return;
    if (engine::ui::UITexture* texture = _texItem.Get())
        texture->SetMainTexture(_itemData->GetIconTexture());
    // The colour is argument 1 but is written first, in brackets, as the label's colour markup:
    // the name Sword with the colour FF0000 gives "[FF0000]Sword".
    if (engine::ui::UILabel* name = _lblName.Get())
        name->SetText(
            engine::Format("[{1}]{0}", _itemData->GetDicItemName(), _itemData->GetGradeColor(false)));
    if (engine::ui::UILabel* desc = _lblDesc.Get())
        desc->SetText(_itemData->GetCompletePoint());
}

void QeUIL_Experiment_Preset_Item::OnClick_Btn_Delete()
{
    // The slots are locked while the player waits for a match. If there is no matching screen,
    // nobody is waiting and the click goes on.
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    if (matching != nullptr && matching->IsWaiting(true))
        return;
    if (QeUIL_ExperimentPart_Preset* tab = _tab.Get())
        tab->DeleteItem(*this);
}

void QeUIL_Experiment_Preset_Item::OnClick_Btn_Select()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    if (matching != nullptr && matching->IsWaiting(true))
        return;
    // The slot is noted before the picker opens, because SetData_SelectedItem writes into the
    // noted slot and is not told which cell was clicked.
    if (QeUIL_ExperimentPart_Preset* tab = _tab.Get())
        tab->SelectItem(*this);
    if (QeUIL_Experiment_Preset_Popup* picker = QeUIPopupManager::Instance().p_preset())
        picker->SetData();
    else
        QeLogger::LogError("[QeUIL_Experiment_Preset_Item] the item picker could not be made");
}

// ---- Group tab ----

QeUIL_ExperimentPart_Preset::GroupTabInfo::GroupTabInfo(engine::SceneObject* tab, engine::SceneObject* option)
    : _tab(tab), _option(option)
{
}

void QeUIL_ExperimentPart_Preset::GroupTabInfo::SetGroupName(const std::string& groupName)
{
    const std::string shown = groupName.empty() ? LocalizationDB::Dynamic("즐겨찾기") : groupName;
    // The tab has one label for each of its two looks. Both get the name, so it stays right when
    // the selection changes.
    for (const char* name : {"Label_UnSelected", "Label_Selected"})
        if (auto label = Find<engine::ui::UILabel>(_tab.Get(), name))
            label->SetText(shown);
}

void QeUIL_ExperimentPart_Preset::GroupTabInfo::SetCallback(GroupCallback cb)
{
    // The handler keeps a bare pointer to this info, so the info must stay at its address. It
    // reads the group at the time of the click, and so follows later changes of the group without
    // being set again.
    engine::SceneObject* tab = _tab.Get();
    if (tab == nullptr)
        return;
    (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Experiment_Preset_Group, tab, tab->Name(),
                                    [this, cb = std::move(cb)]
                                    {
                                        if (group && cb)
                                            cb(*group);
                                    });
}

void QeUIL_ExperimentPart_Preset::GroupTabInfo::SetEditCallback(std::function<void()> cb)
{
    // The button is looked up first, so an option without one is passed over and gets no handler.
    if (engine::SceneObject* option = _option.Get();
        option != nullptr && QeObjectFinder::FindChild(option, "Btn_Edit"))
        (void)QeUIButton::EventClick(option, "Btn_Edit", std::move(cb));
}

void QeUIL_ExperimentPart_Preset::GroupTabInfo::SetDeleteCallback(std::function<void()> cb)
{
    if (engine::SceneObject* option = _option.Get();
        option != nullptr && QeObjectFinder::FindChild(option, "Btn_Delete"))
        (void)QeUIButton::EventClick(option, "Btn_Delete", std::move(cb));
}

// ---- Tab ----

std::string QeUIL_ExperimentPart_Preset::GroupProductId(size_t groupCount)
{
    // The next group's product is named by the number of groups already held: with three groups it
    // is "NPE003".
    return "NPE00" + std::to_string(groupCount);
}

void QeUIL_ExperimentPart_Preset::Awake()
{
    _current = this;
    engine::SceneObject* root = Owner();
    _tableTab = Find<engine::ui::UITable>(root, "Table_Tab");
    // The add button is searched for under the tab table, or under the whole tab when there is no
    // table.
    _btnAddGroup = FindObject(_tableTab ? _tableTab->Owner() : root, "Btn_AddGroup");
    _gridOptions = FindObject(root, "Grid_Options");
    _gridItem = FindObject(root, "Grid_Item");
    if (_btnAddGroup)
        (void)QeUIButton::EventClick(_btnAddGroup.Get(), [this] { OnClick_Btn_PurchaseGroup(); });
    (void)QeUIManager::Instance().SetUILabel(root, "Label_Info", "즐겨찾기설명내용", true);
}

void QeUIL_ExperimentPart_Preset::Start()
{
    SetUp();
}

void QeUIL_ExperimentPart_Preset::SetUp()
{
    // Start, _ChangePart and UpdateGroupTabs all call this, in whatever order they come. A second
    // run would add another set of slot cells under the grid.
    if (_isSetUp)
        return;
    _isSetUp = true;
    engine::SceneObject* table = _tableTab ? _tableTab->Owner() : nullptr;
    for (int n = 1; n <= MAX_GROUP_COUNT; ++n)
    {
        // Object names count from 01 and the info list from 0, so "UIL_SmallTab_01" belongs to
        // entry 0.
        engine::SceneObject* tab = QeObjectFinder::FindChild(table, "UIL_SmallTab_" + TwoDigits(n));
        engine::SceneObject* option = QeObjectFinder::FindChild(
            _gridOptions.Get(), "UIL_Experiment_Preset_Group_Option_" + TwoDigits(n));
        if (tab == nullptr || option == nullptr)
            QeLogger::LogError("[QeUIL_ExperimentPart_Preset] group tab or option " + TwoDigits(n) +
                               " is missing");
        GroupTabInfo& info = _groupTabInfoList[static_cast<size_t>(n - 1)];
        info = GroupTabInfo(tab, option);
        // Until the server's list arrives only the first tab and its option stay as they are;
        // UpdateGroupTabs switches on the others that have a group.
        if (n > 1)
        {
            if (tab != nullptr)
                tab->SetActive(false);
            if (option != nullptr)
                option->SetActive(false);
        }
    }
    for (int index = 0; index < SLOT_COUNT && _gridItem; ++index)
    {
        auto* cell = QeUIManager::Instance().CreateUI<QeUIL_Experiment_Preset_Item>(
            _gridItem.Get(), "UIL_Experiment_Preset_Item", true);
        // Stopping, rather than skipping one cell, keeps a cell's place in _itemList equal to its
        // slot number, which UpdateItemList relies on.
        if (cell == nullptr)
        {
            QeLogger::LogError("[QeUIL_ExperimentPart_Preset] the slot template is missing");
            break;
        }
        cell->Owner()->SetName("UIL_Experiment_Preset_Item_" + TwoDigits(index));
        cell->Init(this, index);
        _itemList.emplace_back(cell);
    }
}

std::vector<QeUIL_Experiment_Preset_Item*> QeUIL_ExperimentPart_Preset::p_itemList() const
{
    std::vector<QeUIL_Experiment_Preset_Item*> cells;
    // Cells that are gone are left out, so a place in the result need not be the slot number;
    // p_index of the cell gives that.
    for (const auto& cell : _itemList)
        if (cell)
            cells.push_back(cell.Get());
    return cells;
}

void QeUIL_ExperimentPart_Preset::_ChangePart()
{
    _current = this;
    SetUp();
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    RequestPresetGroups(
        [self]
        {
            QeUIL_ExperimentPart_Preset* tab = self.Get();
            if (tab == nullptr)
                return;
            // Without any group the slots and the add button are still shown, with nothing to
            // write into.
            tab->UpdateGroupTabs();
            // This reads the groups that UpdateGroupTabs has just put into the tab infos, so it
            // has to come second.
            tab->UpdateOptionList();
            if (tab->_presetGroupList.empty())
                tab->EmptyAllCells();
            else
                tab->UpdateItemList(tab->_presetGroupList.front().presets, false);
        });
}

void QeUIL_ExperimentPart_Preset::_ClosePart()
{
    // The next visit draws the first group's items whatever was open before, so the selection has
    // to go back to group 0 to match them.
    _selectedGroupIndex = 0;
    _selectedSlotIndex = 0;
}

void QeUIL_ExperimentPart_Preset::StoreGroups()
{
    // The player state holds its own copy, which is out of date after a change to _presetGroupList
    // until this runs again.
    QePlayerInfo::Instance().p_presetGroups = _presetGroupList;
}

NavPresetGroup* QeUIL_ExperimentPart_Preset::SelectedGroup()
{
    // The group is matched by its number, not by its place in the list. The pointer returned goes
    // into _presetGroupList and is dead once the list is replaced or grows, so it must not be kept
    // for a server answer.
    auto found =
        std::find_if(_presetGroupList.begin(), _presetGroupList.end(),
                     [this](const NavPresetGroup& group) { return group.groupNum == _selectedGroupIndex; });
    return found != _presetGroupList.end() ? &*found : nullptr;
}

void QeUIL_ExperimentPart_Preset::EmptyAllCells()
{
    for (const auto& cell : _itemList)
        if (cell)
            cell->SetData(nullptr);
}

bool QeUIL_ExperimentPart_Preset::IsWaiting()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

void QeUIL_ExperimentPart_Preset::RequestPresetGroups(std::function<void()> callback)
{
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    // The callback runs only after an answer has been stored, so it may read the new list. On a
    // null answer the old list stays and the callback is not called.
    NavPresetApi::RequestList(
        [self, callback = std::move(callback)](std::shared_ptr<NavPresetApi::listResult> result)
        {
            QeUIL_ExperimentPart_Preset* tab = self.Get();
            if (tab == nullptr || result == nullptr)
                return;
            tab->_presetGroupList = result->navPresetGroups;
            tab->StoreGroups();
            if (callback)
                callback();
        });
}

void QeUIL_ExperimentPart_Preset::UpdateGroupTabs()
{
    // The tab infos must exist before groups are put into them, and this may be reached before
    // Start.
    SetUp();
    for (size_t index = 0; index < _groupTabInfoList.size(); ++index)
    {
        GroupTabInfo& info = _groupTabInfoList[index];
        if (index >= _presetGroupList.size())
        {
            // Groups only grow, but a list from another account or a reset server may be shorter:
            // a tab without a group would offer nothing.
            info.group.reset();
            if (engine::SceneObject* tab = info.p_tab())
                tab->SetActive(false);
            continue;
        }
        // The info holds a copy of the group, so this function has to run again after a change to
        // the list for the tabs to follow.
        info.group = _presetGroupList[index];
        if (engine::SceneObject* tab = info.p_tab())
        {
            tab->SetActive(true);
            // Moving the shown tabs to the end one after another leaves them in list order; the
            // add button is moved after them below.
            tab->SetAsLastSibling();
        }
        info.SetGroupName(_presetGroupList[index].groupName);
        info.SetCallback([this](const NavPresetGroup& group) { OnClick_Tab_Group(group); });
        info.SetEditCallback([this] { OnClick_Btn_GroupOption_Edit(); });
        info.SetDeleteCallback([this] { OnClick_Btn_GroupOption_Delete(); });
    }
    if (engine::SceneObject* add = _btnAddGroup.Get())
    {
        add->SetAsLastSibling();
        // At the greatest number of groups there is no tab left for another one, so the button
        // that sells it is hidden.
        add->SetActive(_presetGroupList.size() < static_cast<size_t>(MAX_GROUP_COUNT));
    }
    // The layout comes after the tabs were switched and reordered, since it depends on both. The
    // tab marked next is named one above the group number: group 0 is "UIL_SmallTab_01".
    if (engine::ui::UITable* table = _tableTab.Get())
        table->Reposition();
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Experiment_Preset_Group,
                                           "UIL_SmallTab_" + TwoDigits(_selectedGroupIndex + 1));
}

void QeUIL_ExperimentPart_Preset::UpdateOptionList()
{
    // Options are compared by group number, so at most the selected group's option is on. One
    // whose tab has lost its group is hidden too.
    for (const GroupTabInfo& info : _groupTabInfoList)
        if (engine::SceneObject* option = info.p_option())
            option->SetActive(info.group.has_value() && info.group->groupNum == _selectedGroupIndex);
}

void QeUIL_ExperimentPart_Preset::UpdateItemList(const std::optional<std::vector<NavPreset>>& presets,
                                                 bool isDeleteItem)
{
    if (!presets)
        return;
    EmptyAllCells();
    // A copy: the reset prompt's answer may replace the list the presets came from.
    const std::vector<NavPreset> walk = *presets;
    for (const NavPreset& preset : walk)
    {
        // The slot number is used as an index into the cells. With six cells, the numbers -1 and 6
        // are logged and passed over, and the rest are still drawn.
        if (preset.slotNum < 0 || preset.slotNum >= static_cast<int32_t>(_itemList.size()))
        {
            QeLogger::LogError(engine::Format("[QeUIL_ExperimentPart_Preset] preset {0} names slot {1}",
                                              preset.presetId, preset.slotNum));
            continue;
        }
        QeUIL_Experiment_Preset_Item* cell = _itemList[static_cast<size_t>(preset.slotNum)].Get();
        const ItemData* row = ItemRow(preset.item);
        // An item code of 0 (or below) is an empty slot, as a deletion leaves it; only an item the
        // table lacks means the group no longer fits the game's items.
        if (isDeleteItem || row != nullptr || preset.item < 1)
        {
            // The redraw after a deletion passes isDeleteItem, so an item the table lacks then
            // just shows as an empty cell, without the reset prompt.
            if (cell != nullptr)
                cell->SetData(row);
            continue;
        }
        // The first unknown item ends the walk, so the prompt comes up once however many there
        // are. The answer's value is not looked at: the box has only a confirmation, and that
        // resets the group.
        engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
        ShowBox(
            "아이템이 존재하지 않아 즐겨찾기 페이지를 초기화합니다.", QeE_MESSAGE_BOX_TYPE::ERROR_OK,
            [self](QeE_MESSAGE_BOX_CONFIRM_TYPE)
            {
                if (QeUIL_ExperimentPart_Preset* tab = self.Get())
                    tab->RequestPresertGroupReset();
            },
            "알림");
        return;
    }
}

void QeUIL_ExperimentPart_Preset::OnClick_Tab_Group(const NavPresetGroup& presetGroup)
{
    _selectedGroupIndex = presetGroup.groupNum;
    UpdateOptionList();
    // Here the group number also serves as the place in the list, so the two have to agree: group
    // 2 must be the third entry.
    if (_selectedGroupIndex >= 0 && static_cast<size_t>(_selectedGroupIndex) < _presetGroupList.size())
        UpdateItemList(_presetGroupList[static_cast<size_t>(_selectedGroupIndex)].presets, false);
}

void QeUIL_ExperimentPart_Preset::SelectItem(const QeUIL_Experiment_Preset_Item& item)
{
    _selectedSlotIndex = item.p_index();
}

void QeUIL_ExperimentPart_Preset::SetData_SelectedItem(const ItemData& itemData,
                                                       std::function<void()> callback)
{
    NavPresetGroup* group = SelectedGroup();
    if (group == nullptr)
    {
        QeLogger::LogError("[QeUIL_ExperimentPart_Preset] no group to write the item into");
        return;
    }
    // A copy is searched, with a missing list read as an empty one. The slot iterator therefore
    // points into the copy, and the group's own record has to be changed separately.
    const std::vector<NavPreset> presets = group->presets.value_or(std::vector<NavPreset>{});
    const auto slot =
        std::find_if(presets.begin(), presets.end(),
                     [this](const NavPreset& preset) { return preset.slotNum == _selectedSlotIndex; });
    const bool anyEmpty =
        std::any_of(presets.begin(), presets.end(), [](const NavPreset& preset) { return preset.item == 0; });
    NavPreset sent;
    // The slot's own record, with its presetId, is sent only if it exists and no preset of the
    // group has item 0. Otherwise a new record with presetId 0 is sent, naming the slot and the
    // group.
    if (slot != presets.end() && !anyEmpty)
    {
        sent = *slot;
        sent.item = itemData.code;
        // The local record takes the item too, as the server's answer will.
        for (NavPreset& own : *group->presets)
            if (own.slotNum == _selectedSlotIndex)
                own.item = itemData.code;
    }
    else
    {
        sent.presetId = 0;
        sent.slotNum = _selectedSlotIndex;
        sent.groupId = group->groupId;
        sent.item = itemData.code;
    }
    // Slot and code are copied because the answer comes later: another slot may be selected by
    // then, and itemData is only a reference.
    const int slotIndex = _selectedSlotIndex;
    const int32_t code = itemData.code;
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    NavPresetApi::RequestChangePresetItem(
        sent,
        [self, slotIndex, code,
         callback = std::move(callback)](std::shared_ptr<NavPresetApi::listResult> result)
        {
            QeUIL_ExperimentPart_Preset* tab = self.Get();
            if (tab == nullptr || result == nullptr)
                return;
            // The whole list is replaced, which also replaces the local change made before
            // sending.
            tab->_presetGroupList = result->navPresetGroups;
            tab->StoreGroups();
            tab->UpdateGroupTabs();
            // Only the written cell is redrawn, from the code that was sent; the other slots keep
            // what they show.
            if (slotIndex >= 0 && static_cast<size_t>(slotIndex) < tab->_itemList.size())
                if (QeUIL_Experiment_Preset_Item* cell = tab->_itemList[static_cast<size_t>(slotIndex)].Get())
                    cell->SetData(ItemRow(code));
            // The caller hears of success only; after a null answer this is not reached.
            if (callback)
                callback();
        });
}

void QeUIL_ExperimentPart_Preset::DeleteItem(const QeUIL_Experiment_Preset_Item& item)
{
    NavPresetGroup* group = SelectedGroup();
    if (group == nullptr || !group->presets)
        return;
    const int slotIndex = item.p_index();
    auto preset = std::find_if(group->presets->begin(), group->presets->end(),
                               [slotIndex](const NavPreset& own) { return own.slotNum == slotIndex; });
    // A slot that never had a record has nothing to delete on the server, so no request is sent.
    if (preset == group->presets->end())
        return;
    // The record is kept with item 0 instead of being removed, so the request still carries its
    // presetId and the server can tell which one to empty.
    preset->item = 0;
    const NavPreset sent = *preset;
    // The group as held now, with the slot emptied: the redraw after the reload shows it.
    const std::optional<std::vector<NavPreset>> before = group->presets;
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    NavPresetApi::RequestChangePresetItem(sent,
                                          [self, before](std::shared_ptr<NavPresetApi::listResult> result)
                                          {
                                              QeUIL_ExperimentPart_Preset* tab = self.Get();
                                              if (tab == nullptr || result == nullptr)
                                                  return;
                                              // The first answer only confirms the change. The
                                              // groups are then loaded again, which replaces
                                              // _presetGroupList, and that is why the redraw needs
                                              // its own copy of the presets.
                                              tab->RequestPresetGroups(
                                                  [self, before]
                                                  {
                                                      if (QeUIL_ExperimentPart_Preset* again = self.Get())
                                                          again->UpdateItemList(before, true);
                                                  });
                                          });
}

void QeUIL_ExperimentPart_Preset::OnClick_Btn_PurchaseGroup()
{
    if (IsWaiting())
        return;
    // The number of groups picks the product, so the list has to be up to date for the right price
    // to be shown.
    const std::string productId = GroupProductId(_presetGroupList.size());
    const Varnholt::Model::Product* product = GameDB::TableOf(GameDB::product).Find(productId);
    if (product == nullptr)
    {
        QeLogger::LogError(
            engine::Format("[OnClick_Btn_PurchaseGroup] product is null <product id : {0}>", productId));
        return;
    }
    // The fraction is cut off, not rounded: 99.9 is shown as 99. The price is for the box alone;
    // PurchaseGroup sends just the name.
    ShowGroupNameBox(true, static_cast<int>(std::trunc(product->price)));
}

void QeUIL_ExperimentPart_Preset::ShowGroupNameBox(bool purchase, int price)
{
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    // A refused name shows its reason in an error box; confirming that box asks again.
    auto reopen = [self, purchase, price](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
    {
        // Any other answer, such as the plain confirmation, must end here, or the box would come
        // back after a good name.
        if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK)
            return;
        if (QeUIL_ExperimentPart_Preset* tab = self.Get())
            tab->ShowGroupNameBox(purchase, price);
    };
    QeUIManager& ui = QeUIManager::Instance();
    if (purchase)
    {
        auto info = std::make_shared<QeMessageBoxInfo_Input_Purchase>();
        info->message = LocalizationDB::Dynamic(kGroupNameMessage);
        info->type = QeE_MESSAGE_BOX_TYPE::OK;
        info->keyboardType = engine::ui::KeyboardType::Default;
        // Groups are always bought with gold, whatever the product names.
        info->purchaseMethod = Varnholt::Model::PurchaseMethod::GOLD;
        info->price = price;
        // The two callbacks have separate jobs: handler only opens the box again after an error,
        // while the entered name arrives through onChangeCallback.
        info->handler = reopen;
        info->onChangeCallback = [self](const std::string& name)
        {
            if (QeUIL_ExperimentPart_Preset* tab = self.Get())
                tab->PurchaseGroup(name);
        };
        if (QeUIG_MessageBox_Input_Purchase* box = ui.p_messageBox_input_purchase())
            box->ShowMessage(info);
        else
            QeLogger::LogError("[QeUIL_ExperimentPart_Preset] no purchase input box");
        return;
    }
    // Renaming uses the plain input box without a price; apart from that it follows the same steps
    // and ends in EditGroupName.
    auto info = std::make_shared<QeMessageBoxInfo_Input>();
    info->message = LocalizationDB::Dynamic(kGroupNameMessage);
    info->textOK = "확인";
    info->type = QeE_MESSAGE_BOX_TYPE::OK;
    info->keyboardType = engine::ui::KeyboardType::Default;
    info->handler = reopen;
    info->onChangeCallback = [self](const std::string& name)
    {
        if (QeUIL_ExperimentPart_Preset* tab = self.Get())
            tab->EditGroupName(name);
    };
    if (QeUIG_MessageBox_Input* box = ui.p_messageBox_input())
        box->ShowMessage(info);
    else
        QeLogger::LogError("[QeUIL_ExperimentPart_Preset] no input box");
}

void QeUIL_ExperimentPart_Preset::PurchaseGroup(const std::string& groupName)
{
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    NavPresetApi::RequestAddGroup(groupName,
                                  [self](std::shared_ptr<NavPresetApi::AddGroupResult> result)
                                  {
                                      QeUIL_ExperimentPart_Preset* tab = self.Get();
                                      if (tab == nullptr || result == nullptr)
                                          return;
                                      // This answer holds just the new group, so it is appended.
                                      // The tabs are drawn after that, as the new tab and the add
                                      // button both depend on the length of the list.
                                      tab->_presetGroupList.push_back(result->navPresetGroup);
                                      tab->StoreGroups();
                                      tab->UpdateGroupTabs();
                                      ShowBox("상품 구매 성공", QeE_MESSAGE_BOX_TYPE::OK);
                                      // The purchase has cost gold, so the bar is told to refresh
                                      // its amounts. A missing overlay or bar is passed over.
                                      if (QeUIL_LobbyGlobalUI* overlay =
                                              QeUIManager::Instance().p_lobbyGlobalUI())
                                          if (QeUIL_LobbyGlobalUI_NaviBar* bar = overlay->p_lobbyNaviBar())
                                              bar->GoodsListRefresh();
                                  });
}

void QeUIL_ExperimentPart_Preset::OnClick_Btn_GroupOption_Edit()
{
    if (IsWaiting())
        return;
    // The price is not used for renaming; 0 only fills the parameter.
    ShowGroupNameBox(false, 0);
}

void QeUIL_ExperimentPart_Preset::EditGroupName(const std::string& groupName)
{
    NavPresetGroup* group = SelectedGroup();
    if (group == nullptr)
        return;
    // The local record keeps the new name even when the request fails.
    group->groupName = groupName;
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    NavPresetApi::RequestChangeGroupName(*group,
                                         [self](std::shared_ptr<NavPresetApi::ResetGroupResult> result)
                                         {
                                             QeUIL_ExperimentPart_Preset* tab = self.Get();
                                             if (tab == nullptr || result == nullptr)
                                                 return;
                                             // The answer is checked for null but not read: the
                                             // name that is stored and shown is the one written
                                             // into the local record above.
                                             tab->StoreGroups();
                                             tab->UpdateGroupTabs();
                                             ShowBox("즐겨찾기 이름이 변경되었습니다.",
                                                     QeE_MESSAGE_BOX_TYPE::OK);
                                         });
}

// Despite the button's name the group stays, with its name and tab; only its items are cleared,
// and only after the player confirms.
void QeUIL_ExperimentPart_Preset::OnClick_Btn_GroupOption_Delete()
{
    if (IsWaiting())
        return;
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    ShowBox("즐겨찾기에 등록된 아이템을 모두 비우시겠습니까?", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
            [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
            {
                if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                    return;
                if (QeUIL_ExperimentPart_Preset* tab = self.Get())
                    tab->RequestPresertGroupReset();
            });
}

void QeUIL_ExperimentPart_Preset::RequestPresertGroupReset()
{
    NavPresetGroup* group = SelectedGroup();
    if (group == nullptr)
        return;
    // The id is copied because the group pointer may be dead when the answer arrives, if another
    // answer has replaced the list meanwhile.
    const int32_t groupId = group->groupId;
    engine::Ref<QeUIL_ExperimentPart_Preset> self(this);
    NavPresetApi::RequestResetGroup(*group,
                                    [self, groupId](std::shared_ptr<NavPresetApi::ResetGroupResult> result)
                                    {
                                        QeUIL_ExperimentPart_Preset* tab = self.Get();
                                        if (tab == nullptr || result == nullptr)
                                            return;
                                        // The group is found again by its id, as the player may
                                        // have selected another one since. It gets an empty list
                                        // rather than none, because UpdateItemList clears the
                                        // cells for an empty list and returns early without one.
                                        for (NavPresetGroup& own : tab->_presetGroupList)
                                            if (own.groupId == groupId)
                                                own.presets = std::vector<NavPreset>{};
                                        tab->EmptyAllCells();
                                        tab->StoreGroups();
                                        tab->UpdateGroupTabs();
                                    });
}
