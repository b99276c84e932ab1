/*
 * Shows the details of one item and offers to take it off, craft from it or close. Bind connects
 * the widgets and the button callbacks once, and SetupPopup copies the item, fills the widgets and
 * starts the fade-in. The three buttons lead to BeginClose, which sets PushedButton and plays the
 * fade backwards; the tween's finish callback then calls EndPopup. PushedButton is shared by the
 * click handlers, so one press blocks the others while the popup fades out.
 */
#include "match/hud/CharInfo_ItemPopup.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Item_Properties.h"
#include "match/items/ItempopupSkillTooptip.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>

namespace
{
template <class T> engine::Ref<T> WidgetAt(engine::SceneObject* from, std::string_view path)
{
    engine::SceneObject* child = from != nullptr ? from->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}
void SetText(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->SetText(std::move(text));
}
} // namespace

void CharInfo_ItemPopup::Awake()
{
    Bind();
}

void CharInfo_ItemPopup::Bind()
{
    // Both Awake and SetupPopup come through here. Running the rest twice would register the
    // fade's finish callback a second time.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* owner = Owner();
    PopupPanel = engine::Ref<engine::TweenAlpha>(owner->GetComponent<engine::TweenAlpha>());
    ItemIcon = WidgetAt<engine::ui::UITexture>(owner, "Tx_ItemIcon");
    lbItemName = WidgetAt<engine::ui::UILabel>(owner, "Label_Name");
    lbItemDesc = WidgetAt<engine::ui::UILabel>(owner, "Label_Desc");
    lbItemType = WidgetAt<engine::ui::UILabel>(owner, "Label_Type");
    broken_Mark = engine::Ref<engine::SceneObject>(owner->Find("Broken_Mark"));
    // Names count from 1 and the array from 0: index 0 is "Btn_01" and index 2 is "Btn_03".
    for (int32_t i = 0; i < kButtonCount; ++i)
        buttons[static_cast<size_t>(i)] = WidgetAt<TessTweenButton>(owner, engine::Format("Btn_{0:00}", i + 1));
    skillButton = engine::Ref<engine::SceneObject>(owner->Find("Btn_Skill"));
    skillIcon = WidgetAt<engine::ui::UISprite>(owner, "Btn_Skill/Spr_Icon");
    skillTooltip = WidgetAt<ItempopupSkillTooptip>(owner, "Btn_Skill/Tooltip");
    properties = WidgetAt<Item_Properties>(owner, "Properties");
    // The callbacks are stored in other components, so they hold this Ref and not a bare pointer,
    // and do nothing once it no longer yields a popup.
    engine::Ref<CharInfo_ItemPopup> self(this);
    auto bind = [&](int32_t index, void (CharInfo_ItemPopup::*press)())
    {
        if (TessTweenButton* button = buttons[static_cast<size_t>(index)].Get())
            button->SetClickCallback(
                [self, press]
                {
                    if (CharInfo_ItemPopup* popup = self.Get())
                        (popup->*press)();
                });
    };
    bind(0, &CharInfo_ItemPopup::OnClickUnEquipItem);
    bind(1, &CharInfo_ItemPopup::OnClickMakeItem);
    bind(2, &CharInfo_ItemPopup::OnClickClosePopup);
    if (engine::TweenAlpha* tween = PopupPanel.Get())
        tween->AddOnFinished(engine::TweenFinish::Call(
            [self]
            {
                CharInfo_ItemPopup* popup = self.Get();
                const engine::TweenAlpha* fade = popup != nullptr ? popup->PopupPanel.Get() : nullptr;
                // The tween finishes after fading in as well as after fading out. Without the
                // direction test the popup would end as soon as it was fully shown.
                if (fade != nullptr && !fade->IsForward())
                    popup->EndPopup();
            }));
}

void CharInfo_ItemPopup::OnDisable()
{
    // Takes the texture off the widget while the popup is disabled; SetupPopup puts one back
    // through SetItemIcon.
    if (engine::ui::UITexture* icon = ItemIcon.Get())
        icon->SetMainTexture(nullptr);
}

void CharInfo_ItemPopup::SetupPopup(const std::optional<Varnholt::Model::FieldItem>& item, ItemType itemType)
{
    Bind();
    if (Item_Properties* rows = properties.Get())
        rows->ResetProperty();
    // A call without an item has cleared the property rows by now, but it keeps the earlier
    // selection and starts no fade.
    if (!item)
        return;
    SelectedItem = item;
    itemData = &Varnholt::Model::FieldItemLookups::ItemData(*SelectedItem);
    // Kept for OnClickUnEquipItem, where the scripted player releases by item type and not by item
    // code.
    SelectedItemType = itemType;
    SetText(lbItemName, Varnholt::Model::FieldItemLookups::GetFieldCompleteName(*SelectedItem));
    SetText(lbItemDesc, itemData->GetItemDesc());
    SetText(lbItemType, itemData->GetItemTypeName());
    if (engine::SceneObject* mark = broken_Mark.Get())
        mark->SetActive(SelectedItem->weaponAlmostBroken);
    SetItemIcon(itemData);
    const SkillData* skill = itemData->skillData();
    // The icon and tooltip are children of this button, so hiding it covers them too, and their
    // old contents need no clearing for an item without a skill.
    if (engine::SceneObject* button = skillButton.Get())
        button->SetActive(skill != nullptr);
    if (skill != nullptr)
    {
        if (engine::ui::UISprite* icon = skillIcon.Get())
            icon->SetSpriteName(skill->GetIconSprite());
        if (ItempopupSkillTooptip* tooltip = skillTooltip.Get())
            tooltip->UpdateLabel(skill->GetName(), itemData->GetItemSpecialtyCooltime(), skill->GetDesc(),
                                 skill->GetDescAdd());
    }
    if (Item_Properties* rows = properties.Get())
    {
        rows->UpdateProperty(itemData->properties);
        // The bonus is rounded down before the test for zero: 12.7 adds 12, 0.6 becomes 0 and adds
        // nothing, while -0.5 becomes -1 and is added. Defence below follows the same rule.
        if (const auto attack = static_cast<int32_t>(std::floor(SelectedItem->offenceAdd)); attack != 0)
            rows->AddProperty(attack, ItemBaseAbility::ITEM_AP);
        if (const auto defence = static_cast<int32_t>(std::floor(SelectedItem->defenceAdd)); defence != 0)
            rows->AddProperty(defence, ItemBaseAbility::ITEM_DP);
    }
    // Comes last, so the fade-in starts with all contents already in place.
    if (engine::TweenAlpha* tween = PopupPanel.Get())
        tween->PlayForward();
}

void CharInfo_ItemPopup::SetItemIcon(const ItemData* row)
{
    if (engine::ui::UITexture* icon = ItemIcon.Get())
        icon->SetMainTexture(row != nullptr ? row->GetIconTexture() : nullptr);
}

// Returns false when a close is already under way. Without a tween no finish callback would ever
// arrive, so EndPopup is called directly.
bool CharInfo_ItemPopup::BeginClose()
{
    if (PushedButton)
        return false;
    PushedButton = true;
    if (engine::TweenAlpha* tween = PopupPanel.Get())
        tween->PlayReverse();
    else
        EndPopup();
    return true;
}

void CharInfo_ItemPopup::OnClickClosePopup()
{
    (void)BeginClose();
}

void CharInfo_ItemPopup::OnClickUnEquipItem()
{
    // Tested here as well as in BeginClose, because that call comes only after the request: a
    // second press during the fade would otherwise send the release again.
    if (PushedButton)
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // An item with a code is released through the match connection. With no connection, no
    // selection or an empty code, the scripted player is tried; for another kind of player the
    // cast gives null and nothing is released. The popup closes in each case.
    if (socket != nullptr && SelectedItem && !SelectedItem->fieldItemCode.empty())
        socket->UnEquipMyItem(SelectedItem->fieldItemCode);
    else if (auto* scripted = Ingame::inst != nullptr ? dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player())
                                                       : nullptr)
    {
        if (!scripted->UnEquipItem(SelectedItemType))
            QeLogger::Log("[CharInfo_ItemPopup] the scripted player kept the item type {0}",
                          static_cast<int32_t>(SelectedItemType));
    }
    (void)BeginClose();
}

void CharInfo_ItemPopup::OnClickMakeItem()
{
    // Crafting needs the selected item's table row, so without a selection the press does nothing
    // and the popup stays open.
    if (PushedButton || !SelectedItem)
        return;
    (void)BeginClose();
    if (Ingame_CharInfo* panel = Ingame_CharInfo::Instance())
        panel->close();
    // Looked up after the popup and the character panel were told to close, so both close even
    // when there is no book to open.
    Ingame_MakeItem* book = Ingame_MakeItem::Instance();
    if (book == nullptr)
    {
        QeLogger::LogWarning("[CharInfo_ItemPopup] no crafting book to open");
        return;
    }
    // The book is given its item and mode before it opens.
    book->SetupAllMakeInfo(Varnholt::Model::FieldItemLookups::ItemData(*SelectedItem));
    book->SetActiveMakeOrSearch(false);
    book->openPopup();
}

engine::SceneObject* CharInfo_ItemPopup::GetItemButton(int32_t index) const
{
    // Valid indices run from 0 to kButtonCount - 1; others give null, as does a button the layout
    // lacks.
    if (index < 0 || index >= kButtonCount)
        return nullptr;
    const TessTweenButton* button = buttons[static_cast<size_t>(index)].Get();
    return button != nullptr ? button->Owner() : nullptr;
}

bool CharInfo_ItemPopup::visiblePopup() const
{
    const engine::TweenAlpha* tween = PopupPanel.Get();
    // Counts as visible during both fades, for example at 0.3 while closing, and turns false only
    // at exactly 0. Without a tween it is false throughout.
    return tween != nullptr && tween->Value() != 0.0f;
}

bool CharInfo_ItemPopup::p_skillShown() const
{
    const engine::SceneObject* button = skillButton.Get();
    // Reads the flag that SetupPopup sets, so it tells whether the item last set up has a skill.
    return button != nullptr && button->ActiveSelf();
}
