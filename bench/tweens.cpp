/*
 * Measures one runtime frame with many position tweens running, first as tweens started through a
 * library call, then as a component on each object. Both benchmarks reset the shared runtime onto
 * a virtual clock and create their objects before the timed loop, which only advances the clock
 * and ticks.
 */
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

// One frame with `range(0)` library tweens running (moves that never end within the run).
void BM_LibraryTweensPerFrame(benchmark::State& state)
{
    auto clock = std::make_shared<engine::VirtualFrameClock>();
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Reset(clock);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        auto* object = engine::SceneObject::Create("Item");
        // At 1/60 s a frame, this duration lasts 6e10 frames, so the load stays constant.
        engine::Tweens::LocalMove(object, {100.0f, 50.0f, 0.0f}, 1.0e9).SetEase(engine::Ease::OutBack);
    }
    for (auto _ : state)
    {
        clock->Advance(1.0 / 60.0);
        runtime.Tick();
    }
    // Counts tween updates: 100 frames of 5000 tweens are 500,000 items.
    state.SetItemsProcessed(state.iterations() * count);
    runtime.Reset();
}
BENCHMARK(BM_LibraryTweensPerFrame)->Arg(5000);

// One frame with `range(0)` ping-ponging position tween components.
void BM_ComponentTweensPerFrame(benchmark::State& state)
{
    auto clock = std::make_shared<engine::VirtualFrameClock>();
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Reset(clock);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        auto* object = engine::SceneObject::Create("Item");
        auto* tween = engine::TweenPosition::Begin(*object, 0.5, {100.0f, 50.0f, 0.0f});
        // A 0.5 s leg is over in 30 frames; ping-pong keeps the tweens moving afterwards.
        tween->SetStyle(engine::TweenStyle::PingPong);
    }
    for (auto _ : state)
    {
        clock->Advance(1.0 / 60.0);
        runtime.Tick();
    }
    state.SetItemsProcessed(state.iterations() * count);
    runtime.Reset();
}
BENCHMARK(BM_ComponentTweensPerFrame)->Arg(5000);

} // namespace
