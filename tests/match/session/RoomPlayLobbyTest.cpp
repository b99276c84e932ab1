// A private room made from the lobby on the test server's room play, end to end: the real socket
// object and waiting room meet the room's greeter, and the friend list and invitations of the
// community API bring a friend in; a repeated invitation is the server's 10159 with its box.
#include "LobbyRoomFixture.h"

#include "engine/platform/FakeServices.h"
#include "lobby/matchmaking/NetworkSessionSeam.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/Socket_Notification.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/AccountRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "tutorial/QeTutorialManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// The sign-in, the first seat handed to match/rooms and the expected "hunm" of the invitation
// share this number, so the signed-in account and the player in the room are the same person to
// the server.
constexpr int64_t kMe = 501;
constexpr int64_t kIlse = 900111;

class RoomPlayLobby : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        // The invitation reads the room key and options from the match-making session.
        InstallNetworkSessionSeam();
        SignIn("Wren", kMe);
        server->Control("POST", "game/room", json::object());
        server->Control("POST", "game/friend", json::object());
        // The greeter comes in by itself shortly after the room is made and speaks after another
        // delay, so tests pump frames until it is there instead of checking right after the
        // request.
        server->Control("POST", "match/rooms",
                        {{"players", {{{"userNum", kMe}, {"nickname", "Wren"}}}},
                         {"greeter",
                          {{"nickname", "Marlo"},
                           {"userNum", 900201},
                           {"chat", "Hello! Glad to be in."},
                           {"joinDelayMs", 20},
                           {"chatDelayMs", 20}}}});
    }
    void TearDown() override { LeaveLobby(); }
    // These singletons and statics outlive a test. Without the reset, a friend list, play mode,
    // room key or waiting room left by one test would still be there in the next.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
        QeTutorialManager::isTutorial = false;
        ScenarioLoader::Clear();
    }

    static QeUIL_GameWaiting* Waiting() { return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>(); }
    // Serves as a wait condition, so it has to cope with frames before the waiting room exists,
    // hence the null check first. The count must match exactly: a room that already holds three
    // does not satisfy InRoomWith(2).
    static bool InRoomWith(size_t players)
    {
        QeUIL_GameWaiting* waiting = Waiting();
        return waiting != nullptr && waiting->p_waitRoomStatus() == QeE_STATE::WAIT &&
               waiting->p_joinedUserCharacters().size() == players;
    }
    // Uses Waiting() without a null check, so call it after InRoomWith has held. Null entries are
    // skipped, which can make the list shorter than the count InRoomWith compared.
    static std::vector<std::string> Nicknames()
    {
        std::vector<std::string> names;
        for (const auto& user : Waiting()->p_joinedUserCharacters())
            if (user != nullptr)
                names.push_back(user->userNickname);
        return names;
    }
    std::string AllLogs() const { return logs->Text(); }

    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    engine::ScopedFakeServices services;
};

TEST_F(RoomPlayLobby, ARoomFromTheLobbyMeetsItsGreeterAndAnInvitedFriendJoinsIt)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
    ASSERT_NE(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Room"), nullptr);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(M::BattleOptionParam{}, PlayMode::HIDDEN));
    // The greeter's chat comes later than its join. Waiting for two characters alone could end
    // before any line exists, and p_chatLines()[0] below would then read an empty list.
    ASSERT_TRUE(PumpUntil([] { return InRoomWith(2) && !Waiting()->p_chatLines().empty(); })) << AllLogs();
    EXPECT_EQ(Nicknames(), (std::vector<std::string>{"Wren", "Marlo"}));
    EXPECT_EQ(Waiting()->p_chatLines()[0].nickname, "Marlo");
    EXPECT_EQ(Waiting()->p_chatLines()[0].message, "Hello! Glad to be in.");
    // Kept to compare with two other places: the server's own room and the "rk" the invitation
    // sends further down.
    const std::string roomKey = QeNetworkManager::Instance().secretRoomKey;
    EXPECT_EQ(server->Control("GET", "match/rooms")["rooms"][0]["roomKey"], roomKey);

    // The friend list: four friends, one of them in league placement.
    bool listed = false;
    // The callback merely flags the answer. The test reads the friends from QePlayerInfo, so the
    // list has to be stored there by the time the callback has run.
    CommunityApi::RequestAllFriends([&](std::shared_ptr<CommunityApi::FriendListResult>) { listed = true; });
    ASSERT_TRUE(PumpUntil([&] { return listed; })) << AllLogs();
    const auto& friends = QePlayerInfo::Instance().p_listFriends;
    ASSERT_EQ(friends.size(), 4u);
    const auto odo = std::find_if(friends.begin(), friends.end(),
                                  [](const FriendInformation& f) { return f.nickname == "Odo"; });
    // An ASSERT, because the next line dereferences the iterator.
    ASSERT_NE(odo, friends.end());
    EXPECT_TRUE(odo->isBatch);

    // Inviting Ilse, who is online: the invitation is taken and she joins the room.
    int invited = 0;
    CommunityApi::RequestInviteRoom(kIlse, [&](const engine::json::Value&) { ++invited; });
    // The invitation's reply and Ilse's join are separate events, so the wait asks for both and
    // does not depend on which comes first.
    ASSERT_TRUE(PumpUntil([&] { return invited == 1 && InRoomWith(3); })) << AllLogs();
    EXPECT_EQ(Nicknames().back(), "Ilse");
    EXPECT_TRUE(presenter->boxes.empty());

    // The same invitation again: the server's 10159 shows its box, whose answer counts as sent.
    CommunityApi::RequestInviteRoom(kIlse, [&](const engine::json::Value&) { ++invited; });
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << AllLogs();
    // While the box is open the callback has not run a second time. Answering OK through the
    // recorded handler is what takes the count from 1 to 2.
    EXPECT_EQ(invited, 1);
    ASSERT_TRUE(presenter->boxes.back().handler);
    presenter->boxes.back().handler(ApiBoxAnswer::OK);
    EXPECT_EQ(invited, 2);

    const json invites = server->Control("GET", "game/friend")["invites"];
    // The server lists the refused attempt too, in order of arrival: first the accepted one with
    // 200, then the repeat with 10159.
    ASSERT_EQ(invites.size(), 2u);
    EXPECT_EQ(invites[0]["cod"], 200);
    EXPECT_EQ(invites[1]["cod"], 10159);
    EXPECT_EQ(invites[0]["body"]["rk"], roomKey);
    EXPECT_EQ(invites[0]["body"]["hunm"], kMe);
    EXPECT_EQ(invites[0]["body"]["tunm"], kIlse);
    EXPECT_EQ(invites[0]["body"]["bm"], 10);
}

TEST_F(RoomPlayLobby, ARoomAskedWithTheObserverOptionHasItsCreatorWatchingFromNoSeat)
{
    QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
    const engine::Ref<Ingame_Socket> socket(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Room"));
    ASSERT_TRUE(socket);
    M::BattleOptionParam options;
    options.SetUseObserver(true);
    options.SetHost(true);
    ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(options, PlayMode::HIDDEN));
    // The creator has no seat, so the expected count is 1 and not the 2 of the test above. The
    // notification object is waited for as well, since its type is checked below.
    ASSERT_TRUE(PumpUntil([&] { return InRoomWith(1) && socket && socket->p_notification() != nullptr; }))
        << AllLogs();
    EXPECT_EQ(Nicknames(), (std::vector<std::string>{"Marlo"})) << "only the greeter has a seat";
    // dynamic_cast gives null for any other notification class, so this proves that the observer
    // variant was chosen.
    EXPECT_NE(dynamic_cast<Observer_Socket_Notification*>(socket->p_notification()), nullptr);
    const json room = server->Control("GET", "match/rooms")["rooms"][0];
    EXPECT_EQ(room["observer"]["userNum"], kMe);
    // Checked with ASSERT because operator[] on a const json array does not check its index.
    ASSERT_EQ(room["members"].size(), 1u);
    EXPECT_EQ(room["members"][0]["nickname"], "Marlo");
}

} // namespace
