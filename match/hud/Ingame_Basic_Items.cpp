/*
 * Keeps the HUD's inventory strip, remember button and debuff line in step with the match state,
 * and acts on taps and item use results. Inventory data arrives in SetItem, is copied into
 * InventoryItems, and SetItemsByInventoryItems then draws those entries into the slot views and
 * their marks. A tap runs back the other way, from the slot object's name to an entry, and ends in
 * the item popup or, on the quick strip, in a use request to the socket. Widgets are looked up
 * lazily by the two Bind methods, so methods that touch them bind first and still test every
 * reference. The debuff line holds one text at a time, and lastEffect records which debuff it
 * stands for so that removals can be matched.
 */
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/EffectManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/ColorHandler.h"
#include "ui/kit/EffectControl.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <charconv>

namespace M = Varnholt::Model;

namespace
{

constexpr std::string_view kShownColor = "#FFFFFF";
constexpr std::string_view kGreyIconColor = "#808080";
constexpr std::string_view kGreyTextColor = "#646464";
// At or below this familiarity a weapon counts as unsuited to the character.
constexpr float kSuitableFamiliarity = 50.0f;
constexpr float kTooltipSeconds = 10.0f;
constexpr engine::Vector2 kTooltipPosition{-286.7f, -107.9f};
// The remember label stops counting here; p_rememberCountText clamps to it while _rememberCount
// keeps the full number.
constexpr int32_t kShownRememberCount = 4;

bool IsFood(const ItemData& row)
{
    return row.itemType() == ItemType::HEALTH_FOOD || row.itemType() == ItemType::STAMINA_FOOD;
}

// Without an InventoryRotate instance the strip counts as the normal one, so nothing is greyed and
// taps open the popup.
bool IsQuickInventory()
{
    const InventoryRotate* rotate = InventoryRotate::Instance();
    return rotate != nullptr && rotate->EqualInventoryType(InventoryRotate::InventoryType::Quick);
}

// Null while there is no Ingame instance; callers have to test it before use.
PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

void PlayFx(QeE_SOUND_FX_TYPE type)
{
    QeSoundManager::Instance().PlayFx(type);
}

using engine::ChildComponent;

} // namespace

// ---- Slot view ----

Ingame_Basic::BasicInventoryInfo::BasicInventoryInfo(engine::SceneObject* slot)
{
    // A missing slot leaves every widget reference empty, and the setters below then skip their
    // widget work.
    if (slot == nullptr)
        return;
    coll = slot->GetComponent<engine::ui::UIBoxCollider>();
    Icon = ChildComponent<engine::ui::UITexture>(slot, "Tx_Icon");
    Name = ChildComponent<engine::ui::UILabel>(slot, "Label_Name");
    Point = ChildComponent<engine::ui::UILabel>(slot, "Label_Point");
    broken_mark = slot->Find("BrokenMark");
    SetEmptyInven();
    SetBrokenMark(false);
}

// Blanks the widgets but leaves CurrentItem as it is. To empty a slot that has been in use, go
// through SetItemInfo(nullptr), which resets the code as well.
void Ingame_Basic::BasicInventoryInfo::SetEmptyInven()
{
    if (Icon)
        Icon->SetMainTexture(nullptr);
    if (Name)
        Name->SetText("");
    if (Point)
        Point->SetText("");
}

void Ingame_Basic::BasicInventoryInfo::SetBrokenMark(bool isBroken)
{
    if (broken_mark)
        broken_mark->SetActive(isBroken);
}

// Code 0 means no item: it drops the texture and hides the icon object. CurrentItem goes back to 0
// too, so the same item placed here later passes the equality test and gets its icon again.
void Ingame_Basic::BasicInventoryInfo::ChangeItemIcon(int32_t item)
{
    if (item == 0)
    {
        CurrentItem = 0;
        if (Icon)
        {
            Icon->SetMainTexture(nullptr);
            Icon->Owner()->SetActive(false);
        }
        return;
    }
    // The same item keeps its texture, so a refresh that changes just the quantity or durability
    // skips the icon lookup.
    if (item == CurrentItem)
        return;
    CurrentItem = item;
    if (Icon)
    {
        Icon->SetMainTexture(GameDB::TableOf(GameDB::item).GetIconTexture(item));
        Icon->Owner()->SetActive(true);
    }
}

// Null is passed on as code 0 and must end in the empty branch, because everything after that
// branch dereferences item.
void Ingame_Basic::BasicInventoryInfo::SetItemInfo(const M::FieldItem* item)
{
    ChangeItemIcon(item != nullptr ? item->item : 0);
    if (!IsHaveItem())
    {
        if (Name)
            Name->SetText("");
        if (Point)
            Point->SetText("");
        SetBrokenMark(false);
        // An empty slot takes no taps; the collider is switched on again when a usable item is
        // drawn.
        if (coll)
            coll->SetEnabled(false);
        return;
    }
    if (Name)
        Name->SetText(M::FieldItemLookups::GetFieldCompleteName(*item));
    if (Point)
        Point->SetText(M::FieldItemLookups::GetFieldCompletePoint(*item));
    SetBrokenMark(item->weaponAlmostBroken);
    // Outside the normal inventory only food can be used from the strip.
    const bool usable = !IsQuickInventory() || IsFood(M::FieldItemLookups::ItemData(*item));
    // Colours are written on each fill, usable or not. A weapon greyed on the quick strip
    // therefore turns white again once the strip is redrawn in normal mode.
    const engine::Color iconColor = ColorHandler::HexadecimalToColor(usable ? kShownColor : kGreyIconColor);
    const engine::Color textColor = ColorHandler::HexadecimalToColor(usable ? kShownColor : kGreyTextColor);
    if (Icon)
        Icon->SetColor(iconColor);
    if (Name)
        Name->SetColor(textColor);
    if (Point)
        Point->SetColor(textColor);
    // On the quick strip this is what keeps non-food from being tapped; OnClickHaveItem does not
    // test for food itself.
    if (coll)
        coll->SetEnabled(usable);
}

// ---- Strip fill ----

void Ingame_Basic::BindInventoryStrip()
{
    // Runs its lookups once. Public entry points call it freely, and calls after the first success
    // cost one test.
    if (_stripBound)
        return;
    engine::SceneObject* root = Owner();
    InfoInventory = root->Find("Inventory");
    // A HUD whose strip is not there yet binds it when it first appears.
    if (InfoInventory == nullptr)
        return;
    // From here on the lookups are not repeated, so a slot or button absent at this moment stays
    // unbound.
    _stripBound = true;
    // The click callbacks hold Refs instead of a bare this and test Get() for the HUD before
    // calling into it.
    engine::Ref<Ingame_Basic> self(this);
    for (int32_t i = 0; i < maxInventoryCount; ++i)
    {
        // Slot names count from one with two digits: i = 0 looks for Inven_01. SlotIndexOfName
        // reads that number back on a tap, so renaming the slots in the layout breaks both the
        // lookup and the tap.
        engine::SceneObject* slot = root->Find(engine::Format("Inventory/InvenScroll/Inven_{0:00}", i + 1));
        InventoryInfo[static_cast<size_t>(i)] = BasicInventoryInfo(slot);
        // The occupied mark sits in a separate branch of the layout, so it is bound even when the
        // slot itself is missing.
        inven_slot[static_cast<size_t>(i)] =
            root->Find(engine::Format("Inventory/InvenSlots/Inven_{0:00}/Spr_InvenFull", i + 1));
        if (slot == nullptr)
            continue;
        if (auto* button = slot->GetComponent<TessTweenButton>())
        {
            engine::Ref<engine::SceneObject> tapped(slot);
            button->SetClickCallback(
                [self, tapped]
                {
                    if (Ingame_Basic* hud = self.Get())
                        hud->OnClickHaveItem(tapped.Get());
                });
        }
    }
    remember_box_obj = root->Find("FieldCommand/Buttons/Button_Remember");
    remember_count_label = ChildComponent<engine::ui::UILabel>(remember_box_obj.Get(), "Remember_Count");
    if (engine::SceneObject* remember = remember_box_obj.Get())
    {
        if (auto* button = remember->GetComponent<TessTweenButton>())
            button->SetClickCallback(
                [self]
                {
                    if (Ingame_Basic* hud = self.Get())
                        hud->OnClickRememberButton();
                });
    }
    quickBtnState_sprite =
        ChildComponent<engine::ui::UISprite>(root, "FieldCommand/Buttons/Button_Quick/Sprite_State");
    // Marks start hidden, whatever state the layout left them in.
    ClearInvenSlot();
}

// The parameter hides the member of the same name: it sets the number of entries, while the member
// is the number of slots on the strip. The two may differ, which is why the loops below take the
// smaller one. A negative count gives an empty list, and the flag still lets OnClickHaveItem run.
void Ingame_Basic::initInventoryItems(int32_t maxInventoryCount)
{
    InventoryItems.assign(static_cast<size_t>(std::max(maxInventoryCount, 0)), M::FieldItem{});
    _hasInventoryItems = true;
}

void Ingame_Basic::UpdateInventory(const M::Inventory* inventory)
{
    // No inventory leaves the strip as it was; an inventory without items clears it.
    if (inventory == nullptr)
        return;
    SetItem(inventory->FieldItems);
}

// Rebuilds the strip from scratch. The argument must not be InventoryItems itself, because
// ClearInvenList blanks those entries before items is read.
void Ingame_Basic::SetItem(const std::vector<M::FieldItem>& items)
{
    BindInventoryStrip();
    ClearInvenList();
    ClearInvenSlot();
    // The switch back to the normal strip comes before the sorting below, which asks for the
    // current type. A tap on the quick strip clears the flag, so the next refresh leaves the type
    // alone; the end of this method sets it again.
    if (_wantChangeInventoryTypeForSetItem && QeUserConfig::Instance().GetIngameInvenTypeAutoChange())
    {
        if (InventoryRotate* rotate = InventoryRotate::Instance())
            rotate->ChangeInventoryType(InventoryRotate::InventoryType::Normal);
    }
    // Sorting pointers avoids moving whole items and leaves the caller's order untouched. They
    // point into items and are not kept past this call.
    std::vector<const M::FieldItem*> placed;
    placed.reserve(items.size());
    for (const M::FieldItem& item : items)
        placed.push_back(&item);
    // Food moves to the front and both groups keep their order: sword, bread, bow, water becomes
    // bread, water, sword, bow.
    if (IsQuickInventory())
        std::stable_partition(placed.begin(), placed.end(),
                              [](const M::FieldItem* item)
                              { return IsFood(M::FieldItemLookups::ItemData(*item)); });
    // Whatever exceeds the slots or the entries is not shown. With 12 items, 10 slots and 8
    // entries, the first 8 after sorting are placed.
    const size_t count =
        std::min({placed.size(), static_cast<size_t>(maxInventoryCount), InventoryItems.size()});
    for (size_t i = 0; i < count; ++i)
    {
        InventoryItems[i] = *placed[i];
        if (engine::SceneObject* mark = inven_slot[i].Get())
            mark->SetActive(true);
    }
    SetItemsByInventoryItems();
    _wantChangeInventoryTypeForSetItem = true;
}

void Ingame_Basic::SetItemsByInventoryItems()
{
    BindInventoryStrip();
    // Walks all slots, not just the filled entries, so slots past the end of InventoryItems are
    // emptied. The mark follows what the view ended up showing.
    for (size_t i = 0; i < static_cast<size_t>(maxInventoryCount); ++i)
    {
        BasicInventoryInfo& view = InventoryInfo[i];
        view.SetItemInfo(i < InventoryItems.size() ? &InventoryItems[i] : nullptr);
        if (engine::SceneObject* mark = inven_slot[i].Get())
            mark->SetActive(view.IsHaveItem());
    }
}

// Blanks entries in place and keeps the vector's size, which SetItem uses as one of its limits.
void Ingame_Basic::ClearInvenList()
{
    const size_t count = std::min(InventoryItems.size(), static_cast<size_t>(maxInventoryCount));
    for (size_t i = 0; i < count; ++i)
        InventoryItems[i] = M::FieldItem{};
}

// Hides the marks only; entries and views keep their content until the next fill.
void Ingame_Basic::ClearInvenSlot()
{
    for (const engine::Ref<engine::SceneObject>& mark : inven_slot)
    {
        if (engine::SceneObject* object = mark.Get())
            object->SetActive(false);
    }
}

// Puts a picked up item on the strip without a full SetItem. With bread x2 in the first entry and
// the second empty, stackable bread x3 makes the first x5, while a weapon goes into the second. If
// no entry fits, the strip's entries stay as they are.
void Ingame_Basic::AddFieldItem(const M::FieldItem& item)
{
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    if (item.IsEmpty() || row.code == ItemData::Item_None)
        return;
    const size_t count = std::min(InventoryItems.size(), static_cast<size_t>(maxInventoryCount));
    for (size_t i = 0; i < count; ++i)
    {
        M::FieldItem& entry = InventoryItems[i];
        if (entry.IsEmpty())
        {
            entry = item;
            break;
        }
        if (row.IsStackableItem() && entry.item == item.item)
        {
            entry.quantity += item.quantity;
            break;
        }
    }
    // The string_view picks the lookup by field item code rather than by item number. The test
    // keeps an item already in the player's inventory from being listed there twice.
    if (PlayerContext* player = Player(); player != nullptr && player->inventory &&
                                          !player->inventory->HaveItem(std::string_view(item.fieldItemCode)))
        player->inventory->FieldItems.push_back(item);
    SetItemsByInventoryItems();
}

// Clears matching entries on the strip and leaves the player's inventory alone. Later entries are
// not moved up, so the other items keep their slot numbers until the next SetItem.
void Ingame_Basic::RemoveInventoryItem(const std::string& fieldItemCode)
{
    BindInventoryStrip();
    const size_t count = std::min(InventoryItems.size(), static_cast<size_t>(maxInventoryCount));
    for (size_t i = 0; i < count; ++i)
    {
        if (InventoryItems[i].fieldItemCode != fieldItemCode || InventoryItems[i].IsEmpty())
            continue;
        BasicInventoryInfo& view = InventoryInfo[i];
        // An entry whose view shows nothing means the strip and its entries disagree.
        if (!view.IsHaveItem())
        {
            QeLogger::LogError("[Ingame_Basic.RemoveInventoryItem] no having item");
            return;
        }
        // View, entry and mark are cleared together; the check above depends on the first two
        // agreeing.
        view.SetItemInfo(nullptr);
        InventoryItems[i] = M::FieldItem{};
        if (engine::SceneObject* mark = inven_slot[i].Get())
            mark->SetActive(false);
    }
}

// Any type other than Quick shows the normal icon.
void Ingame_Basic::ChangeInvenTypeSprite(InventoryRotate::InventoryType inventoryType)
{
    BindInventoryStrip();
    if (engine::ui::UISprite* sprite = quickBtnState_sprite.Get())
        sprite->SetSpriteName(inventoryType == InventoryRotate::InventoryType::Quick ? "Ingame_Quickslot_Icon"
                                                                                     : "Ingame_Normal_Icon");
}

// The strip object stays active and is only faded. The tween takes true for hiding and false for
// showing, so its forward direction has to be the fade out.
void Ingame_Basic::SetActiveInventory(bool active)
{
    BindInventoryStrip();
    _inventoryShown = active;
    if (engine::SceneObject* strip = InfoInventory.Get())
    {
        if (auto* tween = strip->GetComponent<engine::TweenAlpha>())
            tween->Play(!active);
    }
}

// An index outside the strip throws std::out_of_range from at(); a negative one turns into a huge
// size_t and ends the same way.
bool Ingame_Basic::p_slotMarkShown(int32_t index) const
{
    const engine::SceneObject* mark = inven_slot.at(static_cast<size_t>(index)).Get();
    return mark != nullptr && mark->ActiveSelf();
}

// ---- Lookups ----

std::optional<M::FieldItem> Ingame_Basic::GetSelectItem(int32_t itemCode) const
{
    // Searches from the front and returns a copy, so changes to the result do not reach the strip.
    for (const M::FieldItem& entry : InventoryItems)
    {
        if (entry.item == itemCode)
            return entry;
    }
    return std::nullopt;
}

// Searches from the back and returns a zero-based index, or -1 if absent. With the same item in
// entries 1 and 4 this gives 4, whereas GetSelectItem returns the content of entry 1.
int32_t Ingame_Basic::GetSelectItemNumber(int32_t itemCode) const
{
    // Testing before decrementing lets the unsigned index stop after 0, and an empty list skips
    // the loop.
    for (size_t i = InventoryItems.size(); i-- > 0;)
    {
        if (InventoryItems[i].item == itemCode)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Asks the player's own inventory, not the strip's entries, so items that did not fit on the strip
// count too. Without a player or an inventory the answer is false.
bool Ingame_Basic::HaveItem(int32_t itemCode)
{
    const PlayerContext* player = Player();
    return player != nullptr && player->inventory && player->inventory->HaveItem(itemCode);
}

// Also counts what the player has equipped.
bool Ingame_Basic::HaveItemAll(int32_t itemCode)
{
    const PlayerContext* player = Player();
    return HaveItem(itemCode) ||
           (player != nullptr && player->equipments && player->equipments->HaveItem(itemCode));
}

// Materials depend on the map type, and an item that is not high rank on this map is refused
// before they are read. With _All set, equipped items count as held.
bool Ingame_Basic::HaveItemMaterialInInventory(const ItemData& itemData, bool _All)
{
    const MapType map = Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::NONE;
    if (!itemData.IsHighRankItem(map))
        return false;
    const auto held = [_All](int32_t code) { return _All ? HaveItemAll(code) : HaveItem(code); };
    return held(itemData.GetMaterial1(map)) && held(itemData.GetMaterial2(map));
}

// True when at least one material other than the item in hand is held or equipped. With materials
// A and B and A in hand, the answer rests on B alone.
bool Ingame_Basic::HaveItemMaterialInHand(const ItemData& itemData, const ItemData& handIteamData)
{
    const MapType map = Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::NONE;
    const int32_t first = itemData.GetMaterial1(map);
    if (first != handIteamData.code && HaveItemAll(first))
        return true;
    const int32_t second = itemData.GetMaterial2(map);
    return second != handIteamData.code && HaveItemAll(second);
}

bool Ingame_Basic::HaveItem(const ItemData& itemData1, const ItemData& itemData2)
{
    return HaveItem(itemData1.code) && HaveItem(itemData2.code);
}

// An empty list counts as held, since all_of is true for it; a null entry makes the answer false.
bool Ingame_Basic::HaveItems(const std::vector<const ItemData*>& itemDatas)
{
    return std::all_of(itemDatas.begin(), itemDatas.end(),
                       [](const ItemData* item) { return item != nullptr && HaveItem(item->code); });
}

// ---- Slot tap ----

int32_t Ingame_Basic::SlotIndexOfName(std::string_view name)
{
    // Gives the one-based number after the first underscore: Inven_07 gives 7. A name without an
    // underscore, or with nothing after it, gives -1.
    const size_t separator = name.find('_');
    if (separator == std::string_view::npos)
        return -1;
    const std::string_view digits = name.substr(separator + 1);
    int32_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that is no digit, so the end test is what rejects a
    // name such as Inven_7a.
    if (error != std::errc{} || end != digits.data() + digits.size())
        return -1;
    return index;
}

// A null slot or an unreadable name becomes -1, which the range test in the other overload turns
// away.
void Ingame_Basic::OnClickHaveItem(engine::SceneObject* slot)
{
    const std::string name = slot != nullptr ? slot->Name() : std::string();
    QeLogger::Debug("[OnClickHaveItem] = " + name);
    OnClickHaveItem(SlotIndexOfName(name));
}

// Takes the one-based slot number. The tests run from the general state of the HUD to the single
// item, and the click sound comes before most of them, so a refused tap is still heard.
void Ingame_Basic::OnClickHaveItem(int32_t _Select)
{
    if (!_hasInventoryItems)
    {
        QeLogger::LogError("[Ingame_Basic.OnClickHaveItem] InventoryItems is null");
        return;
    }
    PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
    if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
    {
        // While a cast is open, the three healing casts still allow the tap; any other cast blocks
        // it.
        const CastingType type = casting->getCastingType();
        if (type != CastingType::HP_CURE && type != CastingType::ST_CURE && type != CastingType::BANDAGE)
        {
            QeLogger::Debug("[Ingame_Basic.OnClickHaveItem] when opened castingUI, can't open itemPopUp");
            return;
        }
    }
    // Ready to search: no fight on and the search area shown.
    if (!IsReadySearch())
    {
        QeLogger::Debug("[Ingame_Basic.OnClickHaveItem] when search item, can't open itemPopUp");
        return;
    }
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
    {
        QeLogger::Debug("[Ingame_Basic.OnClickHaveItem] when game status is battle, can't open itemPopUp");
        return;
    }
    // The lower bound is tested first, so the cast to size_t never sees a negative number. The
    // strip and the entries may differ in length, hence both upper bounds.
    if (_Select < 1 || _Select > maxInventoryCount || static_cast<size_t>(_Select) > InventoryItems.size())
        return;
    // Keeps a copy, so the selection outlives a refill of the strip. It is stored before the empty
    // test, so tapping an empty entry also replaces the previous selection.
    selectedHaveItem = InventoryItems[static_cast<size_t>(_Select - 1)];
    if (selectedHaveItem->IsEmpty())
        return;
    const M::FieldItem& item = *selectedHaveItem;

    // On the normal strip a tap opens the popup for the item and sends no use request from here.
    if (!IsQuickInventory())
    {
        if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        {
            popup->SetItemBasic(item, true);
            popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::Inventory, item);
            popup->openPopup();
        }
        return;
    }

    // Keeps the next SetItem from switching the strip back to normal, so the player can go on
    // using food from the quick strip.
    _wantChangeInventoryTypeForSetItem = false;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    const ItemData& row = M::FieldItemLookups::ItemData(item);
    const PlayerContext* player = Player();
    InventoryRotate* rotate = InventoryRotate::Instance();
    // Health food at full health is stopped here with a message and nothing is sent: 100 of 100 is
    // refused, 99 of 100 goes through. Stamina food gets the same treatment below. Without a
    // player both tests are skipped.
    if (player != nullptr && row.itemType() == ItemType::HEALTH_FOOD &&
        player->GetHealth() >= player->GetMaxHealth())
    {
        if (rotate != nullptr)
            rotate->Vibrate(LocalizationDB::Dynamic("log/using_potion_at_full_hp"));
        return;
    }
    if (player != nullptr && row.itemType() == ItemType::STAMINA_FOOD &&
        player->GetStamina() >= player->GetMaxStamina())
    {
        if (rotate != nullptr)
            rotate->Vibrate(LocalizationDB::Dynamic("log/using_potion_at_full_sp"));
        return;
    }
    // The row tells what kind of item is used, the field item code which particular one.
    socket->UseMyItem(&row, item.fieldItemCode);
}

// ---- Item use feedback ----

std::string Ingame_Basic::UnsuitableWeaponText(const std::string& weaponTypeName,
                                               const std::string& topTypeName)
{
    // The text says that weapons of type {0} do not suit the current character and recommends type
    // {1}. The bracketed parts are colour tags for the label, and the doubled backslash puts a
    // backslash and the letter n into the string, not a line break.
    return LocalizationDB::StringFormat("[A0A0A0FF]{0} 타입[-] 무기는 현재 캐릭터에게 적합하지 않습니다.\\n "
                                        "[C24C13FF]{1} 타입[-] 무기를 사용하는 것을 추천합니다.",
                                        weaponTypeName, topTypeName);
}

// Plays the effects, sounds and log line for an item that was used. health and stamina are the
// amounts to report; the player's own values are not changed here.
void Ingame_Basic::ResultUseItem(const ItemData* itemData, float health, float stamina)
{
    if (itemData == nullptr)
        return;
    if (itemData->IsEquipable())
        PlayFx(QeE_SOUND_FX_TYPE::ITEM_EQUIP);
    const PlayerContext* player = Player();
    EffectManager* effects = EffectManager::Instance();
    // A case that leaves logKey empty writes no log line. first and second fill {0} and {1} of the
    // text behind the key.
    std::string_view logKey;
    std::string first;
    std::string second;
    switch (itemData->itemType())
    {
    case ItemType::HEALTH_FOOD:
        if (effects != nullptr)
            effects->PlayEatHP();
        PlayFx(QeE_SOUND_FX_TYPE::USE_EAT);
        logKey = "useitem/use_food";
        first = engine::Format("{0}", health);
        break;
    case ItemType::STAMINA_FOOD:
        if (effects != nullptr)
            effects->PlayEatSt();
        PlayFx(QeE_SOUND_FX_TYPE::USE_DRINK);
        logKey = "useitem/use_drink";
        first = engine::Format("{0}", stamina);
        break;
    case ItemType::WEAPON:
    {
        // In this field type a weapon gets no tooltip advice, and the return also skips the item
        // sound and log step after the switch. The equip sound above has already played.
        if (player != nullptr && player->currentFieldType == kPowCampField)
            return;
        IngameUIManager* ui = IngameUIManager::Instance();
        const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
        // Without a player the familiarity is 0, which counts as unsuited.
        const float familiarity = player != nullptr ? player->GetFamiliarity(itemData->weaponType) : 0.0f;
        // The limit itself is unsuited: 50 shows the advice, 50.5 hides any tooltip still up. A
        // user in the carnivorous league never gets the advice, while a missing user is treated as
        // being outside it.
        if (familiarity <= kSuitableFamiliarity && !(user && user->IsCarnivorousLeague()))
        {
            const QeE_WEAPON_TYPE top =
                player != nullptr ? player->topFamiliarityType : QeE_WEAPON_TYPE::NONE;
            if (ui != nullptr)
                ui->ShowTooltip(
                    UnsuitableWeaponText(itemData->GetWeaponTypeName(), WeaponTypeLookups::GetName(top)),
                    kTooltipPosition, kTooltipSeconds, PanelTooltip::ArrowDirection::BOTTOM_LEFT, nullptr);
        }
        else if (ui != nullptr)
            ui->HideTooltip();
        break;
    }
    case ItemType::AMMO:
        logKey = "useitem/use_reload";
        first = itemData->GetItemColorName();
        break;
    case ItemType::TRAP:
    {
        PlayFx(QeE_SOUND_FX_TYPE::USE_TRAP);
        logKey = "useitem/install_trap";
        first = itemData->GetItemColorName();
        const FieldTypeData* area = player != nullptr ? player->CurrentfieldData() : nullptr;
        // Without a current field the trap's log line is still written, with an empty place name.
        second = area != nullptr ? area->Name() : std::string();
        break;
    }
    case ItemType::SPECIAL:
        // A special item is reported as a drink only if it restored stamina; otherwise just its
        // own sound from PlayItemEquip can follow.
        if (stamina > 0.0f)
        {
            if (effects != nullptr)
                effects->PlayEatSt();
            logKey = "useitem/use_drink";
            first = engine::Format("{0}", stamina);
        }
        break;
    default:
        break;
    }
    // Called for every type that reaches this point, as the sound table goes by item code and not
    // by type.
    PlayItemEquip(itemData->code);
    if (!logKey.empty() && Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG,
                                                   LocalizationDB::StringFormat(logKey, first, second));
}

void Ingame_Basic::PlayItemEquip(int32_t item)
{
    using Fx = QeE_SOUND_FX_TYPE;
    struct ItemSound
    {
        int32_t item;
        Fx sound;
    };
    // Items not listed here stay silent. A new item with its own sound needs just a row, and the
    // first row with a matching code wins.
    static constexpr ItemSound kSounds[] = {
        {22045, Fx::USE_QUEENOFHEART}, {23017, Fx::USE_RADAR},     {23020, Fx::USE_RADAR},
        {23018, Fx::USE_OPG},          {24018, Fx::USE_ZEPHYROS},  {41001, Fx::USE_ARROW},
        {42001, Fx::USE_BULLET},       {52001, Fx::USE_NAIL},      {52002, Fx::USE_WHETSTONE},
        {53004, Fx::USE_PASSWORD},     {53005, Fx::USE_STIMULANT}, {53008, Fx::USE_DIMMAK},
        {53009, Fx::USE_LAPTOP},
    };
    for (const ItemSound& entry : kSounds)
    {
        if (entry.item == item)
        {
            PlayFx(entry.sound);
            return;
        }
    }
}

// ---- Remembered items ----

void Ingame_Basic::SetRememberButton(bool isEnabled, int32_t count)
{
    BindInventoryStrip();
    // Both values are stored even if the widgets are missing, so the count text and the fallback
    // in OnClickRememberButton still have them.
    _rememberEnabled = isEnabled;
    _rememberCount = count;
    if (engine::SceneObject* remember = remember_box_obj.Get())
    {
        // The tween button is told first; the collider is switched directly only where no such
        // button exists.
        if (auto* button = remember->GetComponent<TessTweenButton>())
            button->isEnable(isEnabled, false);
        else if (auto* collider = remember->GetComponent<engine::ui::UIBoxCollider>())
            collider->SetEnabled(isEnabled);
    }
    if (engine::ui::UILabel* label = remember_count_label.Get())
    {
        label->Owner()->SetActive(isEnabled);
        label->SetText(p_rememberCountText());
    }
}

// A count of 3 reads 3, while 4 and 7 both read 4.
std::string Ingame_Basic::p_rememberCountText() const
{
    return std::to_string(std::min(_rememberCount, kShownRememberCount));
}

void Ingame_Basic::OnClickRememberButton()
{
    BindInventoryStrip();
    const auto* collider =
        remember_box_obj ? remember_box_obj->GetComponent<engine::ui::UIBoxCollider>() : nullptr;
    // The collider's real state wins over the stored flag, which serves only when the button has
    // no collider.
    const bool enabled = collider != nullptr ? collider->Enabled() : _rememberEnabled;
    if (!IsReadySearch() || !enabled)
        return;
    PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
    if (Ingame_RememberBox* box = Ingame_RememberBox::Instance())
        box->openPopup();
}

// ---- The debuff and warning line ----

Ingame_Basic::DebuffType Ingame_Basic::GetDebuffType(int32_t id)
{
    // Several skills may share one type, as the first two do. Skills not listed give None, which
    // the callers take as no message.
    switch (id)
    {
    case 11503:
    case 11508:
        return DebuffType::Slow;
    case 11502:
        return DebuffType::Bleeding;
    case 13503:
        return DebuffType::FieldBurn;
    case 13003:
        return DebuffType::Groggy;
    case 12306:
        return DebuffType::Memory;
    case 11507:
        return DebuffType::DeadlyPoison;
    default:
        return DebuffType::None;
    }
}

// The Korean sentences double as lookup keys: SetDebuffLabel passes them to
// LocalizationDB::Dynamic. Changing a character here changes the key as well.
std::string_view Ingame_Basic::DebuffTextKey(DebuffType type)
{
    switch (type)
    {
    case DebuffType::Slow:
        return "둔화에 걸려 탐색 속도가 느려졌습니다.";
    case DebuffType::Bleeding:
        return "출혈에 걸려 행동 당 피해를 입습니다.";
    case DebuffType::FieldBurn:
        return "방화로 인해 행동 당 피해를 받습니다";
    case DebuffType::Groggy:
        return "그로기에 빠져 이동할 수 없습니다.";
    // Despite the type's name, this text says that the character has fallen into a pit and cannot
    // move.
    case DebuffType::Memory:
        return "구덩이에 빠져 이동할 수 없습니다.";
    case DebuffType::DeadlyPoison:
        return "맹독에 걸려 행동 당 피해를 입습니다.";
    case DebuffType::None:
        break;
    }
    // None yields an empty key, which SetDebuffLabel treats as a request to hide the line.
    return {};
}

void Ingame_Basic::BindDebuffLine()
{
    // Retries on each call until the line object turns up; a line without a Label child still
    // counts as bound and can be faded.
    if (_debuffBound)
        return;
    debuffMsg = Owner()->Find("DebuffMsg");
    if (debuffMsg == nullptr)
        return;
    _debuffBound = true;
    debuffMsgLabel = ChildComponent<engine::ui::UILabel>(debuffMsg.Get(), "Label");
}

// Rebuilds the line from the player's running effects, skipping those with no time left. Field
// statuses come second because they may replace a character debuff, while CheckDebugEffect gives
// way to a field one.
void Ingame_Basic::InitDebuffEffect()
{
    BindDebuffLine();
    const PlayerContext* player = Player();
    if (player == nullptr)
        return;
    // Copies: showing a debuff raises nothing, but the lists belong to the context.
    const std::vector<std::shared_ptr<StatusEffectContext>> effects = player->p_effectContexts();
    for (const std::shared_ptr<StatusEffectContext>& effect : effects)
    {
        if (effect && effect->duration > 0.0f)
            CheckDebugEffect(effect.get());
    }
    const std::vector<M::FieldStatusSet> statuses = player->fieldStatusSet;
    for (const M::FieldStatusSet& status : statuses)
    {
        if (status.duration > 0.0f)
            CheckFieldDebugEffect(M::FieldStatusNoti(status));
    }
}

void Ingame_Basic::CheckDebugEffect(StatusEffectContext* ctx)
{
    // A field debuff on the line takes precedence: character effects are ignored while
    // debuffStatus says so.
    if (ctx == nullptr || ctx->data == nullptr || debuffStatus == DebuffStatus::FieldDebuff)
        return;
    debuffStatus = DebuffStatus::Debuff;
    const DebuffType type = GetDebuffType(ctx->data->skillId);
    if (type == DebuffType::None)
        debuffStatus = DebuffStatus::None;
    SetDebuffMsg(type);
}

// Has no precedence test, so a field status replaces whatever the line shows. A notice without a
// status set is handled as None and hides the line.
void Ingame_Basic::CheckFieldDebugEffect(const M::FieldStatusNoti& noti)
{
    debuffStatus = DebuffStatus::FieldDebuff;
    const DebuffType type =
        noti.fieldStatusSet ? GetDebuffType(noti.fieldStatusSet->skillId) : DebuffType::None;
    if (type == DebuffType::None)
        debuffStatus = DebuffStatus::None;
    SetDebuffMsg(type);
}

void Ingame_Basic::SetDebuffMsg(DebuffType type)
{
    // Recorded before anything is shown, as the Remove methods compare against it to decide
    // whether the line is theirs to clear.
    lastEffect = type;
    if (type == DebuffType::None)
    {
        SetDebuffLabel({});
        debuffStatus = DebuffStatus::None;
        return;
    }
    SetDebuffLabel(std::string(DebuffTextKey(type)));
    // Burning counts as a field debuff even when it came in through CheckDebugEffect.
    if (type == DebuffType::FieldBurn)
        debuffStatus = DebuffStatus::FieldDebuff;
}

// Compares types, not skills: with Slow shown for 11508, the end of 11503 clears the line too. The
// end of a debuff that is not on the line changes nothing.
void Ingame_Basic::RemoveDebufMsg(int32_t skillId)
{
    if (GetDebuffType(skillId) != lastEffect)
        return;
    SetDebuffLabel({});
    lastEffect = DebuffType::None;
}

void Ingame_Basic::RemoveFieldDebufMsg(const M::FieldStatusNoti& noti)
{
    const DebuffType type =
        noti.fieldStatusSet ? GetDebuffType(noti.fieldStatusSet->skillId) : DebuffType::None;
    if (type != lastEffect)
        return;
    SetDebuffLabel({});
    lastEffect = DebuffType::None;
}

// Clears the line only if burning is what it shows; other debuffs stay.
void Ingame_Basic::RemoveForceFieldDebufMsg()
{
    if (lastEffect != DebuffType::FieldBurn)
        return;
    SetDebuffLabel({});
    lastEffect = DebuffType::None;
}

// Both lists are ignored: the line is cleared whatever effects they name.
void Ingame_Basic::RemoveMsgAll(const std::vector<M::SkillStatus>&, const std::vector<M::StatusEffect>&)
{
    SetDebuffLabel({});
    lastEffect = DebuffType::None;
}

// Takes a localization key, not finished text. An empty key fades the line out and leaves the old
// text in the label, so the words remain readable during the fade.
void Ingame_Basic::SetDebuffLabel(const std::string& textKey)
{
    BindDebuffLine();
    if (textKey.empty())
    {
        SetDebufMsgAlpha(0.0f);
        return;
    }
    if (engine::ui::UILabel* label = debuffMsgLabel.Get())
        label->SetText(LocalizationDB::Dynamic(textKey));
    SetDebufMsgAlpha(1.0f);
}

void Ingame_Basic::SetDebufMsgAlpha(float alpha)
{
    BindDebuffLine();
    // Holds the alpha the fade is heading for, not the current one, and is set even when there is
    // no line object.
    _debuffTargetAlpha = alpha;
    if (engine::SceneObject* line = debuffMsg.Get())
        EffectControl::Play_Alpha(line, kDebuffFadeSeconds, alpha);
}

// Shares the label with the debuffs but shows msg as given, without a localization lookup.
// lastEffect is left alone, since a warning is no debuff.
void Ingame_Basic::SetWarnningMsg(const std::string& msg)
{
    BindDebuffLine();
    isWarnningMsg = true;
    if (engine::ui::UILabel* label = debuffMsgLabel.Get())
        label->SetText(msg);
    SetDebufMsgAlpha(1.0f);
}

// While lastEffect names a debuff the line is left up and the warning flag stays set, because
// hiding the shared label would take the debuff text with it.
void Ingame_Basic::RemoveWarnningMsg()
{
    if (!isWarnningMsg || lastEffect != DebuffType::None)
        return;
    SetDebuffLabel({});
    isWarnningMsg = false;
}

// Returns the last text set, even after the line has faded out; a non-empty result does not mean
// the line is visible.
std::string Ingame_Basic::p_debuffLabelText() const
{
    const engine::ui::UILabel* label = debuffMsgLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}
