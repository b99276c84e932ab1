#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "tutorial/E_DIRECTION.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class Typewriter;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The speech box of every guided tutorial: a queue of messages shown one after another, each with
// an optional speaker name and face picture. Each text is revealed at 40 letters a second; a touch
// on the box completes the text, a second one ends the message (0.1 s later); a touch on the
// tutorial's touch catcher ends it at the next frame, typing or not, whatever DontTouch says.
// After the last message the box fades out and the end action runs once. In close mode the box
// fades out and back in between every two messages too.
//
// Made from "TutorialUI_Dialogue" (or "TutorialUI_DialogueInGame" in a match) by the overlay on
// first use; the template gives the children "Label_Text", "Spr_SelectMiddle" (the background,
// whose size keeps the box on screen) and optionally "Label_Name" and "Tex", a collider on the
// box and a panel. Main thread only; its routines stop with the box.
class QeTutorialUI_Dialogue : public engine::Component
{
public:
    using Callback = std::function<void()>;

    // Game seconds between the second touch on the box and the message's end.
    static constexpr float FadeOutInterval = 0.1f;
    static constexpr float kLettersPerSecond = 40.0f;

    // One message: the text key, the speaker's name key (empty: none), the face picture's file
    // name (empty: none) and an action run once as the message starts to show.
    struct MessageInfo
    {
        std::string msg;
        std::string name;
        std::string texName;
        Callback showCallBack;

        const std::string& p_message() const { return msg; }
        const std::string& p_name() const { return name; }
        const std::string& p_texName() const { return texName; }
        const Callback& p_showCallBack() const { return showCallBack; }
    };

    enum class State : int32_t
    {
        Disable = 0,
        Typing = 1,
        TypeFinished = 2,
        Idle = 3,
    };

    // Replaces the queue and the end action (an old end action is never called), puts the box
    // back at the centre of its parent and starts the first message. Place the box after this.
    void AddMessage(std::vector<MessageInfo> lines, Callback endAction);
    void AddMessage(MessageInfo line, Callback endAction);

    // Against a side or corner of the device screen, then kept on screen. None only keeps it on
    // screen.
    void SetPositionSide(E_DIRECTION dir);
    // Beside the target (Top, Bottom, Left, Right; any other direction on the target) moved by
    // (addX, addY), then kept on screen. A null target only keeps the box on screen.
    void SetPostionTarget(engine::SceneObject* target, E_DIRECTION dir, float addX = 0.0f, float addY = 0.0f);
    // Keeps the background inside the 1280 x 720 logical screen: a side that crosses an edge ends
    // 10 units inside it (the left and bottom edges win for a box larger than the screen).
    void MovePosition();
    // Gives the box's panels the depths depth+1, depth+2, ... in tree order.
    void SetMessageBoxDepth(int depth);
    // True: touches on the box itself are ignored until the next message starts (a show action
    // may set it for its own message). Touches on the catcher still end a message.
    void DontTouch(bool active) { _dontTouch = active; }
    // From now on the box fades out between every two messages; nothing clears it.
    void SetDialougeCloseMode() { _dialogueCloseMode = true; }
    // Invisible at once and Disable; the queue and the end action stay, nothing runs by itself.
    void Close();

    // A touch on the box itself (the toolkit's click on its collider).
    void OnClick();
    // A touch on the touch catcher: the message shown (or about to show) ends at the next frame.
    // Nothing while a message is ending or when none shows (closed, or after the end).
    void FinishType();
    // The first form's names of the two touches.
    void OnTouch() { FinishType(); }
    void OnTouchBox() { OnClick(); }

    [[nodiscard]] State p_state() const { return _state; }
    [[nodiscard]] bool p_dontTouch() const { return _dontTouch; }
    [[nodiscard]] bool p_dialogueCloseMode() const { return _dialogueCloseMode; }
    // The key of the message shown, from its start until its end; empty between queues.
    [[nodiscard]] const std::string& p_shownKey() const { return _shownKey; }
    [[nodiscard]] size_t p_queuedCount() const { return _messageQueue.size(); }
    // Width and height of all widgets of the box, measured at creation.
    [[nodiscard]] engine::Vector2 p_size() const { return _size; }
    // The box's own alpha (its panel's).
    [[nodiscard]] float Alpha() const;
    [[nodiscard]] engine::ui::UILabel* p_lblText() const { return _lblText.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_lblName() const { return _lblName.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_texFace() const { return _texFace.Get(); }
    [[nodiscard]] engine::ui::Typewriter* p_typewriter() const { return _typewriter.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::ui::UIPanel>>& p_listPanels() const
    {
        return _listPanels;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetMessage();
    void SetMessageInfo(const MessageInfo* info);
    void StopMessageRoutines();
    void SetTypewriterEnabled(bool enabled);
    engine::Routine ShowRoutine(MessageInfo info, uint32_t serial);
    engine::Routine FinishRoutine();

    State _state = State::Disable;
    double _fadeOutTime = 0.0;
    // Counts the messages started and the stops, so a show routine can tell it was overtaken.
    uint32_t _messageSerial = 0;
    bool _dontTouch = false;
    bool _dialogueCloseMode = false;
    engine::Vector2 _size{0.0f, 0.0f};
    Callback _endCall;
    std::deque<MessageInfo> _messageQueue;
    std::string _shownKey;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblText;
    engine::Ref<engine::ui::UITexture> _texFace;
    engine::Ref<engine::ui::UISprite> _sprBG;
    engine::Ref<engine::ui::Typewriter> _typewriter;
    std::vector<engine::Ref<engine::ui::UIPanel>> _listPanels;
    engine::Routine _showRoutine;
    engine::Routine _finishRoutine;
    engine::Subscription _touchToken;
};
