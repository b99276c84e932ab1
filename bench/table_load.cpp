// Two benchmarks of a warm start's table load.
//
// One large item table: the cache file read, decrypted, parsed into the table's model and the
// table built (recipe links and names), as the loader does for "saved_data_item". The baselines
// take the same file: OpenSSL's AES-256-CBC with the key already derived plus an nlohmann-json
// parse of the text (a DOM, no typed model, no table), and the same decryption plus a simdjson DOM
// parse. The client's figure over each baseline's, measured in one run, is its ratio.
//
// All twenty jobs of the loader's list, warm: every server table's cache file current, so each
// job reads, decrypts, parses and builds its table, the tables read the XML assets they are built
// from (skins, grades, cosmetics, league types), the shop's fixed offers load on the side and the
// scenario job builds from the four built-in scenario files. The loader's own jobs run here in its
// order, one after the other within the iteration; what the loader adds around them (the version
// request, the start delay, one job started per frame) is left out, so the figure is the client's
// work and not the harness's. The tables are the project's fixture tables, each list grown to
// thousands of rows (the item table is the generated one above). The baseline decrypts the same
// nineteen cache files with OpenSSL and parses each with nlohmann-json (and with simdjson), and
// parses the same XML assets from memory with pugixml.

#include "core/LocalStoreKeys.h"
#include "core/TessFileHandler.h"
#include "data/ConstantsDB.h"
#include "data/GameDB.h"
#include "data/GameDBJobs.h"
#include "data/GameDBLoader.h"
#include "data/GameDBPersist.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/QuestDB.h"
#include "data/tables/RadarChartDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "data/tables/ScenarioDB.h"
#include "data/tables/SkillDB.h"
#include "data/tables/SnsDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/assets/MemoryAssetSource.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "resources/QeResourceManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <pugixml.hpp>
#include <set>
#include <simdjson.h>
#include <string>
#include <vector>

namespace
{

constexpr int kItems = 6000;
constexpr int kRecipes = 4000;

// Items of every kind with two or three stats, recipes over them (each result made once) and one
// option row per ability used.
std::string GeneratedTable()
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < kItems; ++i)
    {
        const int code = 10000 + i;
        nlohmann::json stats = nlohmann::json::array({{{"bst", 101}, {"val", 3.5 + i % 40}}, {{"bst", 3301}, {"val", 0.05}}});
        if (i % 3 == 0)
            stats.push_back({{"bst", 5203}, {"val", -0.1}});
        items.push_back({{"cod", code}, {"mtp", i % 2 == 0 ? 10 : 1 + i % 2}, {"itp", 1 + i % 14}, {"isu", i % 3},
                         {"nam", "item " + std::to_string(code)}, {"rqt", 0}, {"wpt", i % 9}, {"lcc", 0},
                         {"igd", 1 + i % 5}, {"bof", 4.5 + i % 20}, {"def", i % 7}, {"hcb", 0}, {"scb", 0},
                         {"ski", i % 50 == 0 ? 2501 : 0}, {"mio", 1 + i % 5}, {"ibq", 1}, {"lat", i % 3},
                         {"sfc", 0}, {"dbl", 0}, {"itv", i % 100}, {"prop", stats}, {"cil", nlohmann::json::array()},
                         {"ag", 0.0}});
    }
    nlohmann::json recipes = nlohmann::json::array();
    for (int r = 0; r < kRecipes; ++r)
    {
        const int result = 10000 + kItems - 1 - r;
        recipes.push_back({{"cod", r + 1}, {"agd", 10000 + r % 1500}, {"add", 10000 + (r * 7) % 1500},
                           {"rst", result}, {"mtp", r % 3 == 0 ? 10 : 1}});
    }
    nlohmann::json options = nlohmann::json::array();
    for (int ability : {101, 3301, 5203})
        options.push_back({{"iba", ability}, {"ioc", 2}});
    return nlohmann::json({{"items", items}, {"itemCombination", recipes}, {"itemOptionColor", options}}).dump();
}

struct Fixture
{
    engine::ScopedFakeServices services{1};
    std::string path;
    engine::crypto::KeyAndIv keys;
    size_t textBytes = 0;

    Fixture()
    {
        engine::Logger::SetSink(nullptr);
        // Item names are in the text store, as in a running client.
        std::string table;
        for (int i = 0; i < kItems; ++i)
        {
            table += "Item/Name/" + std::to_string(10000 + i);
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" "이름 " + std::to_string(i);
            table += "\n";
        }
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
        const std::string text = GeneratedTable();
        textBytes = text.size();
        path = services.Root() + "/saved_data_item";
        if (TessFileHandler::WriteEncryptFile(path, text).IsError())
            std::abort();
        keys = TessFileHandler::DeriveKeyAndIv(LocalStoreKeys::Current().fileKey).Value();
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// The file's bytes deciphered with OpenSSL, the byte-order mark dropped.
std::string OpenSslRead(const std::string& path, const engine::crypto::KeyAndIv& keys)
{
    engine::Result<std::string> bytes = engine::Files::Read(path);
    const std::string& cipher = bytes.Value();
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, keys.key.data(), keys.iv.data());
    std::string plain(cipher.size() + 16, '\0');
    int length = 0;
    int finalLength = 0;
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                      reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()));
    EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + length, &finalLength);
    EVP_CIPHER_CTX_free(context);
    plain.resize(static_cast<size_t>(length + finalLength));
    return plain.substr(3);
}

std::string OpenSslRead(const Fixture& fixture)
{
    return OpenSslRead(fixture.path, fixture.keys);
}

void BM_ClientWarmLoad(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        auto model = GameDBPersist::ReadCacheFile<ItemDB::Model>(fixture.path);
        if (model.IsError())
            state.SkipWithError(model.ErrorMessage().c_str());
        ItemDB table(std::move(model.Value()));
        benchmark::DoNotOptimize(table.items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.textBytes));
}
BENCHMARK(BM_ClientWarmLoad)->Unit(benchmark::kMillisecond);

// The first half of the client's load alone (read, decrypt, parse into the model), to show where
// its time goes.
void BM_ClientReadModel(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        auto model = GameDBPersist::ReadCacheFile<ItemDB::Model>(fixture.path);
        benchmark::DoNotOptimize(model.HasValue());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.textBytes));
}
BENCHMARK(BM_ClientReadModel)->Unit(benchmark::kMillisecond);

void BM_OpenSslAndNlohmannParse(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        nlohmann::json value = nlohmann::json::parse(OpenSslRead(fixture));
        benchmark::DoNotOptimize(value.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.textBytes));
}
BENCHMARK(BM_OpenSslAndNlohmannParse)->Unit(benchmark::kMillisecond);

void BM_OpenSslAndSimdjsonParse(benchmark::State& state)
{
    Fixture& fixture = Shared();
    simdjson::dom::parser parser;
    for (auto _ : state)
    {
        const simdjson::padded_string text(OpenSslRead(fixture));
        simdjson::dom::element value;
        if (parser.parse(text).get(value) != simdjson::SUCCESS)
            state.SkipWithError("simdjson failed");
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.textBytes));
}
BENCHMARK(BM_OpenSslAndSimdjsonParse)->Unit(benchmark::kMillisecond);

// The three in turn within each iteration, so drift of a shared machine affects them alike; the
// counters are the client's time over each baseline's.
void BM_Ratios(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& fixture = Shared();
    simdjson::dom::parser parser;
    Clock::duration client{};
    Clock::duration withNlohmann{};
    Clock::duration withSimdjson{};
    for (auto _ : state)
    {
        const auto a = Clock::now();
        {
            auto model = GameDBPersist::ReadCacheFile<ItemDB::Model>(fixture.path);
            ItemDB table(std::move(model.Value()));
            benchmark::DoNotOptimize(table.items.data());
        }
        const auto b = Clock::now();
        {
            nlohmann::json value = nlohmann::json::parse(OpenSslRead(fixture));
            benchmark::DoNotOptimize(value.size());
        }
        const auto c = Clock::now();
        {
            const simdjson::padded_string text(OpenSslRead(fixture));
            simdjson::dom::element value;
            benchmark::DoNotOptimize(parser.parse(text).get(value));
        }
        const auto d = Clock::now();
        client += b - a;
        withNlohmann += c - b;
        withSimdjson += d - c;
    }
    const auto ms = [&](Clock::duration total)
    { return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations()); };
    state.counters["client_ms"] = ms(client);
    state.counters["nlohmann_ms"] = ms(withNlohmann);
    state.counters["simdjson_ms"] = ms(withSimdjson);
    state.counters["ratio_nlohmann"] = ms(client) / ms(withNlohmann);
    state.counters["ratio_simdjson"] = ms(client) / ms(withSimdjson);
}
BENCHMARK(BM_Ratios)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// ---- All twenty jobs ----

constexpr size_t kRowsPerList = 3000;

// Grows every list of objects in a table (at the top or one object down) to kRowsPerList rows.
// Copy k of a row takes its first member as the row's key and makes it distinct: a number gains
// k * 100000, a text "_k". Other members stay, so rows still point at the rows they pointed at.
void GrowLists(nlohmann::ordered_json& node, int depth = 0)
{
    if (!node.is_object())
        return;
    for (auto& [name, value] : node.items())
    {
        if (value.is_object() && depth == 0)
        {
            GrowLists(value, depth + 1);
            continue;
        }
        if (!value.is_array() || value.empty() || !value.front().is_object())
            continue;
        const nlohmann::ordered_json original = value;
        for (size_t k = 1; value.size() < kRowsPerList; ++k)
            for (const auto& row : original)
            {
                if (value.size() >= kRowsPerList)
                    break;
                nlohmann::ordered_json copy = row;
                auto key = copy.begin();
                if (key->is_number_integer())
                    *key = key->get<int64_t>() + static_cast<int64_t>(k) * 100000;
                else if (key->is_string())
                    *key = key->get<std::string>() + "_" + std::to_string(k);
                value.push_back(std::move(copy));
            }
    }
}

std::string ReadSourceFile(const std::string& relative)
{
    const std::string path = std::string(VH_SOURCE_DIR) + "/" + relative;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// One server table: its key and how its cache file is written from a server answer, as the cache
// writes it (the model read from the answer and written back), with its current stamp.
struct ServerTable
{
    std::string key;
    std::function<size_t(const std::string& answer)> writeCache;
};

template <typename TypeDB> ServerTable Table(std::string key)
{
    return ServerTable{key, [key](const std::string& answer) -> size_t
                       {
                           auto model = engine::json::ReadText<typename TypeDB::Model>(answer);
                           if (model.IsError())
                           {
                               std::fprintf(stderr, "%s: %s\n", key.c_str(), model.ErrorMessage().c_str());
                               std::abort();
                           }
                           const std::string text = engine::json::WriteText(model.Value());
                           const GameDBPersist::Entry entry(key, "1");
                           if (TessFileHandler::WriteEncryptFile(entry.GetCacheFilePath(), text).IsError())
                               std::abort();
                           entry.SaveVersion();
                           return text.size();
                       }};
}

// Where the jobs' inputs live in the checkout: the XML tables and scenarios the client ships, and the
// server's tables as the test server answers them.
constexpr const char* kXmlTables = "content/tables/Tables";
constexpr const char* kScenarios = "assets/Scenario";
constexpr const char* kServerTables = "content/server/metaData";

// The inputs of the twenty jobs that this checkout lacks, separated by "; "; empty when all are
// there. A missing fixture folder is named once, not table by table.
std::string MissingInputs(const std::vector<std::string>& fixtureKeys)
{
    std::string missing;
    const auto add = [&missing](const std::string& what) { missing += (missing.empty() ? "" : "; ") + what; };
    const auto exists = [](const std::string& relative, bool folder)
    {
        std::error_code error;
        const std::string path = std::string(VH_SOURCE_DIR) + "/" + relative;
        return folder ? std::filesystem::is_directory(path, error) : std::filesystem::is_regular_file(path, error);
    };
    for (const char* folder : {kXmlTables, kScenarios, kServerTables})
        if (!exists(folder, true))
            add(std::string("no folder ") + folder);
    if (exists(kServerTables, true))
        for (const std::string& key : fixtureKeys)
            if (!exists(std::string(kServerTables) + "/" + key + ".json", false))
                add(std::string("no file ") + kServerTables + "/" + key + ".json");
    return missing;
}

struct AllJobsWorld
{
    // Why the jobs cannot run here (the inputs this checkout lacks); empty when they can.
    std::string missingInputs;
    std::vector<std::string> cacheFiles;
    GameDBPersist::VersionMap versions;
    // The XML assets as the memory bundle holds them.
    std::vector<std::string> xmlTexts;
    size_t cacheBytes = 0;
    size_t xmlBytes = 0;

    AllJobsWorld()
    {
        Fixture& base = Shared();
        (void)base;
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        QeResourceManager::Instance().Init();
        std::vector<std::string> fixtureKeys;
        for (const GameDBJob& job : GameDBJobs())
            if (!job.key.empty() && job.key != "item")
                fixtureKeys.emplace_back(job.key);
        missingInputs = MissingInputs(fixtureKeys);
        if (!missingInputs.empty())
        {
            std::fprintf(stderr, "table_load: the all-jobs benchmarks are skipped: %s\n",
                         missingInputs.c_str());
            return;
        }
        auto bundle = std::make_shared<engine::MemoryAssetSource>("tables");
        for (const char* folder : {kXmlTables, kScenarios})
            for (const auto& entry : std::filesystem::directory_iterator(std::string(VH_SOURCE_DIR) + "/" + folder))
            {
                const std::string name = entry.path().filename().string();
                std::string text = ReadSourceFile(std::string(folder) + "/" + name);
                bundle->AddText(name, text);
                xmlBytes += text.size();
                xmlTexts.push_back(std::move(text));
            }
        QeResourceManager::Instance().AddBundle(bundle);

        const ServerTable tables[] = {
            Table<ItemDB>("item"),
            Table<BattleDB>("battle"),
            Table<CharacterDB>("character"),
            Table<MonsterDB>("monster"),
            Table<FieldTypeDB>("field"),
            Table<LeagueDB>("league"),
            Table<ProductDB>("product"),
            Table<QuestDB>("quest"),
            Table<SkillDB>("skill"),
            Table<AttendanceEventDB>("attendanceEvent"),
            Table<ResearchLevelDB>("researcherLevel"),
            Table<MiniLeagueDB>("miniLeague"),
            Table<ConstantsDB>("constants"),
            Table<SnsDB>("sns"),
            Table<IlvennePassDB>("ilvennePass"),
            Table<PerkDB>("perk"),
            Table<RadarChartDB>("radarMinMax"),
            Table<CollectionDB>("collection"),
            Table<TutorialDB>("tutorial"),
        };
        // Every server table of the loader's list, and nothing else.
        std::set<std::string> listed;
        for (const GameDBJob& job : GameDBJobs())
            if (!job.key.empty())
                listed.insert(std::string(job.key));
        std::set<std::string> here;
        for (const ServerTable& table : tables)
            here.insert(table.key);
        if (listed != here || GameDBJobs().size() != 20)
        {
            std::fprintf(stderr, "the benchmark's tables differ from the loader's job list\n");
            std::abort();
        }
        for (const ServerTable& table : tables)
        {
            std::string answer;
            if (table.key == "item")
                answer = GeneratedTable();
            else
            {
                auto fixture =
                    nlohmann::ordered_json::parse(ReadSourceFile(std::string(kServerTables) + "/" + table.key + ".json"));
                GrowLists(fixture);
                answer = fixture.dump();
            }
            cacheBytes += table.writeCache(answer);
            const GameDBPersist::Entry entry(table.key, "1");
            cacheFiles.push_back(entry.GetCacheFilePath());
            versions[table.key] = 1;
        }
    }

    // The loader's warm work: every job queued in list order, the fixed offers loaded, then the
    // jobs run one after the other as the loader starts them. False when a job failed or did not
    // complete.
    bool ClientLoad() const
    {
        GameDBLoader& loader = *GameDBLoader::Instance();
        auto persist = std::make_shared<GameDBPersist>();
        persist->isInitialized = true;
        persist->versions = versions;
        loader.persist = persist;
        loader.jobQueue.clear();
        loader.concurrentJob = 0;
        for (const GameDBJob& job : GameDBJobs())
            job.queue(loader);
        QeProductConfig::LoadData();
        loader.totalCount = static_cast<float>(loader.jobQueue.size());
        loader.toDoCompleteCount = loader.totalCount;
        while (!loader.jobQueue.empty())
        {
            ++loader.concurrentJob;
            GameDBLoader::Job job = std::move(loader.jobQueue.front());
            loader.jobQueue.pop_front();
            job();
        }
        return !persist->DequeueException() && loader.toDoCompleteCount == 0 && loader.concurrentJob == 0 &&
               GameDB::item && GameDB::league && GameDB::product && GameDB::quest && GameDB::tutorial &&
               GameDB::scenario;
    }

    // The same cache files decrypted and parsed, and the same XML assets parsed.
    size_t BaselineNlohmann(const engine::crypto::KeyAndIv& keys) const
    {
        size_t values = 0;
        for (const std::string& path : cacheFiles)
        {
            nlohmann::json value = nlohmann::json::parse(OpenSslRead(path, keys));
            values += value.size();
        }
        return values + ParseXml();
    }
    size_t BaselineSimdjson(const engine::crypto::KeyAndIv& keys, simdjson::dom::parser& parser) const
    {
        size_t values = 0;
        for (const std::string& path : cacheFiles)
        {
            const simdjson::padded_string text(OpenSslRead(path, keys));
            simdjson::dom::element value;
            if (parser.parse(text).get(value) == simdjson::SUCCESS)
                ++values;
        }
        return values + ParseXml();
    }
    size_t ParseXml() const
    {
        size_t nodes = 0;
        for (const std::string& text : xmlTexts)
        {
            pugi::xml_document document;
            if (document.load_buffer(text.data(), text.size()))
                nodes += static_cast<size_t>(document.first_child().type());
        }
        return nodes;
    }
};

AllJobsWorld& SharedJobs()
{
    static AllJobsWorld world;
    return world;
}

// Skips the benchmark, naming what is missing, when the world could not be built.
bool SkippedForInputs(benchmark::State& state, const AllJobsWorld& world)
{
    if (world.missingInputs.empty())
        return false;
    state.SkipWithError(("skipped: " + world.missingInputs).c_str());
    return true;
}

void BM_AllJobsWarmLoad(benchmark::State& state)
{
    AllJobsWorld& world = SharedJobs();
    if (SkippedForInputs(state, world))
        return;
    for (auto _ : state)
    {
        state.PauseTiming();
        GameDB::Clear();
        state.ResumeTiming();
        if (!world.ClientLoad())
            state.SkipWithError("a load job failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (world.cacheBytes + world.xmlBytes)));
}
BENCHMARK(BM_AllJobsWarmLoad)->Unit(benchmark::kMillisecond);

void BM_AllJobsDecryptAndParse(benchmark::State& state)
{
    AllJobsWorld& world = SharedJobs();
    if (SkippedForInputs(state, world))
        return;
    const Fixture& fixture = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.BaselineNlohmann(fixture.keys));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (world.cacheBytes + world.xmlBytes)));
}
BENCHMARK(BM_AllJobsDecryptAndParse)->Unit(benchmark::kMillisecond);

// The client and both baselines in turn within each iteration, so drift of a shared machine
// affects them alike; the counters are the client's time over each baseline's. The tables of the
// previous iteration are released before the clock starts (a start-up load finds none).
void BM_AllJobsRatios(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    AllJobsWorld& world = SharedJobs();
    if (SkippedForInputs(state, world))
        return;
    const Fixture& fixture = Shared();
    simdjson::dom::parser parser;
    Clock::duration client{};
    Clock::duration withNlohmann{};
    Clock::duration withSimdjson{};
    for (auto _ : state)
    {
        GameDB::Clear();
        const auto a = Clock::now();
        if (!world.ClientLoad())
            state.SkipWithError("a load job failed");
        const auto b = Clock::now();
        benchmark::DoNotOptimize(world.BaselineNlohmann(fixture.keys));
        const auto c = Clock::now();
        benchmark::DoNotOptimize(world.BaselineSimdjson(fixture.keys, parser));
        const auto d = Clock::now();
        client += b - a;
        withNlohmann += c - b;
        withSimdjson += d - c;
    }
    const auto ms = [&](Clock::duration total)
    { return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations()); };
    state.counters["client_ms"] = ms(client);
    state.counters["nlohmann_ms"] = ms(withNlohmann);
    state.counters["simdjson_ms"] = ms(withSimdjson);
    state.counters["ratio_nlohmann"] = ms(client) / ms(withNlohmann);
    state.counters["ratio_simdjson"] = ms(client) / ms(withSimdjson);
    state.counters["cache_MB"] = static_cast<double>(world.cacheBytes) / 1e6;
    state.counters["xml_kB"] = static_cast<double>(world.xmlBytes) / 1e3;
}
BENCHMARK(BM_AllJobsRatios)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(5);

} // namespace
