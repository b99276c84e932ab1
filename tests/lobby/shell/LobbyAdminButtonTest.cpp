// The lobby home screen's operator button on the shipped layout: hidden when the screen is made,
// shown by a refresh only for an account the lobby summary marks as an operator, also when the
// mark arrives after the screen's first refresh, and hidden again for an unmarked account.
#include "lobby/shell/LobbyShellFixture.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "model/state/QePlayerInfo.h"

#include <gtest/gtest.h>

namespace
{

class LobbyAdminButtonTest : public LobbyShellFixture
{
protected:
    void SetUp() override
    {
        LobbyShellFixture::SetUp();
        AddLobbyTemplates();
        Register();
        SignIn(Nia());
    }
    QeUIL_Lobby* Show()
    {
        ShowLobby();
        QeUIL_Lobby* lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        EXPECT_NE(lobby, nullptr);
        return lobby;
    }
    bool ButtonShown(QeUIL_Lobby* lobby) const { return In(lobby->Owner(), "Btn_Admin")->ActiveSelf(); }
};

TEST_F(LobbyAdminButtonTest, AnUnmarkedAccountNeverSeesTheButton)
{
    Player().p_isAdmin = false;
    QeUIL_Lobby* lobby = Show();
    EXPECT_FALSE(ButtonShown(lobby));
    lobby->LobbyOpenEvent();
    EXPECT_FALSE(ButtonShown(lobby));
    lobby->UpdateData();
    EXPECT_FALSE(ButtonShown(lobby));
}

TEST_F(LobbyAdminButtonTest, TheMarkShowsTheButtonWhenItArrivesAndItsLossHidesIt)
{
    // Marked from the start: the screen's first refresh shows it.
    Player().p_isAdmin = true;
    QeUIL_Lobby* lobby = Show();
    EXPECT_TRUE(ButtonShown(lobby));

    // The summary of another sign-in without the mark: the next refresh hides it.
    Player().p_isAdmin = false;
    lobby->UpdateData();
    EXPECT_FALSE(ButtonShown(lobby));

    // The mark comes with the lobby's data, after the screen's first refresh: the opening shows it.
    Player().p_isAdmin = true;
    lobby->LobbyOpenEvent();
    EXPECT_TRUE(ButtonShown(lobby));
}

} // namespace
