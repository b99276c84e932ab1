/*
 * Times parsing and writing the JSON text of ten thousand small records, and parsing an integer
 * map at three sizes. MakeList supplies the text for both record benchmarks. Input is built before
 * each timed loop, so only the conversion is measured, and DoNotOptimize keeps the unused results
 * from being optimised away.
 */
#include "engine/json/Record.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

struct SmallRecord
{
    std::optional<std::string> code;
    int32_t amount = 0;
    int64_t num = 0;
    int64_t userNum = 0;
    bool isActivated = false;
    std::optional<engine::json::Instant> expireDtm;
};
VH_JSON_RECORD(SmallRecord, (code, "c"), (amount, "a"), (num, "n"), (userNum, "un"), (isActivated, "ia"),
               (expireDtm, "ed"))

std::string MakeList(size_t count)
{
    std::vector<SmallRecord> records(count);
    for (size_t i = 0; i < count; ++i)
    {
        records[i].code = "4-" + std::to_string(1000 + i);
        records[i].amount = static_cast<int32_t>(i);
        // Starts at 2^53 + 1, the first whole number a double cannot hold: passed through a
        // double, record 0 would become 9007199254740992.
        records[i].num = 9007199254740993 + static_cast<int64_t>(i);
        records[i].userNum = 42;
        records[i].isActivated = i % 2 == 0;
        // Filled in for every record, like the code, so neither optional is ever empty in this
        // workload.
        records[i].expireDtm = engine::json::FromEpochMilliseconds(1700000000000 + static_cast<int64_t>(i));
    }
    return engine::json::WriteText(records);
}

void ParseTenThousandSmallRecords(benchmark::State& state)
{
    const std::string text = MakeList(10000);
    for (auto _ : state)
    {
        auto records = engine::json::ReadText<std::vector<SmallRecord>>(text);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseTenThousandSmallRecords)->Unit(benchmark::kMillisecond);

void WriteTenThousandSmallRecords(benchmark::State& state)
{
    // MakeList returns only text, so the records are read back from it once, untimed.
    auto records = engine::json::ReadText<std::vector<SmallRecord>>(MakeList(10000)).Value();
    for (auto _ : state)
    {
        std::string text = engine::json::WriteText(records);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(WriteTenThousandSmallRecords)->Unit(benchmark::kMillisecond);

// An object map of many keys: the insertion-ordered value looks keys up linearly while parsing.
void ParseLargeObjectMap(benchmark::State& state)
{
    std::map<int32_t, int32_t> map;
    for (int32_t i = 0; i < state.range(0); ++i)
        map[i] = i;
    const std::string text = engine::json::WriteText(map);
    for (auto _ : state)
    {
        auto parsed = engine::json::ReadText<std::map<int32_t, int32_t>>(text);
        benchmark::DoNotOptimize(parsed);
    }
}
// If each new key is compared with all earlier ones, 100 keys cost 4,950 comparisons and 10000
// cost 49,995,000, so time grows faster than size.
BENCHMARK(ParseLargeObjectMap)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
