// One frame of the pass detail screen while its 60-column reward track scrolls, against the same
// frame with the track still.
//
// The screen is the shipped template of the detail screen (content/lobby/UI/UIL_IlvennePass: the
// track with its pooled step columns, the level panel, the special preview and the information
// panel) under a UI root and camera, on the fake platform services, filled through the track's own
// SetData with episode 1 of the shipped pass table (content/server/metaData/ilvennePass.json) at
// 2,450 points, a paid progress with some rewards received.
//
// The scrolling side moves the track's view back and forth over the whole episode (a sine over
// the columns' width), so columns leave one edge and are bound again at the other every few
// frames, and the special-preview check, which runs every 0.7 s, finds a new special step on its
// way. The still side is the same screen, filled and warmed the same way, whose view does not move
// (the check still runs; it finds its step already shown).
//
// A frame is one runtime frame plus building the draw order. Each iteration builds a fresh world
// per side, warms it untimed and times a block of frames, alternating which side goes first. The
// time shown is the scrolling frame; the counters give both times, their ratio, and the
// allocations per frame of each side.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "data/GameDB.h"
#include "data/tables/IlvennePassDB.h"
#include "engine/anim/AnimComponents.h"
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
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "lobby/pass/PassComponents.h"
#include "lobby/pass/QeUIL_IlvennePassCompensation.h"
#include "lobby/widgets/OlderLobbyComponents.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/WidgetComponents.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 240;

enum class Side
{
    Scrolling,
    Still,
};

std::shared_ptr<const IlvennePassDB> ShippedTable(std::string& error)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/server/metaData/ilvennePass.json");
    std::stringstream text;
    text << in.rdbuf();
    auto model = engine::json::ReadText<IlvennePassDB::Model>(text.str());
    if (!model.HasValue())
    {
        error = "the pass table did not read: " + model.ErrorMessage();
        return nullptr;
    }
    return std::make_shared<const IlvennePassDB>(std::move(model.Value()));
}

class TrackWorld
{
public:
    explicit TrackWorld(Side side) : _side(side)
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
        GameDB::ilvennePass = ShippedTable(_error);
        if (!GameDB::ilvennePass)
            return;

        engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
        root->AddComponent<engine::ui::UIRoot>();
        root->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::UICamera>();
        auto source = resources.LoadPrefab("UIL_IlvennePass", QeE_PRELOAD_TYPE::None);
        engine::SceneObject* screen = source != nullptr ? source->Instantiate(camera) : nullptr;
        engine::SceneObject* object = screen != nullptr ? screen->Find("Compensation") : nullptr;
        _track = object != nullptr ? object->GetComponent<QeUIL_IlvennePassCompensation>() : nullptr;
        if (_track == nullptr)
        {
            _error = "the detail screen's template made no reward track";
            return;
        }
        Run(2);
        _track->Init();
        Varnholt::Model::IlvennePassProgress progress;
        progress.episode = 1;
        progress.point = 2450;
        progress.status = 1;
        progress.paid = true;
        std::vector<Varnholt::Model::IlvennePassReward> rewards;
        for (int32_t step = 1; step <= 12; ++step)
        {
            Varnholt::Model::IlvennePassReward reward;
            reward.episode = 1;
            reward.step = step;
            reward.paid = step % 2 == 0;
            reward.rewarded = true;
            rewards.push_back(reward);
        }
        _track->SetData(progress, rewards, QeE_ILVENNE_PASS_STATUS::ACTIVE, true);
        _view = _track->p_scrollView();
        if (_view == nullptr || _track->p_itemInfoList().size() != 60 || !_track->p_isCheckRunning())
        {
            _error = "the track did not fill its 60 columns and its preview check";
            return;
        }
        // The spring that took the view to the reached step has settled by the end of the warm-up.
        Run(kWarmUpFrames);
        _view->DisableSpring();
        _start = _view->Owner()->LocalPosition();
    }
    ~TrackWorld()
    {
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
        GameDB::ilvennePass.reset();
    }
    TrackWorld(const TrackWorld&) = delete;
    TrackWorld& operator=(const TrackWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Scrolling && _view != nullptr)
            {
                // Over the episode's columns and back in about four seconds: 54 columns of 116.
                ++_frame;
                const float reach = 54.0f * 116.0f;
                const float x = -0.5f * reach * (1.0f - std::cos(static_cast<float>(_frame) * 0.026f));
                _view->MoveRelative({_start.x + x - _view->Owner()->LocalPosition().x, 0.0f, 0.0f});
            }
            Frame();
        }
    }

private:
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
    QeUIL_IlvennePassCompensation* _track = nullptr;
    QeUIScrollView* _view = nullptr;
    engine::Vector3 _start;
    int _frame = 0;
};

void BM_PassTrackFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterScreenComponents();
    RegisterWidgetComponents();
    RegisterOlderLobbyComponents();
    RegisterPassComponents();

    long scrollingAllocations = 0;
    long stillAllocations = 0;
    auto block = [&](Side side) -> std::optional<double>
    {
        TrackWorld world(side);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        return bench::TimeCounted(side == Side::Scrolling ? scrollingAllocations : stillAllocations,
                                  [&] { world.Run(kTimedFrames); });
    };

    const auto [scrollingSeconds, stillSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Scrolling); }, [&] { return block(Side::Still); });
    if (state.iterations() == 0 || stillSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    bench::ReportFrames(state, frames, "scrolling", scrollingSeconds, scrollingAllocations, "still",
                        stillSeconds, stillAllocations);
}
BENCHMARK(BM_PassTrackFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
