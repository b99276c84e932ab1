// One frame of the scenario interpreter with 20 lines of 10 running timed jobs each against the
// same frame with the manager disabled.
//
// The manager sits on a scene object of a fresh runtime on the fake platform services, with no
// widgets (the methods that need one are not used). Each of the 20 lines holds ten non-blocking
// `wait` jobs that outlast the run, so every frame passes over 20 idle-but-busy lines and advances
// 200 running slots, each reading the game clock. The disabled side is the same world, built and
// warmed the same way, whose manager component is switched off: the frame then costs what the
// runtime costs without scenario work.
//
// A frame is one runtime frame. Each iteration builds a fresh world per side, warms it untimed and
// times a block of frames, alternating which side goes first. The counters give both times, their
// ratio and the allocations per frame of each side.
//
// The guided case is the same frame in a scripted match: the scripted contexts as the match root,
// the tutorial namespace registered (its shared overlays made from the shipped templates), and
// beside the 200 waits ten `contextWait` jobs over as many match states and three advice boxes
// waiting for their triggers, none of which ever holds. Its baseline is the same disabled world.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "resources/QeResourceManager.h"
#include "scenario/JobContext.h"
#include "scenario/JobQueue.h"
#include "scenario/MethodRegistry.h"
#include "scenario/ScenarioComponents.h"
#include "scenario/ScenarioManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLines = 20;
constexpr int kJobsPerLine = 10;
constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 600;

constexpr int kContextWaits = 10;
constexpr int kAdvices = 3;

enum class Side
{
    Running,
    Guided,
    Disabled,
};

// Ten match states the lesson could wait for, none of which the world ever reaches.
const char* const kContextWaitJobs[kContextWaits] = {
    R"(<contextWait type="healthLow" condition="equal" switch="w0" block="false"/>)",
    R"(<contextWait type="staminaLow" condition="equal" switch="w1" block="false"/>)",
    R"(<contextWait type="itemPopupState" condition="equal" switch="w2" block="false"/>)",
    R"(<contextWait type="miniMapState" condition="equal" switch="w3" block="false"/>)",
    R"(<contextWait type="gameStatus" condition="equal" value="battle" switch="w4" block="false"/>)",
    R"(<contextWait type="switch" id="never" condition="equal" value="true" block="false"/>)",
    R"(<contextWait type="curField" condition="equal" value="99" switch="w6" block="false"/>)",
    R"(<contextWait type="item" condition="equal" value="99999" switch="w7" block="false"/>)",
    R"(<contextWait type="isSafeField" condition="equal" value="false" switch="w8" block="false"/>)",
    R"(<contextWait type="healthMax" condition="equal" value="true" switch="w9" block="false"/>)",
};
const char* const kAdviceJobs[kAdvices] = {
    R"(<advice text="ScenarioGuide/Advice/LowHP" target="adviceLowHP" ms="100000000" pivot="Right" trigger="LowHP" offset="10" block="false"/>)",
    R"(<advice text="ScenarioGuide/Advice/FullInven" target="adviceFullInven" ms="100000000" pivot="Bottom" trigger="FullInven" offset="10" block="false"/>)",
    R"(<advice text="ScenarioGuide/Advice/WarningField" target="adviceWarningField" ms="100000000" pivot="Top" trigger="WarningField" offset="10" block="false"/>)",
};

// The shipped match templates and the kinds they name; once per program.
void PrepareGuidance()
{
    static const bool prepared = []
    {
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterScenarioComponents();
        return true;
    }();
    (void)prepared;
    QeResourceManager::ResetInstanceForTests();
    QeResourceManager::Instance().Init();
    QeResourceManager::Instance().AddBundle(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
}

class ScenarioWorld
{
public:
    explicit ScenarioWorld(Side side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime::Instance().Reset(_clock);
        engine::SceneObject* root = engine::SceneObject::Create("Ingame");
        engine::SceneObject* scenario = engine::SceneObject::Create("Scenario", root);
        size_t expected = static_cast<size_t>(kLines * kJobsPerLine);
        if (side == Side::Guided)
        {
            PrepareGuidance();
            Ingame::InitScenario();
            PlayerContext& player = Ingame::inst->player();
            player.ability.health = 80.0f;
            player.ability.maxHealth = 100.0f;
            player.ability.stamina = 80.0f;
            player.inventory = Varnholt::Model::Inventory{6, {}};
            player.equipments = Varnholt::Model::Equipments{};
            // The panels the waits watch, as the scripted match's HUD has them (closed); without
            // them every look-up would search the scene each frame, which no match does.
            engine::SceneObject::Create("Ingame_ItemPopup", root)->AddComponent<Ingame_ItemPopup>();
            engine::SceneObject::Create("Ingame_MiniMap", root)->AddComponent<Ingame_MiniMap>();
            // The markers the advice boxes stand on.
            engine::SceneObject* markers = engine::SceneObject::Create("ObjectPosition", scenario);
            for (const char* name : {"adviceLowHP", "adviceFullInven", "adviceWarningField"})
                engine::SceneObject::Create(name, markers);
        }
        _manager = scenario->AddComponent<Scenario::ScenarioManager>();
        if (side == Side::Guided)
        {
            _manager->AddMethodGroup(Scenario::MethodRegistry::kTutorial);
            std::string guided = "<contents>";
            for (const char* job : kContextWaitJobs)
                guided += job;
            for (const char* job : kAdviceJobs)
                guided += job;
            guided += "</contents>";
            _manager->BindQueue(std::make_shared<Scenario::JobQueue>(guided));
            expected += kContextWaits + kAdvices;
        }
        std::string markup = "<contents>";
        for (int i = 0; i < kJobsPerLine; ++i)
            markup += R"(<wait ms="100000000" block="false"/>)";
        markup += "</contents>";
        for (int line = 0; line < kLines; ++line)
            _manager->BindQueue(std::make_shared<Scenario::JobQueue>(markup));
        Run(1);
        size_t running = 0;
        for (const auto& context : _manager->p_contextPool())
            running += context->Active() ? 1 : 0;
        if (running != expected)
            _error = "the lines did not start their jobs";
        if (side == Side::Disabled)
            _manager->SetEnabled(false);
        Run(kWarmUpFrames);
    }
    ~ScenarioWorld()
    {
        engine::Runtime::Instance().Reset();
        Ingame::inst.reset();
    }
    ScenarioWorld(const ScenarioWorld&) = delete;
    ScenarioWorld& operator=(const ScenarioWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            _clock->Advance(kFrame);
            engine::Runtime::Instance().Tick();
        }
    }

private:
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    std::string _error;
    Scenario::ScenarioManager* _manager = nullptr;
};

void BM_ScenarioFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services(7);
    bench::CompareWorlds<ScenarioWorld>(state, kTimedFrames, Side::Running, "scenario", Side::Disabled,
                                        "disabled");
}
BENCHMARK(BM_ScenarioFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_ScenarioGuidanceFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services(7);
    bench::CompareWorlds<ScenarioWorld>(state, kTimedFrames, Side::Guided, "guided", Side::Disabled,
                                        "disabled");
}
BENCHMARK(BM_ScenarioGuidanceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
