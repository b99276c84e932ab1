// The bag's rebuild after an inventory update of 2,000 goods, against a plain sort of the same
// goods by their number.
//
// The bag is the shipped screen (content/lobby "UIL_Collection") open in the lobby of the
// benchmarks' world, on its ALL tab. Each client block replaces the inventory with the same 2,000
// goods, which raises the update event; the open bag rebuilds from it at once: the list filtered
// (goods the bag never shows left out), the five-rule sort (type order, expiry of the period goods,
// number of the lanterns and music, the voices by their skin, looked up in the voice table, the
// rest by amount), the shown tab's filter and the pooled list binding its visible cells, the first
// entry chosen into the detail panel. The baseline copies the same goods as the update does and
// sorts the copy by `num` with the standard library.
//
// The goods are the mix of a long-playing account: memberships and trial skins with expiries,
// lanterns and music, voice packs of twenty characters, emoticons, cards, titles, tickets, boxes and
// boosters, in a shuffled order. Each iteration runs the client and its baseline once, alternating
// which goes first; the time shown is the client's. Counters: client_us and baseline_us per rebuild,
// ratio (client / baseline), and the allocations of each per rebuild.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "LobbyWorld.h"
#include "core/CoreComponents.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/platform/WallClock.h"
#include "lobby/collection/CollectionComponents.h"
#include "lobby/collection/QeUIL_Collection.h"
#include "model/records/Goods.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace Varnholt::Model;

constexpr int kGoods = 2000;

struct Kind
{
    GoodsType type;
    const char* stem;
};
constexpr Kind kKinds[] = {
    {GoodsType::MEMBERSHIP, "REVIVE"},        {GoodsType::BOOSTER_DURATION, "GOLD"},
    {GoodsType::EXPERIENCE_SKIN, "9"},        {GoodsType::CHARACTER_VOICE, "VOICE_"},
    {GoodsType::CHARACTER_VOICE, "VOICE_B_"}, {GoodsType::LANTERN, "LANTERN_"},
    {GoodsType::EMOTICON, "EMOTE_"},          {GoodsType::BGM, "TRACK_"},
    {GoodsType::MATCHING_CARD, "CARD_"},      {GoodsType::RESEARCHER_TITLE, "TITLE_"},
    {GoodsType::TICKET, "TICKET_"},           {GoodsType::SUPPLY_BOX, "ICE_BOX"},
    {GoodsType::BOOSTER, "RANKPOINT"},        {GoodsType::POTENTIAL_SKILL, "SKILL_"},
    {GoodsType::MONOLOGUE, "MONOLOGUE_"},     {GoodsType::CHANGE_TICKET, "CHANGE_"},
};

// The goods and the tables they name, made once.
std::vector<InvenGoods> MakeBag(engine::UtcTime now)
{
    auto products = GameDB::product != nullptr ? std::make_shared<ProductDB>(*GameDB::product)
                                               : std::make_shared<ProductDB>();
    std::vector<InvenGoods> bag;
    bag.reserve(kGoods);
    for (int i = 0; i < kGoods; ++i)
    {
        const Kind& kind = kKinds[static_cast<size_t>(i) % std::size(kKinds)];
        const int n = i / static_cast<int>(std::size(kKinds));
        std::string subType = kind.stem;
        if (subType.back() == '_')
            subType += std::to_string(n);
        if (kind.type == GoodsType::CHARACTER_VOICE)
            products->characterVoices.push_back(
                {subType, "Voice_" + std::to_string(n), (n % 20 + 1) * 100 + 2});
        else if (kind.type == GoodsType::BGM)
            products->bgms.push_back({subType, "Bgm_" + std::to_string(n)});
        InvenGoods goods = ClientGoods::MakeInvenGoods(kind.type, subType, 1 + (i * 7) % 13);
        goods.num = 1000 + i;
        goods.expireDtm = now + std::chrono::hours(1 + (i * 37) % 500);
        bag.push_back(std::move(goods));
    }
    std::shuffle(bag.begin(), bag.end(), std::mt19937(7));
    GameDB::product = products;
    return bag;
}

void BM_BagRebuildOf2000_vs_SortByNum(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterCoreComponents();
    RegisterKitComponents();
    RegisterWidgetComponents();
    RegisterScreenComponents();
    RegisterOverlayComponents();
    RegisterCharacterComponents();
    RegisterLobbyShellComponents();
    RegisterCollectionComponents();
    engine::FakeWallClock& wall = services.WallClock();
    bench::lobby::LobbyWorld world(bench::lobby::Side::Lobby, wall);
    if (!world.Error().empty())
    {
        state.SkipWithError(world.Error().c_str());
        return;
    }
    if (std::getenv("VH_BENCH_LOG") != nullptr)
        engine::Logger::SetSink(std::make_shared<engine::StderrLogSink>());
    const std::vector<InvenGoods> bag = MakeBag(wall.UtcNow());
    const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager();
    if (inventory == nullptr)
    {
        state.SkipWithError("no inventory");
        return;
    }
    inventory->Replace(bag);
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Collection);
    world.Run(bench::lobby::kWarmUpFrames);
    auto* screen = QeUIManager::Instance().p_collectionUI<QeUIL_Collection>();
    if (screen == nullptr || screen->p_infoList().size() < kGoods / 2)
    {
        state.SkipWithError("the bag did not open on the goods");
        return;
    }

    long clientAllocations = 0;
    long baselineAllocations = 0;
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step(
            [&]
            {
                clientAllocations += bench::CountAllocations(
                    [&]
                    {
                        inventory->Replace(bag);
                        benchmark::DoNotOptimize(screen->p_infoList().data());
                    });
            },
            [&]
            {
                baselineAllocations += bench::CountAllocations(
                    [&]
                    {
                        std::vector<InvenGoods> copy = bag;
                        std::sort(copy.begin(), copy.end(),
                                  [](const InvenGoods& x, const InvenGoods& y) { return x.num < y.num; });
                        benchmark::DoNotOptimize(copy.data());
                    });
            }));
    if (screen->p_infoList().size() < kGoods / 2)
        state.SkipWithError("the rebuild left the bag without its goods");
    else if (screen->p_selectedItem() == nullptr)
    {
        size_t bound = 0;
        for (const auto& info : screen->p_infoList())
            bound += info->bindItem.Get() != nullptr ? 1 : 0;
        static std::string text;
        text = "the rebuild chose no goods into the detail panel; bound " + std::to_string(bound) + " of " +
               std::to_string(screen->p_infoList().size()) + ", tab " +
               std::to_string(static_cast<int>(screen->p_selectedSortType()));
        state.SkipWithError(text.c_str());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["client_allocs"] = static_cast<double>(clientAllocations) / iterations;
    state.counters["baseline_allocs"] = static_cast<double>(baselineAllocations) / iterations;
}
BENCHMARK(BM_BagRebuildOf2000_vs_SortByNum)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
