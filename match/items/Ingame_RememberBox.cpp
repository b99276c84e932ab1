/*
 * Keeps the first four items of the last list and that list's full length, paints the items into
 * four slots and turns a tap on a slot into a search. SetRememberBox and ClearRememberBox take the
 * same path: HUD button, stored list, BindChildren, ShowSlots. Binding has to come before
 * painting, because the first bind ends by blanking all the slots. A tap goes through
 * OnClickRememberItem to RememberSearch, which reads the stored list and not the slot's own copy.
 */
#include "match/items/Ingame_RememberBox.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"

#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/state/GameContext.h"
#include "ui/kit/ButtonProperty.h"

#include <algorithm>

namespace
{
using engine::ChildComponent;
} // namespace

void RememberBoxStruct::Bind(engine::SceneObject* box)
{
    // With no box the references stay empty; the setters test each one before use, so such a slot
    // can still be filled and emptied.
    if (box == nullptr)
        return;
    EmptyLock = engine::Ref<engine::SceneObject>(box->Find("Empty"));
    BG = engine::Ref<engine::ui::UIBoxCollider>(ChildComponent<engine::ui::UIBoxCollider>(box, "BG"));
    Tx_Item = engine::Ref<engine::ui::UITexture>(ChildComponent<engine::ui::UITexture>(box, "Tx_Item"));
    Label_Name = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(box, "Label_Name"));
    Label_Point = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(box, "Label_Point"));
    BrokenMark = engine::Ref<engine::SceneObject>(box->Find("BrokenMark"));
}

void RememberBoxStruct::SetRememberItem(const Varnholt::Model::FieldItem* _SaveItem)
{
    if (_SaveItem == nullptr)
    {
        fieldItem.reset();
        if (engine::ui::UILabel* name = Label_Name.Get())
            name->SetText({});
        if (engine::ui::UILabel* point = Label_Point.Get())
            point->SetText({});
        SetBoxType(RememberBoxType::EMPTY, false);
        return;
    }
    // The slot takes its own copy, since the pointer leads into a list that the next
    // SetRememberBox overwrites. The lookups below read that copy.
    fieldItem = *_SaveItem;
    SetItemIcon(&Varnholt::Model::FieldItemLookups::ItemData(*fieldItem));
    if (engine::ui::UILabel* name = Label_Name.Get())
        name->SetText(Varnholt::Model::FieldItemLookups::GetFieldCompleteName(*fieldItem));
    if (engine::ui::UILabel* point = Label_Point.Get())
        point->SetText(Varnholt::Model::FieldItemLookups::GetFieldCompletePoint(*fieldItem));
    SetBoxType(RememberBoxType::ITEM, fieldItem->weaponAlmostBroken);
}

void RememberBoxStruct::SetBoxType(RememberBoxType _Type, bool isBroken)
{
    // NONE matches neither branch, so it changes nothing but the broken mark.
    if (_Type == RememberBoxType::EMPTY)
    {
        if (engine::ui::UITexture* icon = Tx_Item.Get(); icon != nullptr && icon->MainTexture() != nullptr)
            icon->SetMainTexture(nullptr);
        if (engine::SceneObject* lock = EmptyLock.Get())
            lock->SetActive(true);
        if (engine::ui::UIBoxCollider* tap = BG.Get())
            tap->SetEnabled(false);
        if (engine::ui::UILabel* name = Label_Name.Get(); name != nullptr && !name->Text().empty())
            name->SetText({});
        if (engine::ui::UILabel* point = Label_Point.Get(); point != nullptr && !point->Text().empty())
            point->SetText({});
    }
    else if (_Type == RememberBoxType::ITEM)
    {
        if (engine::SceneObject* lock = EmptyLock.Get())
            lock->SetActive(false);
        if (engine::ui::UIBoxCollider* tap = BG.Get())
            tap->SetEnabled(true);
    }
    // Runs for every type, so a slot that turns EMPTY also loses the mark its previous item may
    // have left; SetRememberItem passes false for it.
    if (engine::SceneObject* mark = BrokenMark.Get())
        mark->SetActive(isBroken);
}

void RememberBoxStruct::SetItemIcon(const ItemData* itemData)
{
    if (engine::ui::UITexture* icon = Tx_Item.Get())
        icon->SetMainTexture(itemData != nullptr ? itemData->GetIconTexture() : nullptr);
}

void Ingame_RememberBox::_Awake()
{
    SetOption(PanelOptions::Closable);
    // Read before BindChildren, which hands maxCount on to InitRememberBox. Without a match the
    // default of 15 stays. If a list has already bound the panel, this still updates the limit
    // while BindChildren returns at once and leaves the shown items alone.
    if (Ingame::inst != nullptr)
        maxCount = Ingame::inst->game().MaxMemoryItemCount();
    BindChildren();
}

// The template's root starts hidden: a list may arrive before the panel wakes, so every entry
// binds first, once.
void Ingame_RememberBox::BindChildren()
{
    if (_bound)
        return;
    // Set before the lookups, so the tap handlers are subscribed a single time however often
    // _Awake and the list setters call in.
    _bound = true;
    engine::SceneObject* owner = Owner();
    for (size_t i = 0; i < SLOT_MAX_COUNT; ++i)
    {
        // Slots count from 0 but the template's names from 1: i = 0 finds "Box_01" and i = 3 finds
        // "Box_04". The tap handler captures i, the slot index.
        engine::SceneObject* box = owner != nullptr ? owner->Find(engine::Format("Remember_Box_Grid/Box_0{0}", i + 1)) : nullptr;
        _slots[i].Bind(box);
        if (box != nullptr)
        {
            if (engine::SceneObject* tap = box->Find("BG"))
                _taps.push_back(engine::ui::UIEventTrigger::Get(tap)->onClick.Add(
                    [this, i] { OnClickRememberItem(static_cast<int32_t>(i)); }));
        }
    }
    InitRememberBox(maxCount);
}

void Ingame_RememberBox::InitRememberBox(int32_t maxBoxCnt)
{
    // The limit is only stored; it doesn't change how many slots are used. The loop blanks the
    // slots but leaves _items and _count as they are, so ShowSlots can paint the list again.
    maxCount = maxBoxCnt;
    for (RememberBoxStruct& slot : _slots)
        slot.SetRememberItem(nullptr);
}

void Ingame_RememberBox::ShowSlots()
{
    // Slots past the end of the list get null and turn EMPTY: with two items, slots 0 and 1 are
    // filled, 2 and 3 emptied.
    for (size_t i = 0; i < SLOT_MAX_COUNT; ++i)
        _slots[i].SetRememberItem(i < _items.size() ? &_items[i] : nullptr);
}

void Ingame_RememberBox::OnClickRememberItem(const ButtonProperty& property)
{
    OnClickRememberItem(property.optionNumber);
}

void Ingame_RememberBox::SetRememberBox(const std::vector<Varnholt::Model::FieldItem>& items)
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetRememberButton(!items.empty(), static_cast<int32_t>(items.size()));
    _count = items.size();
    // The smaller of four and the size keeps the end iterator inside the list: six items store
    // four, two store two, none stores none. The button and _count still get the full six.
    _items.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(kShown, items.size())));
    BindChildren();
    ShowSlots();
}

void Ingame_RememberBox::ClearRememberBox()
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetRememberButton(false, 0);
    _items.clear();
    _count = 0;
    BindChildren();
    ShowSlots();
}

void Ingame_RememberBox::RememberSearch(int32_t index)
{
    // Negative values must be turned away here, before the cast to size_t further down would make
    // them huge.
    if (index < 0 || index >= static_cast<int32_t>(kShown))
    {
        QeLogger::LogError("[Ingame_RememberBox.RememberSearch] no slot {0}", index);
        return;
    }
    // Tested before the empty-slot check, so in this field an index from 0 to 3 gives the log line
    // whether or not its slot holds an item.
    if (Ingame::inst != nullptr && Ingame::inst->player().currentFieldType == kPowCampField)
    {
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, LocalizationDB::Dynamic("빨리 이곳을 빠져나가자"), "");
        return;
    }
    if (static_cast<size_t>(index) >= _items.size())
        return;
    // A copy: the search may refresh this list before it returns.
    const Varnholt::Model::FieldItem item = _items[static_cast<size_t>(index)];
    if (SearchManager* search = SearchManager::Instance())
        search->SearchFieldItem(item);
}

void Ingame_RememberBox::OnClickRememberItem(int32_t index)
{
    QeLogger::Log("[OnClickRemmeberItem]");
    if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false))
    {
        // Closing the bar ends the rest on the server (its one "suspendRest") and hides the bar at
        // once: ended only through the server, the bar would still show when the search below asks
        // whether it may start, and the search would be refused.
        casting->Close();
    }
    RememberSearch(index);
    // RememberSearch reports no result, so the panel closes even when nothing was searched.
    close();
}
