#pragma once

#include "lobby/room/QeUIL_Chat.h"

// The chat of a team prepare room, in the game-ready screen's room and in the lobby's team chat
// window: an always visible list and an input. It keeps no lines of its own: it shows the
// match-making socket's line store, which the socket hands it whenever a line arrives, and sends
// over that socket. Main thread only.
class QeUIL_Chat_Matching : public QeUIL_Chat
{
public:
    void Init() override;
    void SendChatMessage(const std::string& message) override;
    // Empties the list only: the socket's store stays, so reopening shows it again.
    void ClearChat() override;
    void Clear() override;

protected:
    // Becoming active shows the live socket's store.
    void OnEnable() override;
};
