#pragma once

#include "engine/runtime/Ref.h"
#include "scenario/ScenarioMethod.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIPanel;
} // namespace ui
} // namespace engine

namespace ScenarioUI
{
class CreateNicknameUI;
}

// The methods of the scripted opening, registered by a `methodLoader` of namespace "Intro": the
// nickname creation, the pulsing title text, the mini-map that fades in and the supporter's panel
// that slides in while the layer shakes. Each class makes its object from its template under the
// scenario manager when an instance is constructed and the object is gone (registering the
// namespace constructs one of each, so the loader makes all four), and holds it weakly in a
// class-wide handle that every later job of the class reuses. Times are on the game clock.
namespace Scenario::ScenarioMethods::Intro
{

class CreateNickname : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "CreateNicknameUI";

    explicit CreateNickname(ScenarioManager& manager);
    std::string_view GetID() const override { return "createNickname"; }
    bool IsBlockMethod() const override { return true; }
    // A player who has a nickname skips the job; otherwise the widget asks for one.
    void Start(JobContext& context) override;
    // Ends once the widget reports the nickname created, clearing that report for the next job.
    bool Update(JobContext& context) override;
    // Destroys the class-wide widget.
    void Release() override;

    [[nodiscard]] static ScenarioUI::CreateNicknameUI* Widget() { return createNicknameUI.Get(); }

private:
    static inline engine::Ref<engine::SceneObject> widgetObject;
    static inline engine::Ref<ScenarioUI::CreateNicknameUI> createNicknameUI;
    bool isSkip = false;
};

class EffectText : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "EffectLabel";

    explicit EffectText(ScenarioManager& manager);
    std::string_view GetID() const override { return "effectText"; }
    bool IsBlockMethod() const override { return true; }
    // Shows the text on both labels and fades the effect label in over ms, holds it for delay and
    // fades it out over a second; ends at start + 2 x ms + delay.
    void Start(JobContext& context) override;
    // The shadow label's glow grows and fades by frames (50 of them), whatever the frame rate.
    bool Update(JobContext& context) override;
    void Release() override;

    [[nodiscard]] static engine::ui::UILabel* EffectLabel() { return effectLabel.Get(); }
    [[nodiscard]] static engine::ui::UILabel* ShadowLabel() { return shadowLabel.Get(); }

private:
    static inline engine::Ref<engine::SceneObject> labelObject;
    static inline engine::Ref<engine::ui::UILabel> effectLabel;
    static inline engine::Ref<engine::ui::UILabel> shadowLabel;
    std::string text;
    double delay = 0.0, duration = 0.0, endTime = 0.0, EffectStartTime = 0.0;
    long long startFrame = -1;
    uint8_t bChange = 4;
    float fSize = 1.0f;
    int32_t bAlpha = 200;
};

class MiniMap : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "intro_MiniMap";

    explicit MiniMap(ScenarioManager& manager);
    std::string_view GetID() const override { return "miniMap"; }
    bool IsBlockMethod() const override { return false; }
    // Fades the panel to "a" over ms.
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    // Fades the panel out over 0.1 s and destroys it.
    void Release() override;

    [[nodiscard]] static engine::ui::UIPanel* Panel() { return miniMapUI.Get(); }

private:
    static inline engine::Ref<engine::SceneObject> mapObject;
    static inline engine::Ref<engine::ui::UIPanel> miniMapUI;
    double duration = 0.0, endTime = 0.0;
};

class SupporterCharacter : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "SupporterCharacter";

    explicit SupporterCharacter(ScenarioManager& manager);
    std::string_view GetID() const override { return "supporterCharacter"; }
    bool IsBlockMethod() const override { return false; }
    // Slides the panel to "position" ("A" on stage, "F" off to the right, anything else the
    // centre) and fades it to "a", both over ms.
    void Start(JobContext& context) override;
    // Until ms have run, shakes the scenario layer by the wave of `shake`, its time counted from
    // the game-clock second "startTime" rather than from the job's start.
    bool Update(JobContext& context) override;
    void Release() override;

    [[nodiscard]] static engine::SceneObject* PanelObject() { return panelObject.Get(); }

private:
    static inline engine::Ref<engine::SceneObject> panelObject;
    double startTime = 0.0, endTime = 0.0, fq = 0.0, speed = 0.0, level = 0.0;
};

} // namespace Scenario::ScenarioMethods::Intro

namespace Scenario
{
// The namespace "Scenario.ScenarioMethods.Intro" in the program's order.
std::span<const MethodFactory> IntroMethodTable();
} // namespace Scenario
