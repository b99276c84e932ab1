// One arrival frame of the waiting room against the same screen at rest.
//
// The screen is the built-in template ("UIL_GameWaiting") with its list part's ten player cards
// made from "UIL_GameWaiting_Item", created by the screen manager with the lobby scene, opened on
// the list part and filled with ten players (character pictures through each card's own masked
// material, season frames, matching-card backgrounds) as a room fills it.
//
// The arrival side then starts the countdown (the room's 3 s) and the enlarging join effect of all
// ten cards at once, the most an arrival frame ever carries: every card rescales each frame on game
// time while the countdown routine waits out its second. The measured frames stay inside the
// 0.3 s of the effect, which is checked after the block. The rest side is the same screen with the
// same ten cards after their effects have ended, no countdown running.
//
// A frame is one runtime frame plus building the draw order and counting the draw calls, as
// drawing it would. The runtime is one per process, so each iteration builds a fresh world for one
// side, warms it untimed and times a block of frames, then does the same for the other side,
// alternating which goes first. The time shown is the arrival frame's; the counters give both
// times and their ratio.
#include "AlternateTimer.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "lobby/room/RoomComponents.h"
#include "model/records/Character.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Inside the effect's 0.3 s at 60 frames a second.
constexpr int kTimedFrames = 15;
constexpr size_t kCards = 10;
constexpr int64_t kMe = 501;

enum class Side
{
    Arrival,
    Rest,
};

std::shared_ptr<engine::ObjectTemplate> Template(const std::string& entry, nlohmann::json root)
{
    if (!root.contains("name"))
        root["name"] = QeResourceManager::BaseName(entry);
    return engine::ObjectTemplateFromJson(entry, root);
}

// The shipped character pictures of the lobby bundle, by skin.
constexpr int32_t kSkins[] = {101, 102, 901, 902, 4701, 4702};

// One world holding the waiting room; made fresh for each block.
class WaitingWorld
{
public:
    explicit WaitingWorld(Side side) : _side(side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        // The screen manager learns its screens anew with each world.
        RegisterScreenComponents();
        RegisterRoomComponents();

        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        auto builtIns = std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        resources.AddBundle(builtIns);
        resources.SetBuiltInResources(builtIns);
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        // The lobby scene's other screens stay bare: only the waiting room is measured.
        auto stubs = std::make_shared<engine::MemoryAssetSource>("stubs");
        stubs->AddAsset("UI_Root.prefab",
                        Template("UI_Root.prefab", {{"components", {{{"type", "UIRoot"}}}},
                                                    {"children",
                                                     {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}}));
        stubs->AddAsset("UI_Global.prefab", Template("UI_Global.prefab", nlohmann::json::object()));
        stubs->AddAsset("UIL_Lobby.prefab", Template("UIL_Lobby.prefab", {{"components", {{{"type", "QeUIScene"}}}}}));
        resources.AddBundle(stubs);

        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Frame();
        QeUIManager::Instance().CreateSceneUI();
        auto me = std::make_shared<M::User>();
        me->userNum = kMe;
        me->nickname = "Wren";
        QePlayerInfo::Instance().UpdateUserData(me);

        _room = engine::Ref<QeUIL_GameWaiting>(QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>());
        QeUIL_GameWaiting* room = _room.Get();
        if (room == nullptr)
        {
            _error = "the waiting room was not created";
            return;
        }
        room->SetPlayMode(PlayMode::HIDDEN);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameWaiting, QeE_UI_PART::L_GameWaiting_Normal);
        Frame();
        room->SetData_UserList(Players(), 0, {}, {}, {});
        // The fill's own effect on the last card ends before anything is timed.
        for (int i = 0; i < 30; ++i)
            Frame();
        if (_side == Side::Arrival)
        {
            room->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
            for (const engine::Ref<QeUIL_GameWaiting_Item>& cell : room->ShownCells())
                if (QeUIL_GameWaiting_Item* card = cell.Get())
                    card->ShowJoinEffect(true);
        }
        Frame();
        Check();
    }
    ~WaitingWorld()
    {
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        QeUIManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeResourceManager::ResetInstanceForTests();
    }
    WaitingWorld(const WaitingWorld&) = delete;
    WaitingWorld& operator=(const WaitingWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    // The arrival still runs all ten effects and the countdown after the block.
    [[nodiscard]] bool StillArriving()
    {
        QeUIL_GameWaiting* room = _room.Get();
        if (room == nullptr || room->p_countDown() < 1)
            return false;
        size_t running = 0;
        for (const engine::Ref<QeUIL_GameWaiting_Item>& cell : room->ShownCells())
            if (QeUIL_GameWaiting_Item* card = cell.Get())
                running += card->p_needJoinEffect() ? 1 : 0;
        return running == kCards;
    }

    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] size_t Drawn() const { return _drawn; }
    [[nodiscard]] size_t Routines() const { return engine::Runtime::Instance().RunningRoutineCount(); }

private:
    static std::vector<M::Character> Players()
    {
        std::vector<M::Character> players;
        for (size_t index = 0; index < kCards; ++index)
        {
            M::Character player;
            player.userNum = index == 0 ? kMe : static_cast<int64_t>(100 + index);
            player.userNickname = index == 0 ? "Wren" : "Player " + std::to_string(index);
            player.host = index == 0;
            player.characterClass = 1;
            player.activeCharacterSkinType = kSkins[index % std::size(kSkins)];
            player.leagueBorder = static_cast<int32_t>(index % 5) + 1;
            player.matchingCardCode = static_cast<int32_t>(index % 3);
            players.push_back(player);
        }
        return players;
    }

    void Check()
    {
        QeUIL_GameWaiting* room = _room.Get();
        size_t filled = 0;
        for (const engine::Ref<QeUIL_GameWaiting_Item>& cell : room->ShownCells())
            if (QeUIL_GameWaiting_Item* card = cell.Get())
                filled += card->p_hasCharacter() && card->Owner()->ActiveInHierarchy() ? 1 : 0;
        if (filled != kCards)
            _error = "the room does not show its ten cards";
        else if (_side == Side::Arrival && !StillArriving())
            _error = "the arrival does not run ten effects and the countdown";
    }

    void Frame()
    {
        _clock->Advance(kFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        _drawCalls = engine::ui::ActiveDrawCallCount();
        _drawn = order.size();
        benchmark::DoNotOptimize(order.data());
    }

    Side _side;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    engine::Ref<QeUIL_GameWaiting> _room;
    std::string _error;
    int _drawCalls = 0;
    size_t _drawn = 0;
};

void BM_WaitingRoomArrivalFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    services.Device().SetAppVersion("8.3.1");
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();

    int arrivalDrawCalls = 0;
    int restDrawCalls = 0;
    size_t drawn = 0;
    size_t arrivalRoutines = 0;
    size_t restRoutines = 0;

    auto block = [&](Side side) -> std::optional<double>
    {
        WaitingWorld world(side);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        const double seconds = bench::AlternateTimer::Time([&] { world.Run(kTimedFrames); });
        if (side == Side::Arrival)
        {
            if (!world.StillArriving())
            {
                state.SkipWithError("the effects or the countdown ended during the measured frames");
                return std::nullopt;
            }
            arrivalDrawCalls = world.DrawCalls();
            drawn = world.Drawn();
            arrivalRoutines = world.Routines();
        }
        else
        {
            restDrawCalls = world.DrawCalls();
            restRoutines = world.Routines();
        }
        return seconds;
    };

    const auto [arrivalSeconds, restSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Arrival); }, [&] { return block(Side::Rest); });
    if (state.iterations() == 0 || restSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    state.counters["arrival_us"] = arrivalSeconds * 1e6 / frames;
    state.counters["rest_us"] = restSeconds * 1e6 / frames;
    state.counters["ratio"] = arrivalSeconds / restSeconds;
    state.counters["budget_share"] = arrivalSeconds / frames / kFrameBudgetSeconds;
    state.counters["draw_calls"] = arrivalDrawCalls;
    state.counters["rest_draw_calls"] = restDrawCalls;
    state.counters["widgets_drawn"] = static_cast<double>(drawn);
    state.counters["routines"] = static_cast<double>(arrivalRoutines);
    state.counters["rest_routines"] = static_cast<double>(restRoutines);
}
BENCHMARK(BM_WaitingRoomArrivalFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace
