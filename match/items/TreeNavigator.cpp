/*
 * Turns a target item and the items the player holds into a sorted list of rows and hands it to a
 * callback. SetTargetItem stores the target in the shared recipe and starts a rebuild; inventory,
 * equipment and area events of the match start the same rebuild later. A rebuild gathers the held
 * codes, expands the target into material nodes, marks those held, drops what is no longer needed
 * and sorts the rest into rows. The recipe object is kept and changed in place, so a receiver that
 * needs a stable picture has to copy it.
 */
#include "match/items/TreeNavigator.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
// How many areas each map has: an item placed in all of them is found "everywhere".
int32_t AreaCountOf(MapType map)
{
    switch (map)
    {
    case MapType::TARSK:
        return 22;
    case MapType::ROVEV:
        return 12;
    default:
        // Zero switches off the "everywhere" wording in GetFieldDesc, so an unlisted map names its
        // areas one by one.
        return 0;
    }
}

MapType RunningMap()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().GetMapType() : MapType::TARSK;
}

// Compares item codes only; how many of an item are held plays no part.
bool Holds(const std::vector<int32_t>& haveItems, int32_t code)
{
    return std::find(haveItems.begin(), haveItems.end(), code) != haveItems.end();
}
} // namespace

// ---- Nodes and rows ----

bool NavigatorMaterial::IsRandomDrop(MapType map) const
{
    // Neither placed in an area nor made from materials on this map, so no place can be named for
    // it.
    return !IsDropable() && !ItemData::IsExsitMaterial(item, map);
}

bool NaviTreeItem::IsRandomDrop(MapType map) const
{
    return !IsDropable() && !ItemData::IsExsitMaterial(item, map);
}

// Orders by grade, then held before missing, then weapons and armour before the rest. A held grade
// 2 item thus comes after a missing grade 1 item. A null item counts as neither weapon nor armour,
// and 0 leaves the order to the stable sort.
int32_t NaviTreeItem::CompareTo(const NaviTreeItem& other) const
{
    if (treeGrade != other.treeGrade)
        return treeGrade < other.treeGrade ? -1 : 1;
    if (isHaveItem != other.isHaveItem)
        return isHaveItem ? -1 : 1;
    const bool mine = item != nullptr && item->IsWeaponOrArmor();
    const bool theirs = other.item != nullptr && other.item->IsWeaponOrArmor();
    if (mine != theirs)
        return mine ? -1 : 1;
    return 0;
}

// Builds the text that says where to find the item, with colour and bold tags for the label. The
// areas come from the row, but their current one is read at call time, so the text has to be built
// again when the player moves.
std::string NaviTreeItem::GetFieldDesc() const
{
    const MapType map = RunningMap();
    if (IsRandomDrop(map))
        return engine::Format("[FB0BFFFF]{0}[-]", LocalizationDB::Dynamic("발견 위치 불명"));
    // An item that is only crafted has no place to name. The code below reads fields and relies on
    // this check.
    if (!IsDropable())
        return {};
    const int32_t areaCount = AreaCountOf(map);
    // On TARSK, 22 placed areas give the single phrase for all areas, and the ban colours are then
    // not shown.
    if (areaCount > 0 && static_cast<int32_t>(fields->Size()) >= areaCount)
        return LocalizationDB::Dynamic("모든 지역");

    // Without a running match the current area is 0.
    const int32_t currentArea = Ingame::inst != nullptr ? Ingame::inst->player().currentFieldType : 0;
    const FieldTypeDB& areas = GameDB::TableOf(GameDB::fieldType);
    std::string text;
    bool first = true;
    for (const auto& [area, status] : *fields)
    {
        // An area the texts do not name still shows where to go, by its number.
        const FieldTypeData* row = areas.Find(area);
        std::string name = row != nullptr ? row->NaviName() : std::string();
        if (name.empty())
            name = std::to_string(area);
        if (status == M::FieldStatus::Ban)
            name = engine::Format("[6E6765FF]{0}[-]", name);
        else if (status == M::FieldStatus::PreBan)
            name = engine::Format("[F08B2F]{0}[-]", name);
        // Bold goes around the colour tags, so a current area about to be banned reads
        // [b][F08B2F]name[-][/b].
        if (area == currentArea)
            name = engine::Format("[b]{0}[/b]", name);
        if (!first)
            text += ", ";
        first = false;
        text += name;
    }
    return text;
}

// ---- The model ----

TreeNavigator::TreeNavigator(UpdateCallback callback)
    : updateCallback(std::move(callback)), recipe(std::make_shared<NavigatorTreeRecipe>())
{
    // May find no match yet, in which case SetTargetItem tries again.
    EnsureSubscribed();
}

// Can be called repeatedly: it does nothing while the subscriptions belong to the running match,
// and moves them over when another match has taken its place.
void TreeNavigator::EnsureSubscribed()
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[TreeNavigator] no match is running: the plan follows no event yet");
        return;
    }
    if (!_subscriptions.empty() && _subscribedRoot.lock() == Ingame::inst)
        return;
    // Drops the handlers of the former match first; otherwise they would stay in the list next to
    // the new ones.
    _subscriptions.clear();
    _subscribedRoot = Ingame::inst;
    IngameEventManager& bus = Ingame::inst->eventManager();
    // The handlers pass false, which tells the callback that the same target was only
    // recalculated.
    _subscriptions.push_back(
        bus.OnUpdateInventory.Subscribe([this](const M::Inventory*) { UpdateEquipAndInven(false); }));
    _subscriptions.push_back(
        bus.OnEquipmentsUpdated.Subscribe([this](const M::Equipments*) { UpdateEquipAndInven(false); }));
    _subscriptions.push_back(bus.OnUpdateRestrictedField.Subscribe(
        [this](const std::vector<int32_t>&, const std::vector<int32_t>&) { UpdateEquipAndInven(false); }));
    _subscriptions.push_back(bus.OnFieldUpdate.Subscribe([this] { UpdateEquipAndInven(false); }));
}

MapType TreeNavigator::CurrentMap() const
{
    return RunningMap();
}

// Without a match there are no placements to ask for, so the result is empty rather than an empty
// map.
std::optional<NaviFieldMap> TreeNavigator::FieldsOf(const ItemData& item) const
{
    if (Ingame::inst == nullptr)
        return std::nullopt;
    return Ingame::inst->game().GetPlacedFields(CurrentMap(), item);
}

// The target and both flags are written before the rebuild, which reads them from the recipe.
void TreeNavigator::SetTargetItem(int32_t targetItem, bool isPickableTarget, bool isStackableTarget)
{
    recipe->targetItem = targetItem;
    recipe->isPickableTarget = isPickableTarget;
    recipe->isStackableTarget = isStackableTarget;
    EnsureSubscribed();
    UpdateEquipAndInven(true);
}

void TreeNavigator::RemoveTarget()
{
    // Later events then stop at the first check of UpdateEquipAndInven. The callback is not called
    // here and the last materials stay in the recipe.
    recipe->targetItem = 0;
}

void TreeNavigator::UpdateEquipAndInven(bool isChangedTarget)
{
    if (recipe->targetItem == 0)
        return;
    // Collected anew each time from bag and equipment together, so an equipped item counts as
    // held. Repeated codes are kept and make no difference to the search.
    haveItems.clear();
    if (Ingame::inst != nullptr)
    {
        const PlayerContext& player = Ingame::inst->player();
        if (const M::Inventory* bag = player.GetInventory())
            for (const M::FieldItem& item : bag->FieldItems)
                haveItems.push_back(item.item);
        if (const M::Equipments* equipment = player.GetEquipments())
            for (const M::FieldItem* item : equipment->GetAllItems())
                haveItems.push_back(item->item);
    }
    recipe->table = GameDB::item;

    // A target that is picked up as it is gets a single row and no expansion into materials.
    if (recipe->isPickableTarget)
    {
        std::vector<NavigatorMaterial> list{GetNavigatorMaterial(recipe->targetItem)};
        list.front().isHaveItem = Holds(haveItems, recipe->targetItem);
        UpdateUI(GetTreeItemList(std::move(list)), isChangedTarget);
        return;
    }
    // Empty when a target that does not stack is already held. That case skips GetTreeItemList,
    // which would log the missing list as an error.
    std::optional<std::vector<NavigatorMaterial>> status = GetMaterialStatus(haveItems);
    // A reached target has no list to build; the hand-over clears it.
    UpdateUI(status ? GetTreeItemList(std::move(status)) : std::nullopt, isChangedTarget);
}

NavigatorMaterial TreeNavigator::GetNavigatorMaterial(int32_t itemCode) const
{
    const ItemData& item = GameDB::TableOf(GameDB::item).Find(itemCode);
    NavigatorMaterial node;
    // The target is entered as its own parent; its grade of 0 keeps the rows from matching it as
    // one.
    node.targetItem = &item;
    node.item = &item;
    node.treeGrade = 0;
    node.isLeft = false;
    node.fields = FieldsOf(item);
    return node;
}

// Returns the target first and its expansion after it, in the order GetTotalMaterials gives. The
// held flags have to be set before CheckNeedlessItems, which prunes by them.
std::optional<std::vector<NavigatorMaterial>>
TreeNavigator::GetMaterialStatus(const std::vector<int32_t>& havItems) const
{
    if (!recipe->isStackableTarget && Holds(havItems, recipe->targetItem))
        return std::nullopt;

    const MapType map = CurrentMap();
    std::vector<NavigatorMaterial> list{GetNavigatorMaterial(recipe->targetItem)};
    const std::vector<NavigatorMaterialData> expansion = list.front().item->GetTotalMaterials(0, map);
    list.reserve(expansion.size() + 1);
    for (const NavigatorMaterialData& data : expansion)
    {
        NavigatorMaterial node;
        node.targetItem = data.targetItem;
        node.item = data.item;
        node.treeGrade = data.TreeGrade;
        node.isLeft = data.isLeft;
        node.fields = FieldsOf(*data.item);
        list.push_back(std::move(node));
    }
    CheckHaveItem(list, havItems, recipe->isStackableTarget);
    CheckNeedlessItems(list);
    return list;
}

void TreeNavigator::CheckHaveItem(std::vector<NavigatorMaterial>& materials,
                                  const std::vector<int32_t>& haveItems, bool isStackableTarget)
{
    for (NavigatorMaterial& node : materials)
    {
        // Holding some of a stackable target does not finish it. If the target were marked as
        // held, CheckNeedlessItems would drop all its materials.
        if (isStackableTarget && node.treeGrade == 0)
            continue;
        node.isHaveItem = node.item != nullptr && Holds(haveItems, node.item->code);
    }
}

// Relies on each node being followed directly by its own subtree, so it has to run before the rows
// are sorted by grade.
void TreeNavigator::CheckNeedlessItems(std::vector<NavigatorMaterial>& materials)
{
    for (size_t i = 0; i < materials.size(); ++i)
    {
        const NavigatorMaterial& held = materials[i];
        // A node already dropped is skipped, since the held node above it has covered its subtree
        // too.
        if (!held.isHaveItem || !held.isNecessary)
            continue;
        // With grades 0, 1, 2, 2, 1 and the second node held, the two nodes of grade 2 are dropped
        // and the loop stops at the last 1, which belongs to the target.
        for (size_t j = i + 1; j < materials.size() && materials[j].treeGrade > held.treeGrade; ++j)
            materials[j].isNecessary = false;
    }
}

// Takes the list by value because it moves the area maps out of the nodes. A missing or empty list
// is logged and gives no rows.
std::optional<std::vector<NaviTreeItem>>
TreeNavigator::GetTreeItemList(std::optional<std::vector<NavigatorMaterial>> list)
{
    if (!list || list->empty())
    {
        QeLogger::LogError("[TreeNavigator.GetTreeItem] list is null");
        return std::nullopt;
    }
    std::vector<NaviTreeItem> rows;
    rows.reserve(list->size());
    for (NavigatorMaterial& node : *list)
    {
        if (!node.isNecessary)
            continue;
        NaviTreeItem row;
        row.highTreeItemCode = node.targetItem != nullptr ? node.targetItem->code : 0;
        // Together with the parent's code this is how the view finds the row to hang this one
        // under. The target gets -1, a grade no row has, so it is not taken for its own material.
        row.highTreeTreegrade = node.treeGrade - 1;
        row.item = node.item;
        row.treeGrade = node.treeGrade;
        row.isHaveItem = node.isHaveItem;
        row.fields = std::move(node.fields);
        rows.push_back(std::move(row));
    }
    // Stable: rows equal in grade, held flag and kind keep the expansion's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const NaviTreeItem& a, const NaviTreeItem& b) { return a.CompareTo(b) < 0; });
    return rows;
}

// The callback also runs when materials is empty, so a reached target is reported as well.
void TreeNavigator::UpdateUI(std::optional<std::vector<NaviTreeItem>> materials, bool isChangedTarget)
{
    recipe->materials = std::move(materials);
    if (updateCallback)
        updateCallback(recipe, isChangedTarget);
}
