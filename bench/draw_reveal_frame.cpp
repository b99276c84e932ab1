// One frame of the draw's reveal screen with everything that runs during a reveal against the same
// screen at rest.
//
// The screen is the shipped template of the reveal (content/lobby/UI/UIL_TechnologyGacha: the lock,
// the product panel, the result panel, the animation table and its effects) under a UI root and
// camera, on the fake platform services, with a row of the small per-frame scripts beside it: the
// number effect over three digit sprites and its cursor, the pulsing opacity, the filling picture
// with its fading child, the filling text.
//
// The running side holds the lock (pressed and released by turns every 24 frames, so its routine
// never stops and never opens it), plays the picture reveal again each time it ends, moves the
// number effect's cursor through its range and lets the per-frame scripts run. The resting side is
// the same screen and scripts, built and warmed the same way, with the lock untouched, the product
// panel hidden and the scripts' objects hidden.
//
// A frame is one runtime frame plus building the draw order. Each iteration builds a fresh world
// per side, warms it untimed and times a block of frames, alternating which side goes first. The
// time shown is the running frame; the counters give both times, their ratio, the running frame
// against the 16.7 ms budget of a 60 Hz frame, and the allocations per frame of each side (the
// number effect formats a sprite name per shown digit each frame, nothing else allocates).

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
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/draw/DrawComponents.h"
#include "lobby/draw/GachaReveal.h"
#include "lobby/draw/QeUIL_TechnologyGacha.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 240;
constexpr int kHoldFrames = 24;

enum class Side
{
    Running,
    Resting,
};

class RevealWorld
{
public:
    explicit RevealWorld(Side side) : _side(side)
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
        auto source = resources.LoadPrefab("UIL_TechnologyGacha", QeE_PRELOAD_TYPE::None);
        if (source == nullptr)
        {
            _error = "the reveal's template did not load";
            return;
        }
        engine::SceneObject* object = source->Instantiate(camera);
        _screen = object != nullptr ? object->GetComponent<QeUIL_TechnologyGacha>() : nullptr;
        if (_screen == nullptr || _screen->p_openLock() == nullptr || _screen->p_gachaQueue() == nullptr)
        {
            _error = "the reveal screen did not make its parts";
            return;
        }
        _screen->p_openLock()->onOpened = [] {};
        _box = _screen->p_openLock()->Owner()->Find("Box");
        _effect = _screen->p_gachaQueue()->Owner()->Find("Main_Panel/Texture_White") != nullptr
                      ? _screen->p_gachaQueue()
                            ->Owner()
                            ->Find("Main_Panel/Texture_White")
                            ->GetComponent<GachaShowEffect>()
                      : nullptr;
        if (_box == nullptr || _effect == nullptr)
        {
            _error = "the lock or the picture reveal is missing";
            return;
        }
        MakeScripts(object);
        if (_side == Side::Running)
        {
            _effect->SetTexture(nullptr, false);
            _screen->p_gachaQueue()->Owner()->SetActive(true);
            engine::ui::UIEventTrigger::Get(_box)->OnPress(true);
        }
        Run(kWarmUpFrames);
        if (_side == Side::Running && !_screen->p_openLock()->IsHolding())
            _error = "the lock's hold is not running";
    }
    ~RevealWorld()
    {
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
    }
    RevealWorld(const RevealWorld&) = delete;
    RevealWorld& operator=(const RevealWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Running)
            {
                ++_frame;
                if (_frame % kHoldFrames == 0)
                    engine::ui::UIEventTrigger::Get(_box)->OnPress((_frame / kHoldFrames) % 2 == 0);
                if (!_effect->IsRunning())
                {
                    _effect->ResetEffect();
                    _effect->Play();
                }
                _cursor->SetLocalPosition({0.0f, static_cast<float>(200.0 * std::sin(_frame * 0.05)), 0.0f});
            }
            Frame();
        }
    }

private:
    // The per-frame scripts' row: shown on the running side only.
    void MakeScripts(engine::SceneObject* screen)
    {
        engine::SceneObject* row = engine::SceneObject::Create("Scripts", screen);
        row->SetActive(false);
        _cursor = engine::SceneObject::Create("Cursor", row);
        engine::SceneObject* digits = engine::SceneObject::Create("Digits", row);
        for (const char* name : {"Num_0", "Num_1", "Num_2"})
        {
            auto* sprite = engine::SceneObject::Create(name, digits)->AddComponent<engine::ui::UISprite>();
            sprite->SetDimensions(20, 30);
        }
        digits->AddComponent<GachaNumberEffect>()->SetCursor(_cursor);
        auto* pulse = engine::SceneObject::Create("Pulse", row);
        pulse->AddComponent<engine::ui::UISprite>()->SetDimensions(40, 40);
        pulse->AddComponent<Gacha_AlphaAnimation>();
        auto* show = engine::SceneObject::Create("Show", row);
        show->AddComponent<engine::ui::UITexture>()->SetDimensions(100, 100);
        engine::SceneObject::Create("Texture_Widget", show)
            ->AddComponent<engine::ui::UITexture>()
            ->SetDimensions(100, 100);
        show->AddComponent<Gacha_Show>();
        auto* text = engine::SceneObject::Create("Text", row);
        text->AddComponent<engine::ui::UISprite>()->SetDimensions(200, 30);
        text->AddComponent<Gacha_TextAnimation>();
        if (_side == Side::Running)
            row->SetActive(true);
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
    QeUIL_TechnologyGacha* _screen = nullptr;
    engine::SceneObject* _box = nullptr;
    GachaShowEffect* _effect = nullptr;
    engine::SceneObject* _cursor = nullptr;
    int _frame = 0;
};

void BM_DrawRevealFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterDrawComponents();

    long runningAllocations = 0;
    long restingAllocations = 0;
    auto block = [&](Side side) -> std::optional<double>
    {
        RevealWorld world(side);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        return bench::TimeCounted(side == Side::Running ? runningAllocations : restingAllocations,
                                  [&] { world.Run(kTimedFrames); });
    };

    const auto [runningSeconds, restingSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Running); }, [&] { return block(Side::Resting); });
    if (state.iterations() == 0 || restingSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    bench::ReportFrames(state, frames, "running", runningSeconds, runningAllocations, "resting",
                        restingSeconds, restingAllocations);
    state.counters["budget_share"] = runningSeconds / frames / (1.0 / 60.0);
}
BENCHMARK(BM_DrawRevealFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
