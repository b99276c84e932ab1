/*
 * Joins the product table, the potential rows and the player's records into list entries, and
 * draws them in cells that are kept between visits. A visit asks the server for the list; the
 * answer rebuilds the classic group, then the team group, both from QePlayerInfo. A click on a
 * cell sends its copied entry to the one details area of the tab. When a cell's countdown ends,
 * the cell writes a time of 0 into the player's record first and then tells the tab, which
 * rebuilds the group or hides the cell.
 */
#include "lobby/experiment/QeUIL_ExperimentPart_Potential.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

#include <algorithm>

namespace ew = experiment_widgets;
namespace M = Varnholt::Model;

namespace
{

// Null only when the named object is missing: an object without the timer component is given one
// here, so the template need not carry it.
QeUIL_ExpiredTimeLabel* TimeLabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = ew::Find(root, name);
    if (object == nullptr)
        return nullptr;
    auto* timer = object->GetComponent<QeUIL_ExpiredTimeLabel>();
    return timer != nullptr ? timer : object->AddComponent<QeUIL_ExpiredTimeLabel>();
}

bool IsTeam(const PotentialSkillData& data)
{
    return data.playMode == PlayMode::TEAM;
}

std::string SpriteOf(const M::Product& product)
{
    return QeProductConfig::GetSpriteName(QeProductConfig::GetProductName(product.productId));
}

// The expiry the list request stamped, or nothing when the record has no time limit.
std::optional<engine::json::Instant> ExpiryOf(const M::UserPotentialSkill& skill)
{
    // A time of 0 or less reads as unlimited here, not as spent. FindPotentialData therefore has
    // to drop spent records first; only the basic potential passes it with no time left.
    if (skill.remainTime < 1)
        return std::nullopt;
    return skill.GetExpiredTime();
}

} // namespace

// ---- Cell ----

void QeUIL_Experiment_PotentialItem::Init(QeUIL_ExperimentPart_Potential* part, bool isClassic)
{
    _part = part;
    _isClassic = isClassic;
    engine::SceneObject* root = Owner();
    // The handler keeps a Ref and resolves it on each click, so a click that comes after the cell
    // is gone does nothing.
    engine::Ref<QeUIL_Experiment_PotentialItem> self(this);
    QeUIButton::EventClick(root,
                           [self]
                           {
                               if (QeUIL_Experiment_PotentialItem* cell = self.Get())
                                   cell->OnClick();
                           });
    _icon = ew::Sprite(root, "Sprite_Item");
    _time = TimeLabelOf(root, "Label_Time");
    _selected = ew::Find(root, "Selected");
}

void QeUIL_Experiment_PotentialItem::SetData(const ItemData& data)
{
    // The old countdown is cleared before _data changes. Its end runs ExpiredTime, which acts on
    // whatever _data holds by then, so a leftover timer would use up the new entry.
    if (QeUIL_ExpiredTimeLabel* time = _time.Get())
        time->Clear(true);
    Select(false);
    _data = data;
    // A reused cell may have been switched off by UpdateGroup or OnItemExpired, so it is switched
    // on again here.
    Owner()->SetActive(true);
    if (engine::ui::UISprite* icon = _icon.Get())
        icon->SetSpriteName(SpriteOf(_data.product));
    QeUIL_ExpiredTimeLabel* time = _time.Get();
    if (time == nullptr)
        return;
    const std::optional<engine::json::Instant> expiry = ExpiryOf(_data.userPotentialSkill);
    if (!expiry)
    {
        time->SetLabel(LocalizationDB::Dynamic("무기한"));
        return;
    }
    engine::Ref<QeUIL_Experiment_PotentialItem> self(this);
    time->SetTimer(*expiry, false, false,
                   [self]
                   {
                       if (QeUIL_Experiment_PotentialItem* cell = self.Get())
                           cell->ExpiredTime();
                   });
}

void QeUIL_Experiment_PotentialItem::Select(bool isSelect)
{
    ew::SetActive(_selected.Get(), isSelect);
}

bool QeUIL_Experiment_PotentialItem::IsSelected() const
{
    // The marker's active flag is the only record of the selection. A cell without the marker
    // object never counts as selected.
    return _selected && _selected->ActiveSelf();
}

void QeUIL_Experiment_PotentialItem::OnClick()
{
    // The order matters: ShowPotentialInfo unselects the cells of both groups, this one included,
    // so the marker can be set only afterwards.
    if (QeUIL_ExperimentPart_Potential* part = _part.Get())
        part->ShowPotentialInfo(_data);
    Select(true);
}

void QeUIL_Experiment_PotentialItem::ExpiredTime()
{
    auto& list = QePlayerInfo::Instance().p_potentialList;
    if (!list)
        return;
    // The record is searched by skillId because the player's list may have been replaced since
    // this cell copied its entry. If it is no longer there, nothing changes.
    auto found = std::find_if(list->begin(), list->end(), [this](const M::UserPotentialSkill& skill)
                              { return skill.skillId == _data.userPotentialSkill.skillId; });
    if (found == list->end())
        return;
    // With 0 in the player's own record, the next FindPotentialData leaves this potential out
    // without asking the server again.
    _data.userPotentialSkill.remainTime = 0;
    *found = _data.userPotentialSkill;
    // This comes last because the tab may refill this very cell, and _data then describes another
    // potential.
    if (QeUIL_ExperimentPart_Potential* part = _part.Get())
        part->OnItemExpired(this);
}

// ---- Tab ----

void QeUIL_ExperimentPart_Potential::Awake()
{
    FindWidgets();
}

void QeUIL_ExperimentPart_Potential::FindWidgets()
{
    // Awake and _ChangePart both call this, and the first call does the work. The flag is set
    // before the lookups, so a widget missing then is not searched for again.
    if (_found)
        return;
    _found = true;
    engine::SceneObject* root = Owner();
    ew::SetText(ew::Label(root, "Classic/Title/Label_Title"), LocalizationDB::Dynamic("STORE_POTENTIAL_01"));
    if (engine::SceneObject* grid = ew::Find(root, "Classic/Grid"))
        _classicGrid = grid->GetComponent<engine::ui::UIGrid>();
    ew::SetText(ew::Label(root, "Team/Title/Label_Title"), LocalizationDB::Dynamic("STORE_POTENTIAL_02"));
    if (engine::SceneObject* grid = ew::Find(root, "Team/Grid"))
        _teamGrid = grid->GetComponent<engine::ui::UIGrid>();
    _type = ew::Label(root, "Label_Type");
    _icon = ew::Sprite(root, "Sprite_Icon");
    _name = ew::Label(root, "Label_Name");
    _infoTime = TimeLabelOf(root, "Label_Time");
    _desc = ew::Label(root, "Label_Desc");
}

void QeUIL_ExperimentPart_Potential::_ChangePart()
{
    FindWidgets();
    engine::Ref<QeUIL_ExperimentPart_Potential> self(this);
    // The list request has no overlay of its own; its answer hides this one.
    IApiErrorPresenter::Current().ShowLoading(10);
    UserApi::RequestPotentialList(
        [self](std::shared_ptr<UserApi::PotentialSkillListResult>)
        {
            // The answer's own content is not read: the groups are built from the list in
            // QePlayerInfo.
            if (QeUIL_ExperimentPart_Potential* part = self.Get())
            {
                part->UpdateClaasicPotentials();
                part->UpdateTeamPotentials();
            }
        });
}

std::vector<QeUIL_ExperimentPart_Potential::ItemData> QeUIL_ExperimentPart_Potential::FindPotentialData(bool isClassic)
{
    std::vector<ItemData> entries;
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    std::vector<const M::Product*> potentials = products.FindAllByType(M::GoodsType::POTENTIAL_SKILL);
    // Only the collected pointers are sorted; the table keeps its own order.
    std::stable_sort(potentials.begin(), potentials.end(),
                     [](const M::Product* a, const M::Product* b) { return a->productId < b->productId; });
    const auto& owned = QePlayerInfo::Instance().p_potentialList;
    for (const M::Product* product : potentials)
    {
        // Two steps lead from product to record: the goods' subtype finds the potential row, and
        // that row's characterSpecialty is the skillId to look for among the owned ones.
        const PotentialSkillData* data = products.FindPotentialSkillData(product->goods.subType());
        if (data == nullptr)
            continue;
        if (!owned)
            continue;
        auto record = std::find_if(owned->begin(), owned->end(), [data](const M::UserPotentialSkill& skill)
                                   { return skill.skillId == data->characterSpecialty; });
        if (record == owned->end())
            continue;
        // With a remaining time of 0, skill 6001 is still listed while another skill is dropped;
        // with 1, both are listed.
        if (record->skillId != BASIC_SKILL_ID && record->remainTime <= 0)
            continue;
        // Skips the other group: a team row when classic is asked (true == true), a non-team row
        // when team is asked (false == false). Play modes other than TEAM thus count as classic.
        if (IsTeam(*data) == isClassic)
            continue;
        entries.push_back(ItemData{*product, *data, *record});
    }
    return entries;
}

void QeUIL_ExperimentPart_Potential::UpdateClaasicPotentials()
{
    UpdateGroup(true);
}

void QeUIL_ExperimentPart_Potential::UpdateTeamPotentials()
{
    UpdateGroup(false);
}

void QeUIL_ExperimentPart_Potential::UpdateGroup(bool isClassic)
{
    const std::vector<ItemData> entries = FindPotentialData(isClassic);
    auto& items = isClassic ? _classicItems : _teamItems;
    // Cells are added but not destroyed. With five cells and three entries, cells 0 to 2 are
    // filled and cells 3 and 4 are hidden for later use.
    while (items.size() < entries.size())
    {
        // Without this break a missing template would loop forever, as the list would not grow.
        if (CreateItem(isClassic) == nullptr)
            break;
    }
    QeUIL_Experiment_PotentialItem* basic = nullptr;
    for (size_t index = 0; index < items.size(); ++index)
    {
        QeUIL_Experiment_PotentialItem* cell = items[index].Get();
        if (cell == nullptr)
            continue;
        if (index >= entries.size())
        {
            // A hidden cell must not keep counting, or its end would still run ExpiredTime on the
            // entry it last held.
            if (QeUIL_ExpiredTimeLabel* time = cell->p_timeLabel())
                time->Clear(true);
            cell->Owner()->SetActive(false);
            continue;
        }
        cell->SetData(entries[index]);
        if (entries[index].userPotentialSkill.skillId == BASIC_SKILL_ID)
            basic = cell;
    }
    // Clicking the basic cell fills the details area, so a rebuild of the classic group moves the
    // selection to it. A rebuild of the team group selects nothing.
    if (isClassic && basic != nullptr)
        basic->OnClick();
    SortItems(isClassic);
}

QeUIL_Experiment_PotentialItem* QeUIL_ExperimentPart_Potential::CreateItem(bool isClassic)
{
    engine::ui::UIGrid* grid = (isClassic ? _classicGrid : _teamGrid).Get();
    // Without a grid the cells are put directly under the tab.
    engine::SceneObject* parent = grid != nullptr ? grid->Owner() : Owner();
    auto* cell = QeUIManager::Instance().CreateUI<QeUIL_Experiment_PotentialItem>(parent, "UIL_Experiment_PotentialItem");
    if (cell == nullptr)
    {
        QeLogger::LogError("[QeUIL_ExperimentPart_Potential.CreateItem] no template UIL_Experiment_PotentialItem");
        return nullptr;
    }
    cell->Init(this, isClassic);
    (isClassic ? _classicItems : _teamItems).emplace_back(cell);
    return cell;
}

void QeUIL_ExperimentPart_Potential::SortItems(bool isClassic)
{
    if (engine::ui::UIGrid* grid = (isClassic ? _classicGrid : _teamGrid).Get())
        grid->Reposition();
}

void QeUIL_ExperimentPart_Potential::UnselectAll()
{
    for (const auto* items : {&_classicItems, &_teamItems})
        for (const auto& cell : *items)
            if (cell)
                cell->Select(false);
}

void QeUIL_ExperimentPart_Potential::ShowPotentialInfo(const ItemData& itemData)
{
    UnselectAll();
    ew::SetText(_type.Get(), LocalizationDB::Dynamic(IsTeam(itemData.potentialSkillData) ? "STORE_POTENTIAL_02"
                                                                                          : "STORE_POTENTIAL_01"));
    const ProductName name = QeProductConfig::GetProductName(itemData.product.productId);
    ew::SetText(_name.Get(), QeProductConfig::GetLocalizationName(name));
    if (engine::ui::UISprite* icon = _icon.Get())
        icon->SetSpriteName(QeProductConfig::GetSpriteName(name));
    if (QeUIL_ExpiredTimeLabel* time = _infoTime.Get())
    {
        const std::optional<engine::json::Instant> expiry = ExpiryOf(itemData.userPotentialSkill);
        if (!expiry)
        {
            // The label is shared by the potentials shown in turn, so a countdown left from the
            // last one has to stop before the fixed text is set.
            time->StopTimer();
            time->SetLabel(LocalizationDB::Dynamic("무기한"));
        }
        else
        {
            // No end callback is given here: the cell runs its own timer for the same expiry and
            // handles the end.
            time->SetTimer(*expiry, false, false);
        }
    }
    ew::SetText(_desc.Get(), GameDB::TableOf(GameDB::skill).GetDesc(itemData.potentialSkillData.characterSpecialty));
}

void QeUIL_ExperimentPart_Potential::OnItemExpired(QeUIL_Experiment_PotentialItem* item)
{
    if (item == nullptr)
        return;
    const bool isClassic = item->IsClassic();
    // A selected cell needs a rebuild, since the details still show the spent potential. An
    // unselected one is only hidden, because rebuilding the classic group would click the basic
    // cell and take the player's selection away.
    if (item->IsSelected())
    {
        UpdateGroup(isClassic);
        return;
    }
    item->Owner()->SetActive(false);
    SortItems(isClassic);
}
