#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace
{

constexpr int kFrames = 600;
constexpr int kFramesPerSecond = 60;
constexpr double kScheduleSeconds = static_cast<double>(kFrames) / kFramesPerSecond;

// A little work per frame, so each frame takes some time before the loop waits.
class Busy : public engine::Component
{
public:
    double sum = 0.0;

protected:
    void Update() override
    {
        for (int i = 0; i < 2000; ++i)
            sum += static_cast<double>(i) * engine::Time::DeltaTime();
    }
};

void Report(benchmark::State& state, double seconds)
{
    state.counters["seconds"] = seconds;
    state.counters["deviation_pct"] = (seconds - kScheduleSeconds) / kScheduleSeconds * 100.0;
}

// The app's paced loop on the real clock: 600 frames at 60 fps, ended from the input step after
// the 600th frame as the client's --frames does. The schedule is 10 s; the deviation is how far
// the run is off it.
void BM_PacedMainLoop(benchmark::State& state)
{
    double seconds = 0.0;
    for (auto _ : state)
    {
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(std::make_shared<engine::SteadyFrameClock>());
        engine::SceneObject::Create("Busy")->AddComponent<Busy>();
        runtime.SetInputHook(
            []
            {
                if (engine::Time::FrameCount() >= kFrames)
                    engine::Runtime::Instance().RequestQuit();
            });
        engine::Time::SetTargetFrameRate(kFramesPerSecond);
        const auto start = std::chrono::steady_clock::now();
        runtime.RunMainLoop();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
}
BENCHMARK(BM_PacedMainLoop)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline of the same run: a bare loop that sleeps to the same 600 fixed deadlines with the
// standard library alone and does nothing else.
void BM_NativeDeadlineLoop(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int frame = 1; frame <= kFrames; ++frame)
            std::this_thread::sleep_until(start + frame * period);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, seconds);
}
BENCHMARK(BM_NativeDeadlineLoop)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
