// Notifications per second through the match client's receive path: the text is parsed as an
// envelope, the clock adjusted, the message queued, then taken from the queue and dispatched as
// the notification routine does (handler name, routing, the named-call lookup on the component,
// the payload read as its record). Baselines of the same run: nlohmann-json parsing the same
// texts, and for gzip frames zlib inflating them plus the same parse. The ratios after the table
// divide the client's rate by its baseline's (1.00x would mean the client costs no more than the
// bare parse).
#include "engine/log/Log.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/client/IngameClient.h"
#include "model/records/ActionResult.h"

#include <benchmark/benchmark.h>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{

// A match's notifications: small ones many times a second, a few larger ones.
std::vector<std::string> Texts()
{
    // The remainder of i by 4 picks the shape, so the 64 texts hold sixteen of each in a fixed
    // rotation. Everything derives from i, so every call returns the same texts and the four
    // benchmarks work on equal input.
    std::vector<std::string> texts;
    const int64_t time = 1767225600000;
    for (int i = 0; i < 64; ++i)
    {
        nlohmann::json param;
        switch (i % 4)
        {
        case 0:
            // For example i = 28 gives exp 40, restrictRemainSec 90 - 28 = 62 and clue 3. At i =
            // 32 the remainder starts over and restrictRemainSec is 88.
            param = {{"receiveTime", time + i},
                     {"exp", 12 + i},
                     {"restrictRemainSec", 90 - i % 30},
                     {"shiftFieldCoolTime", 3},
                     {"clue", i % 5}};
            break;
        case 1:
            param = {{"userNum", 1000 + i},
                     {"alertType", 2},
                     {"option1", i},
                     {"option2", "area-" + std::to_string(i)}};
            break;
        case 2:
        {
            // Twelve items to a text. The code is i * 100 + k with k below 12, so codes never
            // repeat between texts: i = 2 gives F-200 to F-211, i = 6 gives F-600 to F-611.
            nlohmann::json items = nlohmann::json::array();
            for (int k = 0; k < 12; ++k)
                items.push_back({{"fieldItemCode", "F-" + std::to_string(i * 100 + k)},
                                 {"itemCode", 3000 + k},
                                 {"count", k % 3 + 1},
                                 {"durability", 100 - k}});
            param = {{"receiveTime", time + i}, {"fieldItems", items}, {"exp", i}};
            break;
        }
        default:
        {
            // Thirty players make this the longest of the four shapes. Those with k of 0, 7, 14,
            // 21 and 28 are marked dead, and hp runs from 100 down to 71.
            nlohmann::json players = nlohmann::json::array();
            for (int k = 0; k < 30; ++k)
                players.push_back({{"unm", 5000 + k},
                                   {"nick", "player" + std::to_string(k)},
                                   {"hp", 100 - k},
                                   {"f", k % 22},
                                   {"dead", k % 7 == 0}});
            param = {{"receiveTime", time + i}, {"players", players}};
            break;
        }
        }
        // The order must follow the cases of the switch above, since both are chosen by i % 4.
        // With its first letter in upper case each name must also be an entry of
        // BenchNotifications' table, or Dispatch finds no handler for it.
        static const char* names[] = {"updateStatus", "alertTeam", "updateFieldItems", "updatePlayers"};
        texts.push_back(
            nlohmann::json({{"method", names[i % 4]}, {"time", time + i}, {"param", param}}).dump());
    }
    return texts;
}

// Packs each text as a complete gzip stream of its own, in the order of the texts, so one element
// is one binary frame.
std::vector<std::vector<uint8_t>> Gzipped(const std::vector<std::string>& texts)
{
    std::vector<std::vector<uint8_t>> packed;
    for (const std::string& text : texts)
    {
        z_stream stream{};
        // Window bits of 15 plus 16 ask zlib for a gzip header and trailer instead of the zlib
        // ones. BM_InflateParse passes the same sum to inflateInit2 and must change along with it.
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // deflateBound needs the initialised stream, so it comes after deflateInit2. A buffer of
        // at least that size lets the single deflate call with Z_FINISH write the whole stream,
        // without a loop.
        std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32);
        // The const_cast is there for the type of next_in only; deflate reads its input and does
        // not write to it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        // Cuts the buffer to the bytes written; otherwise the frame would end in the zeros the
        // vector was created with.
        out.resize(stream.total_out);
        deflateEnd(&stream);
        packed.push_back(std::move(out));
    }
    return packed;
}

// Stands in for the notification component: one handler per method, reached through the
// component's named-call table, each reading its payload record.
class BenchNotifications : public engine::Component
{
public:
    // Grows over all iterations of a run and is never reset, so the benchmarks compare it with
    // iterations times texts.
    int64_t handled = 0;
    // Borrowed, not owned: it points at the local message of Rig::Dispatch, which sets it before
    // each call. Read dereferences it without a test, so a handler may run only while that message
    // is alive.
    const WebSocketMessage* current = nullptr;

    void UpdateStatus() { Read(); }
    void AlertTeam() { Read(); }
    void UpdateFieldItems() { Read(); }
    void UpdatePlayers() { Read(); }

    // The table is built on the first call and shared by all instances. Its strings are the
    // handler names Dispatch makes: the method "updateStatus" is looked up as "UpdateStatus". The
    // base class's table is handed on as the second argument. A new kind of text needs a handler
    // and an entry here.
    const engine::NamedCallTable* NamedCalls() const override
    {
        static const engine::NamedCallTable table{
            {engine::NamedCall("UpdateStatus", &BenchNotifications::UpdateStatus),
             engine::NamedCall("AlertTeam", &BenchNotifications::AlertTeam),
             engine::NamedCall("UpdateFieldItems", &BenchNotifications::UpdateFieldItems),
             engine::NamedCall("UpdatePlayers", &BenchNotifications::UpdatePlayers)},
            Component::NamedCalls()};
        return &table;
    }

private:
    // Every kind of notification is read as the same record type, so the handlers differ in name
    // only. DoNotOptimize keeps the compiler from dropping the unused payload. The count says that
    // a handler ran, not what the reading gave.
    void Read()
    {
        auto payload = WebSocketParam<Varnholt::Model::ActionResult>::Read(*current);
        benchmark::DoNotOptimize(payload);
        ++handled;
    }
};

// Sets up the shared runtime for one benchmark and resets it again at the end. Runtime::Instance()
// is one object for the process, so two rigs must not be alive at once. The component pointers
// come from AddComponent and the rig does not delete them.
struct Rig
{
    std::shared_ptr<engine::VirtualFrameClock> clock = std::make_shared<engine::VirtualFrameClock>();
    IngameClient* client = nullptr;
    BenchNotifications* notifications = nullptr;

    Rig()
    {
        // The two logger settings are made on the class, not on an instance, and the destructor
        // does not put them back.
        engine::Logger::SetSink(nullptr);
        engine::Logger::SetDevelopmentBuild(false);
        // The reset comes before the scene object is created; done afterwards, it would act on a
        // runtime that already had the client and the handlers in it.
        engine::Runtime::Instance().Reset(clock);
        engine::SceneObject* object = engine::SceneObject::Create("Ingame_Socket");
        client = object->AddComponent<IngameClient>();
        notifications = object->AddComponent<BenchNotifications>();
    }
    ~Rig() { engine::Runtime::Instance().Reset(); }

    // The routine's step: every queued notification by its handler name, on the component.
    void Dispatch()
    {
        // One message object is refilled for each notification. The loop runs until the queue
        // gives no more, so every benchmark iteration starts with nothing left over from the one
        // before.
        WebSocketMessage message;
        while (client->TryGetNextNotification(message))
        {
            // Works on a copy, so the message keeps its method as received. The cast to unsigned
            // char is needed because toupper is undefined for negative char values.
            std::string handler = message.method;
            handler[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(handler[0])));
            // The routing result decides nothing here; it is computed and kept so that its cost is
            // part of the measurement.
            benchmark::DoNotOptimize(client->GetExecuteType(handler));
            // Has to precede the invoke below: the argument list there is empty, and the handler
            // reaches its payload through this pointer alone. A name without an entry is passed
            // over and leaves handled one short, which the check after the benchmark loop reports.
            notifications->current = &message;
            if (const engine::NamedCallEntry* entry = notifications->NamedCalls()->Find(handler))
                (void)entry->invoke(*notifications, {});
        }
    }
};

// Both arguments are totals over the whole run. kIsRate makes the library divide the count by the
// measured time. RatioReporter looks the counter up by this exact name, so the two strings must
// stay the same.
void Count(benchmark::State& state, int64_t notifications, int64_t bytes)
{
    state.counters["notifications/s"] =
        benchmark::Counter(static_cast<double>(notifications), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(bytes);
}

// Sizes of the plain texts. The gzip benchmarks use them too, so bytes per second means
// uncompressed JSON in all four rows.
int64_t TotalBytes(const std::vector<std::string>& texts)
{
    int64_t total = 0;
    for (const auto& text : texts)
        total += static_cast<int64_t>(text.size());
    return total;
}

void BM_ParseText(benchmark::State& state)
{
    // Built before the loop and therefore outside the measured time.
    const auto texts = Texts();
    for (auto _ : state)
        for (const std::string& text : texts)
        {
            auto document = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(document);
        }
    Count(state, state.iterations() * static_cast<int64_t>(texts.size()),
          state.iterations() * TotalBytes(texts));
}

void BM_ClientText(benchmark::State& state)
{
    const auto texts = Texts();
    Rig rig;
    for (auto _ : state)
    {
        // All 64 texts are received before any is dispatched, so the queue fills to the whole
        // batch and is then emptied, both inside the measured time.
        for (const std::string& text : texts)
            rig.client->HandleText(text);
        rig.Dispatch();
    }
    // After 1000 iterations, for example, handled must be 64000. A text lost in parsing, queueing
    // or lookup would make the client look faster than it is, so the run is turned into an error,
    // and RatioReporter then leaves its rate out.
    if (rig.notifications->handled != state.iterations() * static_cast<int64_t>(texts.size()))
        state.SkipWithError("notifications went missing");
    Count(state, state.iterations() * static_cast<int64_t>(texts.size()),
          state.iterations() * TotalBytes(texts));
}

void BM_InflateParse(benchmark::State& state)
{
    const auto texts = Texts();
    const auto packed = Gzipped(texts);
    // One buffer of 65536 bytes serves all frames, so allocating it is not measured. Each text
    // must inflate to no more than this, as inflate is called once; the longest, with 30 players,
    // is far below it.
    std::vector<uint8_t> out(1 << 16);
    for (auto _ : state)
        for (const auto& frame : packed)
        {
            z_stream stream{};
            inflateInit2(&stream, 15 + 16);
            stream.next_in = const_cast<Bytef*>(frame.data());
            stream.avail_in = static_cast<uInt>(frame.size());
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            inflate(&stream, Z_FINISH);
            const size_t length = stream.total_out;
            inflateEnd(&stream);
            // Parses just the first length bytes, since the buffer may still hold the end of a
            // longer, earlier text behind them.
            auto document =
                nlohmann::json::parse(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));
            benchmark::DoNotOptimize(document);
        }
    Count(state, state.iterations() * static_cast<int64_t>(texts.size()),
          state.iterations() * TotalBytes(texts));
}

void BM_ClientGzip(benchmark::State& state)
{
    const auto texts = Texts();
    const auto packed = Gzipped(texts);
    Rig rig;
    for (auto _ : state)
    {
        // Differs from BM_ClientText only in the entry point: the compressed frames go in as they
        // are, and the inflating is left to the client.
        for (const auto& frame : packed)
            rig.client->HandleBinary(frame);
        rig.Dispatch();
    }
    if (rig.notifications->handled != state.iterations() * static_cast<int64_t>(texts.size()))
        state.SkipWithError("notifications went missing");
    Count(state, state.iterations() * static_cast<int64_t>(texts.size()),
          state.iterations() * TotalBytes(texts));
}

BENCHMARK(BM_ParseText);
BENCHMARK(BM_ClientText);
BENCHMARK(BM_InflateParse);
BENCHMARK(BM_ClientGzip);

// Keeps every run's rate, to print the same-run ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Called by the library as results come in. It notes the rates and then passes the runs to the
    // base class, without which no table would be printed.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            // With a single repetition the run's own rate is kept. With five, say, the individual
            // runs are skipped, and of the aggregates only the median counts. Failed runs are
            // skipped in both cases.
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || (aggregate && run.aggregate_name != "median") ||
                (!aggregate && run.repetitions > 1))
                continue;
            const auto rate = run.counters.find("notifications/s");
            if (rate != run.counters.end())
                _rates[run.run_name.function_name] = rate->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Useful only after the benchmarks have run, since ReportRuns fills the map. The names must
    // match the registered functions.
    void PrintRatios() const
    {
        std::printf("\nSame-run ratios (notifications per second of the client over its baseline):\n");
        Ratio("BM_ClientText", "BM_ParseText");
        Ratio("BM_ClientGzip", "BM_InflateParse");
    }

private:
    // Prints a over b: 50000 against 100000 notifications per second gives 0.50x. If either
    // benchmark was filtered out or failed, or the baseline's rate is zero, the line is left out.
    void Ratio(const std::string& a, const std::string& b) const
    {
        const auto x = _rates.find(a);
        const auto y = _rates.find(b);
        if (x != _rates.end() && y != _rates.end() && y->second > 0)
            std::printf("  %-16s / %-16s %5.2fx  (%.0f vs %.0f notifications/s)\n", a.c_str(), b.c_str(),
                        x->second / y->second, x->second, y->second);
    }

    // Keyed by function name; a later result for the same function replaces the earlier one.
    std::map<std::string, double> _rates;
};

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, so whatever the next check finds left over is an
    // unknown argument and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
