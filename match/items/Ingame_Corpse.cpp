/*
 * Drives the corpse panel from its filling to the one request that ends it. The setup methods set
 * the name, the picture and the slots; a tap selects a slot and brings either the take or the
 * remember button to it; taking or closing then reports through Ingame_Socket. EnemySkin and
 * MonsterType carry the kind of corpse from setup to that request, and setting one clears the
 * other. isGetItem tells OnClosed whether the corpse was taken from or must be abandoned. Without
 * a socket the take is carried out locally.
 */
#include "match/items/Ingame_Corpse.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/UpDownEffect.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/ButtonProperty.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
constexpr const char* kFoundTitle = "시체를 찾았다";
// These sentences are both lookup keys and fallback texts, so changing one also changes which row
// is looked up. {0} is the dead and {1} the killer, although the killer comes first in the second
// sentence.
constexpr const char* kGaveUpName = "삶을 포기한 {0}의 시체";
constexpr const char* kKilledName = "{1}(이)가 죽인 {0}의 시체";
constexpr float kUnfocusedAlpha = 0.8f;

using engine::ChildComponent;

void SetLabel(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(std::move(text));
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(shown);
}

// An empty killer selects the sentence for one who gave up, which takes a single argument.
std::string CorpseNameText(const std::string& dead, const std::string& killer)
{
    const char* key = killer.empty() ? kGaveUpName : kKilledName;
    if (!LocalizationDB::IgnoreDynamic(key).empty())
        return killer.empty() ? LocalizationDB::StringFormat(key, dead) : LocalizationDB::StringFormat(key, dead, killer);
    // A text table without the row still names the corpse: the key is the sentence itself.
    const std::optional<std::string> formatted =
        killer.empty() ? engine::TryFormat(key, dead) : engine::TryFormat(key, dead, killer);
    // The particle "(이)가" depends on the last syllable of the killer's name, so it can be settled
    // only after the name is in place. If formatting fails, the raw sentence is shown.
    return engine::FixKoreanParticles(formatted.value_or(key));
}
} // namespace

// ---- CorpseInvenItem ----

void CorpseInvenItem::Bind(engine::SceneObject* slot)
{
    // A null slot leaves the widget handles alone; on a first bind they are empty, and the setters
    // then skip them.
    _object = engine::Ref<engine::SceneObject>(slot);
    if (slot == nullptr)
        return;
    _widget = engine::Ref<engine::ui::UIWidget>(slot->GetComponent<engine::ui::UIWidget>());
    _icon = engine::Ref<engine::ui::UITexture>(ChildComponent<engine::ui::UITexture>(slot, "Icon"));
    _name = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(slot, "Label_Name"));
    _point = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(slot, "Label_Point"));
    _mainBG = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(slot, "MainBG"));
    _brokenMark = engine::Ref<engine::SceneObject>(slot->Find("BrokenMark"));
    _labelNone = engine::Ref<engine::SceneObject>(slot->Find("LabelNone"));
}

void CorpseInvenItem::SetInven(const M::FieldItem* fieldItem)
{
    // Null and an item that reports itself empty take the same path. ItemInfo is reset too, so
    // GetItemInfo cannot return the former item.
    if (fieldItem == nullptr || fieldItem->IsEmpty())
    {
        ItemInfo = M::FieldItem{};
        isEmpty = true;
        SetItemIcon(nullptr);
        SetShown(_brokenMark, false);
        SetShown(_labelNone, true);
        SetLabel(_name, {});
        SetLabel(_point, {});
        return;
    }
    // The slot keeps its own copy because SetupCorpseItems passes a pointer into the caller's
    // list, which may be gone by the time the slot is tapped.
    ItemInfo = *fieldItem;
    isEmpty = false;
    const ::ItemData& row = M::FieldItemLookups::ItemData(ItemInfo);
    SetItemIcon(&row);
    SetShown(_brokenMark, ItemInfo.weaponAlmostBroken);
    // A quantity of 3 reads as the name followed by "x3"; if formatting fails the bare name is
    // shown.
    SetLabel(_name, engine::TryFormat("{0} x{1}", row.GetItemName(), ItemInfo.quantity).value_or(row.GetItemName()));
    SetLabel(_point, M::FieldItemLookups::GetFieldCompletePoint(ItemInfo));
    SetShown(_labelNone, false);
}

void CorpseInvenItem::SetItemIcon(const ItemData* itemData)
{
    engine::ui::UITexture* icon = _icon.Get();
    if (icon == nullptr)
        return;
    if (itemData == nullptr)
    {
        icon->SetMainTexture(nullptr);
        icon->SetEnabled(false);
        return;
    }
    icon->SetMainTexture(itemData->GetIconTexture());
    icon->SetEnabled(true);
}

void CorpseInvenItem::SetLocalScale(float x, float y, float z)
{
    if (engine::SceneObject* object = _object.Get())
        object->SetLocalScale({x, y, z});
}

void CorpseInvenItem::SetAlpha(float alpha)
{
    if (engine::ui::UIWidget* widget = _widget.Get())
        widget->SetAlpha(alpha);
}

void CorpseInvenItem::SetDepthButton(bool isDepthHigh)
{
    if (engine::ui::UISprite* background = _mainBG.Get())
        background->SetDepth(isDepthHigh ? kDepthHigh : kDepthLow);
}

bool CorpseInvenItem::SelectInvenItem() const
{
    // The label decides when it exists, and isEmpty stands in when the template has none. SetInven
    // sets both, so they agree after each fill.
    if (const engine::SceneObject* none = _labelNone.Get())
        return !none->ActiveSelf();
    return !isEmpty;
}

// Lets go of the icon's texture only; the item and the empty state stay as they are.
void CorpseInvenItem::UnloadAllAssests()
{
    if (engine::ui::UITexture* icon = _icon.Get())
        icon->SetMainTexture(nullptr);
}

// ---- Ingame_Corpse ----

void Ingame_Corpse::_Awake()
{
    SetOption(PanelOptions::Closable);
    BindChildren();
}

// The template's root starts hidden, so the search result may fill the panel before it ever
// woke: every entry binds first, and binding (which empties the slots) happens once.
void Ingame_Corpse::BindChildren()
{
    // A second pass would empty slots already filled and add another tap handler to each slot and
    // button, so one tap would act twice.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    Title = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(owner, "Title"));
    CorpseName = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(owner, "CorpseName"));
    CorpseFull = engine::Ref<engine::ui::UITexture>(ChildComponent<engine::ui::UITexture>(owner, "CorpseFull"));
    buttonGet = engine::Ref<engine::SceneObject>(owner->Find("Btn_Get"));
    buttonMemory = engine::Ref<engine::SceneObject>(owner->Find("Btn_Memory"));
    _arrowObject = engine::Ref<engine::SceneObject>(owner->Find("Arrow"));
    if (engine::SceneObject* arrow = _arrowObject.Get())
    {
        UpDownEffect* effect = arrow->GetComponent<UpDownEffect>();
        // A template whose arrow has no motion component gets one here, so ShowMemoryButton can
        // start the arrow either way.
        buttonArrowEffect = engine::Ref<UpDownEffect>(effect != nullptr ? effect : arrow->AddComponent<UpDownEffect>());
    }
    for (int32_t i = 0; i < MAX_INVEN_FORM; ++i)
    {
        // Object names count from 1 with two digits: index 0 is "Inven_01" and index 11 is
        // "Inven_12".
        engine::SceneObject* slot = owner->Find(engine::Format("ItemParent/Inven_{0:00}", i + 1));
        // Runs for a missing slot object as well, so the slot can still hold an item. Only the tap
        // handler needs the object.
        InvenItem[static_cast<size_t>(i)].Bind(slot);
        InvenItem[static_cast<size_t>(i)].SetInven(nullptr);
        if (slot != nullptr)
            _taps.push_back(engine::ui::UIEventTrigger::Get(slot)->onClick.Add([this, i] { OnClickHaveItem(i); }));
    }
    if (engine::SceneObject* take = buttonGet.Get())
        _taps.push_back(engine::ui::UIEventTrigger::Get(take)->onClick.Add([this] { GetSelectedItem(); }));
    if (engine::SceneObject* memory = buttonMemory.Get())
        _taps.push_back(engine::ui::UIEventTrigger::Get(memory)->onClick.Add([this] { OnClickMemory(); }));
    HideButtons();
}

void Ingame_Corpse::OnOpen()
{
    SetTitle(LocalizationDB::Dynamic(kFoundTitle));
    // Each opening starts as not taken, so closing without a take abandons the corpse. EnemySkin
    // and MonsterType are left alone, since setup may have set them before the panel opened.
    isGetItem = false;
}

void Ingame_Corpse::OnClosed()
{
    HideButtons();
    FocusOff();
    // After a take this branch is skipped, so the corpse is not given up on top of it.
    if (!isGetItem)
    {
        AbandonCorpse();
        return;
    }
    // Only the picture goes; the slots stay until the take's reply empties them.
    if (engine::ui::UITexture* picture = CorpseFull.Get())
    {
        // The picture can be held in two places, the widget and its material's "_MainTex", so both
        // are cleared.
        picture->SetMainTexture(nullptr);
        if (const std::shared_ptr<engine::Material>& material = picture->GetMaterial())
            material->SetTexture("_MainTex", nullptr);
    }
}

void Ingame_Corpse::SetupCorpseName(const std::string& _NickName, const std::string& _Killer)
{
    SetCorpseNameText(CorpseNameText(_NickName, _Killer));
}

void Ingame_Corpse::SetupCorpseName(int32_t _Monster, const std::string& _Killer)
{
    QeLogger::Debug("[몬스터 시체]::" + std::to_string(_Monster) + " || [킬러]::" + _Killer);
    // Without the monster table the dead animal's name is empty, but the sentence is still built
    // and shown.
    const std::string name = GameDB::monster != nullptr ? GameDB::monster->GetName(_Monster) : std::string();
    SetCorpseNameText(CorpseNameText(name, _Killer));
}

void Ingame_Corpse::SetupCorpseName(const std::string& _NickName, int32_t _Killer)
{
    QeLogger::Debug("[유저 시체]::" + _NickName + " || [킬러]::" + std::to_string(_Killer));
    std::string killer;
    if (GameDB::monster != nullptr)
    {
        // The killer's row is looked up by class and play mode, with NONE when no match is
        // running. If no row is found the killer stays empty, and CorpseNameText picks the
        // one-argument sentence.
        const PlayMode mode = Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
        if (const MonsterData* row = GameDB::monster->Find(_Killer, mode))
            killer = row->GetName();
    }
    SetCorpseNameText(CorpseNameText(_NickName, killer));
}

void Ingame_Corpse::SetupCorpseMonster(int32_t monsterClass)
{
    // Exactly one of the two fields should be nonzero, as take and abandon test EnemySkin first: a
    // skin left from an earlier corpse would send the request for the wrong kind.
    EnemySkin = 0;
    MonsterType = monsterClass;
    SetCorpseTexture(GameDB::monster != nullptr ? GameDB::monster->GetFullTexture(monsterClass) : nullptr);
}

void Ingame_Corpse::SetupCorpsePlayer(int32_t skinType)
{
    EnemySkin = skinType;
    MonsterType = 0;
    SetCorpseTexture(CharacterDB::GetSkinTexture(skinType, false));
}

void Ingame_Corpse::SetCorpseTexture(std::shared_ptr<const engine::TextureAsset> texture)
{
    // Without binding first, a panel that has not woken would have no picture widget and the
    // texture would be lost.
    BindChildren();
    if (engine::ui::UITexture* picture = CorpseFull.Get())
        picture->SetMainTexture(std::move(texture));
}

void Ingame_Corpse::SetupCorpseItems(const std::optional<std::vector<M::FieldItem>>& _ItemList)
{
    BindChildren();
    // A missing list differs from an empty one, which empties all twelve slots. A list of 3 fills
    // slots 0 to 2 and empties 3 to 11; of 14 items the last two are left out.
    if (!_ItemList)
        return;
    SetTitle(LocalizationDB::Dynamic(kFoundTitle));
    for (size_t i = 0; i < InvenItem.size(); ++i)
        InvenItem[i].SetInven(i < _ItemList->size() ? &(*_ItemList)[i] : nullptr);
}

void Ingame_Corpse::ClearCorpseItem()
{
    BindChildren();
    for (CorpseInvenItem& slot : InvenItem)
        slot.SetInven(nullptr);
}

void Ingame_Corpse::InitCorpseUI()
{
    // With nothing selected no slot stands out, so all go to alpha 1.0, unlike setFocusOff, which
    // dims to 0.8.
    selectedItemIndex = -1;
    for (CorpseInvenItem& slot : InvenItem)
    {
        slot.SetLocalScale(1.0f, 1.0f, 1.0f);
        slot.SetAlpha(1.0f);
    }
}

bool Ingame_Corpse::ValidIndex(int32_t index, const char* operation)
{
    // Accepts 0 to 11. Callers use the index on the array right after, so they must return when
    // this is false; the operation name shows in the log which one was called.
    if (index >= 0 && index < MAX_INVEN_FORM)
        return true;
    QeLogger::LogError("[Ingame_Corpse.{0}] no slot {1}", operation, index);
    return false;
}

void Ingame_Corpse::OnClickHaveItem(const ButtonProperty& property)
{
    OnClickHaveItem(property.optionNumber);
}

void Ingame_Corpse::OnClickHaveItem(int32_t index)
{
    if (!ValidIndex(index, "OnClickHaveItem"))
        return;
    CorpseInvenItem& slot = InvenItem[static_cast<size_t>(index)];
    // Tapping an empty slot undoes the current selection instead of selecting it.
    if (!slot.SelectInvenItem())
    {
        InitCorpseUI();
        return;
    }
    selectedItemIndex = index;
    // Every slot is set again, so the slot selected before is dimmed without having to be
    // remembered.
    for (int32_t i = 0; i < MAX_INVEN_FORM; ++i)
    {
        if (i == index)
            setFocusOn(i);
        else
            setFocusOff(i);
    }
    const M::Inventory* bag = Ingame::inst != nullptr ? Ingame::inst->player().GetInventory() : nullptr;
    // The item must fit the bag for the take button to appear. A full bag, or no match and so no
    // bag, leads to the remember button with its arrow; the button not chosen is hidden.
    if (bag != nullptr && M::InventoryLookups::IsAddableItem(*bag, slot.GetItemInfo()))
    {
        ShowGetButton(slot.GetTransform(), index);
        SetShown(buttonMemory, false);
        SetShown(_arrowObject, false);
    }
    else
    {
        SetShown(buttonGet, false);
        ShowMemoryButton(slot.GetTransform(), index);
    }
}

void Ingame_Corpse::setSelectedIndex(int32_t _index)
{
    // -1 is accepted as "no selection". Any other index outside 0 to 11 is logged and the
    // selection stays. The slots' looks are not touched.
    if (_index == -1 || ValidIndex(_index, "setSelectedIndex"))
        selectedItemIndex = _index;
}

// Dims every slot but leaves selectedItemIndex as it is.
void Ingame_Corpse::FocusOff()
{
    for (int32_t i = 0; i < MAX_INVEN_FORM; ++i)
        setFocusOff(i);
}

void Ingame_Corpse::setFocusOn(int32_t _index)
{
    if (!ValidIndex(_index, "setFocusOn"))
        return;
    CorpseInvenItem& slot = InvenItem[static_cast<size_t>(_index)];
    // Size, depth and alpha are each put back by setFocusOff; a property added here needs its
    // counterpart there.
    slot.SetLocalScale(GlobalConfig::scale_Big_ItemIcon.x, GlobalConfig::scale_Big_ItemIcon.y, 1.0f);
    slot.SetDepthButton(true);
    slot.SetAlpha(1.0f);
}

void Ingame_Corpse::setFocusOff(int32_t _index)
{
    if (!ValidIndex(_index, "setFocusOff"))
        return;
    CorpseInvenItem& slot = InvenItem[static_cast<size_t>(_index)];
    slot.SetLocalScale(1.0f, 1.0f, 1.0f);
    slot.SetDepthButton(false);
    slot.SetAlpha(kUnfocusedAlpha);
}

void Ingame_Corpse::ShowGetButton(engine::SceneObject* itemPosition, int32_t index)
{
    engine::SceneObject* button = buttonGet.Get();
    if (button == nullptr || itemPosition == nullptr)
        return;
    const engine::Vector3 at = itemPosition->LocalPosition();
    // Slots 0 to 8 get the button 100 below, slots 9 to 11 get it 100 above. A slot at y 50 in an
    // upper row puts it at -50; one at y -200 in the last row puts it at -100. The slot's local
    // position is used unconverted, so the parents of slot and button must share origin and scale.
    // The button keeps its own z.
    const float offset = index < REVERSE_START_INDEX ? -kGetButtonOffset : kGetButtonOffset;
    button->SetLocalPosition({at.x, at.y + offset, button->LocalPosition().z});
    button->SetActive(true);
}

void Ingame_Corpse::ShowMemoryButton(engine::SceneObject* itemPosition, int32_t index)
{
    engine::SceneObject* button = buttonMemory.Get();
    if (button == nullptr || itemPosition == nullptr)
        return;
    const bool below = index < REVERSE_START_INDEX;
    const engine::Vector3 at = itemPosition->LocalPosition();
    // The same rule as the take button with a larger distance: a slot at y 50 in an upper row puts
    // this button at -100.
    button->SetLocalPosition({at.x, at.y + (below ? -kMemoryButtonOffset : kMemoryButtonOffset), button->LocalPosition().z});
    button->SetActive(true);
    // The motion ends when its object is hidden, so the arrow is shown first and the motion
    // started anew each time.
    SetShown(_arrowObject, true);
    // The arrow's spot is one of two fixed positions, not taken from the slot: (0, 100) pointing
    // up when the button is below, (0, -78.5) pointing down when it is above.
    if (UpDownEffect* arrow = buttonArrowEffect.Get())
        arrow->Play(below ? arrowUpPostion : arrowDownPostion, below ? UpDownEffect::Direction::UP : UpDownEffect::Direction::DOWN);
}

void Ingame_Corpse::GetSelectedItem()
{
    // No selection is an ordinary state here, so it returns quietly rather than going through
    // ValidIndex, which would log an error.
    if (selectedItemIndex < 0 || selectedItemIndex >= MAX_INVEN_FORM)
        return;
    // Set before anything is sent or closed, so that a close brought about by the take does not
    // abandon the corpse.
    isGetItem = true;
    SetShown(buttonGet, false);
    SetShown(buttonMemory, false);
    // A copy: the reply empties the slots while the request is being sent.
    const M::FieldItem item = InvenItem[static_cast<size_t>(selectedItemIndex)].GetItemInfo();
    Ingame_Socket* facade = Ingame_Socket::Instance();
    if (facade == nullptr)
    {
        TakeLocally(item);
        return;
    }
    if (EnemySkin != 0)
    {
        // Cleared before the call, so a second take or a close that follows finds zero and sends
        // nothing for this corpse.
        EnemySkin = 0;
        facade->TakeEnemyItem(item.fieldItemCode);
    }
    else if (MonsterType != 0)
    {
        MonsterType = 0;
        facade->TakeMonsterItem(item.fieldItemCode);
    }
    InitCorpseUI();
}

void Ingame_Corpse::TakeLocally(const M::FieldItem& item)
{
    if (Ingame::inst != nullptr)
    {
        // The item is added only if the player context is a ScenarioPlayerContext; for another
        // kind the cast gives null and the bag is left alone.
        if (auto* scripted = dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player()))
            scripted->AddItem(item);
    }
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
    // No reply comes for a local take, so the slots are emptied here instead.
    ClearCorpseItem();
    InitCorpseUI();
}

void Ingame_Corpse::OnClickMemory()
{
    // isGetItem and the corpse fields do not change, so closing the corpse panel later still
    // abandons the corpse.
    if (Ingame_RememberBox* remember = Ingame_RememberBox::Instance())
        remember->openPopup();
}

void Ingame_Corpse::AbandonCorpse()
{
    Ingame_Socket* facade = Ingame_Socket::Instance();
    if (facade == nullptr)
        return;
    // OnVibrated sets isGetItem back to false, so a close may arrive here after a take. Both
    // fields are zero by then and nothing is sent.
    if (EnemySkin != 0)
    {
        EnemySkin = 0;
        facade->AbandonDeadEnemy();
    }
    else if (MonsterType != 0)
    {
        MonsterType = 0;
        facade->AbandonDeadMonster();
    }
}

void Ingame_Corpse::SetTitle(const std::string& text)
{
    BindChildren();
    // The text is kept beside the label, so p_title answers even when the template has no title
    // label.
    _title = text;
    SetLabel(Title, text);
}

void Ingame_Corpse::SetCorpseNameText(const std::string& text)
{
    BindChildren();
    _corpseName = text;
    SetLabel(CorpseName, text);
}

void Ingame_Corpse::HideButtons()
{
    SetShown(buttonGet, false);
    SetShown(buttonMemory, false);
    SetShown(_arrowObject, false);
}

size_t Ingame_Corpse::p_filledSlots() const
{
    // Counts by each slot's isEmpty flag, so slots without an object in the template are included
    // when they hold an item.
    return static_cast<size_t>(
        std::count_if(InvenItem.begin(), InvenItem.end(), [](const CorpseInvenItem& slot) { return !slot.IsEmpty(); }));
}
