/*
 * Checks how long the match socket object, the match root and the match-making session live as
 * sockets are replaced and scenes change. Sockets are made through QeNetworkManager and scenes
 * changed through QeGameManager. The scene tests first call ConnectMatchTeardown and hold the
 * returned subscription to the end. Objects are watched through engine::Ref, which reads as null
 * once its object is destroyed, where a raw pointer would dangle.
 */
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/MatchTeardown.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "services/QeGameManager.h"
#include "startup/steps/StartComponents.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

class SocketObject : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Both managers are singletons that outlive a test. They are reset here and again in
        // TearDown, so that a flag such as isGameWin cannot carry over.
        QeGameManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        // The socket object's template is the app's own built-in one.
        Resources().SetBuiltInResources(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        // Component types are registered before any test creates a socket object, since that
        // object is built from a template.
        RegisterStartComponents();
        RegisterMatchComponents();
        // The scenes have empty loaders: a change of scene can run in full without building any
        // real content.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Step(0.0);
    }
    void TearDown() override
    {
        // The match root goes first, while the engine objects of the base fixture still exist; the
        // managers are reset last.
        Ingame::inst.reset();
        ResourceFixture::TearDown();
        QeGameManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
    }
};

TEST_F(SocketObject, TheTemplateCarriesTheClientAndANewObjectReplacesTheOldAtOnce)
{
    Ingame_Socket* first = QeNetworkManager::Instance().CreateSocket("MatchSocket");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "MatchSocket");
    EXPECT_EQ(Ingame_Socket::Instance(), first);
    ASSERT_NE(first->p_ingameClient(), nullptr);
    EXPECT_EQ(first->p_ingameClient()->State(), IngameClientStates::Unconnected);
    engine::Ref<engine::SceneObject> firstObject(first->Owner());

    Ingame_Socket* second = QeNetworkManager::Instance().CreateSocket("MatchSocket2");
    // No frame runs between the two creations, so the old object is destroyed inside the second
    // call. The names differ, so the replacement does not depend on a matching name.
    EXPECT_EQ(firstObject.Get(), nullptr);
    EXPECT_EQ(Ingame_Socket::Instance(), second);
}

TEST_F(SocketObject, LeavingTheBattleScenesEndsTheMatchAndTheSocketObject)
{
    engine::Subscription teardown = ConnectMatchTeardown();
    Ingame_Socket* facade = QeNetworkManager::Instance().CreateSocket("MatchSocket");
    ASSERT_NE(facade, nullptr);
    engine::Ref<engine::SceneObject> object(facade->Owner());
    Ingame::Init(Varnholt::Model::MyInfoData{});
    Step(0.0);

    // Battle scenes keep both.
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
    // Longer than the 0.2 seconds in which the lobby change below removes the object, so its
    // survival here is not a matter of waiting too briefly.
    RunFor(0.5);
    EXPECT_NE(object.Get(), nullptr);
    EXPECT_NE(Ingame::inst, nullptr);

    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
    // Checked before any frame runs: the match root is gone when ChangeScene returns, while the
    // socket object lasts a little longer and disappears during the frames that follow.
    EXPECT_EQ(Ingame::inst, nullptr);
    EXPECT_NE(object.Get(), nullptr);
    RunFor(0.2);
    EXPECT_EQ(object.Get(), nullptr);
}

// A won match must not make the next one look decided: its pass-code win would start nothing.
TEST_F(SocketObject, EnteringABattleSceneForgetsTheLastMatchsDecision)
{
    engine::Subscription teardown = ConnectMatchTeardown();
    QeNetworkManager& network = QeNetworkManager::Instance();
    network.isGameWin = true;
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
    // No frame has run, so the flag is cleared within the scene change itself.
    EXPECT_FALSE(network.isGameWin);

    network.isGameWin = true;
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
    EXPECT_TRUE(network.isGameWin) << "the lobby forgets it once its data has arrived";
}

// The team room's roster and the match-making session belong to the scene they were made in.
TEST_F(SocketObject, EverySceneChangeEmptiesTheTeamRoomAndEndsTheMatchMakingSocket)
{
    engine::Subscription teardown = ConnectMatchTeardown();
    QeNetworkManager& network = QeNetworkManager::Instance();
    // The match-making socket ends on the way into a battle too, unlike the match socket object,
    // which stays through it.
    for (QeE_GAMESCENE_TYPE scene : {QeE_GAMESCENE_TYPE::Ingame, QeE_GAMESCENE_TYPE::LobbyScene})
    {
        SCOPED_TRACE(static_cast<int>(scene));
        // Filled again on each pass, because the previous scene change emptied it; an empty list
        // at the start would prove nothing.
        network.p_teamRoomUserList = {Varnholt::Model::MatchingUser{}, Varnholt::Model::MatchingUser{}};
        engine::Ref<MatchingSocket> matching(network.CreateMatchingSocket());
        ASSERT_NE(matching.Get(), nullptr);
        QeGameManager::Instance().ChangeScene(scene);
        RunFor(0.2);
        EXPECT_TRUE(network.p_teamRoomUserList.empty());
        EXPECT_EQ(matching.Get(), nullptr);
        // The static accessor must be cleared along with the object, or later callers would reach
        // a destroyed socket.
        EXPECT_EQ(MatchingSocket::inst(), nullptr);
    }
}

} // namespace
