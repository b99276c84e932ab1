/*
 * Turns the equipped weapon's child item list into choosable entries. Awake gathers the layout's
 * entries once; SetData matches them to the targets by index and gives each a callback that
 * records the target's code and closes the frame. The texts for GetLabelSet are stored by SetData
 * too, before it hands over to the base class.
 */
#include "match/hud/CallOfVirovoSubPanel.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITable.h"
#include "match/Ingame.h"
#include "match/hud/CallOfVirovoSubPanelItem.h"
#include "match/state/CharacterSkillContextVariants.h"
#include "match/state/PlayerContext.h"

#include <string>

namespace M = Varnholt::Model;

void CallOfVirovoSubPanel::Awake()
{
    if (engine::SceneObject* table = Owner()->Find("Table"))
    {
        itemTable = table->GetComponent<engine::ui::UITable>();
        // Inactive entries are gathered too: the list is built only here, and SetData shows or
        // hides its entries later.
        for (CallOfVirovoSubPanelItem* entry : table->GetComponentsInChildren<CallOfVirovoSubPanelItem>(true))
            itemList.emplace_back(entry);
    }
}

void CallOfVirovoSubPanel::SetData()
{
    CharacterSkillContext* ctx = GetBindSkillContext();
    // Without a bound skill context or a running match the entries stay as they are and only the
    // base step runs.
    if (ctx != nullptr && Ingame::inst != nullptr)
    {
        const M::Equipments* equipments =
            Ingame::inst->player().equipments ? &*Ingame::inst->player().equipments : nullptr;
        const M::FieldItem* weapon =
            equipments != nullptr ? equipments->GetEquipItem(static_cast<int32_t>(ItemType::WEAPON)) : nullptr;
        // An item whose table row has code 0 counts as no weapon, the same as an empty slot.
        if (weapon == nullptr || M::FieldItemLookups::ItemData(*weapon).code == 0)
        {
            QeLogger::LogError("[EvolutionSubPanel.OnInit] motherItem is Null");
            close();
        }
        else
        {
            const ItemData& mother = M::FieldItemLookups::ItemData(*weapon);
            const std::vector<int32_t>& targets = mother.childItemList;
            // A weapon with nothing to evolve into hides the sub-panel and leaves before the base
            // step.
            if (targets.empty())
            {
                Owner()->SetActive(false);
                close();
                return;
            }
            if (targets.size() <= static_cast<size_t>(MAX_CHILD_ITEM))
            {
                for (size_t i = 0; i < itemList.size(); ++i)
                {
                    CallOfVirovoSubPanelItem* entry = itemList[i].Get();
                    if (entry == nullptr)
                        continue;
                    // Spare entries are hidden: with one target and two entries, entry 0 is filled
                    // and entry 1 goes inactive, which also drops its old action.
                    if (i >= targets.size())
                    {
                        entry->Owner()->SetActive(false);
                        continue;
                    }
                    const int32_t target = targets[i];
                    // The callback outlives this loop, so it takes the code by value and the panel
                    // through a Ref that is checked on the click. The option is added before
                    // close(), while the choice is still open.
                    entry->SetItemData(ctx->skillData, mother.code, target,
                                       [self = engine::Ref<CallOfVirovoSubPanel>(this), target]
                                       {
                                           if (CallOfVirovoSubPanel* panel = self.Get())
                                           {
                                               panel->AddOptionParam(std::to_string(target));
                                               panel->close();
                                           }
                                       });
                    entry->Owner()->SetActive(true);
                }
                // Laid out after the loop, once it is settled which entries are shown.
                if (itemTable)
                    itemTable->Reposition();
            }
            if (const auto* virovo = dynamic_cast<const CharacterSkillContext_CallOfVirovo*>(ctx))
                labelSet = {virovo->GetPanelTitle(), virovo->GetPanelTooltip()};
        }
    }
    FieldSkillSubPanel::SetData();
}

void CallOfVirovoSubPanel::Reset()
{
    close();
}

FieldSkillSubPanel::LabelSet CallOfVirovoSubPanel::GetLabelSet(const CharacterSkillContext* ctx) const
{
    // The stored texts answer only for this skill's context, and one non-empty text is enough;
    // otherwise the set is empty.
    if (dynamic_cast<const CharacterSkillContext_CallOfVirovo*>(ctx) != nullptr &&
        (!labelSet.first.empty() || !labelSet.second.empty()))
        return labelSet;
    return {};
}

std::vector<CallOfVirovoSubPanelItem*> CallOfVirovoSubPanel::p_itemList() const
{
    std::vector<CallOfVirovoSubPanelItem*> entries;
    // Emptied references are left out, so callers get no null pointers, but positions may then
    // differ from itemList. Hidden entries are included.
    for (const auto& entry : itemList)
        if (entry)
            entries.push_back(entry.Get());
    return entries;
}
