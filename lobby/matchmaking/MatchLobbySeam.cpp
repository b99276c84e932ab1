/*
 * Answers the match's calls to the lobby through one stateless object. Nothing is cached here: the
 * socket, the won flag, the waiting room, the indicators and the popup are looked up again on each
 * call, so a pointer handed out is the one current at that moment and may be null.
 * InstallMatchLobbySeam puts the object in place, first from a static initializer.
 */
#include "lobby/matchmaking/MatchLobbySeam.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/shell/BigPopupControl.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "match/LobbySeams.h"
#include "ui/screens/QeUIManager.h"

#include <memory>

namespace
{

class ManagerLobby final : public IMatchLobby
{
public:
    Ingame_Socket* MatchSocket() const override { return QeNetworkManager::Instance().p_socket(); }
    bool IsGameWon() const override { return QeNetworkManager::Instance().isGameWin; }
    void SetGameWon(bool won) override { QeNetworkManager::Instance().isGameWin = won; }
    void KeepDecidedPlayMode(PlayMode mode) override { QeNetworkManager::Instance().previousPlayMode = mode; }
    void KeepPrivateRoomKey(const std::string& roomKey) override
    {
        QeNetworkManager::Instance().secretRoomKey = roomKey;
    }
    void ForgetTeamRoomMembers() override { QeNetworkManager::Instance().p_teamRoomUserList.clear(); }
    void CheckRunningBattle() override { QeNetworkManager::CheckingUserStatus(); }
    bool IsRoomChatBlocked() const override { return QeUIL_GameWaiting::p_isBlockChat; }
    void SetRoomChatBlocked(bool blocked) override { QeUIL_GameWaiting::p_isBlockChat = blocked; }

    IMatchWaitingRoom* WaitingRoom() const override
    {
        return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    }
    IMatchMatchingIndicator* MatchingIndicator() const override { return QeUIL_MatchingUI::Current(); }
    IMatchMatchingIndicator* OverlayMatchingIndicator(bool makeOverlay) override
    {
        QeUIManager& ui = QeUIManager::Instance();
        // With makeOverlay false the overlay is only looked up, and the cast turns both an absent
        // screen and one of another type into null. The caller then gets null, not an indicator.
        QeUIL_LobbyGlobalUI* overlay =
            makeOverlay ? ui.p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>()
                        : dynamic_cast<QeUIL_LobbyGlobalUI*>(ui.FindGlobalUI(QeE_UI_SCENE::G_LobbyGlobalUI));
        return overlay != nullptr ? overlay->p_matchingUI() : nullptr;
    }
    void CloseLobbyPopup() override
    {
        if (BigPopupControl* popup = BigPopupControl::inst())
            popup->close();
    }
};

// The match's tests run the match without the client's boot; the lobby is linked all the same.
const bool installedOnLoad = []
{
    InstallMatchLobbySeam();
    return true;
}();

} // namespace

void InstallMatchLobbySeam()
{
    // A function-local static is built on the first call, so the call made during static
    // initialization does not depend on the order of other globals.
    static const std::shared_ptr<ManagerLobby> seam = std::make_shared<ManagerLobby>();
    // Comparing addresses makes a repeated call a no-op, while a different lobby installed in
    // between is replaced again.
    if (&LobbySeams::Lobby() != seam.get())
        LobbySeams::InstallLobby(seam);
}
