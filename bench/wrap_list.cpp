// One frame of a wrapping list of 10,000 players scrolled through its rows, against the 16.7 ms
// budget of a frame at 60 frames a second, and against the bare toolkit doing the same by hand.
//
// The screen holds two lists of the same look side by side, each a 400 x 600 clipped scroll view
// over rows 60 apart (eleven rows: the view covered plus one), each row a sliced background, a
// portrait sprite, a name and a level label. The client's list is a TessWrapContent bound to the
// 10,000 entries; its rows are moved and refilled by the wrapping as the view scrolls. The
// baseline's rows are plain objects, which a hand loop places and fills: the items that the view
// shows after the scroll, each in row (index mod 11), refilled only when its row showed another.
// Both fill a row the same way (two label texts and a sprite name).
//
// Each iteration is one frame of each list, alternating which goes first: its view scrolled by
// one row (the list runs down to its end and back up), then the runtime's frame and the frame's
// draw order and draw calls, as drawing would. The frame runs both lists' components, so the two
// differ in what moves and fills the rows only. Counters: client_us and baseline_us per frame,
// ratio (client / baseline) and budget_ratio (client / 16.7 ms).

#include "AlternateTimer.h"
#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/ListComponents.h"
#include "ui/kit/TessWrapContent.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace engine;
using namespace engine::ui;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kItems = 10000;
constexpr int kItemSize = 60;
constexpr float kViewHeight = 600.0f;

constexpr const char* kRow = R"({ "name": "PlayerRow",
  "components": [ { "type": "UIWidget", "width": 380, "height": 60 } ],
  "children": [
    { "name": "Bg", "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "RowBg",
                                      "spriteType": "Sliced", "width": 380, "height": 56, "depth": 1 } ] },
    { "name": "Portrait", "position": [-160, 0],
      "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Face_0", "width": 48, "height": 48, "depth": 2 } ] },
    { "name": "Name", "position": [-20, 8],
      "components": [ { "type": "UILabel", "width": 220, "height": 28, "fontSize": 22, "overflow": "ShrinkContent", "depth": 3 } ] },
    { "name": "Level", "position": [150, -12],
      "components": [ { "type": "UILabel", "width": 70, "height": 22, "fontSize": 18, "depth": 3 } ] } ] })";

struct Player
{
    std::string name;
    std::string level;
    std::string portrait;
};

// The parts of a row that are filled, found once per row.
struct RowParts
{
    UISprite* portrait = nullptr;
    UILabel* name = nullptr;
    UILabel* level = nullptr;
};

RowParts PartsOf(SceneObject& row)
{
    return {row.Find("Portrait")->GetComponent<UISprite>(), row.Find("Name")->GetComponent<UILabel>(),
            row.Find("Level")->GetComponent<UILabel>()};
}

void Fill(const RowParts& parts, const Player& player)
{
    parts.name->SetText(player.name);
    parts.level->SetText(player.level);
    parts.portrait->SetSpriteName(player.portrait);
}

class Screen
{
public:
    Screen()
    {
        _services.Device().SetScreenSize(1280, 720);
        Runtime& runtime = Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { Services::BeginInputFrame(); });
        RegisterUIComponents();
        RegisterListComponents();
        std::vector<UISpriteData> sprites{{"RowBg", 0, 0, 64, 64, 8, 8, 8, 8}};
        for (int face = 0; face < 8; ++face)
            sprites.push_back({"Face_" + std::to_string(face), 64 + face * 48, 0, 48, 48});
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>("Common", "Common.png", std::move(sprites)));
        _rowTemplate = ObjectTemplateFromJson("PlayerRow.prefab", nlohmann::json::parse(kRow));

        _players = std::make_shared<std::vector<Player>>();
        for (int i = 0; i < kItems; ++i)
            _players->push_back({"Survivor " + std::to_string(i + 1), "Lv. " + std::to_string(1 + i % 99),
                                 "Face_" + std::to_string(i % 8)});

        SceneObject* root = SceneObject::Create("UI_Root");
        root->AddComponent<UIRoot>();
        root->AddComponent<UIPanel>();
        SceneObject* camera = SceneObject::Create("Camera", root);
        camera->AddComponent<Camera>();
        camera->AddComponent<UICamera>();

        // The client: the wrapping list, its rows made from the template.
        SceneObject* clientList = MakeView(root, "ClientScroll", -300.0f, _clientView);
        clientList->SetActive(false);
        auto* wrap = clientList->AddComponent<TessWrapContent>();
        wrap->itemSize = kItemSize;
        wrap->SetRowTemplate(_rowTemplate);
        clientList->SetActive(true);
        for (const auto& row : wrap->Rows())
            _clientRows[row.Get()] = PartsOf(*row.Get());
        wrap->SetUpdateItem([this](SceneObject* row, const std::any& item)
                            { Fill(_clientRows[row], **std::any_cast<const Player*>(&item)); });
        wrap->SetItemList(std::shared_ptr<const std::vector<Player>>(_players));
        _wrap = wrap;

        // The baseline: the same rows as plain objects.
        SceneObject* baseList = MakeView(root, "BaseScroll", 300.0f, _baseView);
        const size_t rowCount = wrap->Rows().size();
        for (size_t i = 0; i < rowCount; ++i)
        {
            SceneObject* row = _rowTemplate->Instantiate(baseList);
            _baseRows.push_back(PartsOf(*row));
            _baseRowObjects.push_back(row);
            _baseShown.push_back(-1);
        }
        PlaceBaseRows();
        Frame();
        Frame();
    }
    ~Screen()
    {
        Runtime::Instance().Reset();
        UIAtlasRegistry::Clear();
    }

    // One row of scrolling, and the frame after it unless `scrollOnly`.
    void ClientFrame(bool scrollOnly = false)
    {
        _clientView->MoveRelative({0.0f, static_cast<float>(kItemSize * _clientDirection), 0.0f});
        _clientStep += _clientDirection;
        Turn(_clientStep, _clientDirection);
        if (!scrollOnly)
            Frame();
    }
    void BaselineFrame(bool scrollOnly = false)
    {
        _baseView->MoveRelative({0.0f, static_cast<float>(kItemSize * _baseDirection), 0.0f});
        _baseStep += _baseDirection;
        Turn(_baseStep, _baseDirection);
        PlaceBaseRows();
        if (!scrollOnly)
            Frame();
    }

    int DrawCalls() const { return _drawCalls; }
    // Both lists scrolled alike, and the client's rows show the items in view: the baseline's
    // less the one below the view, which the wrapping may have put above it instead.
    bool InStep() const
    {
        if (_clientStep != _baseStep ||
            _clientView->Owner()->LocalPosition().y != _baseView->Owner()->LocalPosition().y)
            return false;
        std::set<std::string> shown;
        for (const auto& [row, parts] : _clientRows)
            shown.insert(parts.name->Text());
        const int inView = static_cast<int>(kViewHeight) / kItemSize;
        for (int index = _baseStep; index < _baseStep + inView && index < kItems; ++index)
        {
            if (shown.count((*_players)[static_cast<size_t>(index)].name) == 0)
                return false;
        }
        return true;
    }

private:
    // A clipped vertical scroll view at x, with a list container whose first row's top meets the
    // view's top.
    SceneObject* MakeView(SceneObject* root, const char* name, float x, UIScrollView*& view)
    {
        SceneObject* scroll = SceneObject::Create(name, root);
        scroll->SetLocalPosition({x, 0.0f, 0.0f});
        auto* panel = scroll->AddComponent<UIPanel>();
        panel->SetDepth(1);
        panel->SetClipping(Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, 0.0f}, {400.0f, kViewHeight});
        panel->SetClipSoftness({0.0f, 0.0f});
        view = scroll->AddComponent<UIScrollView>();
        view->SetMovement(ScrollMovement::Vertical);
        view->SetDragEffect(DragEffect::None);
        SceneObject* list = SceneObject::Create("List", scroll);
        list->SetLocalPosition({0.0f, kViewHeight / 2 - kItemSize / 2.0f, 0.0f});
        return list;
    }

    // One row a frame down to the last full view, then back up to the first.
    static void Turn(int step, int& direction)
    {
        const int last = kItems - static_cast<int>(kViewHeight) / kItemSize;
        if (step >= last)
            direction = -1;
        else if (step <= 0)
            direction = 1;
    }

    // The items in view, each in row (index mod rows), placed and filled when its row showed
    // another; the row past the view's bottom stays where it was, as the wrapping leaves it.
    void PlaceBaseRows()
    {
        const int first = _baseStep;
        const int rows = static_cast<int>(_baseRows.size());
        for (int index = first; index < first + rows && index < kItems; ++index)
        {
            const size_t row = static_cast<size_t>(index % rows);
            if (_baseShown[row] == index)
                continue;
            _baseShown[row] = index;
            _baseRowObjects[row]->SetLocalPosition({0.0f, -static_cast<float>(index * kItemSize), 0.0f});
            Fill(_baseRows[row], (*_players)[static_cast<size_t>(index)]);
        }
    }

    void Frame()
    {
        _clock->Advance(1.0 / 60.0);
        Runtime::Instance().Tick();
        auto order = WidgetsInDrawOrder();
        _drawCalls = ActiveDrawCallCount();
        benchmark::DoNotOptimize(order.data());
    }

    ScopedFakeServices _services;
    std::shared_ptr<VirtualFrameClock> _clock = std::make_shared<VirtualFrameClock>();
    std::shared_ptr<ObjectTemplate> _rowTemplate;
    std::shared_ptr<std::vector<Player>> _players;
    TessWrapContent* _wrap = nullptr;
    UIScrollView* _clientView = nullptr;
    UIScrollView* _baseView = nullptr;
    std::unordered_map<SceneObject*, RowParts> _clientRows;
    std::vector<RowParts> _baseRows;
    std::vector<SceneObject*> _baseRowObjects;
    std::vector<int> _baseShown;
    int _clientStep = 0;
    int _baseStep = 0;
    int _clientDirection = 1;
    int _baseDirection = 1;
    int _drawCalls = 0;
};

void BM_WrapList10000_vs_HandPlacedRows(benchmark::State& state)
{
    Screen screen;
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(timer.Step([&] { screen.ClientFrame(); }, [&] { screen.BaselineFrame(); }));
    if (!screen.InStep())
        state.SkipWithError("the two lists ran apart");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["budget_ratio"] = timer.ClientTotal() / iterations / kFrameBudgetSeconds;
    state.counters["draw_calls"] = screen.DrawCalls();
}
BENCHMARK(BM_WrapList10000_vs_HandPlacedRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The scroll alone, without the frame: what moves and fills the rows, the wrapping against the
// hand loop. Counters as above, without the budget.
void BM_WrapList10000Scroll_vs_HandPlacedRows(benchmark::State& state)
{
    Screen screen;
    bench::AlternateTimer timer;
    for (auto _ : state)
        state.SetIterationTime(
            timer.Step([&] { screen.ClientFrame(true); }, [&] { screen.BaselineFrame(true); }));
    if (!screen.InStep())
        state.SkipWithError("the two lists ran apart");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_us"] = timer.ClientTotal() * 1e6 / iterations;
    state.counters["baseline_us"] = timer.BaselineTotal() * 1e6 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
}
BENCHMARK(BM_WrapList10000Scroll_vs_HandPlacedRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
