/*
 * Runs a chat panel made of a log that opens and closes, an input field and a bounded queue of
 * recent lines. Init binds the widgets and handlers and must come before the rest. Typed text goes
 * through SendChatMessage to the socket, while lines to display arrive through CreateChat,
 * directly or by way of UpdateChat. CreateChat queues each line and shows it in the open log or,
 * while that is closed, in the input's label.
 */
#include "lobby/room/QeUIL_Chat.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/ChatType.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <utility>

namespace
{

constexpr std::string_view kPlaceholderKey = "하고 싶은 말을 입력해주세요";
constexpr std::string_view kIdleKey = "대화를 할 수 있습니다.";
constexpr std::string_view kBlockedHintKey = "밝고 아름다운 채팅창을 만들어 보아요.";

} // namespace

// ---- One line ----

void QeUIL_Chat_Item::_Init()
{
    // The lookup runs only while no label is held, so repeated calls cost nothing more.
    if (_label.Get() == nullptr)
        _label = engine::Ref<engine::ui::UILabel>(
            QeObjectFinder::FindComponent<engine::ui::UILabel>(Owner(), "Label", false));
}

void QeUIL_Chat_Item::SetData(const std::any& data)
{
    // Data that does not hold a string leaves the line's former text in place.
    const std::string* line = DataAs<std::string>(data);
    if (line == nullptr)
        return;
    if (engine::ui::UILabel* label = _label.Get())
        label->SetText(*line);
}

// ---- The waiting room's panel ----

void QeUIL_Chat::Init()
{
    _chatLogObj = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), "ChatLog"));
    if (_chatLogObj.Get() == nullptr)
        QeLogger::LogError("[QeUIL_Chat] no \"ChatLog\" under {0}", Owner()->Name());
    FindScrollView(_chatLogObj.Get());
    if (engine::SceneObject* log = _chatLogObj.Get())
    {
        (void)QeUIButton::EventClick(log, "Button_Close", [this] { OnClick_Btn_Close(); });
    }
    (void)QeUIButton::EventClick(Owner(), "Button_Chat", [this] { OnClick_Btn_Chat(); });
    // This has to come before the collider lookup, which starts from the input that BindInput
    // stores.
    BindInput("Label_Input");
    if (engine::SceneObject* input = _input.Get() != nullptr ? _input->Owner() : nullptr)
        _inputCollider = engine::Ref<engine::ui::UIBoxCollider>(input->GetComponent<engine::ui::UIBoxCollider>());
    // The panel starts closed: log hidden, input not touchable, idle text in the label.
    Clear();
}

void QeUIL_Chat::FindScrollView(engine::SceneObject* parent)
{
    _scrollView = engine::Ref<QeUIScrollView>(
        parent != nullptr ? QeObjectFinder::FindComponent<QeUIScrollView>(parent, "ScrollView", false) : nullptr);
    if (_scrollView.Get() == nullptr)
        QeLogger::LogError("[QeUIL_Chat] no chat list \"ScrollView\" under {0}", Owner()->Name());
}

void QeUIL_Chat::BindInput(std::string_view inputName)
{
    _input = engine::Ref<engine::ui::UIInput>(
        QeObjectFinder::FindComponent<engine::ui::UIInput>(Owner(), inputName, false));
    engine::ui::UIInput* input = _input.Get();
    if (input == nullptr)
    {
        QeLogger::LogError("[QeUIL_Chat] no chat input \"{0}\" under {1}", inputName, Owner()->Name());
        return;
    }
    input->SetDefaultText(LocalizationDB::Dynamic(kPlaceholderKey));
    // The handler reads the input through its weak handle: the panel and the input die together,
    // but a submit may come while the panel is being torn down.
    _submitToken = input->onSubmit.Add(
        [self = engine::Ref<QeUIL_Chat>(this)]
        {
            QeUIL_Chat* chat = self.Get();
            engine::ui::UIInput* field = chat != nullptr ? chat->_input.Get() : nullptr;
            // A copy: sending empties the input, and the typed line must outlive that.
            if (field != nullptr)
                chat->SendChatMessage(std::string(field->Value()));
        });
}

void QeUIL_Chat::SendChatMessage(const std::string& message)
{
    if (message.empty())
        return;
    // The field is emptied before the block check, so a blocked message disappears from it as
    // well.
    if (engine::ui::UIInput* input = _input.Get())
        input->SetValue("");
    // The hint takes the message's place in the player's own queue, and nothing is sent.
    if (_isBlockChat)
    {
        CreateChat(LocalizationDB::Dynamic(kBlockedHintKey));
        return;
    }
    SwearWordManager* filter = SwearWordManager::Existing();
    const std::string filtered = filter != nullptr ? filter->CheckAndReplaceChat(message) : message;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    const bool team = PlayModeExtension::IsTeamMode(QePlayerInfo::Instance().p_PlayMode);
    // The sent line is not queued here; it appears in the log only once it is handed to UpdateChat
    // or CreateChat.
    socket->SendChatMessage(filtered, team ? ChatType::TEAM : ChatType::NONE, 0);
}

void QeUIL_Chat::CreateChat(const std::string& chatLogText)
{
    // Dropping the oldest line before adding the new one keeps the queue from growing past its
    // limit.
    if (_chatQueue.size() >= _CHAT_QUEUE_MAX_COUNT)
        _chatQueue.pop_front();
    _chatQueue.push_back(chatLogText);
    if (p_isLogOpen())
        ShowChatLog(_chatQueue);
    else
        SetInputLabel(chatLogText);
}

void QeUIL_Chat::UpdateChat(const std::string& nick, const std::string& message)
{
    CreateChat(nick + " : " + message);
}

// Shows the given lines without storing them: the next CreateChat with the log open binds the
// panel's own queue again.
void QeUIL_Chat::UpdateChat(const std::deque<std::string>& queue)
{
    ShowChatLog(queue);
}

void QeUIL_Chat::ShowChatLog(const std::deque<std::string>& chatQueue)
{
    BindLines(std::vector<std::string>(chatQueue.begin(), chatQueue.end()), true);
}

void QeUIL_Chat::BindLines(std::vector<std::string> lines, bool isForceReposition)
{
    // Each binding gets a fresh vector instead of changing the one already handed to the view, and
    // the member keeps the current one alive.
    _shownLines = std::make_shared<std::vector<std::string>>(std::move(lines));
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(_shownLines, isForceReposition);
}

void QeUIL_Chat::OnClick_Btn_Chat()
{
    // The block flag is copied only here and only in the waiting scene, so SendChatMessage works
    // with the state as of the last press of this button.
    if (QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_GameWaiting)
        _isBlockChat = QeUIL_GameWaiting::p_isBlockChat;
    // Read once before the log is switched, so that the log, the collider and the label all follow
    // the same new state.
    const bool open = !p_isLogOpen();
    if (engine::SceneObject* log = _chatLogObj.Get())
        log->SetActive(open);
    if (engine::ui::UIBoxCollider* collider = _inputCollider.Get())
        collider->SetEnabled(open);
    // Opening clears the preview line out of the field; closing puts the newest line back.
    SetInputLabel(open ? std::string() : NewestOrIdleText());
    // Lines that came while the log was closed went only into the queue, so the list is bound anew
    // on opening.
    if (open)
        ShowChatLog(_chatQueue);
}

// Unlike the toggle button this only ever closes, with a sound. The queue is kept, so reopening
// shows the same lines.
void QeUIL_Chat::OnClick_Btn_Close()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE);
    if (engine::SceneObject* log = _chatLogObj.Get())
        log->SetActive(false);
    if (engine::ui::UIBoxCollider* collider = _inputCollider.Get())
        collider->SetEnabled(false);
    SetInputLabel(NewestOrIdleText());
}

// Empties both the shown list and the queue, but leaves the log's open state and the input's label
// to the caller.
void QeUIL_Chat::ClearChat()
{
    BindLines({}, false);
    _chatQueue.clear();
}

void QeUIL_Chat::Clear()
{
    ClearChat();
    if (engine::SceneObject* log = _chatLogObj.Get())
        log->SetActive(false);
    if (engine::ui::UIBoxCollider* collider = _inputCollider.Get())
        collider->SetEnabled(false);
    // The queue has just been emptied, so there is no newest line to show instead.
    SetInputLabel(LocalizationDB::Dynamic(kIdleKey));
}

bool QeUIL_Chat::p_isLogOpen() const
{
    const engine::SceneObject* log = _chatLogObj.Get();
    return log != nullptr && log->ActiveSelf();
}

std::string QeUIL_Chat::p_inputLabelText() const
{
    engine::ui::UIInput* input = _input.Get();
    engine::ui::UILabel* label = input != nullptr ? input->Label() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

bool QeUIL_Chat::p_isInputTouchable() const
{
    const engine::ui::UIBoxCollider* collider = _inputCollider.Get();
    return collider != nullptr && collider->Enabled();
}

// Writes the label the input draws, not the value that a submit reads, so a preview line is not
// set as typed text.
void QeUIL_Chat::SetInputLabel(const std::string& text)
{
    engine::ui::UIInput* input = _input.Get();
    if (engine::ui::UILabel* label = input != nullptr ? input->Label() : nullptr)
        label->SetText(text);
}

std::string QeUIL_Chat::NewestOrIdleText() const
{
    // CreateChat appends at the end, so the back of the queue is the newest line.
    return _chatQueue.empty() ? LocalizationDB::Dynamic(kIdleKey) : _chatQueue.back();
}
