// Reading where a widget is on the screen, deep in a tree whose parents stay where they are,
// against reading one of its own fields.
//
// The widget is a sprite-sized UIWidget twelve levels down under a UI root (each level moved,
// the root and one level scaled, one level turned): the depth of a cell's label inside a list
// inside a window of a screen. The client reads the widget's world position (its object's
// Position()), and, in the second benchmark, its world rectangle (WorldRect(): the four corners
// through the world transform); the baseline reads the object's local position, a plain field of
// the same object, and the widget's local rectangle. Each iteration reads 1,000 times on each
// side, alternating which goes first; nothing in the tree moves between reads, so a read that
// keeps its world transform only checks that it is still good. Counters: client_ns and
// baseline_ns per read, ratio (client / baseline).

#include "AlternateTimer.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{

constexpr int kDepth = 12;
constexpr int kReads = 1000;

// A UI root with a panel and a chain of objects below it; the widget is twelve levels below the
// root. Reads everything once, as a frame's drawing would have.
class DeepTree
{
public:
    DeepTree()
    {
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        engine::ui::RegisterUIComponents();
        engine::SceneObject* root = engine::SceneObject::Create("UI Root");
        root->AddComponent<engine::ui::UIRoot>();
        root->SetLocalScale({2.0f / 720.0f, 2.0f / 720.0f, 2.0f / 720.0f});
        engine::SceneObject* at = root;
        for (int level = 1; level < kDepth; ++level)
        {
            at = engine::SceneObject::Create("Level" + std::to_string(level), at);
            at->SetLocalPosition({static_cast<float>(level * 7), static_cast<float>(-level * 3), 0.0f});
            if (level == 1)
                at->AddComponent<engine::ui::UIPanel>();
            if (level == 4)
                at->SetLocalScale({0.9f, 0.9f, 1.0f});
            if (level == 6)
                at->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
        }
        engine::SceneObject* object = engine::SceneObject::Create("Label", at);
        object->SetLocalPosition({12.0f, 4.0f, 0.0f});
        _widget = object->AddComponent<engine::ui::UIWidget>();
        _widget->SetDimensions(120, 40);
        benchmark::DoNotOptimize(_widget->WorldRect());
    }
    ~DeepTree() { engine::Runtime::Instance().Reset(); }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    engine::ui::UIWidget& Widget() const { return *_widget; }

private:
    engine::ScopedFakeServices _services;
    engine::ui::UIWidget* _widget = nullptr;
};

template <typename Client, typename Baseline>
void CompareReads(benchmark::State& state, Client&& client, Baseline&& baseline)
{
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step(
            [&]
            {
                for (int i = 0; i < kReads; ++i)
                    client();
            },
            [&]
            {
                for (int i = 0; i < kReads; ++i)
                    baseline();
            }));
    const double reads = static_cast<double>(state.iterations()) * kReads;
    state.counters["client_ns"] = timer.ClientTotal() * 1e9 / reads;
    state.counters["baseline_ns"] = timer.BaselineTotal() * 1e9 / reads;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
}

void BM_WorldPositionTwelveDeep_vs_LocalField(benchmark::State& state)
{
    DeepTree tree;
    engine::SceneObject* object = tree.Widget().Owner();
    CompareReads(
        state,
        [object]
        {
            engine::Vector3 world = object->Position();
            benchmark::DoNotOptimize(world);
        },
        [object]
        {
            engine::Vector3 local = object->LocalPosition();
            benchmark::DoNotOptimize(local);
        });
}
BENCHMARK(BM_WorldPositionTwelveDeep_vs_LocalField)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WorldRectTwelveDeep_vs_LocalRect(benchmark::State& state)
{
    DeepTree tree;
    engine::ui::UIWidget* widget = &tree.Widget();
    CompareReads(
        state,
        [widget]
        {
            engine::Rect world = widget->WorldRect();
            benchmark::DoNotOptimize(world);
        },
        [widget]
        {
            engine::Rect local = widget->LocalRect();
            benchmark::DoNotOptimize(local);
        });
}
BENCHMARK(BM_WorldRectTwelveDeep_vs_LocalRect)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
