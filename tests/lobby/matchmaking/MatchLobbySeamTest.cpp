#include "lobby/matchmaking/MatchLobbySeam.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/LobbySeams.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

class MatchLobbySeamTest : public engine::EngineFixture
{
protected:
    void TearDown() override
    {
        InstallMatchLobbySeam();
        QeNetworkManager::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
        EngineFixture::TearDown();
    }
};

// The match's tests run without the client's boot: the lobby's answers are in place once the
// library is loaded, and each answer comes from the manager of the moment.
TEST_F(MatchLobbySeamTest, TheMatchReadsAndTellsTheLobbysManagerOfTheMoment)
{
    IMatchLobby& lobby = LobbySeams::Lobby();
    QeNetworkManager::Instance().isGameWin = true;
    EXPECT_TRUE(lobby.IsGameWon());

    QeNetworkManager::ResetInstanceForTests();
    EXPECT_FALSE(lobby.IsGameWon()) << "a manager made afresh knows no decision";
    lobby.SetGameWon(true);
    lobby.KeepDecidedPlayMode(PlayMode::TEAM);
    lobby.KeepPrivateRoomKey("ROOM-9");
    QeNetworkManager::Instance().p_teamRoomUserList.resize(2);
    lobby.ForgetTeamRoomMembers();
    lobby.SetRoomChatBlocked(true);
    const QeNetworkManager& network = QeNetworkManager::Instance();
    EXPECT_TRUE(network.isGameWin);
    EXPECT_EQ(network.previousPlayMode, PlayMode::TEAM);
    EXPECT_EQ(network.secretRoomKey, "ROOM-9");
    EXPECT_TRUE(network.p_teamRoomUserList.empty());
    EXPECT_TRUE(QeUIL_GameWaiting::p_isBlockChat);
    EXPECT_TRUE(lobby.IsRoomChatBlocked());

    // Outside the lobby scene there is no waiting room, no indicator and no socket object.
    EXPECT_EQ(lobby.WaitingRoom(), nullptr);
    EXPECT_EQ(lobby.OverlayMatchingIndicator(false), nullptr);
    EXPECT_EQ(lobby.MatchSocket(), nullptr);

    // Installing again keeps the one link.
    InstallMatchLobbySeam();
    EXPECT_EQ(&LobbySeams::Lobby(), &lobby);
}

} // namespace
