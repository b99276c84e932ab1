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
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/QeUIWrapContent.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{

using namespace engine;
using namespace engine::ui;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

class BenchRow : public QeUIScrollViewItem
{
public:
    void _Init() override { _label = Owner()->GetComponentInChildren<UILabel>(true); }
    void SetData(const std::any& data) override
    {
        if (const int* value = DataAs<int>(data); value != nullptr && _label)
            _label->SetText("Row " + std::to_string(*value));
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BenchRow>(*this); }

private:
    Ref<UILabel> _label;
};

// One frame of a lobby-like screen of `range(0)` widgets built from the game's widgets: colour
// buttons (a sliced sprite with a label, press tweens prepared), tabs with markers, a wrapping
// list of 200 elements scrolled a little every frame, and a tenth of the buttons re-applying
// four-side anchors every update. Each iteration runs one frame of the runtime (updates, anchors,
// input, wrapping), then builds the draw order and counts the draw calls, as drawing a frame
// would. The budget of a 60 fps frame is 16.7 ms.
void BM_UIScreen(benchmark::State& state)
{
    ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    auto clock = std::make_shared<VirtualFrameClock>();
    Runtime& runtime = Runtime::Instance();
    runtime.Reset(clock);
    runtime.SetInputHook([] { Services::BeginInputFrame(); });
    UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
        "Common", "Common.png",
        std::vector<UISpriteData>{{"Btn", 0, 0, 64, 64, 8, 8, 8, 8}, {"Selected", 64, 0, 32, 32}}));

    SceneObject* root = SceneObject::Create("UI_Root");
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    SceneObject* cameraObject = SceneObject::Create("Camera", root);
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<UICamera>();
    SceneObject* screen = SceneObject::Create("Screen", root);
    screen->AddComponent<UIPanel>()->SetDepth(1);

    const int target = static_cast<int>(state.range(0));
    int widgets = 0;

    // The list: 8 rows of a sprite and a label each.
    SceneObject* viewObject = SceneObject::Create("ScrollView", screen);
    viewObject->SetActive(false);
    auto* viewPanel = viewObject->AddComponent<UIPanel>();
    viewPanel->SetDepth(2);
    viewPanel->SetClipping(Clipping::SoftClip);
    viewPanel->SetBaseClipRegion({0, 0}, {400, 600});
    auto* view = viewObject->AddComponent<QeUIScrollView>();
    view->SetMovement(ScrollMovement::Vertical);
    SceneObject::Create("Grid", viewObject)->AddComponent<QeUIWrapContent>()->itemSize = 100;
    viewObject->SetActive(true);
    SceneObject* rowTemplate = SceneObject::Create("Row", screen);
    auto* rowSprite = rowTemplate->AddComponent<UISprite>();
    rowSprite->SetAtlasName("Common");
    rowSprite->SetSpriteName("Btn");
    rowSprite->SetType(SpriteType::Sliced);
    SceneObject::Create("Label", rowTemplate)->AddComponent<UILabel>();
    rowTemplate->AddComponent<BenchRow>();
    rowTemplate->SetActive(false);
    view->SetPrefab(rowTemplate);
    auto elements = std::make_shared<std::vector<int>>(200);
    for (size_t i = 0; i < elements->size(); ++i)
        (*elements)[i] = static_cast<int>(i);
    view->SetData(elements);
    widgets += static_cast<int>(view->RowCount()) * 2;

    for (int i = 0; widgets < target; ++i)
    {
        SceneObject* object = SceneObject::Create("Btn_" + std::to_string(i), screen);
        object->SetLocalPosition(
            {static_cast<float>((i * 37) % 900 - 450), static_cast<float>((i * 53) % 500 - 250), 0});
        auto* sprite = object->AddComponent<UISprite>();
        sprite->SetAtlasName("Common");
        sprite->SetSpriteName("Btn");
        sprite->SetType(SpriteType::Sliced);
        sprite->SetDimensions(160, 60);
        sprite->SetDepth(i % 7);
        object->AddComponent<UIBoxCollider>()->SetSize({160, 60});
        auto* label = SceneObject::Create("Label", object)->AddComponent<UILabel>();
        label->SetText("Button " + std::to_string(i));
        label->SetDepth(i % 7 + 1);
        widgets += 2;
        if (i % 4 == 0)
        {
            // A tab with its marker.
            auto* marker = SceneObject::Create("Selected", object)->AddComponent<UISprite>();
            marker->SetAtlasName("Common");
            marker->SetSpriteName("Selected");
            ++widgets;
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Shop, object, object->Name(), [] {});
        }
        else
        {
            auto* button = object->AddComponent<QeUIButton>();
            button->_OnClickTweenColor = true;
            button->EventClick([] {});
            button->GrayScale(false);
        }
        if (i % 10 == 0)
        {
            sprite->SetAnchor(screen, 10, 10, -10, -10);
            sprite->SetUpdateAnchorsMode(AnchorUpdate::OnUpdate);
        }
    }
    clock->Advance(1.0 / 60.0);
    runtime.Tick();

    int drawCalls = 0;
    double frameSeconds = 0.0;
    float step = 7.0f;
    for (auto _ : state)
    {
        const auto frameStart = std::chrono::steady_clock::now();
        // Scroll back and forth through the list so rows wrap and re-bind.
        if (viewObject->LocalPosition().y > 3000.0f || viewObject->LocalPosition().y < 0.0f)
            step = -step;
        view->MoveRelative({0, step, 0});
        clock->Advance(1.0 / 60.0);
        runtime.Tick();
        auto order = WidgetsInDrawOrder();
        drawCalls = ActiveDrawCallCount();
        benchmark::DoNotOptimize(order.data());
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    }
    state.counters["widgets"] = widgets;
    state.counters["draw_calls"] = drawCalls;
    // The share of a 60 fps frame's 16.7 ms one frame of this screen takes.
    state.counters["budget_share"] =
        benchmark::Counter(frameSeconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * widgets);
    QeUITabButton::ClearTab(QeE_TOOGLE_GROUP::L_Shop);
    runtime.Reset();
    UIAtlasRegistry::Clear();
}
BENCHMARK(BM_UIScreen)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace
