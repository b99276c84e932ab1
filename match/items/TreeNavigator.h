#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Subscription.h"
#include "model/records/MapRecords.h"
#include "model/records/MapType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Ingame;
class ItemData;
class ItemDB;
struct NavigatorMaterialData;

// The areas of the running map where an item is placed, each with its restriction status, in the
// placement table's order.
using NaviFieldMap = engine::OrderedMap<int32_t, Varnholt::Model::FieldStatus>;

// A node of the recipe tree while a plan is built. `item` and `targetItem` point to rows of the
// item table the plan pins (NavigatorTreeRecipe::table).
struct NavigatorMaterial
{
    const ItemData* targetItem = nullptr; // the parent: the item whose recipe the node belongs to
    const ItemData* item = nullptr;
    int32_t treeGrade = 0; // 0 for the target, 1 for its two materials, ...
    bool isLeft = false;   // the first material of the parent's recipe
    bool isHaveItem = false;
    bool isNecessary = true;
    std::optional<NaviFieldMap> fields; // none when the item is placed in no area

    [[nodiscard]] bool IsDropable() const { return fields.has_value() && !fields->Empty(); }
    [[nodiscard]] bool IsRandomDrop(MapType map) const;
};

// One row of the tree list: an item still to collect or craft, or one already held.
struct NaviTreeItem
{
    int32_t highTreeItemCode = 0;  // the parent's code; the target's own code for the target row
    int32_t highTreeTreegrade = 0; // treeGrade - 1; -1 for the target row
    const ItemData* item = nullptr;
    int32_t treeGrade = 0;
    bool isHaveItem = false;
    std::optional<NaviFieldMap> fields;

    [[nodiscard]] bool IsTargetItem() const { return treeGrade == 0; }
    [[nodiscard]] bool IsDropable() const { return fields.has_value() && !fields->Empty(); }
    [[nodiscard]] bool IsRandomDrop(MapType map) const;
    // The order of the tree list: lower grade first, then held rows, then weapons, armour and
    // traps. Negative, zero or positive; rows equal in all three compare as 0, so a stable sort
    // keeps the expansion's order among them.
    [[nodiscard]] int32_t CompareTo(const NaviTreeItem& other) const;
    // Where the item is found on the running map, for the row's text: the area names (bold for
    // the player's area, greyed when restricted, orange when announced), "모든 지역" when it lies
    // in every area of TARSK or ROVEV, the unknown-place text for a random drop, and the empty text
    // for an item that is only crafted.
    [[nodiscard]] std::string GetFieldDesc() const;
};

// The current plan, shared by the model with the views; only its fields change.
struct NavigatorTreeRecipe
{
    int32_t targetItem = 0; // 0: no target
    bool isPickableTarget = false;
    bool isStackableTarget = false;
    // The sorted tree list; none when the target has been reached or no list could be built.
    std::optional<std::vector<NaviTreeItem>> materials;
    // The item table the rows point into, kept alive while the plan is.
    std::shared_ptr<const ItemDB> table;
};

// The navigator's model: plans the target's recipe tree against what the player holds and
// recomputes the whole plan on every inventory, equipment, restriction and area event of the
// current match bus. Nothing is cached between plans. Main thread only.
class TreeNavigator
{
public:
    // Called with every new plan; the flag is true when the target has just changed. The recipe
    // is the model's own and stays valid as long as the model.
    using UpdateCallback = std::function<void(const std::shared_ptr<const NavigatorTreeRecipe>&, bool)>;

    // Subscribes to the current match bus. Without a match root it waits for one: choosing a
    // target subscribes to the bus of the root current then.
    explicit TreeNavigator(UpdateCallback callback);
    TreeNavigator(const TreeNavigator&) = delete;
    TreeNavigator& operator=(const TreeNavigator&) = delete;

    void SetTargetItem(int32_t targetItem, bool isPickableTarget, bool isStackableTarget);
    // No target: later events change nothing.
    void RemoveTarget();

    // Rebuilds the held items and the plan and hands it over; nothing without a target.
    void UpdateEquipAndInven(bool isChangedTarget);

    // The steps of a plan, each usable on its own. GetMaterialStatus answers none when the player
    // already holds a target that is not stackable: the target is reached.
    [[nodiscard]] std::optional<std::vector<NavigatorMaterial>>
    GetMaterialStatus(const std::vector<int32_t>& havItems) const;
    [[nodiscard]] NavigatorMaterial GetNavigatorMaterial(int32_t itemCode) const;
    static void CheckHaveItem(std::vector<NavigatorMaterial>& materials,
                              const std::vector<int32_t>& haveItems, bool isStackableTarget);
    // Drops every node below a held node, once per held occurrence. The nodes are in the expansion's pre-order, so a held
    // node's subtree is the run of nodes after it with a greater grade; a held node that is itself
    // dropped adds nothing.
    static void CheckNeedlessItems(std::vector<NavigatorMaterial>& materials);
    // The necessary nodes as rows, sorted; none (logged) for an absent or empty node list. The
    // nodes' area maps move into the rows.
    [[nodiscard]] static std::optional<std::vector<NaviTreeItem>>
    GetTreeItemList(std::optional<std::vector<NavigatorMaterial>> list);
    void UpdateUI(std::optional<std::vector<NaviTreeItem>> materials, bool isChangedTarget);

    [[nodiscard]] const NavigatorTreeRecipe& p_recipe() const { return *recipe; }
    [[nodiscard]] const std::vector<int32_t>& p_haveItems() const { return haveItems; }

private:
    // Follows the current match root's bus: subscribes once per root.
    void EnsureSubscribed();
    [[nodiscard]] MapType CurrentMap() const;
    [[nodiscard]] std::optional<NaviFieldMap> FieldsOf(const ItemData& item) const;

    UpdateCallback updateCallback;
    std::shared_ptr<NavigatorTreeRecipe> recipe;
    // The codes of the items the player holds (bag, then equipment); quantities do not count.
    std::vector<int32_t> haveItems;
    std::vector<engine::Subscription> _subscriptions;
    std::weak_ptr<Ingame> _subscribedRoot;
};
