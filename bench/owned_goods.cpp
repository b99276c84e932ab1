// A full bag screen: the name, amount text and picture reference of 500 owned goods, against the
// 16.7 ms budget of one frame at 60 frames a second, and against a bare library loop.
//
// The bag holds the mix a long-playing account has: period goods (memberships, duration
// boosters, trial skins) whose amount text is a remaining time, persistent cosmetics (voices,
// lanterns, emoticons, music, announcers, cards, titles) with their state text, and counted goods
// (tickets, boxes, boosters, instant goods, potential skills). The tables hold a row for every
// cosmetic and the text store a text for every name, as a signed-in client has them. The client's
// work per goods is Goods::GetName, InvenGoods::GetAmountText and GoodsExtend::ResourceMeta
// (filling the picture reference from the tables). The baseline does the same amount of plain
// work with the standard library: one hash lookup of the name text, the amount formatted into its
// text with std::string, and a new shared picture record with two names.
//
// Each iteration runs the client and its baseline once over the same bag, alternating which goes
// first; the time shown is the client's. Counters: client_us and baseline_us per bag, ratio
// (client / baseline), and budget_ratio (client / 16.7 ms: the share of a frame the bag takes).

#include "AlternateTimer.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/records/Goods.h"
#include "model/state/ClientGoods.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

using namespace Varnholt::Model;

constexpr int kGoods = 500;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// The kinds in the bag, with a subtype stem; each gets several distinct subtypes.
struct Kind
{
    GoodsType type;
    const char* stem;
};
constexpr Kind kKinds[] = {
    {GoodsType::MEMBERSHIP, "REVIVE"},          {GoodsType::BOOSTER_DURATION, "GOLD"},
    {GoodsType::EXPERIENCE_SKIN, "9"},          {GoodsType::CHARACTER_VOICE, "VOICE_"},
    {GoodsType::LANTERN, "LANTERN_"},           {GoodsType::EMOTICON, "EMOTE_"},
    {GoodsType::BGM, "TRACK_"},                 {GoodsType::ANNOUNCE, "ANNOUNCER_"},
    {GoodsType::MATCHING_CARD, "CARD_"},        {GoodsType::RESEARCHER_TITLE, "TITLE_"},
    {GoodsType::TICKET, "TICKET_"},             {GoodsType::SUPPLY_BOX, "ICE_BOX"},
    {GoodsType::BOOSTER, "RANKPOINT"},          {GoodsType::INSTANT, "CHARACTER_EXP_25"},
    {GoodsType::POTENTIAL_SKILL, "SKILL_"},     {GoodsType::MONOLOGUE, "MONOLOGUE_"},
    {GoodsType::EXPERIENCE_TICKET, "8"},        {GoodsType::CHANGE_TICKET, "CHANGE_"},
};

struct World
{
    engine::ScopedFakeServices services{3};
    std::vector<InvenGoods> bag;
    // The baseline's text store: the same names, by the same keys.
    std::unordered_map<std::string, std::string> texts;

    World()
    {
        engine::Logger::SetSink(nullptr);
        auto characters = std::make_shared<CharacterDB>();
        auto products = std::make_shared<ProductDB>();
        std::string table;
        auto text = [&](const std::string& key, const std::string& value)
        {
            table += key;
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" + value;
            table += "\n";
            texts[key] = value;
        };
        for (const char* format : {"{0}일", "{0}개", "{0}종", "MYBAG_ITEM_STATE_01", "MYBAG_ITEM_STATE_02",
                                   "{0}일 {1}시간 남음", "{0}시간 {1}분 남음", "만료", "무기한"})
            text(format, format);
        for (int c = 1; c <= 20; ++c)
        {
            CharacterClassData row;
            row.characterNum = c;
            row.defaultSkinCode = c * 100 + 1;
            row.skins = {c * 100 + 1, c * 100 + 2};
            characters->characterClasses.push_back(row);
        }
        const auto now = engine::Services::WallClock()->UtcNow();
        for (int i = 0; i < kGoods; ++i)
        {
            const Kind& kind = kKinds[i % std::size(kKinds)];
            const int n = i / static_cast<int>(std::size(kKinds));
            std::string subType = kind.stem;
            if (subType.back() == '_')
                subType += std::to_string(n);
            switch (kind.type)
            {
            case GoodsType::CHARACTER_VOICE:
                products->characterVoices.push_back({subType, "Voice_" + std::to_string(n), (n % 20 + 1) * 100 + 2});
                break;
            case GoodsType::BGM:
                products->bgms.push_back({subType, "Bgm_" + std::to_string(n)});
                break;
            case GoodsType::RESEARCHER_TITLE:
                products->researcherTitles.push_back({n + 1, subType, "Title_" + std::to_string(n)});
                break;
            case GoodsType::MATCHING_CARD:
                products->matchingCards.push_back({n + 1, subType, "BG_" + std::to_string(n)});
                break;
            case GoodsType::POTENTIAL_SKILL:
                products->potentialSkills.push_back({subType, 14000 + n});
                break;
            default:
                break;
            }
            InvenGoods goods = ClientGoods::MakeInvenGoods(kind.type, subType, 1 + n % 5);
            goods.num = 1000 + i;
            goods.isActivated = n % 2 == 0;
            goods.expireDtm = now + std::chrono::hours(1 + 7 * n);
            text("GoodsName/" + std::string(engine::Enum<GoodsType>::Name(kind.type)) + "/" + subType,
                 "Goods " + std::to_string(i));
            bag.push_back(std::move(goods));
        }
        GameDB::character = characters;
        GameDB::product = products;
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void Client(const std::vector<InvenGoods>& bag)
{
    for (const InvenGoods& goods : bag)
    {
        std::string name = GoodsLookups::GetName(goods);
        std::string amount = InvenGoodsLookups::GetAmountText(goods);
        auto picture = GoodsExtend::ResourceMeta(goods);
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(picture);
    }
}

struct PlainPicture
{
    std::string atlas;
    std::string texture;
};

void Baseline(const std::vector<InvenGoods>& bag, const std::unordered_map<std::string, std::string>& texts)
{
    for (const InvenGoods& goods : bag)
    {
        const std::string& subType = goods.subType();
        const std::string key = "GoodsName/" + std::to_string(static_cast<int>(goods.goodsType())) + "/" + subType;
        auto found = texts.find(key);
        std::string name = found != texts.end() ? found->second : key;
        std::string amount = "x" + std::to_string(goods.amount);
        auto picture = std::make_shared<PlainPicture>(PlainPicture{"Common", "GoodsTex_" + subType});
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(amount);
        benchmark::DoNotOptimize(picture);
    }
}

void BM_BagOf500_vs_PlainLoop(benchmark::State& state)
{
    World& world = TheWorld();
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step([&] { Client(world.bag); }, [&] { Baseline(world.bag, world.texts); }));
    const double clientTotal = timer.ClientTotal();
    const double baselineTotal = timer.BaselineTotal();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = clientTotal * 1e6 / iterations;
    state.counters["baseline_us"] = baselineTotal * 1e6 / iterations;
    state.counters["ratio"] = clientTotal / baselineTotal;
    state.counters["budget_ratio"] = clientTotal / iterations / kFrameBudgetSeconds;
}
BENCHMARK(BM_BagOf500_vs_PlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
