/*
 * Turns a bound drone skill into a choice of item and area and sends the pair. OnInit takes the
 * filters, icon and button text from the skill context, and SetData fills the entries from the
 * bag. A tapped entry comes back through SelectItem, while SelectField takes the area. Both write
 * the shared selection and then call UpdateButton, so new code that changes selectedFieldItem or
 * selectedFieldType must call it too. OnActivate reads the same two fields when the player
 * confirms.
 */
#include "match/hud/RobotSubPanel.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "match/Ingame.h"
#include "match/hud/FieldSkillPanelMinimap.h"
#include "match/hud/RobotSubPanelItem.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContextVariants.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/TessTweenButton.h"

namespace M = Varnholt::Model;

void RobotSubPanel::Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* map = root->Find("Minimap"))
        minimap = map->GetComponent<FieldSkillPanelMinimap>();
    if (engine::SceneObject* view = root->Find("ScrollView"))
        scrollView = view->GetComponent<engine::ui::UIScrollView>();
    // The order found here is the order in which SetData fills the entries.
    for (RobotSubPanelItem* entry : root->GetComponentsInChildren<RobotSubPanelItem>(true))
        items.emplace_back(entry);
    if (engine::SceneObject* confirm = root->Find("ConfirmButton"))
    {
        confirmButton = confirm->GetComponent<TessTweenButton>();
        if (engine::SceneObject* label = confirm->Find("Label"))
            confirmLabel = label->GetComponent<engine::ui::UILabel>();
    }
    // The callback holds a Ref and resolves it at tap time, so a tap that comes after the panel is
    // gone does nothing.
    if (confirmButton)
        confirmButton->SetClickCallback(
            [self = engine::Ref<RobotSubPanel>(this)]
            {
                if (RobotSubPanel* panel = self.Get())
                    panel->OnActivate();
            });
}

void RobotSubPanel::OnInit()
{
    // For any other kind of context the cast gives null and this block is skipped. On a fresh
    // panel the filters then stay empty and skillData null, so SetData lists nothing and
    // OnActivate sends nothing.
    if (const auto* drone = dynamic_cast<const CharacterSkillContext_Drone*>(GetBindSkillContext()))
    {
        // The panel keeps its own copy, so a later confirm does not depend on the context's
        // pointer.
        if (drone->skillData != nullptr)
            skillData = std::make_shared<const SkillData>(*drone->skillData);
        filterItemCode = drone->RequireItem();
        filterItemType = drone->RequireItemType();
        filterWeaponType = drone->RequireWeaponType();
        if (minimap)
            minimap->SetIcon(drone->GetMapIcon());
        if (confirmLabel)
            confirmLabel->SetText(drone->GetPanelButton());
        SetBindSkillId(drone->GetSkillId());
        for (const auto& entry : items)
        {
            if (entry)
                entry->AddOnClickEvent(
                    [self = engine::Ref<RobotSubPanel>(this)](const M::FieldItem& item)
                    {
                        if (RobotSubPanel* panel = self.Get())
                            panel->SelectItem(item);
                    });
        }
        if (Ingame::inst != nullptr)
            linkEvent = Ingame::inst->eventManager().OnFieldUpdate.Subscribe(
                [self = engine::Ref<RobotSubPanel>(this)]
                {
                    if (RobotSubPanel* panel = self.Get())
                        panel->UpdateMap();
                });
    }
    selectedFieldItem.reset();
    selectedFieldType = 0;
    UpdateButton();
}

void RobotSubPanel::SetData()
{
    // These point into the bag's own list and are used only within this call; each entry stores a
    // copy of its item.
    std::vector<const M::FieldItem*> accepted;
    const M::Inventory* bag = Ingame::inst != nullptr ? Ingame::inst->player().GetInventory() : nullptr;
    const bool anyFilter =
        filterItemCode != 0 || filterWeaponType != QeE_WEAPON_TYPE::NONE || filterItemType != ItemType::NONE;
    // With no filter set nothing is listed, rather than everything, and the entries, the map and
    // the base class's SetData are left untouched.
    if (!anyFilter)
        return;
    if (bag != nullptr)
    {
        for (const M::FieldItem& item : bag->FieldItems)
        {
            const ItemData& row = M::FieldItemLookups::ItemData(item);
            bool takes = false;
            // Only one filter decides, tried in the order item code, weapon type, item type. If a
            // code and a weapon type are both set, the weapon type is not looked at.
            if (filterItemCode != 0)
                takes = item.item == filterItemCode;
            else if (filterWeaponType != QeE_WEAPON_TYPE::NONE)
                takes = row.itemType() == ItemType::WEAPON && row.weaponType == filterWeaponType;
            else
                takes = row.itemType() == filterItemType;
            if (takes)
                accepted.push_back(&item);
        }
    }
    // The layout's entries are all there is: accepted items beyond them are not listed.
    if (accepted.size() > items.size())
        QeLogger::Log("[RobotSubPanel.SetData] {0} items accepted, {1} listed", static_cast<int64_t>(accepted.size()),
                      static_cast<int64_t>(items.size()));
    // With four entries and two accepted items, entries 0 and 1 are filled while 2 and 3 are
    // reset, so nothing of an earlier fill stays visible. With six accepted items, the last two
    // are left out.
    for (size_t i = 0; i < items.size(); ++i)
    {
        RobotSubPanelItem* entry = items[i].Get();
        if (entry == nullptr)
            continue;
        if (i < accepted.size())
            entry->SetItem(*accepted[i]);
        else
            entry->Reset();
    }
    if (scrollView)
        scrollView->ResetPosition();
    UpdateMap();
    FieldSkillSubPanel::SetData();
}

void RobotSubPanel::SelectItem(const M::FieldItem& item)
{
    // The choice is a copy, so it stays valid when the entries are refilled or reset.
    selectedFieldItem = item;
    for (const auto& entry : items)
    {
        if (!entry)
            continue;
        // Entries are matched by fieldItemCode, the same code the confirm sends; the others lose
        // their mark, which keeps the choice single.
        if (entry->Item() && entry->Item()->fieldItemCode == item.fieldItemCode)
            entry->Select();
        else
            entry->Deselect();
    }
    UpdateButton();
}

void RobotSubPanel::SelectField(int32_t fieldType)
{
    selectedFieldType = fieldType;
    UpdateButton();
}

void RobotSubPanel::UpdateMap()
{
    if (minimap)
        minimap->UpdateField();
    if (selectedFieldType == 0 || Ingame::inst == nullptr)
        return;
    // Only the Ban status drops the chosen area; when no data is found for it the choice is kept.
    // The chosen item stays in either case, so the player only has to pick another area.
    const M::MiniMapData* data = Ingame::inst->game().GetFieldData(selectedFieldType);
    if (data != nullptr && data->status == M::FieldStatus::Ban)
    {
        selectedFieldType = 0;
        if (minimap)
            minimap->Reset();
        UpdateButton();
    }
}

void RobotSubPanel::UpdateButton()
{
    // Type 0 stands for no area, so an item chosen together with type 0 leaves the button
    // disabled.
    if (confirmButton)
        confirmButton->isEnable(selectedFieldItem.has_value() && selectedFieldType != 0, false);
}

bool RobotSubPanel::p_confirmUsable() const
{
    // Reads the button's own state rather than the selection, so it tells what the widget would
    // accept now.
    return confirmButton && confirmButton->isColliderEnabled() && !confirmButton->mGray;
}

std::vector<RobotSubPanelItem*> RobotSubPanel::p_items() const
{
    std::vector<RobotSubPanelItem*> result;
    for (const auto& entry : items)
        if (entry)
            result.push_back(entry.Get());
    return result;
}

void RobotSubPanel::Reset()
{
    // Both halves of the choice are cleared before UpdateButton runs, which therefore disables the
    // confirm button.
    selectedFieldItem.reset();
    selectedFieldType = 0;
    if (minimap)
        minimap->Reset();
    for (const auto& entry : items)
        if (entry)
            entry->Reset();
    UpdateButton();
}

void RobotSubPanel::OnActivate()
{
    // The choice is tested again here, so a call that does not come through an enabled button
    // cannot send half a choice.
    if (!selectedFieldItem || selectedFieldType == 0 || skillData == nullptr)
        return;
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->UseRobotFieldSkill(*skillData, selectedFieldType, selectedFieldItem->fieldItemCode);
    else
        QeLogger::LogError("[RobotSubPanel.OnActivate] Ingame_Socket null");
    // The frame closes even when there was no socket and only the error was logged.
    close();
}
