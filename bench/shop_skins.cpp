// The shop's skin tab over a catalogue of 2,000 skins, against a plain sort of the same skins by
// type in the same run.
//
// The catalogue has 100 characters of 20 skins each; the player owns every other character and
// holds every fourth skin, a third of the skins need a base skin, and one skin in ten is sold for
// gold rather than gems. The client's work is what choosing "show all" does: the four-key order of
// the gem skins (owned characters first, then the skins still to get, then those whose base skin is
// held, then by type), with its look-ups of owned characters and held skins, and the new list
// handed to the view as it binds one. A second benchmark times the gem-skin list the tab builds
// when it opens (each skin's selling product found in the product table). The baseline copies the
// same skins and sorts them by type with std::sort.
//
// Counters: client_us and baseline_us per list, ratio (client / baseline).

#include "AlternateTimer.h"
#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "model/state/QeProductManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr int kCharacters = 100;
constexpr int kSkinsPerCharacter = 20;

struct World
{
    engine::ScopedFakeServices services{5};
    std::vector<M::CharacterSkin> catalogue;
    std::vector<M::CharacterSkin> gemSkins;

    World()
    {
        std::string rows = "<CharacterSkinData>";
        auto characters = std::make_shared<CharacterDB>();
        auto products = std::make_shared<ProductDB>();
        std::vector<M::Character> owned;
        std::vector<M::CharacterSkin> held;
        for (int cls = 1; cls <= kCharacters; ++cls)
        {
            CharacterClassData data;
            data.characterNum = cls;
            for (int index = 1; index <= kSkinsPerCharacter; ++index)
            {
                const int type = cls * 100 + index;
                const int parent = index % 3 == 0 ? type - 1 : 0;
                data.skins.push_back(type);
                rows += "<S" + std::to_string(type) + " SkinCode=\"" + std::to_string(type) +
                        "\" CharacterType=\"" + std::to_string(cls) + "\" ParentSkinKey=\"" +
                        std::to_string(parent) + "\" Grade=\"Uncommon\"/>";
                M::Product product;
                product.productId = "skin_" + std::to_string(type);
                product.purchaseMethod = type % 10 == 7 ? M::PurchaseMethod::GOLD : M::PurchaseMethod::GEM;
                product.price = 200.0f;
                product.goods = M::Goods(M::GoodsType::CHARACTER_SKIN, std::to_string(type), 1);
                products->products.push_back(std::move(product));
                M::CharacterSkin skin;
                skin.characterClass = cls;
                skin.characterSkinType = type;
                skin.owned = type % 4 == 0;
                skin.parentSkin = parent;
                catalogue.push_back(skin);
                if (skin.owned)
                    held.push_back(skin);
            }
            characters->characterClasses.push_back(std::move(data));
            if (cls % 2 == 0)
            {
                M::Character character;
                character.characterClass = cls;
                character.characterPurchaseType = M::CharacterPurchaseType::PURCHASED;
                owned.push_back(character);
            }
        }
        rows += "</CharacterSkinData>";
        QeXml xml;
        xml.LoadXml(rows);
        for (const QeXmlNode& node : xml.GetAllChildData("CharacterSkinData"))
            characters->characterSkins.emplace_back(XmlRow(node, "CharacterSkinData"));
        GameDB::character = characters;
        GameDB::product = products;
        // The catalogue in an order of its own, not already sorted by type.
        std::reverse(catalogue.begin(), catalogue.end());
        QeProductManager& shop = QeProductManager::Instance();
        shop.UpdateAllProduct({}, {}, {}, {}, owned, held, std::nullopt);
        shop.SetAllSkinList(catalogue);
        QeUIL_ShopPart_Skin part;
        part.CacheAllGemSkinList();
        gemSkins = part.p_cacheAllGemSkinList();
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void Baseline(const std::vector<M::CharacterSkin>& skins)
{
    auto list = std::make_shared<std::vector<M::CharacterSkin>>(skins);
    std::sort(list->begin(), list->end(),
              [](const M::CharacterSkin& x, const M::CharacterSkin& y)
              { return x.characterSkinType < y.characterSkinType; });
    benchmark::DoNotOptimize(list);
}

void Report(benchmark::State& state, const bench::AlternateTimer& timer)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
}

void BM_AllSkinsOf2000_vs_SortByType(benchmark::State& state)
{
    World& world = TheWorld();
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step(
            [&]
            {
                auto list = std::make_shared<std::vector<M::CharacterSkin>>(QeUIL_ShopPart_Skin::Filter(
                    QeUIL_ShopPart_Skin::QeE_SkinFilteringType::ALL, world.gemSkins));
                benchmark::DoNotOptimize(list);
            },
            [&] { Baseline(world.gemSkins); }));
    Report(state, timer);
}
BENCHMARK(BM_AllSkinsOf2000_vs_SortByType)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GemSkinListOf2000_vs_SortByType(benchmark::State& state)
{
    World& world = TheWorld();
    bench::AlternateTimer timer;
    QeUIL_ShopPart_Skin part;
    for (auto _ : state)
        state.SetIterationTime(timer.Step(
            [&]
            {
                part.CacheAllGemSkinList();
                benchmark::DoNotOptimize(part.p_cacheAllGemSkinList().data());
            },
            [&] { Baseline(world.catalogue); }));
    Report(state, timer);
}
BENCHMARK(BM_GemSkinListOf2000_vs_SortByType)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
