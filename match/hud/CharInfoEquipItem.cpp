/*
 * Keeps one slot's item and mirrors it in child widgets that are looked up by name. SetItemInfo is
 * the way in: it stores a copy of the item and fills the widgets, or hands over to ShowEmpty when
 * the item number is 0. The stored item and the shown widgets are separate state, so
 * GetEquipedItem and GetEquipedItemCode answer from the copy, while the p_ methods read what the
 * widgets show. Missing children are skipped, which lets a layout leave some out.
 */
#include "match/hud/CharInfoEquipItem.h"

#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

namespace
{
engine::SceneObject* ChildOf(engine::SceneObject* owner, std::string_view name)
{
    return owner != nullptr ? owner->Find(name) : nullptr;
}
template <class T> T* WidgetOf(engine::SceneObject* owner, std::string_view name)
{
    engine::SceneObject* child = ChildOf(owner, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* alive = object.Get())
        alive->SetActive(shown);
}
// A missing object counts as not shown, the same answer as for a hidden one.
bool Shown(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* alive = object.Get();
    return alive != nullptr && alive->ActiveSelf();
}
void SetText(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->SetText(std::move(text));
}
std::string TextOf(const engine::Ref<engine::ui::UILabel>& label)
{
    const engine::ui::UILabel* alive = label.Get();
    return alive != nullptr ? alive->Text() : std::string();
}
} // namespace

void CharInfoEquipItem::Awake()
{
    Bind();
    ShowEmpty();
}

void CharInfoEquipItem::Bind()
{
    // Awake and SetItemInfo both call this, and the first call does the lookup. Children added or
    // renamed after that are not picked up.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* owner = Owner();
    Icon = engine::Ref<engine::ui::UITexture>(WidgetOf<engine::ui::UITexture>(owner, "Tx_Icon"));
    spr_broken = engine::Ref<engine::SceneObject>(ChildOf(owner, "Spr_Broken"));
    UnEquipBtn = engine::Ref<engine::SceneObject>(ChildOf(owner, "Spr_Button"));
    IconStat = engine::Ref<engine::SceneObject>(ChildOf(owner, "Spr_IconStat"));
    Name = engine::Ref<engine::ui::UILabel>(WidgetOf<engine::ui::UILabel>(owner, "Label_Name"));
    Point = engine::Ref<engine::ui::UILabel>(WidgetOf<engine::ui::UILabel>(owner, "Label_Script"));
    EmptyIcon = engine::Ref<engine::SceneObject>(ChildOf(owner, "Spr_IconEmpty"));
    EmptyLabel = engine::Ref<engine::SceneObject>(ChildOf(owner, "Label_NameEmpty"));
}

// Leaves the broken mark as it is; SetItemInfo hides it itself after calling this.
void CharInfoEquipItem::ShowEmpty()
{
    EquipedItem.reset();
    itemData = nullptr;
    Show(IconStat, false);
    Show(UnEquipBtn, false);
    UnloadAllAssets();
    SetText(Name, {});
    SetText(Point, {});
    Show(EmptyIcon, true);
    Show(EmptyLabel, true);
}

void CharInfoEquipItem::SetItemInfo(const Varnholt::Model::FieldItem& item, bool update)
{
    Bind();
    if (item.item != 0)
    {
        EquipedItem = item;
        // Without update only the stored item changes: itemData, icon and labels still belong to
        // what was shown before.
        if (update)
        {
            Show(EmptyIcon, false);
            Show(EmptyLabel, false);
            // Looked up through the slot's own copy, as are the name and points below, so nothing
            // here depends on the caller's item after the call.
            itemData = &Varnholt::Model::FieldItemLookups::ItemData(*EquipedItem);
            Show(IconStat, true);
            Show(UnEquipBtn, true);
            SetItemIcon(itemData);
            SetText(Name, Varnholt::Model::FieldItemLookups::GetFieldCompleteName(*EquipedItem));
            SetText(Point, Varnholt::Model::FieldItemLookups::GetFieldCompletePoint(*EquipedItem));
        }
    }
    else
        ShowEmpty();
    // Runs for a filled and an emptied slot alike, so SetWeaponAlmostBroken(true) has to come
    // after SetItemInfo or the mark is lost.
    Show(spr_broken, false);
}

void CharInfoEquipItem::SetItemIcon(const ItemData* row)
{
    // A null row clears the picture instead of leaving the last one.
    if (engine::ui::UITexture* icon = Icon.Get())
        icon->SetMainTexture(row != nullptr ? row->GetIconTexture() : nullptr);
}

void CharInfoEquipItem::UnloadAllAssets()
{
    if (engine::ui::UITexture* icon = Icon.Get())
        icon->SetMainTexture(nullptr);
}

void CharInfoEquipItem::SetPosIconStat(float x, float y)
{
    if (engine::SceneObject* stat = IconStat.Get())
        stat->SetLocalPosition({x, y, 0.0f});
}

const Varnholt::Model::FieldItem* CharInfoEquipItem::GetEquipedItem() const
{
    // Points into the slot's own storage. The next SetItemInfo changes or ends that item, so a
    // caller that needs it longer must copy it.
    return EquipedItem && EquipedItem->item != 0 ? &*EquipedItem : nullptr;
}

std::optional<std::string> CharInfoEquipItem::GetEquipedItemCode() const
{
    // No value means that no item is stored; a stored item whose code is empty gives an empty
    // string instead.
    if (!EquipedItem)
        return std::nullopt;
    return EquipedItem->fieldItemCode;
}

void CharInfoEquipItem::SetWeaponAlmostBroken(bool on)
{
    Show(spr_broken, on);
}

bool CharInfoEquipItem::p_brokenShown() const { return Shown(spr_broken); }
// Needs both children: a layout with only one of them reports false even for an empty slot.
bool CharInfoEquipItem::p_emptyShown() const { return Shown(EmptyIcon) && Shown(EmptyLabel); }
bool CharInfoEquipItem::p_releaseShown() const { return Shown(UnEquipBtn); }
std::string CharInfoEquipItem::p_name() const { return TextOf(Name); }
std::string CharInfoEquipItem::p_point() const { return TextOf(Point); }
bool CharInfoEquipItem::p_hasIcon() const
{
    const engine::ui::UITexture* icon = Icon.Get();
    return icon != nullptr && icon->MainTexture() != nullptr;
}
