#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "tutorial/E_DIRECTION.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIPanel;
class UITexture;
} // namespace ui
} // namespace engine

// The tutorials' speech box: a queue of lines, each a text key, a speaker's name key and picture
// and an action run when the line shows. A tap on the box or on the tutorial's touch catcher shows
// the next line (DontTouch refuses the box's own taps); after the last the box's end action runs. Lines are
// shown whole. Made from "TutorialUI_Dialogue" (or "TutorialUI_DialogueInGame" in a match) by the overlay on
// first use.
class QeTutorialUI_Dialogue : public engine::Component
{
public:
    using Callback = std::function<void()>;

    struct MessageInfo
    {
        std::string msg;
        std::string name;
        std::string texName;
        Callback showCallBack;
    };

    enum class State
    {
        Idle,
        Showing,
    };

    // Replaces the queue by the lines and shows the first; endAction runs after the last.
    void AddMessage(std::vector<MessageInfo> lines, Callback endAction);
    void AddMessage(MessageInfo line, Callback endAction);
    // Hidden at once and idle; the queue is dropped.
    void Close();
    // True: taps on the box itself no longer advance it (a tap on the background still does).
    void DontTouch(bool active) { _dontTouch = active; }
    void SetMessageBoxDepth(int depth);
    void SetPositionSide(E_DIRECTION dir);

    State p_state() const { return _state; }
    // The key of the line shown, or empty.
    const std::string& p_shownKey() const { return _shownKey; }
    float Alpha() const;
    // A tap on the background: the next line, or the end.
    void OnTouch();
    // A tap on the box itself, which DontTouch refuses.
    void OnTouchBox();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNext();

    std::deque<MessageInfo> _queue;
    Callback _endAction;
    State _state = State::Idle;
    bool _dontTouch = false;
    std::string _shownKey;
    engine::Ref<engine::ui::UILabel> _labelMessage;
    engine::Ref<engine::ui::UILabel> _labelName;
    engine::Ref<engine::ui::UITexture> _texSpeaker;
    engine::Subscription _touchToken;
};
