// The crafting navigator's plan rebuilt on an inventory event, against the recipe expansion alone.
//
// The target is of grade 5: a full recipe tree five materials deep (63 nodes, 32 basic materials,
// each placed in nine or ten of the map's 22 areas, a few of them restricted or announced). The
// bag is full (six entries: an intermediate of grade 3, two basic materials of the tree and three
// other items) and five items are worn. Each client iteration raises the inventory event once, so
// the model rebuilds what the player holds, expands the tree, looks up every node's areas with
// their statuses, marks held nodes, drops what lies below them, builds and sorts the rows and hands
// the plan over. The baseline is `ItemData::GetTotalMaterials` on the same target and map, which
// every plan starts from. Both run in the same run, alternating which goes first; the counters give
// the client's and the baseline's time per iteration and their ratio.
#include "AlternateTimer.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "match/Ingame.h"
#include "match/items/TreeNavigator.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchStartRecords.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr int32_t kDepth = 5;
constexpr int32_t kFirstCode = 1000;
constexpr int32_t kAreas = 22;

// Node i of the full tree (0 the target) has materials 2i+1 and 2i+2; codes follow the index.
constexpr int32_t NodeCount()
{
    return (1 << (kDepth + 1)) - 1;
}
constexpr int32_t CodeOf(int32_t node)
{
    return kFirstCode + node;
}
constexpr bool IsLeaf(int32_t node)
{
    return 2 * node + 1 >= NodeCount();
}

void UseTables()
{
    ItemDB::Model items;
    for (int32_t node = 0; node < NodeCount(); ++node)
    {
        ItemData item;
        item.code = CodeOf(node);
        item.itemTypeCode = static_cast<int32_t>(node % 3 == 0 ? ItemType::WEAPON : ItemType::MATERIAL);
        item.itemGrade = ItemGrade::COMMON;
        items.items.push_back(item);
        if (!IsLeaf(node))
        {
            ItemCombinationData recipe;
            recipe.code = item.code;
            recipe.result = item.code;
            recipe.augend = CodeOf(2 * node + 1);
            recipe.addend = CodeOf(2 * node + 2);
            recipe.mapType = MapType::TARSK;
            items.itemCombination.push_back(recipe);
        }
    }
    // Items held that the tree does not use.
    for (int32_t extra = 0; extra < 8; ++extra)
    {
        ItemData item;
        item.code = 9000 + extra;
        item.itemTypeCode = static_cast<int32_t>(extra < 5 ? extra + 1 : 13);
        items.items.push_back(item);
    }
    GameDB::item = std::make_shared<const ItemDB>(std::move(items));

    FieldTypeDB::Model fields;
    for (int32_t area = 1; area <= kAreas; ++area)
    {
        FieldTypeData row;
        row.code = area;
        row.mapType = MapType::TARSK;
        for (int32_t node = 0; node < NodeCount(); ++node)
            if (IsLeaf(node) && (node + area) % 7 < 3)
                row.fixedItems.Set(CodeOf(node), 1 + (node + area) % 4);
        fields.fields.push_back(row);
    }
    GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
}

M::FieldItem HeldItem(int32_t code)
{
    M::FieldItem item;
    item.fieldItemCode = "f" + std::to_string(code);
    item.item = code;
    item.quantity = 1;
    return item;
}

class PlanWorld
{
public:
    PlanWorld()
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime::Instance().Reset();
        UseTables();
        M::MyInfoData data;
        data.fieldType = 2;
        M::FieldCharacter me;
        me.userNickname = "Bench";
        M::Inventory bag;
        bag.capacity = 6;
        me.inventory = bag;
        data.fieldCharacter = me;
        Ingame::Init(data);
        GameContext& game = Ingame::inst->game();
        game.ResetFieldInformation();
        game.SetFieldInfo(std::vector<int32_t>{3, 9}, std::vector<int32_t>{14}, {}, 2);

        // A full bag: an intermediate three levels down, two basic materials, three others.
        _bag.capacity = 6;
        for (int32_t code : {CodeOf(7), CodeOf(NodeCount() - 1), CodeOf(NodeCount() - 5), 9005, 9006, 9007})
            _bag.FieldItems.push_back(HeldItem(code));
        M::Equipments worn;
        for (int32_t slot = 1; slot <= 5; ++slot)
            worn.equips.Set(slot, HeldItem(9000 + slot - 1));
        PlayerContext& player = Ingame::inst->player();
        player.UpdateEquipments(worn);
        player.UpdateInventory(_bag);

        _model = std::make_unique<TreeNavigator>(
            [this](const std::shared_ptr<const NavigatorTreeRecipe>& plan, bool)
            { _rows = plan->materials ? plan->materials->size() : 0; });
        _model->SetTargetItem(CodeOf(0), false, false);
        _target = &GameDB::TableOf(GameDB::item).Find(CodeOf(0));
    }
    ~PlanWorld()
    {
        _model.reset();
        Ingame::inst.reset();
        GameDB::item.reset();
        GameDB::fieldType.reset();
        engine::Runtime::Instance().Reset();
    }
    PlanWorld(const PlanWorld&) = delete;
    PlanWorld& operator=(const PlanWorld&) = delete;

    void Client() { Ingame::inst->eventManager().UpdateInventory(&_bag); }
    void Baseline()
    {
        std::vector<NavigatorMaterialData> expansion = _target->GetTotalMaterials(0, MapType::TARSK);
        benchmark::DoNotOptimize(expansion.data());
        _expanded = expansion.size();
    }
    [[nodiscard]] size_t Rows() const { return _rows; }
    [[nodiscard]] size_t Expanded() const { return _expanded; }

private:
    M::Inventory _bag;
    std::unique_ptr<TreeNavigator> _model;
    const ItemData* _target = nullptr;
    size_t _rows = 0;
    size_t _expanded = 0;
};

void BM_NavigatorPlanOnInventoryEvent_vs_RecipeExpansion(benchmark::State& state)
{
    PlanWorld world;
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step([&] { world.Client(); }, [&] { world.Baseline(); }));
    if (world.Expanded() != static_cast<size_t>(NodeCount() - 1) || world.Rows() == 0)
        state.SkipWithError("the plan or the expansion is not the tree's");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["rows"] = static_cast<double>(world.Rows());
}
BENCHMARK(BM_NavigatorPlanOnInventoryEvent_vs_RecipeExpansion)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
