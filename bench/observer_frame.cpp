// One frame of the Observer screen replaying 200 actions a second against the same frame with the
// replay stopped.
//
// The screen is the shipped templates of the Observer scene (content/observer and the match parts
// it includes: the background, the front desk, the popup, the overview with its map and live log,
// the one-player view, the door, the frame, the alive list, the end and result panels, the result
// list and the loading cover), made in the scene's order under a UI root and camera, on a session
// of ten players over four areas and the fake platform services. The frame opens the overview, as
// the scene's start does.
//
// The replaying side is fed as the log's polls feed it: every half second a page of 100 actions
// stamped over the next half second of match time (moves, hits, searches, finds, sounds, monsters,
// status updates, field effects), which the replay clock releases into the rebuilt match and the
// screens as they fall due. The client reads each action from its text as it reads a poll's
// answer; the texts are made before anything is timed, only the time is put into each as it is
// fed. The stopped side is the same screen, built and warmed the same way,
// whose replay clock does not run (the state before the log's start or after its end).
//
// A frame is one runtime frame plus building the draw order and counting the draw calls. The
// world is one per process: each iteration builds a fresh world per side, warms it untimed and
// times a block of frames, alternating which side goes first. The time shown is the replaying
// frame; the counters give both times, their ratio, the allocations per frame of each side and the
// actions the screens heard per second of the timed block.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "app/ClientComponents.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/camera/Camera.h"
#include "engine/json/Record.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "model/records/BattleActionSet.h"
#include "model/records/MatchStartRecords.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/SpectatorLogProcess.h"
#include "resources/QeResourceManager.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace S = Varnholt::Model::Spectator;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 90;
constexpr int kTimedFrames = 120;
constexpr int kPageFrames = 30;      // a poll every half second
constexpr int kActionsPerPage = 100; // 200 a second
constexpr int kPlayers = 10;
constexpr int32_t kAreas[] = {1, 3, 5, 11};

enum class Side
{
    Replaying,
    Stopped,
};

template <class T> std::optional<T> ReadWire(std::string_view text)
{
    auto read = engine::json::ReadText<T>(text);
    if (!read.HasValue())
        return std::nullopt;
    return std::move(read.Value());
}
template <class T> std::optional<T> Read(const json& wire)
{
    return ReadWire<T>(wire.dump());
}

json StartData()
{
    json players = json::array();
    for (int i = 0; i < kPlayers; ++i)
        players.push_back({{"unm", 1000 + i},
                           {"unn", "Subject" + std::to_string(i)},
                           {"ast", 10101},
                           {"cft", kAreas[i % 4]},
                           {"cha", {{"tmh", 100}, {"hea", 100}}}});
    return {{"mode", 10}, {"fieldRestrictRemainSec", 300}, {"isNight", false}, {"observerPlayers", players}};
}

// The n-th action of the fed log: a cycle of what a match's log holds, among the ten players.
json ActionWire(int n, int64_t time)
{
    const int64_t actor = 1000 + n % kPlayers;
    const int64_t other = 1000 + (n + 3) % kPlayers;
    const int32_t area = kAreas[n % 4];
    switch (n % 10)
    {
    case 0:
        return {{"at", 12}, {"tm", time}, {"a", {{"unm", actor}}}, {"f", area}};
    case 1:
        return {{"at", 22}, {"tm", time}, {"a", {{"unm", actor}}}, {"t", {{{"unm", other}}}},
                {"d", 7.5}, {"po", "0"}};
    case 2:
        return {{"at", 11}, {"tm", time}, {"a", {{"unm", actor}}}, {"po", "1"}};
    case 3:
        return {{"at", 41}, {"tm", time}, {"a", {{"unm", actor}}}, {"po", "52001"}};
    case 4:
        return {{"at", 131}, {"tm", time}, {"f", area}, {"po", "1"}};
    case 5:
        return {{"at", 36}, {"tm", time}, {"mf", {{"1", area}}}};
    case 6:
        return {
            {"at", 111},
            {"tm", time},
            {"a", {{"unm", actor}}},
            {"u", {{"chp", 60 + n % 40}, {"mhp", 100}, {"cst", 50}, {"mst", 100}, {"lv", 3}, {"wtp", 2}}}};
    case 7:
        return {{"at", 151}, {"tm", time}, {"a", {{"unm", actor}}}, {"f", area}, {"si", 2501}, {"po", "6"}};
    case 8:
        return {{"at", 13}, {"tm", time}, {"a", {{"unm", actor}}}, {"po", "2"}};
    default:
        return {
            {"at", 32}, {"tm", time}, {"a", {{"unm", actor}}}, {"t", {{{"unm", 0}, {"mc", 1}}}}, {"d", 4}};
    }
}

// The text of every action of the cycle (it repeats after 40), split where its time goes: the
// text a poll's answer brings, made before anything is timed, so that a fed page costs the client
// its parse and not the benchmark its making.
struct WireText
{
    std::string beforeTime;
    std::string afterTime;
};
constexpr int kCycle = 40;
std::vector<WireText> WireTexts()
{
    std::vector<WireText> texts;
    for (int n = 0; n < kCycle; ++n)
    {
        const std::string text = ActionWire(n, 0).dump();
        const std::string key = "\"tm\":";
        const size_t at = text.find(key + "0");
        texts.push_back({text.substr(0, at + key.size()), text.substr(at + key.size() + 1)});
    }
    return texts;
}

std::shared_ptr<const FieldTypeDB> ServerAreas()
{
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/server/metaData/field.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto areas = engine::json::ReadText<FieldTypeDB::Model>(text);
    if (!areas.HasValue())
        return nullptr;
    return std::make_shared<const FieldTypeDB>(std::move(areas.Value()));
}

class ObserverWorld
{
public:
    explicit ObserverWorld(Side side) : _side(side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        GameDB::character = std::make_shared<CharacterDB>();
        GameDB::fieldType = ServerAreas();
        if (GameDB::fieldType == nullptr)
        {
            _error = "the server's area table did not load";
            return;
        }

        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        for (const char* bundle : {"/assets", "/content/match", "/content/observer"})
            resources.AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));

        const std::optional<Varnholt::Model::MyInfoData> start =
            Read<Varnholt::Model::MyInfoData>(StartData());
        if (!start.has_value())
        {
            _error = "the start data did not read";
            return;
        }
        Spectator::Update(*start, false);
        _heard = Spectator::inst->eventManager().OnReceiveLog.Subscribe([this](const S::BattleActionSet&)
                                                                        { ++_heardCount; });

        engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
        root->AddComponent<engine::ui::UIRoot>();
        root->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::UICamera>();
        engine::SceneObject* screen = engine::SceneObject::Create("UIO_Observer", camera);
        // The scene's order: what others look up when they wake comes first.
        const std::pair<const char*, const char*> panels[] = {{"Spectator_Background", "UIO_Background"},
                                                              {"SpectatorUIManager", "UIO_UIManager"},
                                                              {"Panel_PopUp", "PopUp"},
                                                              {"SpectatorDefaultPanel", "UIO_Default"},
                                                              {"SpectatorDetailPanel", "UIO_Detail"},
                                                              {"DoorAnimationManager", "UIB_Door"},
                                                              {"SpectateCommonUI", "UIO_Common"},
                                                              {"Spectator_AliveList", "UIO_AliveList"},
                                                              {"Observer_EndEffect", "UIO_EndEffect"},
                                                              {"Observer_Result", "UIO_Result"},
                                                              {"Ingame_Result_Players", "UIB_ResultPlayers"},
                                                              {"IngameLoading", "UIB_Loading"}};
        for (const auto& [name, templateName] : panels)
        {
            auto source = resources.LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
            if (source == nullptr)
            {
                _error = std::string("the template ") + templateName + " did not load";
                return;
            }
            source->Instantiate(screen, engine::InstantiateOptions{.name = name});
        }
        Frame();
        Frame();
        if (SpectateCommonUI::Instance() == nullptr ||
            SpectateCommonUI::Instance()->State() != CurrentPanelState::DEFAULT)
        {
            _error = "the frame did not open the overview";
            return;
        }
        // The log's start: its clock runs from here on the replaying side; it stays still on the other.
        Queue().Enqueue({}, _side == Side::Replaying, 0.0);
        Run(kWarmUpFrames);
        if (_side == Side::Replaying && _heardCount < kWarmUpFrames * kActionsPerPage / kPageFrames / 2)
            _error = "the replay did not reach the screens";
    }
    ~ObserverWorld()
    {
        _heard = {};
        Spectator::Destroy();
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
        GameDB::character.reset();
        GameDB::fieldType.reset();
    }
    ObserverWorld(const ObserverWorld&) = delete;
    ObserverWorld& operator=(const ObserverWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] long Heard() const { return _heardCount; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Replaying && _frame % kPageFrames == 0)
                FeedPage();
            ++_frame;
            Frame();
        }
    }

private:
    static SpectatorQueueManager& Queue() { return SpectatorLogProcess::Instance()->queueManager(); }

    // A poll's page: the next half second of the log, on the clock where it stands.
    void FeedPage()
    {
        const double now = Queue().p_playTime();
        std::vector<S::BattleActionSet> page;
        page.reserve(kActionsPerPage);
        for (int i = 0; i < kActionsPerPage; ++i)
        {
            const auto time = static_cast<int64_t>(now + (i + 1) * 500.0 / kActionsPerPage);
            const WireText& wire = _wires[static_cast<size_t>(_fed++ % kCycle)];
            _text.assign(wire.beforeTime);
            _text += std::to_string(time);
            _text += wire.afterTime;
            if (std::optional<S::BattleActionSet> action = ReadWire<S::BattleActionSet>(_text))
                page.push_back(std::move(*action));
        }
        Queue().Enqueue(std::move(page), true, now);
    }

    void Frame()
    {
        _clock->Advance(kFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        _drawCalls = engine::ui::ActiveDrawCallCount();
        benchmark::DoNotOptimize(order.data());
    }

    Side _side;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    std::string _error;
    const std::vector<WireText> _wires = WireTexts();
    // One action's text, spliced in place (its room kept from one to the next).
    std::string _text;
    engine::Subscription _heard;
    long _heardCount = 0;
    int _frame = 0;
    int _fed = 0;
    int _drawCalls = 0;
};

void BM_ObserverFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    RegisterClientComponents();

    long replayAllocations = 0;
    long stoppedAllocations = 0;
    int replayDrawCalls = 0;
    int stoppedDrawCalls = 0;
    long heard = 0;

    auto block = [&](Side side) -> std::optional<double>
    {
        ObserverWorld world(side);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        const long heardBefore = world.Heard();
        const double seconds =
            bench::TimeCounted(side == Side::Replaying ? replayAllocations : stoppedAllocations,
                               [&] { world.Run(kTimedFrames); });
        (side == Side::Replaying ? replayDrawCalls : stoppedDrawCalls) = world.DrawCalls();
        if (side == Side::Replaying)
            heard += world.Heard() - heardBefore;
        return seconds;
    };

    const auto [replaySeconds, stoppedSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Replaying); }, [&] { return block(Side::Stopped); });
    if (state.iterations() == 0 || stoppedSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    bench::ReportFrames(state, frames, "replay", replaySeconds, replayAllocations, "stopped", stoppedSeconds,
                        stoppedAllocations);
    state.counters["draw_calls"] = replayDrawCalls;
    state.counters["stopped_draw_calls"] = stoppedDrawCalls;
    state.counters["actions_heard_per_s"] = static_cast<double>(heard) / (frames * kFrame);
}
BENCHMARK(BM_ObserverFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
