/*
 * Times building and destroying the same UI screen in code, from a template that spells out each
 * button, and from one that includes a shared button template. The fixture resets the global
 * runtime onto a virtual clock, registers the components, atlas and button template, then parses
 * both screen templates from JSON built in one loop. The benchmark calls the three build methods
 * in turn, reading the clock between them, and each method ends by ticking one frame. The counters
 * give mean microseconds per screen and each template's time relative to the code's.
 */
#include "engine/camera/Camera.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

namespace
{

using namespace engine;
using namespace engine::ui;
using Clock = std::chrono::steady_clock;

// A button as a layout writes it: a sliced sprite with a collider, a press scale and a label.
constexpr const char* kButton = R"({
  "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Btn", "spriteType": "Sliced",
                    "width": 160, "height": 60, "depth": 1 },
                  { "type": "UIBoxCollider", "size": [160, 60] },
                  { "type": "UIButtonScale", "pressed": [1.05, 1.05] } ],
  "children": [ { "name": "Label", "components": [ { "type": "UILabel", "text": "Button", "fontSize": 24,
                                                     "depth": 2, "overflow": "ShrinkContent" } ] } ] })";

// The same screen of `count` buttons three ways: built by code, from a template that writes each
// button out, and from a template whose buttons include one button template with the label's
// text overridden. Each iteration makes the screen under the UI root and destroys it again, so
// the copies' wake and teardown are measured with them.
class Screens
{
public:
    explicit Screens(int count)
    {
        _services.Device().SetScreenSize(1280, 720);
        Runtime::Instance().Reset(_clock);
        RegisterUIComponents();
        // The atlas and sprite names must match those in kButton and BuildInCode, which refer to
        // them by string.
        UIAtlasRegistry::Register(std::make_shared<UIAtlas>(
            "Common", "Common.png", std::vector<UISpriteData>{{"Btn", 0, 0, 64, 64, 8, 8, 8, 8}}));
        _root = SceneObject::Create("UI_Root");
        _root->AddComponent<UIRoot>();
        _root->AddComponent<UIPanel>();
        SceneObject* camera = SceneObject::Create("Camera", _root);
        camera->AddComponent<Camera>();

        (void)TemplateRegistry::Register(
            ObjectTemplateFromJson("UIC_Button.prefab", nlohmann::json::parse(kButton)));
        // The innermost braces are a key and value, the next make an object and the outermost an
        // array, so "components" holds one UIPanel. The copy is taken while there are no children
        // yet, so both screens start equal.
        nlohmann::json written = {{"name", "Screen"}, {"components", {{{"type", "UIPanel"}}}}};
        nlohmann::json included = written;
        for (int i = 0; i < count; ++i)
        {
            const std::string name = "Button_" + std::to_string(i);
            const std::string text = "Button " + std::to_string(i);
            nlohmann::json button = nlohmann::json::parse(kButton);
            button["name"] = name;
            // x stays within -450 to 449 and y within -250 to 249; button 30 lands at (-240,
            // -160). BuildInCode and the included entry repeat the formula, and all three must
            // agree for the screens to be comparable.
            button["position"] = {(i * 37) % 900 - 450, (i * 53) % 500 - 250};
            // These indices reach the UILabel of the Label child, so they depend on the order of
            // entries in kButton.
            button["children"][0]["components"][0]["text"] = text;
            written["children"].push_back(button);
            // Only the differences from the registered button are written here; the override picks
            // its target by child path and component type.
            included["children"].push_back(
                {{"name", name},
                 {"include", "UIC_Button"},
                 {"position", {(i * 37) % 900 - 450, (i * 53) % 500 - 250}},
                 {"overrides", {{{"path", "Label"}, {"type", "UILabel"}, {"text", text}}}}});
        }
        _written = ObjectTemplateFromJson("Written.prefab", written);
        _included = ObjectTemplateFromJson("Included.prefab", included);
        _count = count;
        // The first copy of a template reports its faults; the measured ones are the later copies.
        Destroy(_written->Instantiate(_root));
        Destroy(_included->Instantiate(_root));
        // Ticking here keeps any frame work left by these two copies out of the first timed build.
        Frame();
    }
    ~Screens()
    {
        // The runtime and the atlas registry are global and outlive this object, so the next
        // fixture would otherwise start with their contents.
        Runtime::Instance().Reset();
        UIAtlasRegistry::Clear();
    }

    void BuildInCode()
    {
        // The components and values below repeat kButton by hand; a change to one needs the same
        // change in the other, or the ratios compare different screens.
        SceneObject* screen = SceneObject::Create("Screen", _root);
        screen->AddComponent<UIPanel>();
        for (int i = 0; i < _count; ++i)
        {
            SceneObject* object = SceneObject::Create("Button_" + std::to_string(i), screen);
            object->SetLocalPosition(
                {static_cast<float>((i * 37) % 900 - 450), static_cast<float>((i * 53) % 500 - 250), 0});
            auto* sprite = object->AddComponent<UISprite>();
            sprite->SetAtlasName("Common");
            sprite->SetSpriteName("Btn");
            sprite->SetType(SpriteType::Sliced);
            sprite->SetDimensions(160, 60);
            sprite->SetDepth(1);
            object->AddComponent<UIBoxCollider>()->SetSize({160, 60});
            object->AddComponent<UIButtonScale>()->SetPressed({1.05f, 1.05f, 1.0f});
            auto* label = SceneObject::Create("Label", object)->AddComponent<UILabel>();
            label->SetText("Button " + std::to_string(i));
            label->SetFontSize(24);
            label->SetDepth(2);
            label->SetOverflow(Overflow::ShrinkContent);
        }
        // Destroying before the tick means no frame passes between building the screen and
        // destroying it.
        Destroy(screen);
        Frame();
    }
    void FromWrittenTemplate()
    {
        Destroy(_written->Instantiate(_root));
        Frame();
    }
    void FromIncludes()
    {
        Destroy(_included->Instantiate(_root));
        Frame();
    }

private:
    // This tick is part of all three timings and so pulls the ratios towards 1: builds of 10 and
    // 20 with a tick of 2 would give 22/12, about 1.83, not 2.
    void Frame()
    {
        _clock->Advance(1.0 / 60.0);
        Runtime::Instance().Tick();
    }

    ScopedFakeServices _services;
    std::shared_ptr<VirtualFrameClock> _clock = std::make_shared<VirtualFrameClock>();
    SceneObject* _root = nullptr;
    std::shared_ptr<ObjectTemplate> _written;
    std::shared_ptr<ObjectTemplate> _included;
    int _count = 0;
};

// The three in turn within each iteration, so drift of the machine affects them alike. The
// ratios compare each template against building the same screen by code.
void BM_TemplateScreenRatio(benchmark::State& state)
{
    Screens screens(static_cast<int>(state.range(0)));
    Clock::duration code{};
    Clock::duration written{};
    Clock::duration included{};
    for (auto _ : state)
    {
        const auto a = Clock::now();
        screens.BuildInCode();
        const auto b = Clock::now();
        screens.FromWrittenTemplate();
        const auto c = Clock::now();
        screens.FromIncludes();
        const auto d = Clock::now();
        // Each reading ends one build and starts the next, so the three spans leave no gap.
        code += b - a;
        written += c - b;
        included += d - c;
    }
    const double iterations = static_cast<double>(state.iterations());
    auto us = [&](Clock::duration total)
    { return std::chrono::duration<double, std::micro>(total).count() / iterations; };
    state.counters["code_us"] = us(code);
    state.counters["template_us"] = us(written);
    state.counters["include_us"] = us(included);
    // Above 1 means the template is slower than code.
    state.counters["template_ratio"] = us(written) / us(code);
    state.counters["include_ratio"] = us(included) / us(code);
}
// The reported time per iteration covers all three screens of 200 buttons; only the counters tell
// them apart.
BENCHMARK(BM_TemplateScreenRatio)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
