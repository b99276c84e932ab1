/*
 * Fills the sub-panel's texts from the bound skill context, lists the bag's weapons and protectors
 * in the scroll view, and turns a confirmed row into a request on the match socket. OnInit finds
 * the widgets that BuildList fills later. A tap on a row reaches OnClickItem, which records the
 * row and opens the confirm button; OnClickConfirmButton then looks the item up in the bag again
 * before sending. _selectItem and _usable go together: BuildList clears both and a tap sets both.
 */
#include "match/hud/ConsecrationSubPanel.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContextVariants.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

namespace M = Varnholt::Model;

void ConsecrationSubPanel::OnInit()
{
    // The texts come from a use-item context; with another kind bound, or none, the cast gives
    // null and the panel closes before a label or handler is set.
    const auto* ctx = dynamic_cast<const CharacterSkillContext_UseItem*>(GetBindSkillContext());
    if (ctx == nullptr)
    {
        close();
        return;
    }
    QeUIManager& ui = QeUIManager::Instance();
    engine::SceneObject* root = Owner();
    ui.SetUILabel(root, "Label_ItemTitle", ctx->GetSubHeading(1), false);
    ui.SetUILabel(root, "Label_DescTiltle", ctx->GetSubHeading(2), false);
    ui.SetUILabel(root, "Label_SkillDesc", ctx->GetPanelTooltip(), false);
    if (engine::SceneObject* confirm = root->Find("ConfirmButton"))
    {
        ui.SetUILabel(confirm, "Label", ctx->GetPanelButton(), false);
        _confirmButton = QeUIButton::AddComponent(confirm, {});
        // The handler holds a Ref and not a bare this, so a click that arrives after the panel is
        // gone finds null and does nothing.
        if (_confirmButton)
            _confirmButton->EventClick(
                [self = engine::Ref<ConsecrationSubPanel>(this)]
                {
                    if (ConsecrationSubPanel* panel = self.Get())
                        panel->OnClickConfirmButton();
                },
                QeE_SOUND_FX_TYPE::UI_BTN);
    }
    const SkillDB& skills = GameDB::TableOf(GameDB::skill);
    const std::pair<const char*, int32_t> blessings[] = {{"Skill_01", kBlessOfFather}, {"Skill_02", kBlessOfSpirit}};
    for (const auto& [child, skillId] : blessings)
    {
        engine::SceneObject* box = root->Find(child);
        if (box == nullptr)
            continue;
        // A skill missing from the table blanks both labels instead of leaving the text they had.
        const SkillData* row = skills.Find(skillId);
        ui.SetUILabel(box, "Label_SkillName", row != nullptr ? row->GetName() : std::string(), false);
        ui.SetUILabel(box, "Label_SkillDesc", row != nullptr ? row->GetDescAdd() : std::string(), false);
    }
    if (engine::SceneObject* view = root->Find("ScrollView"))
        _scrollView = view->GetComponent<QeUIScrollView>();
}

void ConsecrationSubPanel::SetData()
{
    FieldSkillSubPanel::SetData();
    // The former entries are emptied first, so a panel that closes below holds none from its last
    // opening.
    if (_infoList)
        _infoList->clear();
    if (Ingame::inst == nullptr || Ingame::inst->game().gameStatus != IngameStatus::Idle)
    {
        close();
        return;
    }
    BuildList();
}

void ConsecrationSubPanel::BuildList()
{
    // The choice refers to a row and not to an item, so it must not outlive the list it was made
    // from.
    _selectItem = nullptr;
    // Each call builds a new vector. Without a bag it stays empty and is still handed to the view,
    // so it replaces the former list.
    auto list = std::make_shared<std::vector<ConsecrationSubPanelItemInfo>>();
    const M::Inventory* bag = Ingame::inst != nullptr ? Ingame::inst->player().GetInventory() : nullptr;
    if (bag != nullptr)
    {
        for (const M::FieldItem* item : bag->GetAllItems())
        {
            const ItemData& row = M::FieldItemLookups::ItemData(*item);
            const TopItemType category = row.GetTopCategory();
            if (category != TopItemType::WEAPON && category != TopItemType::PROTECTOR)
                continue;
            // The entry carries the table row and not the bag's item: two bag items sharing a
            // table row would give two equal entries that confirm by the same code.
            list->push_back(ConsecrationSubPanelItemInfo{
                &row, false, [self = engine::Ref<ConsecrationSubPanel>(this)](ConsecrationSubPanelItem& clicked)
                {
                    if (ConsecrationSubPanel* panel = self.Get())
                        panel->OnClickItem(clicked);
                }});
        }
    }
    _infoList = list;
    if (_scrollView)
        _scrollView->SetData(_infoList);
    _usable = false;
    if (_confirmButton)
        _confirmButton->Enable(false);
}

void ConsecrationSubPanel::OnClickItem(ConsecrationSubPanelItem& row)
{
    // The old mark comes off before the new one goes on. A second tap on the chosen row clears and
    // sets the same mark; in the other order the row would end unmarked.
    if (ConsecrationSubPanelItem* previous = _selectItem.Get())
        previous->SetSelected(false);
    row.SetSelected(true);
    _selectItem = &row;
    _usable = true;
    if (_confirmButton)
        _confirmButton->Enable(true);
}

void ConsecrationSubPanel::OnClickConfirmButton()
{
    ConsecrationSubPanelItem* chosen = _selectItem.Get();
    if (chosen == nullptr)
        return;
    const M::Inventory* bag = Ingame::inst != nullptr ? Ingame::inst->player().GetInventory() : nullptr;
    // The lookup goes by the row's item code; the bag's item found here, not the row, supplies the
    // category and the code that are sent.
    const M::FieldItem* item = bag != nullptr ? bag->Find(chosen->GetItemCode()) : nullptr;
    if (item == nullptr)
    {
        // The bag changed while the list was open: offer what it holds now.
        QeLogger::LogError("[ConsecrationSubPanel.OnClickConfirmButton] item {0} is no longer in the inventory",
                           chosen->GetItemCode());
        BuildList();
        return;
    }
    const int32_t skillId = GetBindSkillId();
    // The option is stored before the request goes out, so it is already there for whatever the
    // request sets off.
    FieldSkillPanel::AddOptionParam(skillId, static_cast<int32_t>(M::FieldItemLookups::ItemData(*item).GetTopCategory()));
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->SelectUseItemForSkill(0, skillId, item->fieldItemCode, nullptr);
    else
        QeLogger::LogError("[ConsecrationSubPanel.OnClickConfirmButton] Ingame_Socket null");
    // The panel closes with or without a socket; without one, the log line is the only trace that
    // nothing was sent.
    close();
}

std::vector<ConsecrationSubPanelItem*> ConsecrationSubPanel::p_rows() const
{
    std::vector<ConsecrationSubPanelItem*> rows;
    if (!_scrollView)
        return rows;
    if (auto list = _scrollView->GetItemList<ConsecrationSubPanelItem>())
        for (ConsecrationSubPanelItem* row : *list)
            if (row->Owner()->ActiveSelf())
                rows.push_back(row);
    return rows;
}

bool ConsecrationSubPanel::p_confirmUsable() const
{
    // A chosen row alone is not enough: with no button, or with a grayed one, this is false.
    return _usable && _confirmButton && !_confirmButton->IsGrayScale();
}
