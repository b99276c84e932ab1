/*
 * Shows the items of one search type as pages of cells, with a dot for each page. A category tab
 * maps to a range of search types, each given a sub-tab; choosing a sub-tab queries the item
 * table, sets the page count and draws page one, and the arrows and swipes then redraw other pages
 * from the same result. Sub-tabs, cells and dots are pooled: they are created when first needed
 * and afterwards hidden or refilled. Init and both template setters have to run before a category
 * is opened, since the pools are built from what they store.
 */
#include "lobby/characters/QeUIL_Dictionary_ItemView.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUI_Dot.h"

#include <algorithm>

namespace
{

using SearchType = QeUIL_Dictionary_ItemView::QeE_SEARCH_TYPE;

// What each search type lists: a weapon type or an item type (the table adds blade-and-stab
// weapons to blades and stabs, and ammunition to materials).
struct SearchRow
{
    SearchType type;
    // The text key that SetSubTabUI puts on the sub-tab's label.
    const char* key;
    // In each row exactly one of the weapon type and the item type is set and the other is NONE;
    // SearchItems hands both to the table.
    QeE_WEAPON_TYPE weaponType;
    ItemType itemType;
};
// Rows are found by type, so their order here is free. The order of the sub-tabs on screen comes
// from the enum's values.
constexpr SearchRow kSearchRows[] = {
    {SearchType::BLADE, "베기", QeE_WEAPON_TYPE::BLADE, ItemType::NONE},
    {SearchType::STAB, "찌르기", QeE_WEAPON_TYPE::STAB, ItemType::NONE},
    {SearchType::BLUNT, "둔기", QeE_WEAPON_TYPE::BLUNT, ItemType::NONE},
    {SearchType::THROW, "던지기", QeE_WEAPON_TYPE::THROW, ItemType::NONE},
    {SearchType::GUN, "총", QeE_WEAPON_TYPE::GUN, ItemType::NONE},
    {SearchType::BOW, "활", QeE_WEAPON_TYPE::BOW, ItemType::NONE},
    {SearchType::PUNCH, "권법", QeE_WEAPON_TYPE::PUNCH, ItemType::NONE},
    {SearchType::TRAP, "트랩", QeE_WEAPON_TYPE::NONE, ItemType::TRAP},
    {SearchType::HEAD, "머리", QeE_WEAPON_TYPE::NONE, ItemType::HEAD_PROTECTOR},
    {SearchType::CHEST, "옷", QeE_WEAPON_TYPE::NONE, ItemType::CHEST_PROTECTOR},
    {SearchType::ARM, "팔", QeE_WEAPON_TYPE::NONE, ItemType::ARM_PROTECTOR},
    {SearchType::LEG, "다리", QeE_WEAPON_TYPE::NONE, ItemType::LEG_PROTECTOR},
    {SearchType::TRINKET, "장식", QeE_WEAPON_TYPE::NONE, ItemType::TRINKET},
    {SearchType::HEALTH, "체력", QeE_WEAPON_TYPE::NONE, ItemType::HEALTH_FOOD},
    {SearchType::STAMINA, "스태미너", QeE_WEAPON_TYPE::NONE, ItemType::STAMINA_FOOD},
    {SearchType::ENHANCEMENT, "강화", QeE_WEAPON_TYPE::NONE, ItemType::ENHANCEMENT},
    {SearchType::SPECIAL, "특수", QeE_WEAPON_TYPE::NONE, ItemType::SPECIAL},
    {SearchType::MATERIAL, "재료", QeE_WEAPON_TYPE::NONE, ItemType::MATERIAL},
};

// Gives null for a value without a row, which SubTabKey turns into an empty key and SearchItems
// into an empty list.
const SearchRow* RowOf(SearchType type)
{
    for (const SearchRow& row : kSearchRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

template <class T> T* ComponentOf(engine::SceneObject* parent, std::string_view name)
{
    return parent != nullptr ? QeObjectFinder::FindComponent<T>(parent, name, false) : nullptr;
}

} // namespace

// ---- Cell ----

void QeUIL_Dictionary_ItemView_Item::Init()
{
    engine::SceneObject* root = Owner();
    _texIcon = ComponentOf<engine::ui::UITexture>(root, "Texture_Item");
    _lblName = ComponentOf<engine::ui::UILabel>(root, "Label_Name");
    _lblDesc = ComponentOf<engine::ui::UILabel>(root, "Label_Desc");
    (void)QeUIButton::EventClick(root, [this] { OnClick_Btn_Info(); });
}

// The cell keeps its own copy of the whole result, not just of its page, so the view can clear and
// refill its list without touching the cell's. Only pointers are copied; the items themselves
// belong elsewhere and must outlive the cell's use of them.
void QeUIL_Dictionary_ItemView_Item::SetData(const std::vector<const ItemData*>* data, const ItemData* item)
{
    _listData = data != nullptr ? *data : std::vector<const ItemData*>{};
    _data = item;
    if (item == nullptr)
        return;
    // The colour tag opens before the name and is left open, as the encyclopedia shows it.
    if (engine::ui::UILabel* name = _lblName.Get())
        name->SetText(engine::Format("[{1}]{0}", item->GetDicItemName(), item->GetGradeColor(false)));
    if (engine::ui::UILabel* desc = _lblDesc.Get())
        desc->SetText(item->GetCompletePoint());
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(item->GetIconTexture());
}

// Lets go of the icon texture and the item pointers when the cell is destroyed.
void QeUIL_Dictionary_ItemView_Item::OnDestroy()
{
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(nullptr);
    _data = nullptr;
    _listData.clear();
}

// ---- View ----

std::string QeUIL_Dictionary_ItemView::SubTabKey(QeE_SEARCH_TYPE type)
{
    const SearchRow* row = RowOf(type);
    return row != nullptr ? row->key : std::string();
}

std::vector<const ItemData*> QeUIL_Dictionary_ItemView::SearchItems(QeE_SEARCH_TYPE type)
{
    const SearchRow* row = RowOf(type);
    if (row == nullptr)
        return {};
    // For GUN this asks for item type NONE with weapon type GUN; for TRAP, item type TRAP with
    // weapon type NONE. The map is fixed to TARSK.
    return GameDB::TableOf(GameDB::item).FindItemsByTypes(MapType::TARSK, row->itemType, row->weaponType);
}

engine::SceneObject* QeUIL_Dictionary_ItemView::Host() const
{
    return Owner();
}

void QeUIL_Dictionary_ItemView::Init()
{
    engine::SceneObject* host = Host();
    _gridSubTab = ComponentOf<engine::ui::UIGrid>(host, "Grid_SubTab");
    _gridSearchItem = ComponentOf<engine::ui::UIGrid>(host, "Grid_SearchItem");
    _gridDot = ComponentOf<engine::ui::UIGrid>(host, "Grid_Dot");
    // A missing gesture component is logged but does not stop the set-up: the arrows still turn
    // pages, and ExecuteGesture returns without starting anything.
    _gesture = host != nullptr ? host->GetComponent<TouchGesture>() : nullptr;
    if (!_gesture)
        QeLogger::LogError("[QeUIL_Dictionary_ItemView] the TouchGesture component is missing on " +
                           (host != nullptr ? host->Name() : std::string("(none)")));
    if (host == nullptr)
        return;
    // The arrows are optional, so each is wired only if the host has it.
    if (QeObjectFinder::FindChild(host, "Btn_LeftCursor") != nullptr)
        (void)QeUIButton::EventClick(host, "Btn_LeftCursor", [this] { OnClick_Btn_PageLeft(); });
    if (QeObjectFinder::FindChild(host, "Btn_RightCursor") != nullptr)
        (void)QeUIButton::EventClick(host, "Btn_RightCursor", [this] { OnClick_Btn_PageRigth(); });
}

// Only stores the template and group. Without a template SetSubTabUI creates no sub-tabs, so this
// has to come before the first category click.
void QeUIL_Dictionary_ItemView::SetPrefab_SubTab(std::shared_ptr<const engine::ObjectTemplate> obj,
                                                 QeE_TOOGLE_GROUP toggleGroup)
{
    _goOrgSubTab = std::move(obj);
    _subTabToggleGroup = toggleGroup;
}

void QeUIL_Dictionary_ItemView::SetPrefab_Item(std::shared_ptr<const engine::ObjectTemplate> obj)
{
    _goOrgSearchItem = std::move(obj);
}

// The second argument is an end value, not a number of sub-tabs: SetSubTabUI takes the types from
// the first up to but not including it. The other category tabs work the same way.
void QeUIL_Dictionary_ItemView::OnClick_Tab_Weapon()
{
    SetSubTabUI(QeE_SEARCH_TYPE::BLADE, QeE_SEARCH_TYPE::WeaponCount);
}

void QeUIL_Dictionary_ItemView::OnClick_Tab_Armor()
{
    SetSubTabUI(QeE_SEARCH_TYPE::HEAD, QeE_SEARCH_TYPE::ArmorCount);
}

void QeUIL_Dictionary_ItemView::OnClick_Tab_Food()
{
    SetSubTabUI(QeE_SEARCH_TYPE::HEALTH, QeE_SEARCH_TYPE::FoodCount);
}

void QeUIL_Dictionary_ItemView::OnClick_Tab_Normal()
{
    SetSubTabUI(QeE_SEARCH_TYPE::ENHANCEMENT, QeE_SEARCH_TYPE::MiscellanyCount);
}

void QeUIL_Dictionary_ItemView::SetSubTabUI(QeE_SEARCH_TYPE startType, QeE_SEARCH_TYPE countType)
{
    const int start = static_cast<int>(startType);
    // With a start of 8 and an end of 13 this gives 5 sub-tabs, for the types 8 to 12. A reversed
    // range gives none instead of a negative count.
    const int count = std::max(0, static_cast<int>(countType) - start);
    engine::SceneObject* grid = _gridSubTab ? _gridSubTab->Owner() : nullptr;
    // Tabs destroyed elsewhere are dropped first, so the loops below can use each remaining
    // reference and the pool is topped up to the right size.
    std::erase_if(_listSubTab, [](const engine::Ref<QeUITabButton>& tab) { return !tab; });
    while (static_cast<int>(_listSubTab.size()) < count && _goOrgSubTab != nullptr && grid != nullptr)
    {
        // The object's name matters: the first sub-tab is selected through its name further down.
        engine::SceneObject* made =
            _goOrgSubTab->Instantiate(grid, {.name = "SubTab_" + std::to_string(_listSubTab.size())});
        made->SetLocalPosition({});
        made->SetActive(true);
        QeUITabButton* tab = made->GetComponent<QeUITabButton>();
        if (tab == nullptr)
            tab = made->AddComponent<QeUITabButton>();
        _listSubTab.emplace_back(tab);
    }
    // The pooled buttons are registered again below with the new category's types, so the group is
    // cleared of the earlier registrations first.
    QeUITabButton::ClearTab(_subTabToggleGroup);
    for (int index = 0; index < static_cast<int>(_listSubTab.size()); ++index)
    {
        QeUITabButton* tab = _listSubTab[static_cast<size_t>(index)].Get();
        // Surplus tabs are hidden, not destroyed. With 8 in the pool and 5 needed, the tabs at 5
        // to 7 are switched off and wait for a larger category.
        if (index >= count)
        {
            tab->Owner()->SetActive(false);
            continue;
        }
        // The type is captured by value, so each button keeps its own after the loop moves on.
        const auto type = static_cast<QeE_SEARCH_TYPE>(start + index);
        (void)QeUITabButton::EventClick(_subTabToggleGroup, tab, [this, type] { OnClick_SubTab(type); });
        tab->Owner()->SetActive(true);
        if (const std::string key = SubTabKey(type); !key.empty())
            (void)QeUIManager::Instance().SetUILabel(tab->Owner(), "Label", key, true);
    }
    // The first sub-tab is shown selected and its list filled directly: a click through the tab
    // would fall within its repeat-click delay when the player switches categories quickly, and
    // the new sub-tabs would then show the old category's items.
    if (!_listSubTab.empty() && count > 0)
    {
        (void)QeUITabButton::ActiveTabButtonUI(_subTabToggleGroup, _listSubTab.front()->Owner()->Name());
        OnClick_SubTab(startType);
    }
    // Runs after tabs were shown and hidden, so the grid lays out the current set.
    if (engine::ui::UIGrid* layout = _gridSubTab.Get())
        layout->Reposition();
}

void QeUIL_Dictionary_ItemView::OnClick_SubTab(QeE_SEARCH_TYPE type)
{
    _listSearchData.clear();
    _listSearchData = SearchItems(type);
    std::erase_if(_listSearchItem, [](const auto& cell) { return !cell; });
    std::erase_if(_listDot, [](const auto& dot) { return !dot; });
    // No items means zero pages, and SetSearchUI rejects page 1 of zero, which would leave the
    // former cells on screen. They and the dots are therefore hidden here.
    if (_listSearchData.empty())
    {
        for (const auto& cell : _listSearchItem)
            cell->Owner()->SetActive(false);
        for (const auto& dot : _listDot)
            dot->Owner()->SetActive(false);
        return;
    }
    engine::SceneObject* cellGrid = _gridSearchItem ? _gridSearchItem->Owner() : nullptr;
    // The pool is filled to one full page at once, however few items were found; SetSearchUI hides
    // the cells it does not need. Later searches reuse the same cells.
    if (_listSearchItem.size() < SEARCH_MAX_COUNT && _goOrgSearchItem != nullptr && cellGrid != nullptr)
    {
        for (int index = static_cast<int>(_listSearchItem.size()); index < SEARCH_MAX_COUNT; ++index)
        {
            engine::SceneObject* made =
                _goOrgSearchItem->Instantiate(cellGrid, {.name = "SearchItem_" + std::to_string(index)});
            made->SetLocalPosition({});
            made->SetActive(true);
            auto* cell = made->GetComponent<QeUIL_Dictionary_ItemView_Item>();
            // Unlike a sub-tab, a cell is not given a missing component. The copy is destroyed and
            // the loop ends, since further copies of the same template would fail the same way.
            if (cell == nullptr)
            {
                QeLogger::LogError("[QeUIL_Dictionary_ItemView] the cell template carries no item cell");
                engine::Destroy(made);
                break;
            }
            // Must come before the first SetData, which writes through the references found here.
            cell->Init();
            _listSearchItem.emplace_back(cell);
        }
        if (engine::ui::UIGrid* layout = _gridSearchItem.Get())
            layout->Reposition();
    }
    // Rounds up, so that a partly filled last page counts. If a page held 10 cells, 21 items would
    // give (21 + 9) / 10 = 3 pages and 20 items would give 2.
    _maxPage = static_cast<int>((_listSearchData.size() + SEARCH_MAX_COUNT - 1) / SEARCH_MAX_COUNT);
    engine::SceneObject* dotGrid = _gridDot ? _gridDot->Owner() : nullptr;
    while (static_cast<int>(_listDot.size()) < _maxPage && dotGrid != nullptr)
    {
        QeUI_Dot* dot = QeUIManager::Instance().CreateUI<QeUI_Dot>(dotGrid, "UI_Dot", true);
        // Leaving the loop is needed here: the list would not grow, so the condition would stay
        // true forever.
        if (dot == nullptr)
            break;
        dot->Owner()->SetName(std::to_string(_listDot.size() + 1));
        _listDot.emplace_back(dot);
    }
    // Dots left from a longer result are hidden. This has to precede SetSearchUI, which marks only
    // active dots.
    for (size_t index = 0; index < _listDot.size(); ++index)
        _listDot[index]->Owner()->SetActive(static_cast<int>(index) < _maxPage);
    if (engine::ui::UIGrid* layout = _gridDot.Get())
        layout->Reposition();
    // Comes last because it checks the page against the new page count and needs the cells and
    // dots in place.
    SetSearchUI(1);
}

void QeUIL_Dictionary_ItemView::SetSearchUI(int page)
{
    // Pages count from 1. A page outside the range changes nothing, so the current page stays as
    // it is.
    if (page < 1 || page > _maxPage)
        return;
    _curPage = page;
    // The index of the page's first item. With 10 cells to a page, page 3 starts at (3 - 1) * 10 =
    // 20, and the cell at index 4 shows item 24.
    const size_t first = static_cast<size_t>(page - 1) * SEARCH_MAX_COUNT;
    for (size_t index = 0; index < _listSearchItem.size(); ++index)
    {
        QeUIL_Dictionary_ItemView_Item* cell = _listSearchItem[index].Get();
        const size_t at = first + index;
        if (at < _listSearchData.size())
        {
            cell->Owner()->SetActive(true);
            // Each cell gets the whole result as well as its own item, and copies the list.
            cell->SetData(&_listSearchData, _listSearchData[at]);
        }
        else
            cell->Owner()->SetActive(false);
    }
    for (size_t index = 0; index < _listDot.size(); ++index)
    {
        QeUI_Dot* dot = _listDot[index].Get();
        // Hidden dots belong to no page of this result and are skipped. The dot at index 0 stands
        // for page 1, hence the added one.
        if (dot->Owner()->ActiveSelf())
            dot->Select(static_cast<int>(index) + 1 == page);
    }
}

// Stops at the first page instead of wrapping round to the last.
void QeUIL_Dictionary_ItemView::OnClick_Btn_PageLeft()
{
    if (_curPage - 1 > 0)
        SetSearchUI(_curPage - 1);
}

void QeUIL_Dictionary_ItemView::OnClick_Btn_PageRigth()
{
    // Stops at the last page, so a swipe or press there has no effect.
    if (_curPage + 1 <= _maxPage)
        SetSearchUI(_curPage + 1);
}

// Swipes share the arrows' handlers and so keep the same page limits: the first callback goes to
// the next page, the second to the previous one. The check runs as a routine of this component,
// which Close stops.
void QeUIL_Dictionary_ItemView::ExecuteGesture()
{
    TouchGesture* gesture = _gesture.Get();
    if (gesture == nullptr)
        return;
    (void)StartRoutine(gesture->CheckHorizontalSwipes([this] { OnClick_Btn_PageRigth(); },
                                                      [this] { OnClick_Btn_PageLeft(); }));
}

// Stops every routine started on this component, not only the swipe check. The pools and the
// current result are kept for the next opening.
void QeUIL_Dictionary_ItemView::Close()
{
    StopAllRoutines();
}

// Returns the cells that still exist, including those hidden on a short page, so the size is not
// the number of items shown. The raw pointers do not keep the cells alive.
std::vector<QeUIL_Dictionary_ItemView_Item*> QeUIL_Dictionary_ItemView::p_listSearchItem() const
{
    std::vector<QeUIL_Dictionary_ItemView_Item*> cells;
    for (const auto& cell : _listSearchItem)
        if (cell)
            cells.push_back(cell.Get());
    return cells;
}

// Spare tabs hidden by a smaller category are included; their active state tells them apart.
std::vector<QeUITabButton*> QeUIL_Dictionary_ItemView::p_listSubTab() const
{
    std::vector<QeUITabButton*> tabs;
    for (const auto& tab : _listSubTab)
        if (tab)
            tabs.push_back(tab.Get());
    return tabs;
}

// Dots come in page order, with hidden ones left from a longer result included.
std::vector<QeUI_Dot*> QeUIL_Dictionary_ItemView::p_listDot() const
{
    std::vector<QeUI_Dot*> dots;
    for (const auto& dot : _listDot)
        if (dot)
            dots.push_back(dot.Get());
    return dots;
}
