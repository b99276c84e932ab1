/*
 * Holds the one lobby object the match talks to and fills an empty slot on first use with a lobby
 * that ignores commands and answers no or null, so callers need no null check.
 */
#include "match/LobbySeams.h"

namespace
{

class NoLobby final : public IMatchLobby
{
public:
    Ingame_Socket* MatchSocket() const override { return nullptr; }
    bool IsGameWon() const override { return false; }
    void SetGameWon(bool) override {}
    void KeepDecidedPlayMode(PlayMode) override {}
    void KeepPrivateRoomKey(const std::string&) override {}
    void ForgetTeamRoomMembers() override {}
    void CheckRunningBattle() override {}
    bool IsRoomChatBlocked() const override { return false; }
    void SetRoomChatBlocked(bool) override {}
    IMatchWaitingRoom* WaitingRoom() const override { return nullptr; }
    IMatchMatchingIndicator* MatchingIndicator() const override { return nullptr; }
    IMatchMatchingIndicator* OverlayMatchingIndicator(bool) override { return nullptr; }
    void CloseLobbyPopup() override {}
};

std::shared_ptr<IMatchLobby>& Current()
{
    static std::shared_ptr<IMatchLobby> installed;
    return installed;
}

} // namespace

void LobbySeams::InstallLobby(std::shared_ptr<IMatchLobby> lobby)
{
    Current() = std::move(lobby);
}

void LobbySeams::Reset()
{
    Current().reset();
}

// The returned reference lasts only while its object is owned: installing another lobby or
// resetting drops this slot's share, so callers should fetch it anew.
IMatchLobby& LobbySeams::Lobby()
{
    if (!Current())
        Current() = std::make_shared<NoLobby>();
    return *Current();
}
