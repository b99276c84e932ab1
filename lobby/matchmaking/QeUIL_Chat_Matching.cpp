/*
 * Shows the team room's chat lines and sends the player's own over the live MatchingSocket; with
 * no socket, opening the chat leaves the list as it was.
 */
#include "lobby/matchmaking/QeUIL_Chat_Matching.h"

#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/ui/UIInput.h"
#include "lobby/matchmaking/MatchingSocket.h"

void QeUIL_Chat_Matching::Init()
{
    FindScrollView(Owner());
    BindInput("Input_Chat");
    Clear();
}

void QeUIL_Chat_Matching::OnEnable()
{
    if (MatchingSocket* socket = MatchingSocket::inst())
        ShowChatLog(socket->p_chatQueue());
}

void QeUIL_Chat_Matching::SendChatMessage(const std::string& message)
{
    if (message.empty())
        return;
    // Emptied whether or not a socket is there to take the message.
    if (engine::ui::UIInput* input = _input.Get())
        input->SetValue("");
    // When no word filter exists yet, the message goes out as typed.
    SwearWordManager* filter = SwearWordManager::Existing();
    const std::string filtered = filter != nullptr ? filter->CheckAndReplaceChat(message) : message;
    if (MatchingSocket* socket = MatchingSocket::inst())
        socket->SendChatMessage(filtered);
}

void QeUIL_Chat_Matching::ClearChat()
{
    BindLines({}, false);
}

void QeUIL_Chat_Matching::Clear()
{
    ClearChat();
    SetInputLabel(LocalizationDB::Dynamic("대화를 할 수 있습니다."));
}
