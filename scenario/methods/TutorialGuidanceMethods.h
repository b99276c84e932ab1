#pragma once

#include "engine/runtime/Ref.h"
#include "scenario/ScenarioMethod.h"

#include <optional>
#include <span>
#include <string>

class CursorUI;

namespace engine
{
class SceneObject;
}

namespace ScenarioUI
{
class AdviceUI;
class AssertUI;
class ExplainUI;
class IntroduceUI;
} // namespace ScenarioUI

// The tutorial methods that guide the player through a scripted match: the pointing hand, the
// explanation and advice boxes, the area introduction, the health warning frame and the wait for
// a match state. The hand, the explanation, the introduction and the warning frame are shared
// overlay objects: made from their templates under the scenario manager by the first instance of
// their method constructed while none exists, entered in the manager's managed list, and kept
// weakly, so that one destroyed counts as missing. Main thread only.
namespace Scenario::ScenarioMethods::Tutorial
{

// Holds a scenario line until the match reaches a state, or until its time limit; its outcome
// ("true" or "false") goes into the switch named by "switch".
class ContextWait : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "contextWait"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

    // The value observed in the last frame; none before the first or for an unset switch.
    [[nodiscard]] const std::optional<std::string>& Observed() const { return value2; }

private:
    std::string type;
    std::string condition;
    std::optional<std::string> value;
    std::optional<std::string> value2;
    float duration = 0.0f;
    // The frame time the limit ends at; none without "ms".
    std::optional<double> endTime;
};

// The pointing hand: moves, shows, hides, sizes, captions and arms the shared cursor.
class Cursor : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "Tutorial_Cursor";
    static constexpr const char* kObjectName = "Cursor";

    explicit Cursor(ScenarioManager& manager);
    std::string_view GetID() const override { return "cursor"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

    // The shared cursor, or null while there is none.
    [[nodiscard]] static CursorUI* SharedCursor();

private:
    // Moves to the target's point; sizes the touch area to the control where the target names one.
    void MoveTo(const std::string& target, float seconds);

    std::string type;
    double endTime = 0.0;
    engine::Ref<CursorUI> cursorUI;
    // The HUD controls the cursor can point at, looked up at construction.
    engine::Ref<engine::SceneObject> fieldButton;
    engine::Ref<engine::SceneObject> searchArea;
    engine::Ref<engine::SceneObject> lighthouse;
    engine::Ref<engine::SceneObject> popupConfirm;
    engine::Ref<engine::SceneObject> popupCreate;
    engine::Ref<engine::SceneObject> corpseParent;
    engine::Ref<engine::SceneObject> corpseItems[3];
};

// The shared explanation box: shown, hidden, texted, pointed and bound to a HUD situation. Does
// not block and ends at once.
class Explain : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "Explain";
    static constexpr const char* kObjectName = "Explain";

    explicit Explain(ScenarioManager& manager);
    std::string_view GetID() const override { return "explain"; }
    bool IsBlockMethod() const override { return false; }
    void Start(JobContext& context) override;
    void Release() override;

    [[nodiscard]] static ScenarioUI::ExplainUI* SharedExplain();

private:
    engine::Ref<ScenarioUI::ExplainUI> explainUI;
};

// An advice box of its own, from its start until its advice has finished.
class Advice : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "Advice";
    static constexpr const char* kObjectName = "Advice";

    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "advice"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

    [[nodiscard]] ScenarioUI::AdviceUI* Box() const { return adviceUI.Get(); }

private:
    void DestroyBox();

    engine::Ref<ScenarioUI::AdviceUI> adviceUI;
    // The box could not be set up: the job ends at its first advance.
    bool _failed = false;
};

// The shared full-screen introduction of one HUD area, until the player closes it.
class Introduce : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "Introduce";
    static constexpr const char* kObjectName = "Introduce";

    explicit Introduce(ScenarioManager& manager);
    std::string_view GetID() const override { return "introduce"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

    [[nodiscard]] static ScenarioUI::IntroduceUI* SharedIntroduce();

private:
    engine::Ref<ScenarioUI::IntroduceUI> introduceUI;
};

// Switches the shared health warning frame.
class TutoAssertEffect : public ScenarioMethod
{
public:
    static constexpr const char* kTemplate = "Assert";
    static constexpr const char* kObjectName = "Assert";

    explicit TutoAssertEffect(ScenarioManager& manager);
    std::string_view GetID() const override { return "tutoAssertEffect"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    void Release() override;

    [[nodiscard]] static ScenarioUI::AssertUI* SharedAssert();

private:
    engine::Ref<ScenarioUI::AssertUI> assertUI;
};

} // namespace Scenario::ScenarioMethods::Tutorial

namespace Scenario
{
// The guidance members of the namespace "Scenario.ScenarioMethods.Tutorial", in the program's order.
std::span<const MethodFactory> TutorialGuidanceMethods();
} // namespace Scenario
