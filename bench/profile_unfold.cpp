// One frame of the profile's recent games tab while one of its 30 rows unfolds, against the same
// frame of the same tab with every row still.
//
// The tab is the shipped template (content/lobby/UI/UIL_Profile_RecentGames) under a UI root and
// camera, on the fake platform services, its 30 rows made from the shipped row template and bound
// through the tab's own SetBattleHistory to 30 games of every mode.
//
// The unfolding side taps a row every 24 frames (0.4 s), the next row each time, folding the row
// it unfolded before: the row plays its "Select" or "DeSelect" state, its detail panel follows it
// and the row table lays its 30 rows out again in every frame of the state, so nearly every timed
// frame is one in which a row unfolds or folds. The still side is the same tab, filled and warmed
// the same way, in which nothing is tapped.
//
// A frame is one runtime frame plus building the draw order. Each iteration builds a fresh world
// per side, warms it untimed and times a block of frames, alternating which side goes first. The
// time shown is the unfolding frame; the counters give both times, their ratio, and the
// allocations per frame of each side.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "lobby/social/profile/ProfileRecordComponents.h"
#include "lobby/social/profile/RecentGamesPart.h"
#include "model/records/BattleHistory.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRows = 30;
constexpr int kTapEvery = 24;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 240;

enum class Side
{
    Unfolding,
    Still,
};

std::vector<Varnholt::Model::BattleHistory> Games()
{
    std::vector<Varnholt::Model::BattleHistory> games(kRows);
    const int32_t modes[] = {30, 20, 40, 50};
    for (int i = 0; i < kRows; ++i)
    {
        Varnholt::Model::BattleHistory& game = games[static_cast<size_t>(i)];
        game.gameMode = modes[i % 4];
        game.characterSkinType = 101;
        game.rank = i % 18 + 1;
        game.playTimeSeconds = 300 + i * 41;
        game.players = 18;
        game.teamNumber = game.gameMode == 40 ? 1 + i % 2 : 0;
        game.redTeamScore = i % 3;
        game.blueTeamScore = 1;
        game.playerKill = i % 5;
        game.monsterKill = i % 7;
        game.inventoryItems = {1, 2, 3};
    }
    return games;
}

class TabWorld
{
public:
    explicit TabWorld(Side side) : _side(side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        for (const char* bundle : {"/assets", "/content/lobby"})
            resources.AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));

        engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
        root->AddComponent<engine::ui::UIRoot>();
        root->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::UICamera>();
        auto source = resources.LoadPrefab("UIL_Profile_RecentGames", QeE_PRELOAD_TYPE::None);
        engine::SceneObject* tab = source != nullptr ? source->Instantiate(camera) : nullptr;
        _part = tab != nullptr ? tab->GetComponent<QeUIL_ProfilePart_RecentGames>() : nullptr;
        if (_part == nullptr)
        {
            _error = "the recent games template made no tab";
            return;
        }
        Run(2);
        _part->Init(false, false, "");
        _part->SetBattleHistory(Games());
        if (_part->p_items().size() != kRows)
        {
            _error = "the tab did not make its 30 rows";
            return;
        }
        _filled = true;
        Run(kWarmUpFrames);
    }
    ~TabWorld()
    {
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
    }
    TabWorld(const TabWorld&) = delete;
    TabWorld& operator=(const TabWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Unfolding && _filled && _frame++ % kTapEvery == 0)
            {
                // Fold the row unfolded last, unfold the next one.
                if (_open)
                    Row(*_open)->OnClickItem();
                _next = (_next + 1) % kRows;
                Row(_next)->OnClickItem();
                _open = _next;
            }
            Frame();
        }
    }

private:
    QeUIL_ProfileRecentItem* Row(int index) const
    {
        return _part->p_items()[static_cast<size_t>(index)].Get();
    }
    void Frame()
    {
        _clock->Advance(kFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        benchmark::DoNotOptimize(order.data());
    }

    Side _side;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    std::string _error;
    QeUIL_ProfilePart_RecentGames* _part = nullptr;
    bool _filled = false;
    std::optional<int> _open;
    int _next = -1;
    long _frame = 0;
};

void BM_ProfileUnfoldFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterScreenComponents();
    RegisterWidgetComponents();
    RegisterProfileRecordComponents();

    bench::CompareWorlds<TabWorld>(state, kTimedFrames, Side::Unfolding, "unfolding", Side::Still, "still");
}
BENCHMARK(BM_ProfileUnfoldFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
