#pragma once

#include "engine/runtime/Ref.h"
#include "scenario/ScenarioMethod.h"
#include "scenario/methods/SharedOverlay.h"

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
namespace ui
{
class UIPanel;
class UIWidget;
} // namespace ui
} // namespace engine

// The tutorial methods that set up and steer a scripted match: the local match with its prepared
// character, the match state and the HUD's switches, the fake clock, the touch blocker and the
// action log's placeholder. They act on the match root and its scripted contexts, so the
// namespace is loaded inside the match scene, where the HUD they look up exists.
namespace Scenario::ScenarioMethods::Tutorial
{

class ActionLog : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "actionLog"; }
    bool IsBlockMethod() const override { return true; }
};

// Shows or hides the full-screen blocker over the HUD, with the inventory strip's rotation and
// the swipe lock; the blocker stays as the last job left it.
class ClickBlock : public ScenarioMethod
{
public:
    explicit ClickBlock(ScenarioManager& manager);
    std::string_view GetID() const override { return "clickBlock"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    void Release() override;

    static constexpr std::string_view kTemplate = "ClickBlock";
    // The shared blocker and its panel, for the scenes' tests.
    [[nodiscard]] static engine::SceneObject* SharedObject() { return s_overlay.Get(); }

private:
    static inline SharedOverlay s_overlay{kTemplate, "ClickBlock", std::nullopt};
    static inline engine::Ref<engine::ui::UIPanel> s_panel;
};

class FieldTimer : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "fieldTimer"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

// Loads the scripted match: the prepared character of class 4 in area 23 and the HUD ready for
// the lesson.
class IngameLoad : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "ingameLoad"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;

    static constexpr int32_t kCharacterClass = 4;
    static constexpr int32_t kField = 23;
    static constexpr int32_t kInventorySize = 6;
    static constexpr float kPunchFamiliarity = 70.0f;
};

class IngameContextControl : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "ingameContextControl"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;

    // The crafting navigator's target list shows this many items a page.
    static constexpr int32_t kNavigatorPageSize = 8;
};

// Switches parts of the HUD on and off by name. Constructing it looks the controls up and, in the
// tutorial play mode, narrows the field command row: once per match, since every job constructs
// the method again and a second halving would squeeze the row away.
class IngameUIControl : public ScenarioMethod
{
public:
    explicit IngameUIControl(ScenarioManager& manager);
    std::string_view GetID() const override { return "ingameUIControl"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;

    static constexpr float kFadeSeconds = 0.3f;

private:
    enum class Switch
    {
        On,
        Off,
        Bad,
    };
    static Switch ReadSwitch(std::string_view value);
    // Grey-scale and collider together; a bad value is logged and changes nothing.
    static void ControlSwitch(engine::SceneObject* control, std::string_view value);
    // The collider alone.
    static void TouchSwitch(engine::SceneObject* control, std::string_view value);
    static bool ReportBadSwitch(Switch value, std::string_view text);
    void NarrowFieldCommandRow();
    void GreyDropMoveButtons();

    // The row narrowed last; a new match's HUD has another.
    static inline engine::Ref<engine::SceneObject> s_narrowedRow;
    engine::Ref<engine::SceneObject> combatSkillBtn;
    engine::Ref<engine::SceneObject> runBtn;
    engine::Ref<engine::SceneObject> fieldBtn[3];
    engine::Ref<engine::SceneObject> potentialBtn;
    engine::Ref<engine::SceneObject> fieldCommand;
    engine::Ref<engine::SceneObject> statusIconPanel;
    engine::Ref<engine::SceneObject> chatBtn;
    engine::Ref<engine::SceneObject> aliveBtn;
    engine::Ref<engine::SceneObject> emojiBtn;
    engine::Ref<engine::SceneObject> itemInfoBtn[3];
    engine::Ref<engine::SceneObject> navigatorOpenBtn;
    engine::Ref<engine::SceneObject> navigatorOpenBg;
    engine::Ref<engine::SceneObject> makeItemTargetBtn;
    engine::Ref<engine::SceneObject> giveUpBtn;
};

} // namespace Scenario::ScenarioMethods::Tutorial
