/*
 * Checks that the session interface used by the network requests passes through to the network
 * manager, the player and the sign-in handler once the seam is installed, and falls back to a null
 * session otherwise. One test moves from null session to seam and back, with the same state set up
 * beforehand, so a differing answer comes from the installed session alone.
 */
#include "lobby/matchmaking/NetworkSessionSeam.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/INetworkSession.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

class NetworkSessionSeamTest : public engine::EngineFixture
{
protected:
    void TearDown() override
    {
        INetworkSession::Install(nullptr);
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        // The provider is a static field that neither instance reset touches, so it is put back
        // separately.
        QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::NONE;
        EngineFixture::TearDown();
    }
};

TEST_F(NetworkSessionSeamTest, TheRequestsReadTheManagerOnceInstalledAndTheNullSessionOtherwise)
{
    QeNetworkManager::Instance().secretRoomKey = "ROOM-9";
    QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::HALVANE_ANDROID;
    // The match options need a user; an empty one is enough for GetBattleOption to give a value.
    QePlayerInfo::Instance().UpdateUserData(std::make_shared<Varnholt::Model::User>());

    // Nothing installed: the null session answers as before any sign-in and keeps nothing.
    INetworkSession::Install(nullptr);
    INetworkSession& none = INetworkSession::Current();
    EXPECT_EQ(none.GetAuthProvider(), AuthProvider::NONE);
    EXPECT_FALSE(none.GetBattleOption());
    EXPECT_EQ(none.secretRoomKey(), "");
    none.ClearSecretRoomKey();
    // The key survives because clearing through the null session must not reach the manager.
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "ROOM-9");

    InstallNetworkSessionSeam();
    INetworkSession& session = INetworkSession::Current();
    EXPECT_NE(&session, &none);
    EXPECT_EQ(session.GetAuthProvider(), AuthProvider::HALVANE_ANDROID);
    EXPECT_TRUE(session.GetBattleOption());
    EXPECT_EQ(session.secretRoomKey(), "ROOM-9");
    session.ClearSecretRoomKey();
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "");

    // A manager made afresh is the one asked; without a user there are no match options.
    QeNetworkManager::ResetInstanceForTests();
    QePlayerInfo::ResetInstanceForTests();
    // The seam is not installed again after the reset, so reading ROOM-10 proves that it looks the
    // manager up on each call and holds no reference to the old one.
    QeNetworkManager::Instance().secretRoomKey = "ROOM-10";
    EXPECT_EQ(INetworkSession::Current().secretRoomKey(), "ROOM-10");
    EXPECT_FALSE(INetworkSession::Current().GetBattleOption());

    // The manager still holds ROOM-10 here, so the empty key shows that the null session is
    // answering again.
    INetworkSession::Install(nullptr);
    EXPECT_EQ(INetworkSession::Current().secretRoomKey(), "");
}

} // namespace
