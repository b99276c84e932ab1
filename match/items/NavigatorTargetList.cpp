/*
 * Runs the panel where the player picks a target item, from saved preset groups or from a
 * dictionary filtered by item type. Create() finds the template's objects once, connects the
 * controls and loads the presets; each showing then resets the dictionary to the worn weapon's
 * type. A filter change sets the selected types, GetItemList() turns them into codes, UpdateUI()
 * counts the pages and UpdateSearchListPage() draws one through ShowInSlot(). A tap on a usable
 * item goes to Ingame_TreeNavigator. The selected types, currentPage, maxPage and targetItemList
 * are shared by these steps, so a new filter has to pass through UpdateUI().
 */
#include "match/items/NavigatorTargetList.h"

#include "core/QeLogger.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/ItemKinds.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/NavPresetApi.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/FadeControl.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace
{
namespace M = Varnholt::Model;

// The slots are numbered from 1 with two digits, so the first is "SearchItem_01"; it is held at
// index 0 of its vector.
constexpr const char* kDictionarySlot = "Dictionary/items/list/grid/SearchItem_{0:00}";
constexpr const char* kPresetSlot = "Preset/list/grid/SearchItem_{0:00}";
constexpr const char* kPages = "Dictionary/items/list/pages";
constexpr const char* kPageMark = "Dictionary/items/list/pages/Circle_{0:00}";
constexpr const char* kCurrentPageSprite = "Ingame_Create_Search_Icon_Page_02";
constexpr const char* kOtherPageSprite = "Ingame_Create_Search_Box";
// The order is the category index used throughout: 0 weapon, 1 armour, 2 food, 3 miscellany.
// Reordering it would break ShowCategory() and the weapon boxes, which are looked for in group 0.
constexpr std::array<const char*, 4> kCategoryGroups{
    "Dictionary/items/check_itemSubType/check_weapon", "Dictionary/items/check_itemSubType/check_armor",
    "Dictionary/items/check_itemSubType/check_food", "Dictionary/items/check_itemSubType/check_miscellany"};
constexpr std::array<const char*, 4> kCategoryButtons{"Dictionary/category/Btn_Weapon", "Dictionary/category/Btn_Armor",
                                                      "Dictionary/category/Btn_Food",
                                                      "Dictionary/category/Btn_Miscellany"};
// The weapon check boxes by their values, the trap box (12) among them.
constexpr std::array<int32_t, 8> kWeaponToggleValues{1, 6, 4, 8, 5, 2, 7, 12};
// A localisation key, used for a tab whose group is unknown or has no name.
constexpr const char* kDefaultGroupName = "즐겨찾기";

using engine::ChildComponent;

template <class T> engine::Ref<T> RefOf(T* pointer)
{
    return engine::Ref<T>(pointer);
}

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// The row of the code in the item table now; null for 0, an unknown code or no table.
const ItemData* Row(int32_t code)
{
    if (code == 0 || GameDB::item == nullptr)
        return nullptr;
    const ItemData& row = GameDB::item->Find(code);
    // Find() returns a reference and so cannot report a miss as null; comparing the row's own code
    // with the one asked for tells a hit from a miss.
    return row.code == code ? &row : nullptr;
}

// Outside a match the panel behaves as on TARSK.
MapType CurrentMap()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::TARSK;
}

bool Holds(const std::vector<const M::FieldItem*>& haveItems, int32_t code)
{
    // The list may contain null entries, which are passed over.
    return std::any_of(haveItems.begin(), haveItems.end(),
                       [code](const M::FieldItem* held) { return held != nullptr && held->item == code; });
}

// A material can still be found unless every area it lies in is closed for good; one that lies
// nowhere passes, since it may still drop.
bool IsDropable(const ItemData& material)
{
    // With no match there are no closed areas to rule the material out.
    if (Ingame::inst == nullptr)
        return true;
    const GameContext& game = Ingame::inst->game();
    const auto fields = game.GetPlacedFields(game.GetMapType(), material);
    if (!fields || fields->Empty())
        return true;
    for (const auto& [area, status] : *fields)
    {
        // One area is enough: an area that is not banned, or is banned but not for good, makes the
        // material count as obtainable.
        if (status != M::FieldStatus::Ban || !game.IsForeverRestriction(area))
            return true;
    }
    return false;
}

// Basic nodes are those with an item for which IsExsitMaterial() is false on this map. The null
// test also protects IsMakeable() and IsRandomDrop(), which read node.item right after this check.
bool IsBasicMaterial(const NavigatorMaterialData& node, MapType map)
{
    return node.item != nullptr && !node.item->IsExsitMaterial(map);
}

// The number after the second underscore of a check box's name; 0 when there is none.
int32_t CheckBoxValue(const std::string& part)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part has to be a number: "12" gives 12, while "12a" and an empty part give 0.
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

// "Check_Weapon_12" gives "Check", "Weapon" and "12". A name without an underscore comes back as a
// single part, so the result is never empty, but a caller must check the count before reading a
// later part.
std::vector<std::string> SplitName(const std::string& name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t next = name.find('_', start);
        parts.push_back(name.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos)
            return parts;
        start = next + 1;
    }
}

engine::ui::UIToggle* ToggleOf(engine::SceneObject* checkBox)
{
    // The toggle sits on the child "Collider", while the name that carries the filter is that of
    // the box itself.
    return ChildComponent<engine::ui::UIToggle>(checkBox, "Collider");
}
} // namespace

// ---- NaviTargetItem ----

void NavigatorTargetList::NaviTargetItem::Init(engine::SceneObject* parent)
{
    // The parent may be null when the template lacks the slot; the slot then keeps empty
    // references, and its methods skip what is not there.
    Parent = RefOf(parent);
    ParentWidget = RefOf(parent != nullptr ? parent->GetComponent<engine::ui::UIWidget>() : nullptr);
    Icon = RefOf(ChildComponent<engine::ui::UITexture>(parent, "Tx_Icon"));
    Name = RefOf(ChildComponent<engine::ui::UILabel>(parent, "Label_Name"));
    Point = RefOf(ChildComponent<engine::ui::UILabel>(parent, "Label_Point"));
    selectedItemIcon = RefOf(parent != nullptr ? parent->Find("selected") : nullptr);
    nonMakeableIcon = RefOf(parent != nullptr ? parent->Find("nonMakeable") : nullptr);
    randomIcon = RefOf(parent != nullptr ? parent->Find("randomDrop") : nullptr);
    unableToUseIcon = RefOf(parent != nullptr ? parent->Find("unableToUse") : nullptr);
    ClearItem();
    // ClearItem() does not touch this mark, so it needs its own starting state.
    SetShown(unableToUseIcon.Get(), false);
}

// Only the item's code is stored, and GetItem() resolves it when asked. The mark for an unusable
// item is not set here: for preset slots, SetUnableToUse() follows.
void NavigatorTargetList::NaviTargetItem::SetupInfo(const ItemData& item, bool isSelected, bool isMakeable,
                                                    bool isRandomDrop)
{
    CompItem = item.code;
    // An empty dictionary slot was made invisible with alpha 0, so a reused slot has to be made
    // visible again.
    SetWidgetAlpha(1);
    if (engine::ui::UITexture* icon = Icon.Get())
        icon->SetMainTexture(item.GetIconTexture());
    if (engine::ui::UILabel* name = Name.Get())
        name->SetText(engine::Format("[{1}]{0}", item.GetItemName(), item.GetGradeColor(false)));
    if (engine::ui::UILabel* point = Point.Get())
        point->SetText(item.GetCompletePoint());
    SetShown(selectedItemIcon.Get(), isSelected);
    // The mark means the opposite of the flag: it shows when the item cannot be made.
    SetShown(nonMakeableIcon.Get(), !isMakeable);
    SetShown(randomIcon.Get(), isRandomDrop);
}

void NavigatorTargetList::NaviTargetItem::SetUnableToUse(bool unable)
{
    if (unableToUseIcon.Get() == nullptr)
        return;
    // The other two marks go off whatever the argument is, so this has to run after SetupInfo(),
    // which sets them. A slot without the mark's object returns above and keeps them.
    SetShown(unableToUseIcon.Get(), unable);
    SetShown(nonMakeableIcon.Get(), false);
    SetShown(randomIcon.Get(), false);
}

void NavigatorTargetList::NaviTargetItem::ClearItem()
{
    // With code 0 GetItem() returns null, so a tap on the cleared slot selects nothing.
    CompItem = 0;
    if (engine::ui::UILabel* name = Name.Get())
        name->SetText({});
    if (engine::ui::UILabel* point = Point.Get())
        point->SetText({});
    if (engine::ui::UITexture* icon = Icon.Get())
    {
        // The icon is taken off both the material and the widget, so that neither goes on holding
        // the texture.
        if (const auto& material = icon->GetMaterial())
            material->SetTexture("_MainTex", nullptr);
        icon->SetMainTexture(nullptr);
    }
    SetShown(selectedItemIcon.Get(), false);
    SetShown(nonMakeableIcon.Get(), false);
    SetShown(randomIcon.Get(), false);
}

// Callers pass 0 or 1. Alpha 0 makes the slot invisible but leaves its object active, unlike
// SetActive(false).
void NavigatorTargetList::NaviTargetItem::SetWidgetAlpha(int alpha)
{
    if (engine::ui::UIWidget* widget = ParentWidget.Get())
        widget->SetAlpha(static_cast<float>(alpha));
}

void NavigatorTargetList::NaviTargetItem::SetupName(int _Number)
{
    // Written without padding: 3 gives "SearchItem_3".
    if (engine::SceneObject* parent = Parent.Get())
        parent->SetName(engine::Format("SearchItem_{0}", _Number));
}

const ItemData* NavigatorTargetList::NaviTargetItem::GetItem() const
{
    return Row(CompItem);
}

float NavigatorTargetList::NaviTargetItem::p_alpha() const
{
    const engine::ui::UIWidget* widget = ParentWidget.Get();
    // A slot without a widget reads as invisible.
    return widget != nullptr ? widget->Alpha() : 0.0f;
}

bool NavigatorTargetList::NaviTargetItem::IsShown(const engine::Ref<engine::SceneObject>& marker)
{
    const engine::SceneObject* object = marker.Get();
    return object != nullptr && object->ActiveSelf();
}

// ---- Creation ----

void NavigatorTargetList::Awake()
{
    // OnEnable() and SetItemPage() call Create() as well; the first of them to come does the work.
    Create();
}

void NavigatorTargetList::Create()
{
    if (_created)
        return;
    // Raised before the work starts, so a call that arrives during it returns at once instead of
    // filling the lists twice.
    _created = true;
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;

    // Both lists get their full size before the loop, which writes to them by index.
    items.assign(maxItemCountPerPage, {});
    presetItems.assign(maxItemCountPerPage, {});
    for (int32_t i = 1; i <= maxItemCountPerPage; ++i)
    {
        engine::SceneObject* dictionarySlot = owner->Find(engine::Format(kDictionarySlot, i));
        engine::SceneObject* presetSlot = owner->Find(engine::Format(kPresetSlot, i));
        // A missing slot is logged but still initialised with null, which keeps the later slots at
        // their own index.
        if (dictionarySlot == nullptr || presetSlot == nullptr)
            QeLogger::LogError("[NavigatorTargetList] slot {0} is missing in the template", i);
        items[static_cast<size_t>(i - 1)].Init(dictionarySlot);
        presetItems[static_cast<size_t>(i - 1)].Init(presetSlot);
    }

    pageIconParent = RefOf(owner->Find(kPages));
    for (int32_t i = 1; i <= pageMarkCount; ++i)
    {
        engine::SceneObject* mark = owner->Find(engine::Format(kPageMark, i));
        // An entry is added even for a missing mark, so that an index in pageIcon and
        // pageIconSpite is always the page number counted from 0.
        pageIcon.push_back(RefOf(mark));
        pageIconSpite.push_back(RefOf(mark != nullptr ? mark->GetComponent<engine::ui::UISprite>() : nullptr));
    }
    // A single page until the first UpdateUI() with items counts them.
    maxPage = 1;
    currentPage = 0;
    pageLeft = RefOf(owner->Find("Dictionary/items/list/Btn_Left"));
    pageRight = RefOf(owner->Find("Dictionary/items/list/Btn_Right"));

    for (size_t i = 0; i < kCategoryGroups.size(); ++i)
    {
        itemTypes[i] = RefOf(owner->Find(kCategoryGroups[i]));
        if (itemTypes[i].Get() == nullptr)
            QeLogger::LogError("[NavigatorTargetList] no {0}", kCategoryGroups[i]);
    }
    // Keyed by the number in the box's name, so that OnEnable() can tick the box of the worn
    // weapon by its value.
    for (const int32_t value : kWeaponToggleValues)
        weaponToggles[value] =
            RefOf(itemTypes[0].Get() != nullptr ? itemTypes[0]->Find(engine::Format("Check_Weapon_{0}", value))
                                                : nullptr);

    dictionaryButton = RefOf(owner->Find("Tab/Btn_Dictionary"));
    presetButton = RefOf(owner->Find("Tab/Btn_Preset"));
    dictionarySprite = RefOf(ChildComponent<engine::ui::UISprite>(owner, "Tab/Btn_Dictionary"));
    presetSprite = RefOf(ChildComponent<engine::ui::UISprite>(owner, "Tab/Btn_Preset"));
    dictionaryPage = RefOf(owner->Find("Dictionary"));
    presetPage = RefOf(owner->Find("Preset"));
    emptyPreset = RefOf(owner->Find("Preset/Label_Empty"));
    unableToUseDesc = RefOf(owner->Find("Label_UnableToUse"));
    for (int32_t i = 1; i <= groupTabCount; ++i)
    {
        engine::SceneObject* tab = owner->Find(engine::Format("Preset/groups/Tab_{0:00}", i));
        // Tab and label are added as a pair and share an index, which UpdateGroupList() also uses
        // as the group number.
        groupTabs.push_back(RefOf(tab));
        groupNames.push_back(RefOf(ChildComponent<engine::ui::UILabel>(tab, "Label")));
    }
    SetShown(emptyPreset.Get(), false);
    // Has to follow the lookups above: it connects only the objects already found.
    BindControls();

    const bool tutorial = GuidedMatch::isScripted ||
                          (Ingame::inst != nullptr && Ingame::inst->game().p_PlayMode() == PlayMode::TUTORIAL);
    // In a tutorial the preset tab is hidden and no groups are loaded, which leaves the dictionary
    // as the only page.
    if (tutorial)
    {
        SetShown(presetButton.Get(), false);
        SetShown(presetPage.Get(), false);
        SetTab(dictionaryButton.Get(), dictionarySprite.Get(), true);
        SetShown(dictionaryPage.Get(), true);
    }
    else
    {
        SetTab(presetButton.Get(), presetSprite.Get(), true);
        SetTab(dictionaryButton.Get(), dictionarySprite.Get(), false);
        SetShown(presetPage.Get(), true);
        SetShown(dictionaryPage.Get(), false);
        // Comes after the tabs are set, because groups already at hand are shown within this call,
        // and InitPreset() may then switch to the dictionary.
        LoadPresets();
    }
    SetShown(unableToUseDesc.Get(), CurrentMap() == MapType::ROVEV);
}

void NavigatorTargetList::BindControls()
{
    engine::SceneObject* owner = Owner();
    // Taking a member function as the handler lets one helper connect tabs, slots and categories;
    // the control's ButtonProperty tells the handler which of them was tapped. A null control is
    // skipped.
    auto onClick = [this](engine::SceneObject* control, auto handler)
    {
        if (control == nullptr)
            return;
        // The control's values, read at each tap: a missing one reaches the handler as null.
        _controls.push_back(engine::ui::UIEventTrigger::Get(control)->onClick.Add(
            [this, values = RefOf(control->GetComponent<ButtonProperty>()), handler]
            { (this->*handler)(values.Get()); }));
    };
    onClick(dictionaryButton.Get(), &NavigatorTargetList::OnClickTypeButton);
    onClick(presetButton.Get(), &NavigatorTargetList::OnClickTypeButton);
    for (const engine::Ref<engine::SceneObject>& tab : groupTabs)
        onClick(tab.Get(), &NavigatorTargetList::OnClickGroupTab);
    for (const NaviTargetItem& slot : presetItems)
        onClick(slot.p_parent(), &NavigatorTargetList::OnClickPresetItem);
    for (const NaviTargetItem& slot : items)
        onClick(slot.p_parent(), &NavigatorTargetList::OnClickSearchItem);
    for (const char* path : kCategoryButtons)
        onClick(owner->Find(path), &NavigatorTargetList::OnClickItemType);
    // The arrows and the close button carry no values, so they are connected directly instead of
    // through the helper.
    if (engine::SceneObject* left = pageLeft.Get())
        _controls.push_back(engine::ui::UIEventTrigger::Get(left)->onClick.Add([this] { SearchBeforePage(); }));
    if (engine::SceneObject* right = pageRight.Get())
        _controls.push_back(engine::ui::UIEventTrigger::Get(right)->onClick.Add([this] { SearchNextPage(); }));
    if (engine::SceneObject* close = owner->Find("Btn_Close"))
        _controls.push_back(engine::ui::UIEventTrigger::Get(close)->onClick.Add([this] { OnClckClose(); }));
    for (const engine::Ref<engine::SceneObject>& group : itemTypes)
    {
        if (group.Get() == nullptr)
            continue;
        // Covers every child of the groups, not only the boxes in weaponToggles. A child without a
        // toggle is passed over, and the box itself is handed on because its name holds the
        // filter.
        for (engine::SceneObject* checkBox : group->Children())
        {
            if (engine::ui::UIToggle* toggle = ToggleOf(checkBox))
                _controls.push_back(toggle->onChange.Add([this, box = RefOf(checkBox)](bool on)
                                                         { OnClickItemSubType(box.Get(), on); }));
        }
    }
}

// Uses the groups in the player state when there are any, otherwise asks the server once. Each way
// that ends with an answer, an error included, goes through InitPreset(), which picks the tab to
// show.
void NavigatorTargetList::LoadPresets()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_presetGroups)
    {
        presetGroups = player.p_presetGroups;
        InitPreset();
        return;
    }
    // A second call while the answer is pending sends nothing. Both handlers lower the flag, so a
    // later call may try again.
    if (_presetRequestOut)
        return;
    _presetRequestOut = true;
    // The answer may come after the panel is gone; it is then dropped.
    const engine::Ref<NavigatorTargetList> self(this);
    ApiRequestOptions options;
    options.showLoading = false;
    options.onError = [self](const RequestDelegateError& error)
    {
        QeLogger::LogError("[NavigatorTargetList] the preset groups could not be loaded: {0}", error.message);
        if (NavigatorTargetList* list = self.Get())
        {
            list->_presetRequestOut = false;
            // Run after an error too: with no groups held it opens the dictionary, so the player
            // is not left on an unfilled preset page.
            list->InitPreset();
        }
    };
    ApiEndpointRequest<NavPresetApi::listResult>(
        NavPresetApi::list(),
        [self](std::shared_ptr<NavPresetApi::listResult> result)
        {
            // Fetched when the answer arrives, not when the request is sent, since the panel may
            // have gone in between.
            NavigatorTargetList* list = self.Get();
            if (list == nullptr)
                return;
            list->_presetRequestOut = false;
            // An answer without a result counts as no groups, and the dictionary opens.
            list->ApplyLoadedGroups(result != nullptr ? std::move(result->navPresetGroups)
                                                      : std::vector<NavPresetGroup>{});
        },
        std::move(options));
}

// The groups are the panel's own: the player state is left as the lobby wrote it.
void NavigatorTargetList::ApplyLoadedGroups(std::vector<NavPresetGroup> groups)
{
    presetGroups = std::move(groups);
    InitPreset();
}

// ---- Preset tab ----

const NavPresetGroup* NavigatorTargetList::FindGroup(int32_t groupNum) const
{
    // Searches by groupNum, not by position, so the groups may come in any order. The pointer
    // leads into presetGroups and must not be kept once the groups are replaced.
    if (!presetGroups)
        return nullptr;
    for (const NavPresetGroup& group : *presetGroups)
    {
        if (group.groupNum == groupNum)
            return &group;
    }
    return nullptr;
}

namespace
{
// A group "holds" only presets that name an item: a slot of code 0 is an empty slot.
bool HoldsAnyItem(const std::vector<NavPreset>& presets)
{
    return std::any_of(presets.begin(), presets.end(), [](const NavPreset& p) { return p.item != 0; });
}
} // namespace

// Starts on group 0. With no groups at all the dictionary opens; a group 0 that is missing or has
// no preset list is logged and leaves the tabs as they are.
void NavigatorTargetList::InitPreset()
{
    selectedGroupIndex = 0;
    if (!presetGroups || presetGroups->empty())
    {
        SetTypeButton("dictionary");
        return;
    }
    const NavPresetGroup* group = FindGroup(0);
    if (group == nullptr || !group->presets)
    {
        QeLogger::LogError("[NavigatorTargetList.InitPreset] presets is null");
        return;
    }
    UpdateItemList(&presetItems, &*group->presets);
    UpdateGroupList(&groupTabs, &*presetGroups);
    // Checked after the filling, so the preset page already shows its empty state if the player
    // goes back to it.
    if (!HoldsAnyItem(*group->presets))
        SetTypeButton("dictionary");
}

void NavigatorTargetList::SetTab(engine::SceneObject* button, engine::ui::UISprite* background, bool chosen)
{
    if (background != nullptr)
    {
        background->SetDepth(chosen ? frontDepth : backDepth);
        background->SetGrey(!chosen);
    }
    if (button != nullptr)
        button->SetLocalScale(chosen ? engine::Vector3::One() : engine::Vector3{1.0f, 0.9f, 1.0f});
}

// Any text other than "preset" means the dictionary. Unless there are no groups, the preset slots
// are then filled again, which brings their marks up to date with what the player now holds.
void NavigatorTargetList::SetTypeButton(const std::string& optionText)
{
    const bool preset = optionText == "preset";
    SetTab(presetButton.Get(), presetSprite.Get(), preset);
    SetTab(dictionaryButton.Get(), dictionarySprite.Get(), !preset);
    SetShown(presetPage.Get(), preset);
    SetShown(dictionaryPage.Get(), !preset);
    if (!presetGroups || presetGroups->empty())
        return;
    const NavPresetGroup* group = SelectedGroup();
    if (group == nullptr || !group->presets)
    {
        QeLogger::LogError("[NavigatorTargetList.OnClickTypeButton] presets is null");
        return;
    }
    UpdateItemList(&presetItems, &*group->presets);
}

void NavigatorTargetList::OnClickTypeButton(const ButtonProperty* property)
{
    // A control without values opens the dictionary.
    SetTypeButton(property != nullptr ? property->optionText : std::string());
}

// Puts each preset into the slot its slotNum names, counted from 0, whatever its order in the
// list: slotNum 3 fills the fourth slot. A number beyond the slots is not shown, and of two
// presets with the same number the first that names an item wins.
void NavigatorTargetList::UpdateItemList(std::vector<NaviTargetItem>* itemList, const std::vector<NavPreset>* presets)
{
    if (itemList == nullptr)
    {
        QeLogger::LogError("[NavigatorTargetList.UpdateItemList] itemList is null");
        return;
    }
    if (presets == nullptr)
    {
        QeLogger::LogError("[NavigatorTargetList.UpdateItemList] presets is null");
        return;
    }
    const bool any = HoldsAnyItem(*presets);
    SetShown(emptyPreset.Get(), !any);
    // Without a single item the slots make way for the label; the loop below still clears them, so
    // that no old item stays behind.
    for (NaviTargetItem& slot : *itemList)
        SetShown(slot.p_parent(), any);

    const MapType map = CurrentMap();
    // Gathered once here and used for all the slots.
    const std::vector<const M::FieldItem*> held = HeldItems();
    for (size_t i = 0; i < itemList->size(); ++i)
    {
        NaviTargetItem& slot = (*itemList)[i];
        const auto preset = std::find_if(presets->begin(), presets->end(), [i](const NavPreset& p)
                                         { return p.slotNum == static_cast<int32_t>(i) && p.item != 0; });
        const ItemData* item = preset != presets->end() ? Row(preset->item) : nullptr;
        // Tells a code the table does not know from a slot left empty on purpose; both end up as
        // an empty frame.
        if (preset != presets->end() && item == nullptr)
            QeLogger::LogWarning("[NavigatorTargetList.UpdateItemList] no item {0} for slot {1}", preset->item, i);
        if (item == nullptr)
        {
            // An empty frame: a slot left as it was would show another group's item.
            slot.ClearItem();
            slot.SetUnableToUse(false);
            slot.SetWidgetAlpha(1);
            continue;
        }
        ShowInSlot(slot, *item, held);
        // After ShowInSlot(), because this call switches off marks that ShowInSlot() has just set.
        slot.SetUnableToUse(!CheckUsableItem(map, item->code));
    }
}

// How many tabs show depends on the number of groups, while their names are found by group number:
// three groups show tabs 0 to 2, each with the name of the group of that number or the default
// name.
void NavigatorTargetList::UpdateGroupList(std::vector<engine::Ref<engine::SceneObject>>* tabs,
                                          const std::vector<NavPresetGroup>* groups)
{
    if (tabs == nullptr)
    {
        QeLogger::LogError("[NavigatorTargetList.UpdateGroupList] groupTabs is null");
        return;
    }
    if (groups == nullptr)
    {
        QeLogger::LogError("[NavigatorTargetList.UpdateGroupList] presetGroups is null");
        return;
    }
    for (size_t i = 0; i < tabs->size(); ++i)
    {
        engine::SceneObject* tab = (*tabs)[i].Get();
        if (tab == nullptr)
            continue;
        const int32_t index = static_cast<int32_t>(i);
        tab->SetActive(i < groups->size());
        if (auto* sprite = tab->GetComponent<engine::ui::UISprite>())
            sprite->SetGrey(index != selectedGroupIndex);
        const NavPresetGroup* group = FindGroup(index);
        engine::ui::UILabel* label = i < groupNames.size() ? groupNames[i].Get() : nullptr;
        if (label != nullptr)
            label->SetText(group == nullptr || group->groupName.empty() ? LocalizationDB::Dynamic(kDefaultGroupName)
                                                                         : group->groupName);
    }
}

void NavigatorTargetList::OnClickGroupTab(const ButtonProperty* property)
{
    if (property == nullptr)
        return;
    // Set before SelectedGroup() is asked and before the tabs are redrawn, since their grey state
    // is worked out from it.
    selectedGroupIndex = property->optionNumber;
    const NavPresetGroup* group = SelectedGroup();
    if (group == nullptr || !group->presets)
    {
        QeLogger::LogError("[NavigatorTargetList.OnClickGroupTab] presets is null");
        return;
    }
    UpdateItemList(&presetItems, &*group->presets);
    // Needed besides the item list: the tab left behind has to turn grey and the new one coloured.
    UpdateGroupList(&groupTabs, &*presetGroups);
}

// Looks the preset up by slot number, as UpdateItemList() does, so a tap meets the item on
// display. Empty slots and items bound to the other map are ignored without a message.
void NavigatorTargetList::OnClickPresetItem(const ButtonProperty* property)
{
    const NavPresetGroup* group = SelectedGroup();
    Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
    if (property == nullptr || group == nullptr || !group->presets || navigator == nullptr)
        return;
    const auto preset = std::find_if(group->presets->begin(), group->presets->end(),
                                     [slot = property->optionNumber](const NavPreset& p) { return p.slotNum == slot; });
    if (preset == group->presets->end() || preset->item == 0)
        return;
    if (!CheckUsableItem(CurrentMap(), preset->item))
        return;
    // Copied before the navigator is called, since the preset lies inside the group list, which
    // may have been replaced when the call returns.
    const int32_t code = preset->item;
    // Set first, so that the redraw after the call marks this item as selected.
    selectedItemCode = code;
    navigator->OnClickTarget(code);
    // The navigator may have handed a new plan over already; the group is looked up again.
    if (const NavPresetGroup* shown = SelectedGroup(); shown != nullptr && shown->presets)
        UpdateItemList(&presetItems, &*shown->presets);
}

// ---- Dictionary tab ----

void NavigatorTargetList::OnEnable()
{
    // The first showing may come before anything else has built the panel.
    Create();
    // A block set while the panel was hidden had no wait to end it.
    if (!_blockWait.IsRunning())
        isBlockingToggleEvent = false;
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::CLOSE;
    // Started at each showing; StartSwipeWatch() stops a watch that is still running.
    StartSwipeWatch();

    // Without a match the filter is the one for bare hands.
    const QeE_WEAPON_TYPE weapon =
        Ingame::inst != nullptr ? Ingame::inst->player().GetEquipedWeaponCategory() : QeE_WEAPON_TYPE::PUNCH;
    selectedItemType = ItemType::NONE;
    selectedSubItemType = weapon;
    currentPage = 0;
    // The check boxes follow the weapon's filter, so the weapon group is the one shown.
    ShowCategory(0);
    // If no key equals the weapon's value, all these boxes are cleared.
    for (const auto& [value, checkBox] : weaponToggles)
        SetCheckBox(checkBox.Get(), value == static_cast<int32_t>(weapon));
    // Comes last, once filter and page are set, because the list is built from both.
    UpdateUI(GetItemList());
}

void NavigatorTargetList::OnDisable()
{
    // The flag is lowered below, so the wait has nothing left to do; left running, it could end a
    // later block too early.
    if (_blockWait.IsRunning())
        StopRoutine(_blockWait);
    isBlockingToggleEvent = false;
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
}

void NavigatorTargetList::StartSwipeWatch()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    // Found or added once, then used again at later showings.
    if (touch.Get() == nullptr)
    {
        TouchGesture* gesture = owner->GetComponent<TouchGesture>();
        touch = RefOf(gesture != nullptr ? gesture : owner->AddComponent<TouchGesture>());
    }
    TouchGesture* gesture = touch.Get();
    if (gesture == nullptr)
        return;
    gesture->settings.maxSwipeTime = maxSwipeSeconds;
    // Two watches at once would turn two pages for one swipe.
    if (_swipeWatch.IsRunning())
        StopRoutine(_swipeWatch);
    // A left swipe pulls the next page in, a right swipe the previous one.
    _swipeWatch = StartRoutine(gesture->CheckHorizontalSwipes([this] { SearchNextPage(); },
                                                              [this] { SearchBeforePage(); }));
}

// Reads the panel's own flag, so it stays true during a fade-out for as long as the object is
// active.
bool NavigatorTargetList::IsShown() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

void NavigatorTargetList::Open()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    FadeControl* fade = owner->GetComponent<FadeControl>();
    // A fading panel is still active, so SetActive(true) would change nothing and the fade would
    // go on; it has to be turned back instead.
    if (owner->ActiveSelf() && fade != nullptr && fade->IsFading())
    {
        fade->FadeInAfterCancelFadeOut();
        return;
    }
    owner->SetActive(true);
}

void NavigatorTargetList::OnClckClose()
{
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    if (FadeControl* fade = owner->GetComponent<FadeControl>())
    {
        // A second tap during a fade is ignored. Only a panel without a FadeControl is switched
        // off at once.
        if (!fade->IsFading())
            fade->FadeOut();
        return;
    }
    owner->SetActive(false);
}

void NavigatorTargetList::UpdateIconState()
{
    ++_iconStateUpdates;
    // The page is kept, unlike in ToggleCheckBox(), and is brought back into range if the list has
    // become shorter.
    UpdateUI(GetItemList());
}

// Turns a box's name into the filter: "Check_Weapon_1" gives kind "Weapon" and value 1. Each call
// starts the list again from its first page.
void NavigatorTargetList::ToggleCheckBox(const std::string& _Name)
{
    const std::vector<std::string> parts = SplitName(_Name);
    const int32_t n = parts.size() > 2 ? CheckBoxValue(parts[2]) : 0;
    const std::string kind = parts.size() > 1 ? parts[1] : std::string();
    // Both filters are reset first, so at most one is set afterwards and a former choice cannot
    // narrow the new one. An unknown kind leaves both at NONE.
    selectedItemType = ItemType::NONE;
    selectedSubItemType = QeE_WEAPON_TYPE::NONE;
    currentPage = 0;
    if (kind == "Weapon")
    {
        // The trap box sits among the weapons, but its number is an ItemType, so it has to be told
        // apart before the cast to a weapon type.
        if (n == static_cast<int32_t>(ItemType::TRAP))
            selectedItemType = ItemType::TRAP;
        else
            selectedSubItemType = static_cast<QeE_WEAPON_TYPE>(n);
    }
    else if (kind == "Armor" || kind == "Food" || kind == "Miscellany")
    {
        selectedItemType = static_cast<ItemType>(n);
    }
    UpdateUI(GetItemList());
}

// The order matters, as an item's place here decides its page and slot. For guns and bows the
// matching ammunition comes before the weapons.
std::vector<int32_t> NavigatorTargetList::GetItemList() const
{
    std::vector<int32_t> list;
    if (GameDB::item == nullptr)
        return list;
    const ItemDB& table = *GameDB::item;
    auto append = [&list](const std::vector<const ItemData*>& rows)
    {
        for (const ItemData* row : rows)
            list.push_back(row->code);
    };
    if (selectedSubItemType == QeE_WEAPON_TYPE::GUN)
        append(table.FindLoadableItem(M::LoadableType::BULLET));
    else if (selectedSubItemType == QeE_WEAPON_TYPE::BOW)
        append(table.FindLoadableItem(M::LoadableType::ARROW));
    append(table.FindItemsByTypes(CurrentMap(), selectedItemType, selectedSubItemType));
    return list;
}

void NavigatorTargetList::UpdateUI(std::vector<int32_t> list)
{
    targetItemList = std::move(list);
    if (targetItemList.empty())
    {
        UpdateSearchListPage(currentPage, maxPage);
        return;
    }
    const auto count = static_cast<int32_t>(targetItemList.size());
    // Rounds up: with pages of 10, 21 items give (21 + 9) / 10 = 3 pages, and 20 give 2.
    maxPage = (count + maxItemCountPerPage - 1) / maxItemCountPerPage;
    // Past the ninth page there is no mark; those pages are reached by swiping.
    for (size_t i = 0; i < pageIcon.size(); ++i)
        SetShown(pageIcon[i].Get(), static_cast<int32_t>(i) < maxPage);
    UpdateSearchListPage(currentPage, maxPage);
    if (engine::SceneObject* parent = pageIconParent.Get())
    {
        // Done once the marks have been shown or hidden and sized, so that the grid arranges their
        // final state; the row is then put at its fixed place.
        if (auto* grid = parent->GetComponent<engine::ui::UIGrid>())
            grid->Reposition();
        parent->SetLocalPosition({554.0f, -270.6f, 0.0f});
    }
}

// Every page change ends here. The page is first brought into range, so callers may simply pass
// the current page plus or minus one: with 3 pages, 3 becomes 2 and -1 becomes 0. No pages at all
// give page 0.
void NavigatorTargetList::UpdateSearchListPage(int32_t page, int32_t pageCount)
{
    page = std::max(page, 0);
    page = std::min(page, std::max(pageCount - 1, 0));
    // Each arrow shows only when there is a page on its side, so a single page has neither.
    SetShown(pageLeft.Get(), page != 0);
    SetShown(pageRight.Get(), page < pageCount - 1);
    currentPage = page;
    for (size_t i = 0; i < pageIconSpite.size(); ++i)
    {
        engine::ui::UISprite* mark = pageIconSpite[i].Get();
        if (mark == nullptr)
            continue;
        const bool current = static_cast<int32_t>(i) == page;
        mark->SetSpriteName(current ? kCurrentPageSprite : kOtherPageSprite);
        // The current mark is drawn slightly larger, 18 against 16.
        mark->SetDimensions(current ? 18 : 16, current ? 18 : 16);
    }
    const std::vector<const M::FieldItem*> held = HeldItems();
    for (size_t i = 0; i < items.size(); ++i)
    {
        NaviTargetItem& slot = items[i];
        // With pages of 10, slot 4 of page 2 shows entry 24. Past the end of the list the slot is
        // emptied.
        const size_t index = static_cast<size_t>(page) * maxItemCountPerPage + i;
        const ItemData* item = index < targetItemList.size() ? Row(targetItemList[index]) : nullptr;
        if (item == nullptr)
        {
            // The slot is hidden by alpha and its object stays active; SetupInfo() makes it
            // visible again.
            slot.SetWidgetAlpha(0);
            slot.ClearItem();
            continue;
        }
        ShowInSlot(slot, *item, held);
    }
}

void NavigatorTargetList::SearchNextPage()
{
    // On the last page this draws the same page again; there is no jump back to the first.
    UpdateSearchListPage(currentPage + 1, maxPage);
}

void NavigatorTargetList::SearchBeforePage()
{
    UpdateSearchListPage(currentPage - 1, maxPage);
}

// Shows one group of check boxes and hides the others; it changes neither the filter nor the list.
void NavigatorTargetList::ShowCategory(int32_t index)
{
    for (size_t i = 0; i < itemTypes.size(); ++i)
        SetShown(itemTypes[i].Get(), static_cast<int32_t>(i) == index);
}

void NavigatorTargetList::OnClickItemType(const ButtonProperty* property)
{
    // The buttons count from 1 and the groups from 0. A control without values gives -1 and is
    // refused with the log entry "no category 0".
    const int32_t index = property != nullptr ? property->optionNumber - 1 : -1;
    if (index < 0 || index >= static_cast<int32_t>(itemTypes.size()))
    {
        QeLogger::LogWarning("[NavigatorTargetList] no category {0}", index + 1);
        return;
    }
    ShowCategory(index);
    engine::SceneObject* group = itemTypes[static_cast<size_t>(index)].Get();
    if (group == nullptr)
        return;
    // Each category keeps its own ticked box, and going back to the category applies that box's
    // filter again. With none ticked the list stays as it was.
    for (engine::SceneObject* checkBox : group->Children())
    {
        const engine::ui::UIToggle* toggle = ToggleOf(checkBox);
        if (toggle != nullptr && toggle->Value())
            ToggleCheckBox(checkBox->Name());
    }
}

void NavigatorTargetList::OnClickItemSubType(engine::SceneObject* _Selected, bool _Flag)
{
    // Only a box being ticked changes the list, not one being cleared. While SetItemPage() sets
    // the boxes itself, their events are held off here.
    if (isBlockingToggleEvent || !_Flag || _Selected == nullptr)
        return;
    ToggleCheckBox(_Selected->Name());
}

engine::SceneObject* NavigatorTargetList::CheckBoxObject(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    // The groups are searched in category order and the first match is returned.
    for (const engine::Ref<engine::SceneObject>& group : itemTypes)
    {
        if (engine::SceneObject* found = group.Get() != nullptr ? group->Find(name) : nullptr)
            return found;
    }
    return nullptr;
}

engine::ui::UIToggle* NavigatorTargetList::p_checkBox(const std::string& name) const
{
    return ToggleOf(CheckBoxObject(name));
}

void NavigatorTargetList::SetCheckBox(engine::SceneObject* checkBox, bool on)
{
    if (engine::ui::UIToggle* toggle = ToggleOf(checkBox))
        toggle->Set(on, true);
}

// Brings the dictionary to the page that holds the item and returns its slot there, counted from
// 0. The result is -1, with the first page shown, when the code is unknown or the filtered list
// lacks the item.
int32_t NavigatorTargetList::SetItemPage(int32_t itemCode)
{
    // May be called before the panel has ever been shown.
    Create();
    const ItemData* item = Row(itemCode);
    if (item == nullptr)
    {
        QeLogger::LogWarning("[NavigatorTargetList.SetItemPage] no item {0}", itemCode);
        UpdateSearchListPage(0, maxPage);
        return -1;
    }
    // The same name serves twice: as the filter for ToggleCheckBox() and to find the box to tick.
    const std::string name = ItemTypeExtension::GetNavigatorObejctName(item->itemType(), item->weaponType);
    ToggleCheckBox(name);
    const int32_t category = ItemTypeExtension::GetNavigatorCategoryIndex(item->itemType());
    ShowCategory(category);
    // Has to come before the boxes are set, so that their change events do not reset the filter
    // and the page.
    BlockToggleStartEvent();
    if (engine::SceneObject* group = itemTypes[static_cast<size_t>(category)].Get())
    {
        for (engine::SceneObject* checkBox : group->Children())
        {
            const bool chosen = checkBox->Name() == name;
            SetCheckBox(checkBox, chosen);
            // Called directly, because the event of the box just ticked is being ignored.
            if (chosen)
                ToggleCheckBox(name);
        }
    }
    const auto found = std::find(targetItemList.begin(), targetItemList.end(), itemCode);
    const int32_t index = found != targetItemList.end() ? static_cast<int32_t>(found - targetItemList.begin()) : -1;
    if (index < 0)
    {
        UpdateSearchListPage(0, maxPage);
        return -1;
    }
    // With pages of 10, entry 23 lies on page 2 in slot 3.
    UpdateSearchListPage(index / maxItemCountPerPage, maxPage);
    return index % maxItemCountPerPage;
}

void NavigatorTargetList::BlockToggleStartEvent()
{
    isBlockingToggleEvent = true;
    // A new block starts the wait afresh; the older wait would otherwise end it too soon.
    if (_blockWait.IsRunning())
        StopRoutine(_blockWait);
    // Off screen no routine runs; the next showing clears the flag instead.
    if (Owner() != nullptr && Owner()->ActiveInHierarchy())
        _blockWait = StartRoutine(BlockToggle(engine::Ref<NavigatorTargetList>(this)));
}

// Holds the panel through a reference taken by value, which stays valid across the wait and is
// tested after it, since the panel may be gone by then.
engine::Routine NavigatorTargetList::BlockToggle(engine::Ref<NavigatorTargetList> self)
{
    co_await engine::WaitForSeconds{toggleBlockSeconds};
    if (NavigatorTargetList* list = self.Get())
        list->isBlockingToggleEvent = false;
}

void NavigatorTargetList::OnClickSearchItem(const ButtonProperty* property)
{
    // The slots count from 0 here, unlike the category buttons. A control without values gives -1
    // and is refused below.
    const int32_t slot = property != nullptr ? property->optionNumber : -1;
    if (slot >= maxItemCountPerPage || slot < 0)
    {
        QeLogger::Log("[NavigatorTargetList] over index  = {0}", slot);
        return;
    }
    // An emptied slot has code 0 and gives null, so it ends in the warning below.
    const ItemData* item = static_cast<size_t>(slot) < items.size() ? items[static_cast<size_t>(slot)].GetItem()
                                                                    : nullptr;
    Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
    if (item == nullptr || navigator == nullptr)
    {
        QeLogger::LogWarning("[NavigatorTargetList] GetItem() is null");
        return;
    }
    // An item bound to the other map does not react to the tap.
    if (CheckUsableItem(CurrentMap(), item->code))
        navigator->OnClickTarget(item->code);
}

void NavigatorTargetList::OnClearTextureRf()
{
    // Clears the dictionary slots only. Their codes go along with the textures, so the slots stay
    // without items until the page is drawn again.
    for (NaviTargetItem& slot : items)
        slot.ClearItem();
}

// ---- Markers ----

std::vector<const M::FieldItem*> NavigatorTargetList::HeldItems()
{
    // Worn items first, then the inventory. The pointers lead into the match state, so the list is
    // meant for use at once and not to be stored.
    std::vector<const M::FieldItem*> held;
    if (Ingame::inst == nullptr)
        return held;
    const PlayerContext& player = Ingame::inst->player();
    if (const M::Equipments* equipments = player.GetEquipments())
        held = equipments->GetAllItems();
    if (const M::Inventory* inventory = player.GetInventory())
    {
        // Taken by reference: the address of a copy would be invalid after each round.
        for (const M::FieldItem& item : inventory->FieldItems)
            held.push_back(&item);
    }
    return held;
}

void NavigatorTargetList::ShowInSlot(NaviTargetItem& slot, const ItemData& item,
                                     const std::vector<const M::FieldItem*>& haveItems) const
{
    // Worked out once, as both the check for making the item and the one for random drops need it.
    const std::vector<NavigatorMaterialData> materials = item.GetTotalMaterials(0, CurrentMap());
    slot.SetupInfo(item, item.code == selectedItemCode, IsMakeable(item, materials, haveItems),
                   IsRandomDrop(materials));
}

// False only for an item bound to the other one of the two maps. An unknown code or any further
// map counts as usable.
bool NavigatorTargetList::CheckUsableItem(MapType mapType, int32_t itemCode)
{
    if (mapType != MapType::TARSK && mapType != MapType::ROVEV)
        return true;
    const ItemData* item = Row(itemCode);
    if (item == nullptr)
        return true;
    // On TARSK an item of ROVEV is refused and the other way round; one for ALL or for the map
    // itself passes.
    const MapType other = mapType == MapType::TARSK ? MapType::ROVEV : MapType::TARSK;
    return item->mapType != other;
}

// An item of another map fails at once. One without materials depends on whether it can be found
// itself; for the rest, each basic material must still be obtainable.
bool NavigatorTargetList::IsMakeable(const ItemData& item, const std::vector<NavigatorMaterialData>& materials,
                                     const std::vector<const M::FieldItem*>& haveItems)
{
    const MapType map = CurrentMap();
    if (item.mapType != MapType::ALL && item.mapType != map)
        return false;
    if (!item.IsExsitMaterial(map))
        return IsDropable(item);
    // Holding the item is enough, even when its materials can no longer be found.
    if (Holds(haveItems, item.code))
        return true;
    for (const NavigatorMaterialData& node : materials)
    {
        if (IsBasicMaterial(node, map) && !IsDropable(*node.item))
            return false;
    }
    return true;
}

bool NavigatorTargetList::IsRandomDrop(const std::vector<NavigatorMaterialData>& materials)
{
    if (Ingame::inst == nullptr)
        return false;
    const GameContext& game = Ingame::inst->game();
    const MapType map = game.GetMapType();
    for (const NavigatorMaterialData& node : materials)
    {
        // One basic material without any placed area is enough. IsDropable() accepts such a
        // material, so an item can count as makeable and as a random drop at the same time.
        if (IsBasicMaterial(node, map) && !game.GetPlacedFields(map, *node.item))
            return true;
    }
    return false;
}

// ---- State ----

bool NavigatorTargetList::p_isPresetTabShown() const
{
    const engine::SceneObject* page = presetPage.Get();
    // The page's own flag, so it can be true while the whole panel is hidden.
    return page != nullptr && page->ActiveSelf();
}

bool NavigatorTargetList::p_isDictionaryTabShown() const
{
    const engine::SceneObject* page = dictionaryPage.Get();
    return page != nullptr && page->ActiveSelf();
}

engine::SceneObject* NavigatorTargetList::p_pageIcon(int32_t index) const
{
    // Null for an index out of range as well as for a mark the template lacks.
    return index >= 0 && static_cast<size_t>(index) < pageIcon.size() ? pageIcon[static_cast<size_t>(index)].Get()
                                                                        : nullptr;
}

engine::SceneObject* NavigatorTargetList::p_groupTab(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < groupTabs.size() ? groupTabs[static_cast<size_t>(index)].Get()
                                                                        : nullptr;
}

std::string NavigatorTargetList::p_groupName(int32_t index) const
{
    const engine::ui::UILabel* label =
        index >= 0 && static_cast<size_t>(index) < groupNames.size() ? groupNames[static_cast<size_t>(index)].Get()
                                                                      : nullptr;
    // An empty name means there is no label at this index, or that the label has no text.
    return label != nullptr ? label->Text() : std::string();
}
