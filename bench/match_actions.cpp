// Applying the replies of two match actions as they arrive, against nlohmann-json parsing the same
// envelopes into a DOM and reading the members the client's steps read.
//
// The client is a solo match on a live root (Ingame::Init) with the panels the replies reach (the
// fight view, the main HUD, the remembered items, the item popup, the loading panel) and the
// socket object of the game: match client and facade. The facade's own operation sends each
// action, so its request is pending exactly as in the game; the reply text then goes in through
// the client's receive entry point: the envelope parse, the reply matched to its request, the
// typed result read, and the action's success steps run. Two replies:
// - an attack on a player with a fight of two blows in which nobody dies (the test server's
//   "attackFieldCharacter" of solo-death.json with a second blow that only wounds): the opponent
//   is learnt, the fight view opens and its first pass runs, the player's record is applied;
// - a search that finds three items (search-items.json): the result is queued for the walk and
//   the player's figures are applied.
//
// Sends go to the loopback peer's sink (bench/peer), which reads and answers nothing, so nothing
// arrives but the text fed here. Re-arming (a frame, ending the last fight view or taking the
// queued result, the send, the reply's text with the request's id) happens between the timed
// parts; each iteration times the client's handling and the baseline once each, alternating
// which goes first. The time shown is the client's; the counters give both per reply and their
// ratio.

#include "AlternateTimer.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/BattleManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "peer/LoopbackWsPeer.h"
#include "services/QeGameManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace
{

namespace M = Varnholt::Model;
using Json = nlohmann::json;

constexpr const char* kPlayer = "Ansel";
constexpr const char* kOpponent = "Bram";

Json ScenarioResult(const std::string& file, const std::string& method)
{
    std::ifstream in(std::string(VH_SOURCE_DIR "/tools/testserver/scenarios/") + file);
    return Json::parse(in).at("methods").at(method).at("result");
}

// solo-death's attack with the player's name, and a second blow that wounds instead of killing.
Json AttackResult()
{
    Json result = ScenarioResult("solo-death.json", "attackFieldCharacter");
    Json& fights = result.at("fightInfoList");
    fights.at(0).at("aif")["nn"] = kPlayer;
    Json& answer = fights.at(1);
    answer.at("dif")["nn"] = kPlayer;
    answer.at("dif").erase("drr");
    answer["frt"] = fights.at(0).at("frt");
    answer["tdm"] = 22.0;
    result.at("me")["unn"] = kPlayer;
    return result;
}

// A reply envelope as the match server writes it ({"id", "time", "code", "result"}), cut where the
// id goes so that each iteration's text costs one concatenation outside the timed part.
struct ReplyText
{
    std::string head;
    std::string tail;

    ReplyText(const Json& result, int64_t serverTime)
    {
        const std::string marker = "-1";
        const std::string whole =
            Json({{"id", -1}, {"time", serverTime}, {"code", 200}, {"result", result}}).dump();
        const size_t at = whole.find(marker);
        head = whole.substr(0, at);
        tail = whole.substr(at + marker.size());
    }
    std::string For(int64_t id) const { return head + std::to_string(id) + tail; }
};

// The match the replies land in: built once, kept for every benchmark of the run (the peer serves
// one connection at a time, and the game keeps one match socket).
class Match
{
public:
    Match()
    {
        engine::Logger::SetSink(nullptr);
        engine::Logger::SetDevelopmentBuild(false);
        engine::Runtime::Instance().Reset(_clock);
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        engine::Runtime::Instance().Tick();

        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        data.fieldType = 5;
        M::FieldCharacter me;
        me.userNickname = kPlayer;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        Ingame::inst->game().gameStatus = IngameStatus::Idle;

        engine::SceneObject* socket = engine::SceneObject::Create("Ingame_Socket");
        client = socket->AddComponent<IngameClient>();
        facade = socket->AddComponent<Ingame_Socket>();
        engine::SceneObject* hud = engine::SceneObject::Create("Hud");
        battle = hud->AddComponent<BattleManager>();
        (void)hud->AddComponent<Ingame_Basic>();
        (void)hud->AddComponent<Ingame_RememberBox>();
        (void)hud->AddComponent<Ingame_ItemPopup>();
        engine::SceneObject* ui = engine::SceneObject::Create("UI");
        (void)engine::SceneObject::Create("IngameUIManager", ui)->AddComponent<IngameUIManager>();

        client->Connect(_peer.Url("/sink"), [] {});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client->State() != IngameClientStates::Connected && std::chrono::steady_clock::now() < until)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Runtime::Instance().Tick();
        }
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        serverTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                         engine::Services::WallClock()->UtcNow().time_since_epoch())
                         .count();
    }
    ~Match()
    {
        Ingame::inst.reset();
        engine::Runtime::Instance().Reset();
    }

    [[nodiscard]] bool Connected() const { return client->State() == IngameClientStates::Connected; }

    IngameClient* client = nullptr;
    Ingame_Socket* facade = nullptr;
    BattleManager* battle = nullptr;
    int64_t serverTime = 0;

private:
    // Declared first: it outlives the connection the runtime's reset closes.
    vhbench::LoopbackWsPeer _peer;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
};

Match& TheMatch()
{
    static Match match;
    return match;
}

// ---- The baseline: the same text into nlohmann's DOM, and the members the steps read ----

void ReadEnvelope(const Json& document)
{
    benchmark::DoNotOptimize(document.value("id", int64_t{0}));
    benchmark::DoNotOptimize(document.value("time", int64_t{0}));
    benchmark::DoNotOptimize(document.value("code", 0));
}

void ReadItems(const Json& character, const char* key)
{
    const auto items = character.find(key);
    if (items == character.end())
        return;
    for (const Json& item : *items)
    {
        benchmark::DoNotOptimize(item.value("fin", std::string()));
        benchmark::DoNotOptimize(item.value("itm", 0));
    }
}

void ReadFightSide(const Json& side)
{
    benchmark::DoNotOptimize(side.value("nn", std::string()));
    benchmark::DoNotOptimize(side.value("wpt", 0));
    benchmark::DoNotOptimize(side.value("cht", 0));
}

void ReadAttack(const std::string& text)
{
    const Json document = Json::parse(text);
    ReadEnvelope(document);
    const Json& result = document.at("result");
    benchmark::DoNotOptimize(result.value("enemyNickname", std::string()));
    const Json& enemy = result.at("enemyInformation");
    benchmark::DoNotOptimize(enemy.value("unn", std::string()));
    benchmark::DoNotOptimize(enemy.value("unb", int64_t{0}));
    benchmark::DoNotOptimize(enemy.value("ast", 0));
    benchmark::DoNotOptimize(enemy.value("hea", 0.0));
    benchmark::DoNotOptimize(enemy.value("sht", 0.0));
    benchmark::DoNotOptimize(enemy.value("mha", 0.0));
    for (const Json& fight : result.at("fightInfoList"))
    {
        ReadFightSide(fight.at("aif"));
        ReadFightSide(fight.at("dif"));
        benchmark::DoNotOptimize(fight.value("fat", 0));
        benchmark::DoNotOptimize(fight.value("frt", 0));
        benchmark::DoNotOptimize(fight.value("tdm", 0.0));
        benchmark::DoNotOptimize(fight.value("hs", false));
    }
    const Json& me = result.at("me");
    benchmark::DoNotOptimize(me.value("unn", std::string()));
    benchmark::DoNotOptimize(me.value("ctt", 0));
    ReadItems(me, "mfi");
}

void ReadSearch(const std::string& text)
{
    const Json document = Json::parse(text);
    ReadEnvelope(document);
    const Json& result = document.at("result");
    benchmark::DoNotOptimize(result.value("searchResultType", 0));
    ReadItems(result, "itemList");
    const Json& me = result.at("me");
    benchmark::DoNotOptimize(me.value("unn", std::string()));
    const Json& ability = me.at("cha");
    benchmark::DoNotOptimize(ability.value("tmh", 0.0));
    benchmark::DoNotOptimize(ability.value("hea", 0.0));
    benchmark::DoNotOptimize(ability.value("lvl", 0));
    benchmark::DoNotOptimize(me.value("cto", 0.0));
    benchmark::DoNotOptimize(me.value("ctd", 0.0));
}

// ---- The comparison ----

struct Action
{
    // Clears what the last reply left, so that the next one meets the match as the first did.
    std::function<void(Match&)> rearm;
    // The facade's operation that sends the request.
    std::function<void(Match&)> send;
    // Whether the reply took the success path.
    std::function<bool(Match&)> applied;
    std::function<void(const std::string&)> baseline;
};

void Compare(benchmark::State& state, const Json& result, const Action& action)
{
    Match& match = TheMatch();
    if (!match.Connected())
    {
        state.SkipWithError("the match client did not connect to the loopback peer");
        return;
    }
    const ReplyText reply(result, match.serverTime);
    bench::AlternateTimer timer;
    size_t bytes = 0;
    for (auto _ : state)
    {
        // A frame between two replies, as in the game: what the last one stopped (the fight
        // view's routine) is released there. The clock stands still, so nothing waits out a time.
        engine::Runtime::Instance().Tick();
        action.rearm(match);
        action.send(match);
        if (match.client->PendingCallbackCount() != 1)
        {
            state.SkipWithError("the action's request is not pending");
            break;
        }
        const std::string text = reply.For(match.client->LastRequestId());
        bytes = text.size();
        state.SetIterationTime(
            timer.Step([&] { match.client->HandleText(text); }, [&] { action.baseline(text); }));
        if (match.client->PendingCallbackCount() != 0 || !action.applied(match))
        {
            state.SkipWithError("the reply did not take the action's success path");
            break;
        }
    }
    action.rearm(match);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_AttackReply_vs_NlohmannDom(benchmark::State& state)
{
    static const Json result = AttackResult();
    Compare(state, result,
            // The clock stands still, so a forced end's slide-out would never end the view: it is
            // closed at once, and each reply meets no view as the first did.
            {.rearm = [](Match& match) { match.battle->SetBattle(false, false); },
             .send = [](Match& match) { match.facade->StartAttack(0, kOpponent, QeE_WEAPON_TYPE::BLADE); },
             .applied = [](Match& match)
             { return match.battle->IsBattle() && match.battle->p_enemyInfo().has_value(); },
             .baseline = ReadAttack});
}
BENCHMARK(BM_AttackReply_vs_NlohmannDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SearchReply_vs_NlohmannDom(benchmark::State& state)
{
    static const Json result = ScenarioResult("search-items.json", "search");
    Compare(state, result,
            {.rearm = [](Match& match) { (void)match.facade->GetSearchResult(); },
             .send = [](Match& match) { match.facade->StartSearch(); },
             .applied = [](Match& match) { return match.facade->p_searchResultCount() == 1; },
             .baseline = ReadSearch});
}
BENCHMARK(BM_SearchReply_vs_NlohmannDom)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
