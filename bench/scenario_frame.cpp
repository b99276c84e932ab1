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

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "scenario/JobContext.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"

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

enum class Side
{
    Running,
    Disabled,
};

class ScenarioWorld
{
public:
    explicit ScenarioWorld(Side side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime::Instance().Reset(_clock);
        engine::SceneObject* root = engine::SceneObject::Create("Ingame");
        _manager = engine::SceneObject::Create("Scenario", root)->AddComponent<Scenario::ScenarioManager>();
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
        if (running != static_cast<size_t>(kLines * kJobsPerLine))
            _error = "the lines did not start their jobs";
        if (side == Side::Disabled)
            _manager->SetEnabled(false);
        Run(kWarmUpFrames);
    }
    ~ScenarioWorld() { engine::Runtime::Instance().Reset(); }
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

} // namespace
