// The observing host of a private room on the test server's room play, end to end below the
// screens: the start of observation builds the session, "readyGame" lets the poll run, and the
// server's battle-action log (scenarios/observer-log.json, on a clock the test sets) is replayed
// to GAME_END; the final statuses and the observer's exit go over the same socket.
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/json/Record.h"
#include "engine/platform/FakeServices.h"
#include "lobby/matchmaking/NetworkSessionSeam.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/LobbyRoomFixture.h"
#include "match/session/client/IngameClient.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/BattleActionSet.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "observer/session/SpectatorLogProcess.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "tutorial/QeTutorialManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;
namespace S = Varnholt::Model::Spectator;

constexpr int64_t kMe = 501;
// These numbers go to the server through Control and come back in the session's players and in the
// final statuses, so both sides have to use the same constants.
constexpr int64_t kMarlo = 900201;
constexpr int64_t kIlse = 900111;

// Brings the lobby, the sign-in and the server's room settings to the point where a test can call
// WatchARoom, which goes on until the observing session exists. From then on heard counts the
// replayed actions by type, and tokens keeps the subscription that feeds it.
class ObserverRoom : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        EnterLobby(presenter);
        InstallNetworkSessionSeam();
        SignIn("Wren", kMe);
        UseTheServersAreaTable();
        // The room routes of the game API hand out the seat the room socket enters with.
        server->Control("POST", "game/room", json::object());
        // Marlo comes in by himself 20 ms after the room opens, while Ilse has to be added by
        // command. That is why WatchARoom waits for one joined character first and for two
        // afterwards.
        server->Control("POST", "match/rooms",
                        {{"players", {{{"userNum", kMe}, {"nickname", "Wren"}}}},
                         {"greeter", {{"nickname", "Marlo"}, {"userNum", kMarlo}, {"joinDelayMs", 20}}},
                         {"startDelayMs", 20}});
    }
    void TearDown() override
    {
        // The subscription belongs to the session's event hub and its callback writes to heard, so
        // it is dropped before Spectator::Destroy takes the session down.
        tokens.clear();
        Spectator::Destroy();
        // The table is held in a static, so without this reset it would still be there for the
        // next test.
        GameDB::fieldType.reset();
        LeaveLobby();
    }
    // The areas the test server's tables know (its log names them).
    static void UseTheServersAreaTable()
    {
        // The rebuilt map is looked up by area number (1, 5 and 11 in the first test), so the
        // client must read the same table as the server whose log names those areas.
        std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/server/metaData/field.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto areas = engine::json::ReadText<FieldTypeDB::Model>(text);
        ASSERT_TRUE(areas.HasValue()) << areas.ErrorMessage();
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas.Value()));
    }
    void ResetManagers() override
    {
        // Singletons and static flags outlive a test. Chat blocking, the tutorial flag and a
        // loaded scenario are put back here too, so that no test starts with what another one
        // left.
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeUIL_GameWaiting::p_isBlockChat = false;
        QeTutorialManager::isTutorial = false;
        ScenarioLoader::Clear();
    }
    static QeUIL_GameWaiting* Waiting()
    {
        return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    }

    // A room the player watches, with Marlo and Ilse seated, started.
    void WatchARoom()
    {
        // The same mode is given to CreatePrivateRoom below, and the first test reads it back from
        // the session as p_PlayMode.
        QePlayerInfo::Instance().p_PlayMode = PlayMode::HIDDEN;
        socket = engine::Ref<Ingame_Socket>(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Room"));
        ASSERT_TRUE(socket);
        M::BattleOptionParam options;
        // Observer and host together: the player opens and starts the room but takes no seat in
        // it. The waiting room therefore counts one character with Marlo alone, and the session
        // ends up with two players, not three.
        options.SetUseObserver(true);
        options.SetHost(true);
        ASSERT_TRUE(Ingame_Socket::CreatePrivateRoom(options, PlayMode::HIDDEN));
        ASSERT_TRUE(
            PumpUntil([] { return Waiting() != nullptr && Waiting()->p_joinedUserCharacters().size() == 1; }))
            << logs->Text();
        (void)server->Control("POST", "match/rooms/players",
                              {{"players", {{{"nickname", "Ilse"}, {"userNum", kIlse}}}}});
        // Both must be seated before StartRoom, because the tests expect a match of exactly these
        // two.
        ASSERT_TRUE(PumpUntil([] { return Waiting()->p_joinedUserCharacters().size() == 2; }))
            << logs->Text();
        socket->StartRoom(QeNetworkManager::Instance().secretRoomKey);
        // The session is built when the start comes back over the socket, not inside StartRoom, so
        // nothing may touch Spectator::inst before this wait has ended.
        ASSERT_TRUE(PumpUntil([] { return Spectator::inst != nullptr; })) << logs->Text();
        SpectateEventManager& hub = Spectator::inst->eventManager();
        // A type gets its entry in heard with its first action, so a type that never came is
        // absent from the map rather than present with 0.
        tokens.push_back(hub.OnReceiveLog.Subscribe([this](const S::BattleActionSet& set)
                                                    { ++heard[set.battleActionType]; }));
    }
    // Frames of virtual time, the socket's answers awaited in real time between them.
    bool RunUntil(const std::function<bool()>& condition)
    {
        // Each pass steps one frame of the virtual clock, while the 20 seconds are real time and
        // bound the wait for the server.
        return vhtest::PumpUntil(
            condition, [this] { Step(kFrame); }, std::chrono::seconds(20));
    }
    // Asks the server anew on each call. A stored result is a snapshot, which is why the exit
    // count at the end of the first test comes from a fresh call.
    static json Watch() { return server->Control("GET", "match/observer")["watches"][0]; }

    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    engine::ScopedFakeServices services;
    engine::Ref<Ingame_Socket> socket;
    std::vector<engine::Subscription> tokens;
    std::map<S::BattleActionType, int> heard;
};

TEST_F(ObserverRoom, TheStartOfObservationBuildsTheSessionAndTheLogIsReplayedToItsEnd)
{
    WatchARoom();
    // The observer's own notification type has to be in place on the socket, as the pushes of a
    // watched match are meant for it.
    EXPECT_NE(dynamic_cast<Observer_Socket_Notification*>(socket->p_notification()), nullptr);
    EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::COUNT_DOWN) << "the waiting room counts down";
    SpectatorContext& context = Spectator::inst->context();
    ASSERT_EQ(context.AllPlayer().Count(), 2u);
    EXPECT_EQ(context.currentUserNum(), kMarlo) << "the first player is watched first";
    EXPECT_EQ(Spectator::inst->p_PlayMode(), PlayMode::HIDDEN);
    EXPECT_FALSE(Spectator::inst->FromTitle());

    // The log process does not exist until "readyGame" arrives, so the condition tests Existing()
    // for null before it reads the flag.
    ASSERT_TRUE(PumpUntil(
        [] {
            return SpectatorLogProcess::Existing() != nullptr &&
                   SpectatorLogProcess::Existing()->p_readyGame();
        }))
        << "\"readyGame\" makes the log process and lets it poll";
    // The whole match has happened on the server's clock; a page holds five actions.
    (void)server->Control("POST", "match/observer", {{"clockMs", 40000}, {"pageLimit", 5}});
    // The clock and the page limit are set before polling starts, so the replies can draw on the
    // finished match from the first poll on, cut into pages of five.
    SpectatorLogProcess::Existing()->StartProgress({});
    // The queue stops ticking once the replay is through, so the counts below are final.
    ASSERT_TRUE(RunUntil([] { return !SpectatorLogProcess::Existing()->queueManager().p_ticking(); }))
        << logs->Text();

    const json watch = Watch();
    EXPECT_EQ(watch["sent"], watch["total"]);
    EXPECT_GE(watch["pages"].get<int>(), 3) << "more than a page: \"moreData\" asked again";
    int total = 0;
    // The loop sees only types that arrived, so it catches a surplus or a shortage within a type
    // but not a type that is missing altogether. The sum after it closes that gap.
    for (const auto& [type, count] : heard)
    {
        EXPECT_EQ(count, type == S::BattleActionType::SHIFT_FIELD ? 3 : 1)
            << engine::Enum<S::BattleActionType>::Name(type);
        total += count;
    }
    // The server's total includes GAME_END, which ends the replay without going out through
    // OnReceiveLog. Of N actions sent, N - 1 are heard.
    EXPECT_EQ(total, watch["total"].get<int>() - 1) << "every action reached the screens once, GAME_END none";
    // Looked up with count, since operator[] would insert the very entry that must be absent.
    EXPECT_EQ(heard.count(S::BattleActionType::GAME_END), 0u);

    // What the log did to the rebuilt match.
    EXPECT_TRUE(context.GetPlayerInfo(kIlse)->info.isDead);
    EXPECT_EQ(context.GetPlayerInfo(kMarlo)->info.characterKillCount, 1);
    EXPECT_EQ(context.GetPlayerInfo(kMarlo)->info.currentFieldType, 5);
    // Two players began and Ilse is dead, which leaves Marlo.
    EXPECT_EQ(context.GetAliveCount(), 1);
    const AllMapInformation& map = context.MapInformation();
    // Asserted before the pointers are followed below, as a null here would otherwise crash the
    // run.
    ASSERT_NE(map.GetFieldInformation(11), nullptr);
    ASSERT_NE(map.GetFieldInformation(1), nullptr);
    EXPECT_TRUE(map.Night());
    EXPECT_EQ(map.GetFieldInformation(11)->fieldStatus, FieldStatus::Ban);
    EXPECT_EQ(map.GetFieldInformation(1)->fieldStatus, FieldStatus::PreBan);
    EXPECT_TRUE(map.GetFieldInformation(1)->isWillForever);
    EXPECT_TRUE(map.ExistMonster(5));

    // The end panel's questions: the final statuses, then the observer's exit.
    std::shared_ptr<M::BattleStatusResult> statuses;
    // The answer comes in a later pump. Until the callback moves the result in, statuses stays
    // null, and that is what the wait below looks at.
    socket->BattleStatusObserver([&](std::shared_ptr<M::BattleStatusResult> result)
                                 { statuses = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return statuses != nullptr; })) << logs->Text();
    // The list is optional in the record, so its presence and then its size are asserted before it
    // is indexed.
    ASSERT_TRUE(statuses->fieldCharacterStatus.has_value());
    ASSERT_EQ(statuses->fieldCharacterStatus->size(), 2u);
    EXPECT_EQ((*statuses->fieldCharacterStatus)[0].userNum, kMarlo);
    EXPECT_EQ((*statuses->fieldCharacterStatus)[0].rank, 1);
    int exited = 0;
    // Counted on both sides: the client's callback must run once, and the server must have noted
    // one exit.
    socket->ExitObserver(M::DeadReasonResult(M::DeadReasonResult::Type::Observer), [&] { ++exited; });
    ASSERT_TRUE(PumpUntil([&] { return exited == 1; })) << logs->Text();
    EXPECT_EQ(Watch()["exits"], 1);
}

TEST_F(ObserverRoom, BeforeTheStartTheRepliesCarryANegativeMatchTimeAndThePageRepeatsOnCommand)
{
    WatchARoom();
    ASSERT_TRUE(PumpUntil(
        [] {
            return SpectatorLogProcess::Existing() != nullptr &&
                   SpectatorLogProcess::Existing()->p_readyGame();
        }));
    (void)server->Control("POST", "match/observer", {{"clockMs", -1500}});
    SpectatorLogProcess& process = *SpectatorLogProcess::Existing();
    process.StartProgress({});
    // One poll must have been sent and answered, or p_playTime would be read before the server's
    // clock had reached the client.
    ASSERT_TRUE(RunUntil([&] { return process.p_pollsSent() >= 1 && !process.p_waitingReply(); }));
    EXPECT_EQ(process.p_playTime(), -1500.0) << "the start is still 1.5 s away";
    EXPECT_FALSE(process.p_startLogProgress());

    (void)server->Control("POST", "match/observer", {{"clockMs", 1600}});
    // At 1600 ms the match is past its start, and the log so far holds GAME_START and the first of
    // the SHIFT_FIELD actions.
    ASSERT_TRUE(RunUntil([&] { return heard[S::BattleActionType::SHIFT_FIELD] == 1; })) << logs->Text();
    // The same page once more: the client applies what it is given (the server sends no repeats
    // of its own accord).
    (void)server->Control("POST", "match/observer", {{"repeatPage", true}});
    ASSERT_TRUE(RunUntil([&] { return heard[S::BattleActionType::SHIFT_FIELD] == 2; })) << logs->Text();
    EXPECT_EQ(Watch()["repeats"], 1);
    // Both actions stood in the repeated page, so GAME_START is heard a second time along with
    // SHIFT_FIELD.
    EXPECT_EQ(heard[S::BattleActionType::GAME_START], 2);
}

} // namespace
