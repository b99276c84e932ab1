/*
 * Connects the navigator's model to its three views. OnClickTarget turns an item code into a
 * target and hands it to the model; the model answers through the callback made in EnsureModel,
 * and UpdateMaterials keeps that plan and passes it on to the description, the target list and the
 * tree list. The kept plan is also what IsExistTarget, IsTarget and IsMaterial read, so they
 * answer false before the first plan and after ClearTarget. The views are handles bound once by
 * Bind and tested at each use, so a missing view costs only its own part of the display.
 */
#include "match/items/Ingame_TreeNavigator.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventTrigger.h"
#include "match/Ingame.h"
#include "match/items/NavigatorTargetList.h"
#include "match/items/NavigatorTreeViews.h"
#include "match/items/TreeNavigator.h"
#include "match/state/GameContext.h"

#include <algorithm>

namespace
{
constexpr const char* kTargetDescPath = "TargetDesc";
constexpr const char* kListPanelPath = "TreeListPanel";
constexpr const char* kTargetListName = "NavigatorTargetList";

// Finds the view's component on the child and adds one when the template's object carries none. A
// missing child is logged and gives null, which leaves the caller's handle empty.
template <class T> T* OnChild(engine::SceneObject* root, const char* path)
{
    engine::SceneObject* child = root != nullptr ? root->Find(path) : nullptr;
    if (child == nullptr)
    {
        QeLogger::LogWarning("[Ingame_TreeNavigator] no child '{0}'", std::string(path));
        return nullptr;
    }
    T* component = child->GetComponent<T>();
    return component != nullptr ? component : child->AddComponent<T>();
}
} // namespace

// Constructor and destructor are defined here because the header only declares TreeNavigator, and
// destroying the unique_ptr to it needs the complete type.
Ingame_TreeNavigator::Ingame_TreeNavigator() = default;
Ingame_TreeNavigator::~Ingame_TreeNavigator() = default;

void Ingame_TreeNavigator::ReadProperties(const engine::PropertyReader& read)
{
    Ingame_Panel<Ingame_TreeNavigator>::ReadProperties(read);
    read.Template("targetListTemplate", targetListTemplate);
}

void Ingame_TreeNavigator::_Awake()
{
    SetOption(PanelOptions::Static);
    Bind();
}

void Ingame_TreeNavigator::Bind()
{
    // Without an owner the flag stays false, so a later call tries again. Once set it is not
    // cleared, so a child missing at that moment is not looked for again.
    if (_bound || Owner() == nullptr)
        return;
    // Set before the views are touched, so a call that comes back into Bind during their set-up
    // returns at once instead of binding twice.
    _bound = true;
    engine::SceneObject* root = Owner();
    if (NavigatorTargetDesc* desc = OnChild<NavigatorTargetDesc>(root, kTargetDescPath))
    {
        desc->Bind();
        targetDesc = desc;
        _descTap =
            engine::ui::UIEventTrigger::Get(desc->Owner())->onClick.Add([this] { OnOpenMaterialList(); });
    }
    if (NavigatorTreeListPanel* panel = OnChild<NavigatorTreeListPanel>(root, kListPanelPath))
    {
        panel->Bind();
        panel->SetNavigator(this);
        listPanel = panel;
        // The tree list starts closed; UpdateMaterials opens it when the target changes.
        panel->Close();
    }

    NavigatorTargetList* list = nullptr;
    if (targetListTemplate != nullptr)
    {
        engine::SceneObject* made = targetListTemplate->Instantiate(root);
        list = made != nullptr ? made->GetComponentInChildren<NavigatorTargetList>(true) : nullptr;
        if (list == nullptr)
            QeLogger::LogError(
                "[Ingame_TreeNavigator] the target list's template has no NavigatorTargetList");
    }
    // Reached without a template and also when the template held no picker. The second case was
    // logged above, so the warning below is limited to the first.
    if (list == nullptr)
    {
        // Without its template the picker still keeps the target for the other panels.
        if (targetListTemplate == nullptr)
            QeLogger::LogWarning("[Ingame_TreeNavigator] no target list template: a bare picker is used");
        engine::SceneObject* holder = engine::SceneObject::Create(kTargetListName, root);
        // Made inactive before the picker is added, so the picker starts out hidden.
        holder->SetActive(false);
        list = holder->AddComponent<NavigatorTargetList>();
    }
    targetSelectList = list;
}

void Ingame_TreeNavigator::EnsureModel()
{
    // The views come first: the prompt below and the model's callback both write to them.
    Bind();
    if (targetingNavi != nullptr)
        return;
    // The callback captures this unguarded, which holds because the navigator is the model's sole
    // owner.
    targetingNavi = std::make_unique<TreeNavigator>(
        [this](const std::shared_ptr<const NavigatorTreeRecipe>& plan, bool isChangedTarget)
        { UpdateMaterials(plan, isChangedTarget); });
    if (NavigatorTargetDesc* desc = targetDesc.Get())
        desc->SetDesc(LocalizationDB::Dynamic("도감에서 목표를 선택해주세요."));
}

void Ingame_TreeNavigator::Init()
{
    EnsureModel();
    if (NavigatorTreeListPanel* panel = listPanel.Get())
        panel->Init();
}

void Ingame_TreeNavigator::OnClickTarget(int32_t itemCode)
{
    if (itemCode == 0)
        return;
    // Find returns a row even for an unknown code; a row code of 0 marks that case.
    const ItemData& item = GameDB::TableOf(GameDB::item).Find(itemCode);
    if (item.code == 0)
    {
        QeLogger::LogWarning("[Ingame_TreeNavigator.OnClickTarget] item {0} is not in the item table",
                             itemCode);
        return;
    }
    EnsureModel();
    // Whether an item has materials depends on the map; with no match running, TARSK is used.
    const MapType map = Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::TARSK;
    // An item without materials on this map can be picked up but not crafted. Both flags are set
    // before the model is told, since UpdateMaterials reads this one to decide whether an empty
    // material list ends the navigation.
    isPickableTarget = !item.IsExsitMaterial(map);
    isStackableTarget = item.IsStackableItem();
    targetingNavi->SetTargetItem(itemCode, isPickableTarget, isStackableTarget);
}

void Ingame_TreeNavigator::UpdateMaterials(const std::shared_ptr<const NavigatorTreeRecipe>& newRecipe,
                                           bool isChangedTarget)
{
    Bind();
    // A null plan still replaces the kept one, so IsExistTarget turns false while the views stay
    // as they were.
    recipe = newRecipe;
    if (recipe == nullptr)
        return;
    // A crafted target now held (or one whose tree cannot be built) ends the navigation.
    if (!isPickableTarget && (!recipe->materials || recipe->materials->empty()))
    {
        // ClearTarget resets `recipe`, and everything below reads through it, so the return has to
        // follow.
        ClearTarget();
        return;
    }
    // Only a new target opens the tree list; a refreshed plan for the same target does not reopen
    // a list the player has closed.
    if (isChangedTarget)
        if (NavigatorTreeListPanel* panel = listPanel.Get())
            panel->Open();
    if (NavigatorTargetDesc* desc = targetDesc.Get())
        desc->SetDesc(engine::Format("{0} : {1}", LocalizationDB::Dynamic("목표"),
                                     GameDB::TableOf(GameDB::item).Find(recipe->targetItem).GetItemName()));
    if (NavigatorTargetList* list = targetSelectList.Get())
    {
        // The selection is stored even while the list is hidden; only the icons wait until it is
        // shown.
        list->SetSelectedItem(recipe->targetItem);
        if (list->IsShown())
            list->UpdateIconState();
    }
    if (NavigatorTreeListPanel* panel = listPanel.Get())
        panel->UpdateMaterials(recipe);
}

void Ingame_TreeNavigator::ClearTarget()
{
    Bind();
    if (NavigatorTargetDesc* desc = targetDesc.Get())
        desc->SetDesc(LocalizationDB::Dynamic("다른 목표를 선택해주세요."));
    if (NavigatorTargetList* list = targetSelectList.Get())
        list->SetSelectedItem(0);
    if (targetingNavi != nullptr)
        targetingNavi->RemoveTarget();
    if (NavigatorTreeListPanel* panel = listPanel.Get())
        panel->Close();
    // Dropped last, so IsExistTarget still answers true to code that asks while the views and the
    // model are being cleared.
    recipe.reset();
}

void Ingame_TreeNavigator::OnOpenSelectPanel()
{
    Bind();
    if (NavigatorTargetList* list = targetSelectList.Get())
        list->Open();
    if (IsExistTarget())
        if (NavigatorTreeListPanel* panel = listPanel.Get())
            panel->Open();
}

void Ingame_TreeNavigator::OnOpenMaterialList()
{
    Bind();
    // With no target there is no tree to show, so the tap leads to the picker, whose own check
    // then leaves the tree list closed.
    if (!IsExistTarget())
    {
        OnOpenSelectPanel();
        return;
    }
    if (NavigatorTreeListPanel* panel = listPanel.Get())
        panel->Open();
}

bool Ingame_TreeNavigator::IsExistTarget() const
{
    return recipe != nullptr && recipe->targetItem != 0;
}

bool Ingame_TreeNavigator::IsTarget(int32_t itemCode) const
{
    // Code 0 never matches, because IsExistTarget already requires a non-zero target.
    return IsExistTarget() && recipe->targetItem == itemCode;
}

bool Ingame_TreeNavigator::IsMaterial(int32_t itemCode) const
{
    if (!IsExistTarget() || !recipe->materials || recipe->materials->empty())
        return false;
    // Rows without an item are passed over. NavigatorTag in ItemViewTags relies on this answer for
    // its material tag.
    return std::any_of(recipe->materials->begin(), recipe->materials->end(),
                       [itemCode](const NaviTreeItem& row)
                       { return row.item != nullptr && row.item->code == itemCode; });
}

bool Ingame_TreeNavigator::IsOpendTargetSelectPanel() const
{
    // A const method cannot call Bind, so the answer is false until another call has bound the
    // list.
    const NavigatorTargetList* list = targetSelectList.Get();
    return list != nullptr && list->IsShown();
}

void Ingame_TreeNavigator::CloseTargetSelectPanel()
{
    Bind();
    if (NavigatorTargetList* list = targetSelectList.Get())
        list->OnClckClose();
}

void Ingame_TreeNavigator::UpdateCurrentMap()
{
    // Counted even when there is no tree list to update.
    ++_mapUpdates;
    Bind();
    if (NavigatorTreeListPanel* panel = listPanel.Get())
        panel->UpdateCurrentMap();
}

NavigatorTargetDesc* Ingame_TreeNavigator::p_targetDesc()
{
    Bind();
    return targetDesc.Get();
}

NavigatorTargetList* Ingame_TreeNavigator::p_targetSelectList()
{
    Bind();
    return targetSelectList.Get();
}

NavigatorTreeListPanel* Ingame_TreeNavigator::p_listPanel()
{
    Bind();
    return listPanel.Get();
}
