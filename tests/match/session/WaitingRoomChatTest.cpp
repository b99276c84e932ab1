// A chat line sent from the lobby scene: it shows in the waiting room, under the account's
// nickname, only while the waiting room is the current screen.
#include "LobbyRoomFixture.h"

#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/RoomComponents.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "startup/steps/StartComponents.h"
#include "support/Pump.h"
#include "support/ResourceFixture.h"
#include "support/TestServer.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Puts the socket together by hand, with the client and the facade on one scene object, so a chat
// line can be sent without first creating or joining a room.
class WaitingRoomChat : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby();
        SignIn("Wren");

        // A match root whose nickname differs from the account's.
        M::MyInfoData data;
        // The character has to be assigned before its nickname can be set through it. With "Ansel"
        // here and "Wren" on the account, the name shown on a chat line tells which of the two was
        // used.
        data.fieldCharacter = M::FieldCharacter{};
        data.fieldCharacter->userNickname = "Ansel";
        Ingame::Init(data);

        auto* object = engine::SceneObject::Create("Ingame_Socket");
        client = object->AddComponent<IngameClient>();
        facade = object->AddComponent<Ingame_Socket>();
        client->Connect("ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room", [] {});
        ASSERT_TRUE(PumpUntil([&] { return client->State() == IngameClientStates::Connected; }));
        // Gives "chat" an empty result as its answer, which lets the pending request finish and
        // Settle succeed.
        server->Control("POST", "match/scenario", {{"methods", {{"chat", {{"result", json::object()}}}}}});
    }
    void TearDown() override { LeaveLobby(); }
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
    }
    // True once no request is waiting for its answer. The tests call it after each send, before
    // looking at the server or the screen.
    bool Settle()
    {
        return PumpUntil([&] { return client->PendingRequests().empty(); });
    }
    // Counts all chats the server reports so far, not just those since the last call.
    size_t ChatsReceived() const
    {
        size_t count = 0;
        const json received = server->Control("GET", "match/received");
        for (const auto& entry : received["envelopes"])
            if (entry.contains("envelope") && entry["envelope"].is_object() &&
                entry["envelope"]["method"] == "chat")
                ++count;
        return count;
    }

    IngameClient* client = nullptr;
    Ingame_Socket* facade = nullptr;
};

TEST_F(WaitingRoomChat, ShowsOnlyOnTheWaitingRoomUnderTheAccountsNickname)
{
    // The first half means something only if another screen is current, so this is checked before
    // sending.
    ASSERT_NE(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
    facade->SendChatMessage("before", ChatType::NONE, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ChatsReceived(), 1u) << "sent, though no screen shows it";

    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameWaiting);
    // The scene change is waited for, and the screen is fetched only afterwards.
    ASSERT_TRUE(
        PumpUntil([] { return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_GameWaiting; }));
    QeUIL_GameWaiting* room = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    ASSERT_NE(room, nullptr);
    // Taken after the first message, so the growth by one below comes from the second message
    // alone, whatever lines the room already holds.
    const size_t linesBefore = room->p_chatLines().size();

    facade->SendChatMessage("ready when you are", ChatType::NONE, 0);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(room->p_chatLines().size(), linesBefore + 1);
    EXPECT_EQ(room->p_chatLines().back().nickname, "Wren");
    EXPECT_EQ(room->p_chatLines().back().message, "ready when you are");
}

} // namespace
