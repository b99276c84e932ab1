/*
 * Measures what a runtime tick costs when the components do almost nothing: each update is one
 * addition, and a tenth of them also resume a routine. The clock is advanced by hand, so each tick
 * sees the same 1/60 second.
 */
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

class Spinner : public engine::Component
{
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += static_cast<float>(engine::Time::DeltaTime()); }
};

engine::Routine Waiter()
{
    while (true)
        co_await engine::NextFrame{};
}

// One frame with `range(0)` updating components spread over 100 root objects, a tenth of them
// also running a routine that waits a frame at a time.
void BM_FrameTick(benchmark::State& state)
{
    auto clock = std::make_shared<engine::VirtualFrameClock>();
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Reset(clock);
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SceneObject*> roots;
    for (int i = 0; i < 100; ++i)
        roots.push_back(engine::SceneObject::Create("Root" + std::to_string(i)));
    for (int i = 0; i < count; ++i)
    {
        auto* object = engine::SceneObject::Create("Item", roots[static_cast<size_t>(i % 100)]);
        auto* spinner = object->AddComponent<Spinner>();
        // As 100 is a multiple of 10, the routines all fall under roots 0, 10, up to 90; with 1000
        // items, those ten roots hold 10 routines each.
        if (i % 10 == 0)
            spinner->StartRoutine(Waiter());
    }
    for (auto _ : state)
    {
        clock->Advance(1.0 / 60.0);
        runtime.Tick();
    }
    // The reported rate counts component updates, not frames.
    state.SetItemsProcessed(state.iterations() * count);
    runtime.Reset();
}
BENCHMARK(BM_FrameTick)->Arg(1000)->Arg(10000);

} // namespace
