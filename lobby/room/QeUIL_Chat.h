#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/EventList.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QeUIScrollView;

namespace engine::ui
{
class UIBoxCollider;
class UIInput;
class UILabel;
} // namespace engine::ui

// One line of a room chat: the row template "UIL_Chat_Item" carries it.
class QeUIL_Chat_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows the element when it is a text; anything else leaves the row as it is.
    void SetData(const std::any& data) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<QeUIL_Chat_Item>(*this); }

private:
    engine::Ref<engine::ui::UILabel> _label;
};

// The waiting room's chat panel: a log that opens and closes over the screen, and an input box
// that previews the newest line while the log is closed. The lines live here (at most
// _CHAT_QUEUE_MAX_COUNT, oldest dropped first) and come from the waiting room, which hands on
// every incoming line and the reply to the player's own; sending never adds a line by itself.
// Typed text goes through the word filter and over the match socket. Init once, when the owning
// screen is made. Main thread only.
class QeUIL_Chat : public engine::Component
{
public:
    static constexpr size_t _CHAT_QUEUE_MAX_COUNT = 100;

    virtual void Init();
    // Sends typed text; an empty text does nothing, a restricted player gets the hint line only.
    virtual void SendChatMessage(const std::string& message);
    // Adds one line (incoming lines and local notices alike).
    virtual void CreateChat(const std::string& chatLogText);
    // Empties the list and the line store.
    virtual void ClearChat();
    // Empties the panel and closes the log.
    virtual void Clear();

    // Adds the line "{nick} : {message}".
    void UpdateChat(const std::string& nick, const std::string& message);
    // Shows the given line store (the match-making socket's).
    void UpdateChat(const std::deque<std::string>& queue);
    // Binds a copy of the lines, oldest first, to the list with a forced re-layout.
    void ShowChatLog(const std::deque<std::string>& chatQueue);

    // "Button_Chat": opens or closes the log.
    void OnClick_Btn_Chat();
    // "Button_Close" of the log.
    void OnClick_Btn_Close();

    [[nodiscard]] bool p_isBlockChat() const { return _isBlockChat; }
    void p_isBlockChat(bool block) { _isBlockChat = block; }
    [[nodiscard]] const std::deque<std::string>& p_chatQueue() const { return _chatQueue; }
    // The lines the list was last bound to.
    [[nodiscard]] const std::vector<std::string>& p_shownLines() const { return *_shownLines; }
    [[nodiscard]] bool p_isLogOpen() const;
    // The text the input box shows while it is not being edited.
    [[nodiscard]] std::string p_inputLabelText() const;
    [[nodiscard]] bool p_isInputTouchable() const;

protected:
    // Finds the input by name, sets its placeholder and wires its submit to SendChatMessage.
    void BindInput(std::string_view inputName);
    void FindScrollView(engine::SceneObject* parent);
    void BindLines(std::vector<std::string> lines, bool isForceReposition);
    void SetInputLabel(const std::string& text);
    [[nodiscard]] std::string NewestOrIdleText() const;

    engine::Ref<engine::SceneObject> _chatLogObj;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::ui::UIInput> _input;
    engine::Ref<engine::ui::UIBoxCollider> _inputCollider;
    engine::Subscription _submitToken;
    std::deque<std::string> _chatQueue;
    std::shared_ptr<std::vector<std::string>> _shownLines = std::make_shared<std::vector<std::string>>();
    bool _isBlockChat = false;
};
