// Decoding a burst of match notifications into their records through the notification
// catalogue, against nlohmann-json parsing the same texts into plain values.
//
// The burst is the test server's catalogue payloads of realistic size: the start of a match (the
// player's full character and every other player), an "informationAll" of 24 players, a fight of
// two blows, and the small notices that come between them. The client's work per text is the
// envelope parse and the team component's DeserializeParam: the name looked up in the team rows,
// then the match rows, and the payload read into its record. The baseline parses the same text
// into a DOM and stops there. A second pair times the envelope parse alone against the same
// baseline, so the catalogue's share (lookup and record reading) is the difference.
//
// Each iteration runs the client and its baseline once over the whole burst, alternating which
// goes first; the time shown is the client's, the counters give both per burst and their ratio.

#include "AlternateTimer.h"
#include "engine/log/Log.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/client/WebSocketEnvelope.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace
{

std::vector<std::string> Burst()
{
    std::ifstream file(VH_SOURCE_DIR "/tools/testserver/scenarios/notifications/catalogue.json");
    const nlohmann::json fixtures = nlohmann::json::parse(file).at("fixtures");
    nlohmann::json everyone = nlohmann::json::array();
    for (int copy = 0; everyone.size() < 24; ++copy)
    {
        for (nlohmann::json player : fixtures.at("informationAll").at("enemyInfomationList"))
        {
            if (everyone.size() == 24)
                break;
            player["unn"] = player.at("unn").get<std::string>() + std::to_string(copy);
            everyone.push_back(player);
        }
    }
    const std::vector<std::pair<std::string, nlohmann::json>> notes = {
        {"startGame", fixtures.at("startGame")},
        {"userChat", fixtures.at("userChat")},
        {"informationAll", {{"enemyInfomationList", everyone}}},
        {"statUpdated", fixtures.at("statUpdated")},
        {"fight", fixtures.at("fight")},
        {"trapBomb", fixtures.at("trapBomb")},
        {"restrictField", fixtures.at("restrictField")},
        {"specialtyActivated", fixtures.at("specialtyActivated")},
        {"updateTeamPlayer", fixtures.at("updateTeamPlayer")},
        {"dead", fixtures.at("dead")},
    };
    std::vector<std::string> texts;
    for (const auto& [method, param] : notes)
        texts.push_back(
            nlohmann::json({{"method", method}, {"time", 1767225600000}, {"param", param}}).dump());
    return texts;
}

Team_Socket_Notification& Component()
{
    static Team_Socket_Notification* component = []
    {
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        return engine::SceneObject::Create("Ingame_Socket")->AddComponent<Team_Socket_Notification>();
    }();
    return *component;
}

// The client's decode of the burst; false when a text did not give its record.
bool Decode(const std::vector<std::string>& texts)
{
    bool all = true;
    for (const std::string& text : texts)
    {
        auto message = WebSocketMessage::Parse(text);
        if (!message.HasValue())
            return false;
        engine::CallArg payload = Component().DeserializeParam(message.Value());
        all = all && std::holds_alternative<engine::CallRecord>(payload);
        benchmark::DoNotOptimize(payload);
    }
    return all;
}

// The envelope parse alone (the part of Decode before the catalogue), to split the ratio.
bool ParseEnvelopes(const std::vector<std::string>& texts)
{
    bool all = true;
    for (const std::string& text : texts)
    {
        auto message = WebSocketMessage::Parse(text);
        all = all && message.HasValue();
        benchmark::DoNotOptimize(message);
    }
    return all;
}

void Parse(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
    {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
}

template <typename Client> void Compare(benchmark::State& state, Client client)
{
    engine::Logger::SetSink(nullptr);
    static const std::vector<std::string> texts = Burst();
    if (!client(texts))
    {
        state.SkipWithError("a notification did not decode into its record");
        return;
    }
    size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size();
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step([&] { client(texts); }, [&] { Parse(texts); }));
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
void BM_CatalogueBurst_vs_NlohmannDom(benchmark::State& state)
{
    Compare(state, Decode);
}
BENCHMARK(BM_CatalogueBurst_vs_NlohmannDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EnvelopesOnly_vs_NlohmannDom(benchmark::State& state)
{
    Compare(state, ParseEnvelopes);
}
BENCHMARK(BM_EnvelopesOnly_vs_NlohmannDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
