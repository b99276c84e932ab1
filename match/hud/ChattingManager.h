#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/ChatType.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UIInput;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
} // namespace ui
} // namespace engine

enum class AllLogType : int32_t;
class ChatLog;
class Ingame;

// One kept line of the match chat.
struct ChatParagraph
{
    AllLogType type{};
    // The shown text; for an emoji line the text before the picture.
    std::string chatLog;
    // The emoji's sprite name of an emoji line; for other lines the raw message, not shown.
    std::string emoji;
};

// The match chat: every chat message, emoji, notice and system line that reaches the match bus
// as an action-log line, the newest 100 kept and shown in the 20 recycled objects
// "Panel_Chat/WrapContent/ChatLog (0)" to "(19)"; and the typed line ("Label_Input") sent through
// the word filter and the local rules below. The server keeps its own rules: these only spare a
// request the server would refuse anyway. Main thread only.
class ChattingManager : public Ingame_Panel<ChattingManager>
{
public:
    static constexpr int32_t PARAGRAPH_CAPACITY = 100;
    static constexpr int32_t MAX_LOG_SIZE = 20;

    // A received or echoed message turned into a line and raised on the match bus.
    virtual void ChatTextAdd(const std::string& nickName, const std::string& chat, ChatType type, int32_t subType);
    // An emoji line: "{0} : " with the nickname, or with the area's name when subType is not 0.
    virtual void SendEmoji(const std::string& nickName, const std::string& emoji, int32_t subType);
    // The local send rules; a refusal adds its own line.
    [[nodiscard]] virtual bool CheckMessage(ChatType chatType, const std::string& msg);

    // The bus's action-log handler: keeps the line (newest first) and refreshes an open panel.
    void MakeChatLog(AllLogType type, const std::string& content, const std::string& emoji);
    void ReceiveNoticeMessage(const std::string& message);
    // The input's submit: empties the input and sends the filtered text.
    void SendChatMessage(const std::string& text);
    // An emoji from the emoji picker, with the area for a "Comeon" emoji (else 0).
    void SendEmojiMessage(const std::string& emoji, int32_t fieldType);
    void OnAdminChat(const std::string& msg) { (void)msg; }

    // The clip's moved callback: brings a kept line in at the end the view has reached.
    void Routine();

    [[nodiscard]] const std::deque<ChatParagraph>& p_paragraphs() const { return listParagraph; }
    [[nodiscard]] const std::vector<engine::Ref<ChatLog>>& p_logs() const { return logs; }
    [[nodiscard]] int32_t p_index() const { return index; }
    [[nodiscard]] bool p_scrolling() const { return scrolling; }
    [[nodiscard]] ChatType p_MyChatType() const { return MyChatType; }
    [[nodiscard]] engine::ui::UIInput* p_input() const;
    [[nodiscard]] engine::ui::UIScrollView* p_scrollView() const;

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Routine Refresh();
    void StartRefresh();
    void Subscribe();
    void Fill(ChatLog& log, int32_t paragraph) const;
    void MoveToFirst(ChatLog& log);
    void MoveToLast(ChatLog& log);
    // Renames the objects by position, takes the highlights off, and moves the view by dy with
    // recycling held off.
    void AfterMove(float dy);
    void SetInputEnabled(bool enabled);

    engine::Ref<engine::ui::UIInput> input;
    engine::Ref<engine::ui::UILabel> inputLabel;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UITable> wrapContent;
    engine::Ref<engine::ui::UIPanel> scrollPanel;
    ChatType MyChatType = ChatType::NONE;
    std::deque<ChatParagraph> listParagraph;
    std::vector<engine::Ref<ChatLog>> logs;
    bool scrolling = false;
    int32_t index = 0;
    float scrollPanelY = 0.0f;
    bool isOpening = false;
    engine::Routine _refresh;
    // The match root whose bus the two handlers below are on; a new match root is subscribed
    // to afresh.
    std::weak_ptr<Ingame> _match;
    engine::Subscription _actionLog;
    engine::Subscription _notices;
    engine::Subscription _clipMoved;
    engine::Subscription _submit;
};
