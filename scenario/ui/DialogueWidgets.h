#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

// The talking widgets of a scenario: the typing speech box with a name and a face, the plainer
// conversation box with its next arrow, and the list of up to three answers. Scene components on
// the scenario manager's children "Dialogue", "Conversation" and "Choices", driven by the
// `dialogue`, `conversation` and `choice` methods, which read their states every frame. Taps
// reach OnClick and the Select operations through the buttons' bindings. Main thread only.
namespace ScenarioUI
{

class ScenarioTypewriter;

class DialogueUI : public engine::Component
{
public:
    enum class State : int32_t
    {
        Disable = 0,
        Typing = 1,
        TypeFinished = 2,
        Idle = 3,
        Died = 4,
    };
    static constexpr float FadeOutInterval = 0.1f;
    // The shortest wall-clock time between two accepted taps.
    static constexpr double kTapGuardSeconds = 1.0;

    // Finds the parts, stops the typing, hides the box: Disable.
    void Init();
    // Moves the box; its touch area stays where it was.
    void SetPosition(float x, float y);
    // "CharProfile_..." shows that sprite, "Resource_<n>" the texture "Resource_<n>"; any other
    // name is logged and keeps the face.
    void SetFace(const std::string& name);
    // Shows the text spoken by the name (both text keys); ignored once the box is Died.
    void SetDialogue(const std::string& name, const std::string& text, std::function<void()> endCall);
    void OnClick();
    // Hides and empties the box: Died, until Init.
    void Clear();
    void Close();
    [[nodiscard]] State GetState() const { return state; }

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DialogueUI>(); }

protected:
    // Taps on the box's collider reach OnClick.
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Subscription> _taps;
    engine::Ref<engine::SceneObject> dialoguePanel;
    engine::Ref<engine::ui::UILabel> nameLable;
    engine::Ref<engine::ui::UISprite> faceSprite;
    engine::Ref<engine::ui::UITexture> faceTexture;
    engine::Ref<engine::ui::UILabel> textLabel;
    engine::Ref<ScenarioTypewriter> typewriter;
    double fadeOutTime = 0.0;
    std::function<void()> _endCall;
    std::optional<double> _delayTime;
    State state = State::Disable;
};

class ConversationUI : public engine::Component
{
public:
    enum class State : int32_t
    {
        Disable = 0,
        Typing = 1,
        TypeFinished = 2,
        Idle = 3,
    };
    static constexpr float FadeOutInterval = 0.1f;

    // The name and the text as given (no text-table lookup).
    void SetConversation(const std::string& name, const std::string& text);
    void OnClick();
    void Close();
    [[nodiscard]] State GetState() const { return state; }

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ConversationUI>(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Subscription> _taps;
    engine::Ref<engine::SceneObject> conversationPanel;
    engine::Ref<engine::ui::UILabel> nameLable;
    engine::Ref<engine::ui::UISprite> nameSprite;
    engine::Ref<engine::ui::UILabel> textLabel;
    engine::Ref<engine::SceneObject> nextArrow;
    engine::Ref<ScenarioTypewriter> typewriter;
    double fadeOutTime = 0.0;
    State state = State::Disable;
};

class ChoiceUI : public engine::Component
{
public:
    // Index 0, 1 or 2: the label of answer 1, 2 or 3 (a text key); other indexes do nothing.
    void SetText(const std::string& text, int index);
    // Lays out `count` answers (1 to 3) and fades the list in; result goes back to 0 either way.
    void Show(int count);
    void Select1() { Select(1); }
    void Select2() { Select(2); }
    void Select3() { Select(3); }
    void Close();
    [[nodiscard]] int p_result() const { return result; }

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ChoiceUI>(); }

    int result = 0;

protected:
    void Awake() override;

private:
    void Select(int answer);

    std::vector<engine::Subscription> _taps;
    engine::Ref<engine::SceneObject> select[3];
    engine::Ref<engine::ui::UILabel> selectLabel[3];
};

} // namespace ScenarioUI
