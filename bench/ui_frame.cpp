#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace
{

using namespace engine;
using namespace engine::ui;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// One frame of a screen of `range(0)` widgets spread over 5 panels: sprites from two atlases
// and labels, a tenth of them re-applying four-side anchors every update, every fourth with a
// collider. Each iteration runs one frame of the runtime (updates: anchors, the UI camera's
// input pass, root scaling), then builds the draw order and counts the draw calls, as drawing
// a frame would. The budget of a 60 fps frame is 16.7 ms.
void BM_UIFrame(benchmark::State& state)
{
    ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    auto clock = std::make_shared<VirtualFrameClock>();
    Runtime& runtime = Runtime::Instance();
    runtime.Reset(clock);
    runtime.SetInputHook([] { Services::BeginInputFrame(); });
    UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
        "Common", "Common.png",
        std::vector<UISpriteData>{{"Bg", 0, 0, 64, 64, 8, 8, 8, 8}, {"Icon", 64, 0, 32, 32}}));
    UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
        "Lobby", "Lobby.png", std::vector<UISpriteData>{{"Banner", 0, 0, 300, 100}}));

    SceneObject* root = SceneObject::Create("UI_Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    SceneObject* cameraObject = SceneObject::Create("Camera", root);
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<UICamera>();

    const int count = static_cast<int>(state.range(0));
    std::vector<SceneObject*> panels;
    for (int p = 0; p < 5; ++p)
    {
        SceneObject* object = SceneObject::Create("Panel" + std::to_string(p), root);
        object->AddComponent<UIPanel>()->SetDepth(p * 2);
        auto* frame = object->AddComponent<UIWidget>();
        frame->SetDimensions(1000, 600);
        panels.push_back(object);
    }
    for (int i = 0; i < count; ++i)
    {
        SceneObject* panel = panels[static_cast<size_t>(i % 5)];
        SceneObject* object = SceneObject::Create("W" + std::to_string(i), panel);
        object->SetLocalPosition(
            {static_cast<float>((i * 37) % 900 - 450), static_cast<float>((i * 53) % 500 - 250), 0});
        UIWidget* widget;
        if (i % 3 == 0)
        {
            auto* label = object->AddComponent<UILabel>();
            label->SetText("Item " + std::to_string(i) + " [FF0000]x" + std::to_string(i % 7) + "[-]");
            label->SetOverflow(Overflow::ShrinkContent);
            widget = label;
        }
        else
        {
            auto* sprite = object->AddComponent<UISprite>();
            sprite->SetAtlasName(i % 2 == 0 ? "Common" : "Lobby");
            sprite->SetSpriteName(i % 2 == 0 ? "Icon" : "Banner");
            widget = sprite;
        }
        widget->SetDimensions(120, 40);
        widget->SetDepth(i % 11);
        if (i % 10 == 0)
        {
            widget->SetAnchor(panel, 10, 10, -10, -10);
            widget->SetUpdateAnchorsMode(AnchorUpdate::OnUpdate);
        }
        if (i % 4 == 0)
            object->AddComponent<UIBoxCollider>()->SetSize({120, 40});
    }
    clock->Advance(1.0 / 60.0);
    runtime.Tick();

    int drawCalls = 0;
    double frameSeconds = 0.0;
    for (auto _ : state)
    {
        const auto frameStart = std::chrono::steady_clock::now();
        clock->Advance(1.0 / 60.0);
        runtime.Tick();
        auto order = WidgetsInDrawOrder();
        drawCalls = ActiveDrawCallCount();
        benchmark::DoNotOptimize(order.data());
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    }
    state.counters["draw_calls"] = drawCalls;
    // The share of a 60 fps frame's 16.7 ms one frame of this screen takes.
    state.counters["budget_share"] =
        benchmark::Counter(frameSeconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    runtime.Reset();
    UIAtlasRegistry::Clear();
}
BENCHMARK(BM_UIFrame)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The baseline of the same run: the memory a frame of BM_UIFrame goes through, without the
// client. `range(0)` blocks the size of a sprite and its object, swept once in creation order
// (the update pass) and once in the screen's draw order (depth i % 11, as counting draw calls
// does), reading two cache lines of each. How its time grows from 2,000 to 8,000 is what the
// machine's caches alone make of four times the widgets.
void BM_BareWidgetSweep(benchmark::State& state)
{
    const size_t count = static_cast<size_t>(state.range(0));
    const size_t blockSize = sizeof(UISprite) + sizeof(SceneObject);
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t i = 0; i < count; ++i)
    {
        blocks.push_back(std::make_unique<char[]>(blockSize));
        blocks.back()[0] = static_cast<char>(i);
    }
    std::vector<const char*> drawOrder;
    for (int depth = 0; depth < 11; ++depth)
        for (size_t i = static_cast<size_t>(depth); i < count; i += 11)
            drawOrder.push_back(blocks[i].get());
    long long sum = 0;
    for (auto _ : state)
    {
        for (const auto& block : blocks)
            sum += block[0] + block[64];
        for (const char* block : drawOrder)
            sum += block[0] + block[128];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_BareWidgetSweep)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
