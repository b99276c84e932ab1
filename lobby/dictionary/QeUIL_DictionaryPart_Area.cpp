/*
 * Shows areas on two picture maps and opens a popup with an area's picture and the items it holds.
 * A map button's object name is read as a field code; a tap hands that code to the popup, which
 * finds the area's row and draws from it. The popup fills pooled group rows, a row fills pooled
 * item cells, and a cell opens the item popup. Rows and cells are cloned from hidden templates, so
 * a clone needs Init before SetData. Filling runs in routines that lay out the tables a frame
 * later.
 */
#include "lobby/dictionary/QeUIL_DictionaryPart_Area.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/dictionary/QeUIL_Dictionary_ItemDetailPopup.h"
#include "model/records/FieldType.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <charconv>
#include <map>

namespace
{

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// "Concept/Map_Name/" and the field's name, the number itself for a code without a name.
std::string AreaName(int32_t code)
{
    const std::string_view name = engine::Enum<FieldType>::Name(static_cast<FieldType>(code));
    return LocalizationDB::Dynamic("Concept/Map_Name/" +
                                   (name.empty() ? std::to_string(code) : std::string(name)));
}

// Reads the whole name as a decimal code and gives 0 for anything else: "12" gives 12, while "12a"
// stops early at the letter and an empty or overflowing name reports an error, so those give 0.
int32_t CodeOf(std::string_view name)
{
    int32_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    return error == std::errc() && end == name.data() + name.size() ? code : 0;
}

// The clone starts active even when the template is hidden, and its local position is zeroed so
// that it does not keep the template's offset under the new parent.
engine::SceneObject* CloneUnder(engine::SceneObject* source, engine::SceneObject* parent,
                                const std::string& name)
{
    engine::SceneObject* made = source->Clone(parent, {.name = name, .active = true});
    made->SetLocalPosition({});
    return made;
}

} // namespace

// Maps the top category to a group and splits MISC further by item type: AMMO lands in MISC but
// ENHANCEMENT in SPECIAL. Whatever matches no case becomes Count, which BuildGroups treats as a
// real group, so such an item is still listed.
QeE_AREA_ITEM_TYPE AreaItemTypeOf(const ItemData& item)
{
    switch (item.GetTopCategory())
    {
    case TopItemType::WEAPON:
        return QeE_AREA_ITEM_TYPE::WEAPON;
    case TopItemType::PROTECTOR:
        return QeE_AREA_ITEM_TYPE::PROTECTOR;
    case TopItemType::HEALTH_FOOD:
    case TopItemType::STAMINA_FOOD:
        return QeE_AREA_ITEM_TYPE::FOOD;
    case TopItemType::TRAP:
        return QeE_AREA_ITEM_TYPE::TRAP;
    case TopItemType::MISC:
        switch (item.itemType())
        {
        case ItemType::MATERIAL:
        case ItemType::AMMO:
            return QeE_AREA_ITEM_TYPE::MISC;
        case ItemType::ENHANCEMENT:
        case ItemType::SPECIAL:
            return QeE_AREA_ITEM_TYPE::SPECIAL;
        default:
            return QeE_AREA_ITEM_TYPE::Count;
        }
    }
    return QeE_AREA_ITEM_TYPE::Count;
}

// The result is appended to the title key in the row's SetData, so FOOD gives
// DICTIONARY_AREA_ITEM_TYPE_FOOD. Changing a string here changes which text is looked up.
const char* AreaItemTypeName(QeE_AREA_ITEM_TYPE type)
{
    switch (type)
    {
    case QeE_AREA_ITEM_TYPE::WEAPON:
        return "WEAPON";
    case QeE_AREA_ITEM_TYPE::PROTECTOR:
        return "PROTECTOR";
    case QeE_AREA_ITEM_TYPE::FOOD:
        return "FOOD";
    case QeE_AREA_ITEM_TYPE::MISC:
        return "MISC";
    case QeE_AREA_ITEM_TYPE::SPECIAL:
        return "SPECIAL";
    case QeE_AREA_ITEM_TYPE::TRAP:
        return "TRAP";
    case QeE_AREA_ITEM_TYPE::Count:
        return "Count";
    }
    return "Count";
}

// ---- The part ----

void QeUIL_DictionaryPart_Area::Create()
{
    engine::SceneObject* root = Owner();
    // The click handlers keep a Ref and resolve it at tap time, so a tap that comes after the part
    // is gone does nothing.
    const engine::Ref<QeUIL_DictionaryPart_Area> self(this);
    QeUIManager& ui = QeUIManager::Instance();
    if (engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Dictionary_Area, root, "Tab_Rovev",
                                      [self]
                                      {
                                          if (auto* part = self.Get())
                                              part->OnClick_Tab_Rovev();
                                      }))
    {
        (void)ui.SetUILabel(tab, "Label_UnSelected", std::string("서울"), true);
        (void)ui.SetUILabel(tab, "Label_Selected", std::string("서울"), true);
    }
    if (engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Dictionary_Area, root, "Tab_Tarsk",
                                      [self]
                                      {
                                          if (auto* part = self.Get())
                                              part->OnClick_Tab_Tarsk();
                                      }))
    {
        (void)ui.SetUILabel(tab, "Label_UnSelected", std::string("타르스크 섬"), true);
        (void)ui.SetUILabel(tab, "Label_Selected", std::string("타르스크 섬"), true);
    }
    _goRovev = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "RovevMap"));
    _goTarsk = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "TarskMap"));
    SetOnClickEvent(_goRovev.Get());
    SetOnClickEvent(_goTarsk.Get());
}

void QeUIL_DictionaryPart_Area::SetOnClickEvent(engine::SceneObject* root)
{
    if (root == nullptr)
        return;
    std::vector<QeUIButton*> buttons;
    QeObjectFinder::FindComponentsInchild<QeUIButton>(root, buttons);
    const engine::Ref<QeUIL_DictionaryPart_Area> self(this);
    // The object's name is the link between a button and its area. A name that is not a number
    // becomes code 0, which the popup ignores.
    for (QeUIButton* button : buttons)
    {
        engine::SceneObject* object = button->Owner();
        const int32_t code = CodeOf(object->Name());
        (void)QeUIManager::Instance().SetUILabel(object, "Label_MapName", AreaName(code), false);
        (void)QeUIButton::EventClick(object,
                                     [self, code]
                                     {
                                         if (auto* part = self.Get())
                                             part->OnClick_Btn_Map(code);
                                     });
    }
}

void QeUIL_DictionaryPart_Area::_ChangePart()
{
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Dictionary_Area, "Tab_Tarsk");
    OnClick_Tab_Tarsk();
}

void QeUIL_DictionaryPart_Area::OnClick_Btn_Map(int32_t mapNumber)
{
    if (QeUIL_Dictionary_AreaDetailPopup* popup = QeUIPopupManager::Instance().p_areaDetail())
        popup->SetData(mapNumber);
}

void QeUIL_DictionaryPart_Area::OnClick_Tab_Rovev()
{
    QeOverlayChildren::SetActive(_goRovev.Get(), true);
    QeOverlayChildren::SetActive(_goTarsk.Get(), false);
}

void QeUIL_DictionaryPart_Area::OnClick_Tab_Tarsk()
{
    QeOverlayChildren::SetActive(_goRovev.Get(), false);
    QeOverlayChildren::SetActive(_goTarsk.Get(), true);
}

// ---- An item cell ----

void QeUIL_Dictionary_AreaDetailPopup_Item::Init()
{
    // Makes the object itself the button. This has to run on the clone, because the labels, the
    // icon and the handler are bound to that one object.
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Name", _lblName);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _lblDesc);
    (void)QeOverlayChildren::Find(root, "Texture_Item", _texIcon);
    const engine::Ref<QeUIL_Dictionary_AreaDetailPopup_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (auto* cell = self.Get())
                                         cell->OnClick_Btn_ItemInfo();
                                 });
}

// Keeps the row pointer, not a copy, for the later tap, so the row must stay alive as long as the
// cell can be tapped. Null hides the cell and makes a tap do nothing.
void QeUIL_Dictionary_AreaDetailPopup_Item::SetData(const ItemData* data, int32_t count)
{
    _data = data;
    if (data == nullptr)
    {
        Owner()->SetActive(false);
        return;
    }
    SetText(_lblName, data->GetItemName());
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(data->GetIconTexture());
    SetText(_lblDesc, LocalizationDB::StringFormat("{0}개", count));
}

void QeUIL_Dictionary_AreaDetailPopup_Item::OnClick_Btn_ItemInfo()
{
    if (_data == nullptr)
        return;
    if (QeUIL_Dictionary_ItemDetailPopup* popup = QeUIPopupManager::Instance().p_itemDetail())
        popup->SetData(QeUIL_Dictionary_ItemDetailPopup::QeDataInfo{{}, _data, {}});
}

// ---- A group row ----

void QeUIL_Dictionary_AreaDetailPopup_CategoryItem::Init()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_CategoryItemTitle", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Table_Category", _tb);
    // The template gets the cell component up front and is then hidden; Fill clones it and runs
    // Init on the clones, not on the template.
    if (engine::SceneObject* cell = QeOverlayChildren::Child(root, "Item"))
    {
        _goOrgItem = engine::Ref<engine::SceneObject>(cell);
        if (cell->GetComponent<QeUIL_Dictionary_AreaDetailPopup_Item>() == nullptr)
            (void)cell->AddComponent<QeUIL_Dictionary_AreaDetailPopup_Item>();
        cell->SetActive(false);
    }
}

// Returns the live pooled cells, hidden spares included, so the size can exceed the number of
// items shown.
std::vector<QeUIL_Dictionary_AreaDetailPopup_Item*>
QeUIL_Dictionary_AreaDetailPopup_CategoryItem::p_listItems() const
{
    std::vector<QeUIL_Dictionary_AreaDetailPopup_Item*> cells;
    for (const auto& cell : _listItems)
        if (auto* live = cell.Get())
            cells.push_back(live);
    return cells;
}

void QeUIL_Dictionary_AreaDetailPopup_CategoryItem::SetData(QeE_AREA_ITEM_TYPE type, AreaItemList list)
{
    SetText(_lblTitle,
            LocalizationDB::Dynamic(std::string("DICTIONARY_AREA_ITEM_TYPE_") + AreaItemTypeName(type)));
    // A fill for an earlier area may still be waiting for its frame; stop it so that a single fill
    // drives the cells.
    StopAllRoutines();
    (void)StartRoutine(Fill(std::move(list)));
}

// Takes the list by value so that the coroutine's frame owns it, as SetData's own copy ends when
// SetData returns. Cells are reused: with 3 in the pool and 5 items, 2 are cloned; if the next
// list has 2 items, cells 2 to 4 are hidden.
engine::Routine QeUIL_Dictionary_AreaDetailPopup_CategoryItem::Fill(AreaItemList list)
{
    engine::SceneObject* template_ = _goOrgItem.Get();
    engine::ui::UITable* table = _tb.Get();
    // Drop cells whose objects are gone first: they would count towards the pool size, and the
    // fill loop dereferences the entries without a check.
    std::erase_if(_listItems, [](const auto& cell) { return !cell; });
    while (_listItems.size() < list.size() && template_ != nullptr && table != nullptr)
    {
        engine::SceneObject* made =
            CloneUnder(template_, table->Owner(), "Item_" + std::to_string(_listItems.size()));
        auto* cell = made->GetComponent<QeUIL_Dictionary_AreaDetailPopup_Item>();
        if (cell == nullptr)
            cell = made->AddComponent<QeUIL_Dictionary_AreaDetailPopup_Item>();
        cell->Init();
        _listItems.emplace_back(cell);
    }
    for (size_t i = 0; i < _listItems.size(); ++i)
    {
        QeUIL_Dictionary_AreaDetailPopup_Item* cell = _listItems[i].Get();
        if (i < list.size())
        {
            // Activate before SetData: a null item makes SetData hide the cell, and the reverse
            // order would show it again.
            cell->Owner()->SetActive(true);
            cell->SetData(list[i].first, list[i].second);
        }
        else
            cell->Owner()->SetActive(false);
    }
    // The layout waits a frame after the cells change. The table is then fetched again through its
    // Ref, since it may have gone in the meantime.
    co_await engine::NextFrame{};
    if (engine::ui::UITable* layout = _tb.Get())
        layout->Reposition();
}

// ---- The popup ----

void QeUIL_Dictionary_AreaDetailPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Title", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Texture_Background", _texBG);
    (void)QeOverlayChildren::Find(root, "ScrollView", _scr);
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    _goItemView = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "ItemView"));
    const engine::Ref<QeUIL_Dictionary_AreaDetailPopup> self(this);
    // Finds a named button and binds a member function to it. The inner lambda copies self and
    // action because it outlives _Awake; the returned object is kept where icons or visibility
    // change later.
    const auto wire = [&](const char* name, void (QeUIL_Dictionary_AreaDetailPopup::*action)())
    {
        return QeUIButton::EventClick(root, name,
                                      [self, action]
                                      {
                                          if (auto* popup = self.Get())
                                              (popup->*action)();
                                      });
    };
    _goBtnSearch = engine::Ref<engine::SceneObject>(
        wire("Button_Search", &QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Search));
    _goBtnDay = engine::Ref<engine::SceneObject>(
        wire("Button_Day", &QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Day));
    (void)wire("Button_Left", &QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Left);
    (void)wire("Button_Right", &QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Rigth);
    if (engine::SceneObject* row = QeOverlayChildren::Child(root, "CategoryItem"))
    {
        _goOrgCategoryItem = engine::Ref<engine::SceneObject>(row);
        if (row->GetComponent<QeUIL_Dictionary_AreaDetailPopup_CategoryItem>() == nullptr)
            (void)row->AddComponent<QeUIL_Dictionary_AreaDetailPopup_CategoryItem>();
        row->SetActive(false);
    }
}

void QeUIL_Dictionary_AreaDetailPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null instead of throwing when the value is absent or of
    // another type. The type must match exactly, so a code stored as int64_t is ignored.
    const int32_t* code = std::any_cast<int32_t>(&data);
    if (code == nullptr || *code == 0)
        return;
    // Reset both toggles before SetUI, which reads them. A newly opened area starts by day with
    // its items shown, while stepping left or right keeps the current toggles.
    _isNigth = false;
    _isItemSearch = true;
    SetUI(*code);
}

void QeUIL_Dictionary_AreaDetailPopup::_Close()
{
    // _searchIndex keeps its value, so opening the same area again reuses the rows already built:
    // 5, close, 5 builds once.
    _index = 0;
    _fieldTypeData = nullptr;
}

// Switches to a field code or does nothing. The checks come before any member changes, so a
// refused step leaves the current page whole: from 5, a right step with no row for 6 stays at 5.
void QeUIL_Dictionary_AreaDetailPopup::SetUI(int32_t index)
{
    const FieldTypeData* area = GameDB::TableOf(GameDB::fieldType).Find(index);
    if (area == nullptr || area->IsPowCamp())
        return;
    // Both members must be set before the calls below, which take the picture from _fieldTypeData
    // and compare _index with the last build.
    _index = index;
    _fieldTypeData = area;
    SetText(_lblTitle, AreaName(index));
    SetBGTextureUI(_isNigth);
    SetItemUI(_isItemSearch);
    QeOverlayChildren::SetActive(_goBtnDay.Get(), index < 100);
}

void QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Day()
{
    SetBGTextureUI(!_isNigth);
}

void QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Search()
{
    SetItemUI(!_isItemSearch);
}

void QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Left()
{
    SetUI(_index - 1);
}

void QeUIL_Dictionary_AreaDetailPopup::OnClick_Btn_Rigth()
{
    SetUI(_index + 1);
}

void QeUIL_Dictionary_AreaDetailPopup::SetBGTextureUI(bool isNight)
{
    _isNigth = isNight;
    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetGameObjectActive(_goBtnDay.Get(), "Sprite_OffIcon", isNight);
    (void)ui.SetGameObjectActive(_goBtnDay.Get(), "Sprite_OnIcon", !isNight);
    if (engine::ui::UITexture* background = _texBG.Get(); background != nullptr && _fieldTypeData != nullptr)
        background->SetMainTexture(isNight ? _fieldTypeData->NightBackground()
                                           : _fieldTypeData->Background());
}

// Shows or hides the item list and builds it when needed. Having built 5, stepping to 6 and 7 with
// the list hidden builds nothing; turning it on at 7 finds 7 different from 5 and builds once.
void QeUIL_Dictionary_AreaDetailPopup::SetItemUI(bool isItemSearch)
{
    _isItemSearch = isItemSearch;
    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetGameObjectActive(_goBtnSearch.Get(), "Sprite_OnIcon", isItemSearch);
    (void)ui.SetGameObjectActive(_goBtnSearch.Get(), "Sprite_OffIcon", !isItemSearch);
    QeOverlayChildren::SetActive(_goItemView.Get(), isItemSearch);
    if (isItemSearch && _index != _searchIndex)
    {
        StopAllRoutines();
        (void)StartRoutine(BuildGroups());
    }
}

std::vector<QeUIL_Dictionary_AreaDetailPopup_CategoryItem*>
QeUIL_Dictionary_AreaDetailPopup::p_listCategoryItems() const
{
    std::vector<QeUIL_Dictionary_AreaDetailPopup_CategoryItem*> rows;
    for (const auto& row : _listCategoryItems)
        if (auto* live = row.Get())
            rows.push_back(live);
    return rows;
}

engine::Routine QeUIL_Dictionary_AreaDetailPopup::BuildGroups()
{
    // Recorded before the wait, not after it, so that toggling the list during the wait starts no
    // second build.
    _searchIndex = _index;
    ++_buildCount;
    std::map<QeE_AREA_ITEM_TYPE, AreaItemList> groups;
    // Seeds all seven groups, 0 to 6 with Count included, so the row pool below is sized for seven
    // whatever the area holds. The map's key order is the display order.
    for (int type = 0; type <= static_cast<int>(QeE_AREA_ITEM_TYPE::Count); ++type)
        groups[static_cast<QeE_AREA_ITEM_TYPE>(type)];
    if (_fieldTypeData != nullptr)
    {
        const ItemDB& items = GameDB::TableOf(GameDB::item);
        for (const auto& [code, count] : _fieldTypeData->fixedItems)
        {
            const ItemData* item = &items.Find(code);
            // An unknown item is recognised by code 0 in the row that Find returns; it is logged
            // and skipped, so it takes no cell.
            if (item->code == 0)
            {
                QeLogger::LogError("[QeUIL_Dictionary_AreaDetailPopup] no item row " + std::to_string(code));
                continue;
            }
            groups[AreaItemTypeOf(*item)].emplace_back(item, count);
        }
    }
    engine::SceneObject* template_ = _goOrgCategoryItem.Get();
    engine::ui::UITable* table = _tb.Get();
    // Remove dead rows before counting, as the loops below use the remaining ones without a null
    // check.
    std::erase_if(_listCategoryItems, [](const auto& row) { return !row; });
    while (_listCategoryItems.size() < groups.size() && template_ != nullptr && table != nullptr)
    {
        engine::SceneObject* made = CloneUnder(template_, table->Owner(),
                                               "CategoryItem_" + std::to_string(_listCategoryItems.size()));
        auto* row = made->GetComponent<QeUIL_Dictionary_AreaDetailPopup_CategoryItem>();
        if (row == nullptr)
            row = made->AddComponent<QeUIL_Dictionary_AreaDetailPopup_CategoryItem>();
        row->Init();
        _listCategoryItems.emplace_back(row);
    }
    // next moves on only for a non-empty group, which closes the gaps: an area with just WEAPON
    // and TRAP items uses rows 0 and 1, and rows 2 to 6 are hidden.
    size_t next = 0;
    for (auto& [type, list] : groups)
    {
        if (list.empty() || next >= _listCategoryItems.size())
            continue;
        QeUIL_Dictionary_AreaDetailPopup_CategoryItem* row = _listCategoryItems[next++].Get();
        row->Owner()->SetActive(true);
        row->SetData(type, std::move(list));
    }
    for (; next < _listCategoryItems.size(); ++next)
        _listCategoryItems[next]->Owner()->SetActive(false);
    // Scroll view and table are fetched again after the wait, as their objects may have gone
    // during it.
    co_await engine::NextFrame{};
    if (engine::ui::UIScrollView* scroll = _scr.Get())
        scroll->ResetPosition();
    if (engine::ui::UITable* layout = _tb.Get())
        layout->Reposition();
}
