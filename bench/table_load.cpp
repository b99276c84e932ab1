// A warm start's load of a large item table: the cache file read, decrypted, parsed into the
// table's model and the table built (recipe links and names), as the loader does for
// "saved_data_item". The baselines take the same file: OpenSSL's AES-256-CBC with the key already
// derived plus an nlohmann-json parse of the text (a DOM, no typed model, no table), and the same
// decryption plus a simdjson DOM parse. The client's figure over each baseline's, measured in one
// run, is its ratio.

#include "core/LocalStoreKeys.h"
#include "core/TessFileHandler.h"
#include "data/GameDBPersist.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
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
std::string OpenSslRead(const Fixture& fixture)
{
    engine::Result<std::string> bytes = engine::Files::Read(fixture.path);
    const std::string& cipher = bytes.Value();
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(context, EVP_aes_256_cbc(), nullptr, fixture.keys.key.data(), fixture.keys.iv.data());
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

} // namespace
