/*
 * Drives the broadcast manager singleton against the test server through three groups of calls:
 * the live room list, the player's own room and the ready rooms. Each test puts a lobby state or a
 * canned answer on the server, calls the manager, then pumps frames until a callback, a log line,
 * a recorded presenter call or changed state shows that the answer was handled. Manager and player
 * info are singletons, so the fixture resets the one and initializes the other before every test.
 * Tests with a delayed request first create a QeGlobalObject and step once. Tests that set ready
 * room info clear the progress flag before they end.
 */
#include "lobby/live/QeBroadcastManager.h"

#include "core/QeGlobalObject.h"
#include "engine/runtime/SceneObject.h"
#include "data/text/LocalizationDB.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using api_test::ApiFixture;

// This is 2^32 + 5, so a user number cut to 32 bits anywhere on the way would come out as 5 and no
// longer match the own room.
constexpr int64_t kUserNum = 4294967301;
// The fake wall clock starts at 2024-01-01 00:00 UTC.
constexpr int64_t kBefore2024 = 1703980800000; // 2023-12-31
// One hour after the fake clock's start, so a room with this end is still running in tests that
// let only a second or two pass.
constexpr int64_t kLaterIn2024 = 1704067200000 + 3600000;

// The fixed start is two days before the fake clock's start and one day before kBefore2024. Every
// room here has therefore begun, and `endDtm` alone decides whether it is over.
nlohmann::json Room(int64_t userNum, const std::string& title, int64_t endDtm)
{
    return {{"unm", userNum},         {"nnm", "S" + std::to_string(userNum)},
            {"ttl", title},           {"wbad", "https://live.example/" + std::to_string(userNum)},
            {"stdtm", 1703894400000}, {"eddtm", endDtm}};
}

// The helpers turn the manager's callbacks into blocking calls, so a test can state its steps in
// order. Each pumps frames until its own local flag is set.
class QeBroadcastManagerTest : public ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        QeBroadcastManager::ResetInstanceForTests();
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        // The identity and the user record carry the same number. It is also the key and the "unm"
        // of the room that the tests treat as the player's own.
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        QeBroadcastManager::ResetInstanceForTests();
    }
    // Puts two rooms on the server, keyed by their users' numbers as text: the own one with the
    // given end and a foreign one that stays live. A streamer record is added only when asked for.
    static void Serve(int64_t myRoomEnd, bool streamer)
    {
        nlohmann::json rooms = {{std::to_string(kUserNum), Room(kUserNum, "mine", myRoomEnd)},
                                {"700", Room(700, "theirs", kLaterIn2024)}};
        nlohmann::json state = {{"prefix", "/api"}, {"broadcastRooms", rooms}};
        if (streamer)
            state["broadcastInfo"] = {{"userNum", kUserNum}, {"grade", 2}};
        server().Control("POST", "game/lobby", state);
    }
    // True only if the list's callback ran. A request that fails runs no callback, so this then
    // gives false once the pump gives up.
    bool ListAll(float delay = 0.0f)
    {
        bool done = false;
        broadcast().RequestBroadcastListAll(delay, [&] { done = true; });
        return PumpUntil([&] { return done; });
    }
    bool LoadMine()
    {
        bool done = false;
        broadcast().LoadMyBroadcastRoom([&] { done = true; });
        return PumpUntil([&] { return done; });
    }
    // Keeps the manager's own order, so a test that expects several titles has to sort them first.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& room : QeBroadcastManager::Instance().p_roomList())
            titles.push_back(room.title);
        return titles;
    }
    static QeBroadcastManager& broadcast() { return QeBroadcastManager::Instance(); }
};

TEST_F(QeBroadcastManagerTest, TheLiveListIsReplacedByEachAnswerAndEmptiedByOneWithoutRooms)
{
    Serve(kLaterIn2024, false);
    ASSERT_TRUE(ListAll());
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_TRUE(broadcast().IsExistMyRoom());
    EXPECT_EQ(presenter->calls.front(), "ShowLoading 10");
    EXPECT_EQ(presenter->calls.back(), "HideLoading");

    // The posted state has no "broadcastRooms" at all, so this also covers an answer to a player
    // when nobody is live. The two rooms of the first answer must not linger.
    server().Control("POST", "game/lobby", {{"prefix", "/api"}});
    ASSERT_TRUE(ListAll());
    EXPECT_TRUE(Titles().empty());
    EXPECT_FALSE(broadcast().IsExistMyRoom());
}

TEST_F(QeBroadcastManagerTest, AnEndedOwnRoomLeavesTheLiveListButStaysSaved)
{
    struct Case
    {
        int64_t myRoomEnd;
        std::vector<std::string> titlesAfter;
    };
    // The clock stands at the start of 2024. A room that ended a day earlier drops out and leaves
    // only "theirs", while one ending an hour later stays beside it.
    const std::vector<Case> cases = {{kBefore2024, {"theirs"}}, {kLaterIn2024, {"mine", "theirs"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.myRoomEnd);
        Serve(c.myRoomEnd, true);
        ASSERT_TRUE(ListAll());
        ASSERT_TRUE(LoadMine());
        // Read after both loads, so fetching the own room must not put an ended one back into the
        // list either.
        std::vector<std::string> titles = Titles();
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, c.titlesAfter);
        ASSERT_TRUE(broadcast().p_savedMyRoom().has_value());
        EXPECT_EQ(broadcast().p_savedMyRoom()->title, "mine");
        EXPECT_TRUE(broadcast().IsStreamer());
    }
}

TEST_F(QeBroadcastManagerTest, AFailedLoadCallsNothingBackAndKeepsTheState)
{
    Serve(kLaterIn2024, true);
    ASSERT_TRUE(ListAll());
    ASSERT_TRUE(LoadMine());

    // The failures are set up only after two good loads, so that there is a list, a saved room and
    // a streamer record to lose.
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/getInfo/{n}"}, {"cod", 9300}});
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/getAllRoom"}, {"cod", 9300}});
    // The good loads above have left their own entries in the record. Without clearing it, their
    // hidden overlays would be counted in the wait for two below.
    presenter->calls.clear();
    bool called = false;
    broadcast().LoadMyBroadcastRoom([&] { called = true; });
    broadcast().RequestBroadcastListAll(0.0f, [&] { called = true; });
    // Both answers have arrived once both overlays are hidden again.
    ASSERT_TRUE(PumpUntil(
        [&] { return std::count(presenter->calls.begin(), presenter->calls.end(), "HideLoading") == 2; }));
    // A callback put off to a later frame would still be missed right after the overlays close, so
    // a few more frames run before the flag is checked.
    RunFrames(3, 0.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_TRUE(broadcast().p_savedMyRoom().has_value());
    EXPECT_TRUE(broadcast().IsStreamer());
}

TEST_F(QeBroadcastManagerTest, ADelayedListWaitsOnTheGlobalObjectBeforeItAsks)
{
    Serve(kLaterIn2024, false);
    auto* global = engine::SceneObject::Create("Global");
    global->AddComponent<QeGlobalObject>();
    Step();
    ASSERT_NE(QeGlobalObject::Instance(), nullptr);

    bool done = false;
    broadcast().RequestBroadcastListAll(1.0f, [&] { done = true; });
    // The two runs straddle the delay of 1.0: nothing may be sent by 0.9 seconds, and by 1.1 the
    // request must be on its way.
    RunFor(0.9);
    EXPECT_TRUE(server().Requests().empty());
    RunFor(0.2);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(Titles().size(), 2u);
}

// The lobby reminder's register button: the own room again, from now for two hours.
TEST_F(QeBroadcastManagerTest, RegisteringAgainSendsTheOwnRoomFromNowForTwoHoursAndAsksForTheListASecondLater)
{
    constexpr int64_t kNow = 1704067200000; // the fake clock's 2024-01-01 00:00 UTC
    auto* global = engine::SceneObject::Create("Global");
    global->AddComponent<QeGlobalObject>();
    Step();
    // Counts only URLs under the "/api/" prefix that the lobby state sets, so the differences
    // below measure the manager's own calls.
    auto gameRequests = []
    {
        size_t count = 0;
        for (const auto& request : server().Requests())
            count += request.url.rfind("/api/", 0) == 0 ? 1 : 0;
        return count;
    };
    struct Case
    {
        const char* name;
        bool loadedFirst;
    };
    for (const Case& c : {Case{"saved", true}, Case{"loaded by the call", false}})
    {
        SCOPED_TRACE(c.name);
        // Drops the room saved by the previous case. Otherwise the second case would find it and
        // never have to load one.
        QeBroadcastManager::ResetInstanceForTests();
        // The room is already over and has a nonzero "leg". The new times and the 0 checked below
        // can thus come only from registering again, not from the old values sent unchanged.
        nlohmann::json mine = Room(kUserNum, "mine", kBefore2024);
        mine["leg"] = 1200;
        server().Control("POST", "game/lobby",
                         {{"prefix", "/api"},
                          {"broadcastRooms", {{std::to_string(kUserNum), mine}}},
                          {"broadcastInfo", {{"userNum", kUserNum}, {"grade", 2}}}});
        if (c.loadedFirst)
        {
            ASSERT_TRUE(LoadMine());
        }
        // Raised first so that its fall can serve as the signal that the registration was
        // answered; CreateRoom takes no callback to wait on.
        QePlayerInfo::Instance().broadcastAlarmOff = true;
        const size_t before = gameRequests();
        broadcast().CreateRoom();
        ASSERT_TRUE(PumpUntil([&] { return !QePlayerInfo::Instance().broadcastAlarmOff; }));
        // Reads the room back from the server's state, which shows what was really stored rather
        // than what the manager remembers.
        const nlohmann::json rooms = server().Control("GET", "game/lobby")["broadcastRooms"];
        const nlohmann::json& sent = rooms.at(std::to_string(kUserNum));
        EXPECT_EQ(sent["ttl"], "mine");
        EXPECT_EQ(sent["wbad"], "https://live.example/" + std::to_string(kUserNum));
        EXPECT_EQ(sent["stdtm"], kNow);
        EXPECT_EQ(sent["eddtm"], kNow + 2 * 3600000);
        EXPECT_EQ(sent["leg"], 0);
        // No box to close here: the live list is asked a second later.
        const size_t afterCreate = gameRequests();
        // With a saved room the registration is the only request. Without one, the own room is
        // loaded first, which makes two.
        EXPECT_EQ(afterCreate - before, c.loadedFirst ? 1u : 2u);
        // The count must stand still at 0.9 seconds and the list arrive after 1.1, which pins the
        // wait to about a second.
        RunFor(0.9);
        EXPECT_EQ(gameRequests(), afterCreate);
        RunFor(0.2);
        ASSERT_TRUE(PumpUntil([&] { return Titles() == std::vector<std::string>{"mine"}; }));
    }

    // A load that brings no own room has nothing to register.
    QeBroadcastManager::ResetInstanceForTests();
    server().Control("POST", "game/lobby", {{"prefix", "/api"}});
    broadcast().CreateRoom();
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("no own room to register again"); })) << logs->Text();
    RunFrames(3, 0.0);
    EXPECT_TRUE(server().Control("GET", "game/lobby")["broadcastRooms"].empty());
}

} // namespace

namespace
{

TEST_F(QeBroadcastManagerTest, TheReadyRoomProgressReadsEitherFlagAndWritingSetsBoth)
{
    QeBroadcastManager::IsReadyRoomProgress = false;
    EXPECT_FALSE(QeBroadcastManager::IsReadyRoomProgress);
    // Raising only the entering flag is enough for the combined one to read true. Writing the
    // combined one then reaches the creating flag too, and writing false clears both.
    broadcast().p_enterReadyRoom(true);
    EXPECT_TRUE(QeBroadcastManager::IsReadyRoomProgress);
    QeBroadcastManager::IsReadyRoomProgress = true;
    EXPECT_TRUE(broadcast().p_createReadyRoom());
    QeBroadcastManager::IsReadyRoomProgress = false;
    EXPECT_FALSE(broadcast().p_createReadyRoom());
    EXPECT_FALSE(broadcast().p_enterReadyRoom());

    // Setting the room's info already counts as creating it, before any request is sent.
    broadcast().SetReadyRoomInfo({"Friday brawl", "", false, PlayMode::HIDDEN, {}, false});
    EXPECT_TRUE(broadcast().p_createReadyRoom());
    EXPECT_FALSE(broadcast().IsBindRoomPrize()) << "no room is bound yet";
    QeBroadcastManager::IsReadyRoomProgress = false;
}

TEST_F(QeBroadcastManagerTest, ACreatedReadyRoomIsBoundWithItsSettingsAndTheAnsweredSeat)
{
    // This is the shared user record from SetUp, not a fresh one. The bound room must take its
    // host name and league points from here, since the server's answer holds neither.
    auto user = QePlayerInfo::Instance().p_user();
    user->nickname = "Ilse";
    user->leaguePoint = 900;
    // The canned answer belongs to this method and path only, so a creation sent elsewhere would
    // get no seat and the wait below would fail.
    server().Control("POST", "game/envelope",
                     {{"method", "POST"},
                      {"path", "/api/ingame/createOpen/41"},
                      {"cod", 200},
                      {"rst",
                       {{"isChatRestricted", false},
                        {"ingameServerInfo", {{"a", "ws://127.0.0.1:1"}, {"t", "seat-1"}, {"rk", "RK-9"}}}}}});
    broadcast().SetReadyRoomInfo({"Friday brawl", "pw", true, PlayMode::TEAM_PRIVATE, {{0, 300}}, true});
    broadcast().RequestCreateReadyRoom();
    ASSERT_TRUE(PumpUntil([&] { return broadcast().p_bindJoinReadyRoom().has_value(); }));
    // The room is handed to a new match socket (whose template this fixture lacks).
    EXPECT_TRUE(logs->Contains("[QeNetworkManager] the template")) << logs->Text();

    const auto& room = *broadcast().p_bindJoinReadyRoom();
    EXPECT_EQ(room.roomKey, "RK-9");
    EXPECT_EQ(room.title, "Friday brawl");
    EXPECT_EQ(room.hostUserNick, "Ilse");
    EXPECT_EQ(room.leaguePoint, 900);
    EXPECT_TRUE(room.hostObserver);
    EXPECT_EQ(room.prizeMap.at(0), 300);
    EXPECT_TRUE(broadcast().IsBindRoomPrize());
    EXPECT_EQ(QePlayerInfo::Instance().p_PlayMode, PlayMode::TEAM_PRIVATE);
    // The key from the answer also goes to the network manager. That is a second singleton the
    // fixture does not reset, hence the reset at the end of this test.
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "RK-9");
    const auto requests = server().Requests();
    ASSERT_FALSE(requests.empty());
    const nlohmann::json body = nlohmann::json::parse(requests.back().body);
    EXPECT_EQ(body["ht"], true);
    EXPECT_EQ(body["uob"], true);
    QeBroadcastManager::IsReadyRoomProgress = false;
    QeNetworkManager::ResetInstanceForTests();
}

TEST_F(QeBroadcastManagerTest, ACreationAnsweredWithoutAServerAddressFailsWithItsBoxAndNoSocket)
{
    // The answer is a success with a seat and a room key, and only the address "a" is empty. The
    // manager has to notice this itself, as the status code reports no error.
    server().Control("POST", "game/envelope",
                     {{"method", "POST"},
                      {"path", "/api/ingame/createOpen/41"},
                      {"cod", 200},
                      {"rst",
                       {{"isChatRestricted", false},
                        {"ingameServerInfo", {{"a", ""}, {"t", "seat-1"}, {"rk", "RK-9"}}}}}});
    // Emptied beforehand so that the check at the end proves this creation stored no key, whatever
    // ran earlier.
    QeNetworkManager::Instance().secretRoomKey = "";
    broadcast().SetReadyRoomInfo({"Friday brawl", "pw", true, PlayMode::TEAM_PRIVATE, {{0, 300}}, true});
    broadcast().RequestCreateReadyRoom();
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); })) << logs->Text();

    const ApiBox& box = presenter->boxes.back();
    EXPECT_EQ(box.message, LocalizationDB::Dynamic("대기방을 만들지 못했습니다."));
    EXPECT_EQ(box.title, LocalizationDB::Dynamic("실패"));
    EXPECT_EQ(box.kind, ApiBoxKind::ERROR_OK);
    EXPECT_EQ(presenter->calls.back(), "HideLoading");
    EXPECT_TRUE(logs->Contains("[BroadcastManager.RequestCreateReadyRoom] the answer names no match server"));
    EXPECT_FALSE(logs->Contains("[QeNetworkManager] the template")) << "no socket for a seat without a server";
    EXPECT_EQ(Ingame_Socket::Instance(), nullptr);
    EXPECT_FALSE(broadcast().p_bindJoinReadyRoom().has_value()) << "no room is bound";
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "");
    QeBroadcastManager::IsReadyRoomProgress = false;
    QeNetworkManager::ResetInstanceForTests();
}

TEST_F(QeBroadcastManagerTest, AReadyRoomJoinWithABlankPasswordSendsZero)
{
    server().Control("POST", "game/envelope",
                     {{"method", "POST"},
                      {"path", "/api/ingame/joinOpen/10/RK-9/0"},
                      {"cod", 200},
                      {"rst", {{"ingameServerInfo", {{"a", ""}, {"t", "seat-2"}, {"rk", "RK-9"}}}}}});
    // The password is two spaces, not an empty string. It must end up as the "0" that closes the
    // path, because the path needs some value in that place.
    broadcast().RequestJoinReadyRoom(PlayMode::HIDDEN, "RK-9", "  ");
    std::vector<vhtest::ReceivedRequest> received;
    // The condition also stores the requests it looked at, so the checks below use the same
    // snapshot that ended the wait.
    ASSERT_TRUE(PumpUntil([&] { return !(received = server().Requests()).empty(); }));
    EXPECT_EQ(received.back().url, "/api/ingame/joinOpen/10/RK-9/0");
    EXPECT_FALSE(broadcast().p_bindJoinReadyRoom().has_value()) << "a join binds no room of its own";
}

TEST_F(QeBroadcastManagerTest, ReleasingHidesTheReminderAsksForTheListASecondLaterAndKeepsTheSavedRoom)
{
    auto* global = engine::SceneObject::Create("Global");
    global->AddComponent<QeGlobalObject>();
    Step();
    Serve(kLaterIn2024, true);
    ASSERT_TRUE(ListAll());
    ASSERT_TRUE(LoadMine());
    // Set to false so that the wait below can see the release turn it on. That happens when the
    // release is answered, a second before the list is asked and the callback runs.
    QePlayerInfo::Instance().broadcastAlarmOff = false;

    bool released = false;
    broadcast().ReleaseRoom([&] { released = true; });
    ASSERT_TRUE(PumpUntil([&] { return QePlayerInfo::Instance().broadcastAlarmOff; }));
    EXPECT_FALSE(released) << "the list is asked a second later";
    RunFor(1.1);
    ASSERT_TRUE(PumpUntil([&] { return released; }));
    EXPECT_EQ(Titles(), std::vector<std::string>{"theirs"});
    ASSERT_TRUE(broadcast().p_savedMyRoom().has_value()) << "the next load replaces it";

    // A second release finds no room: the box of the missing room, no callback.
    released = false;
    broadcast().ReleaseRoom([&] { released = true; });
    ASSERT_TRUE(
        PumpUntil([&] { return !presenter->calls.empty() && presenter->calls.back() == "HideLoading"; }));
    RunFrames(3, 0.0);
    EXPECT_FALSE(released);
}

TEST_F(QeBroadcastManagerTest, TheReadyRoomListCallsBackAtOnceAndRaisesOneUpdateASecondLater)
{
    auto* global = engine::SceneObject::Create("Global");
    global->AddComponent<QeGlobalObject>();
    Step();
    // With "times" at 1 this answer serves a single request and is used up before the second one,
    // without a list, is posted for the same path.
    server().Control("POST", "game/envelope",
                     {{"method", "GET"},
                      {"path", "/api/broadcast/openRoomList"},
                      {"cod", 200},
                      {"times", 1},
                      {"rst", {{"openRoomList", {{{"rky", "A"}, {"cat", 5}}, {{"rky", "B"}, {"cat", 9}}}}}}});
    int updates = 0;
    const engine::Subscription subscription = broadcast().AddOnUpdate([&] { ++updates; });
    bool called = false;
    // Cleared so that the first entry checked below is the overlay of this very call.
    presenter->calls.clear();
    broadcast().ReadyRoomListAllDelay(
        1.0f, [&] { called = true; }, true);
    // No frame has run yet, so the callback does not mean that the list is there. Code that needs
    // the rooms has to listen for the update instead.
    EXPECT_TRUE(called);
    EXPECT_EQ(presenter->calls.front(), "ShowLoading 10");
    EXPECT_TRUE(broadcast().p_readyRoomEmpty());
    RunFor(0.9);
    EXPECT_TRUE(server().Requests().empty());
    RunFor(0.2);
    ASSERT_TRUE(PumpUntil([&] { return updates > 0; }));
    // A second update might follow the first within a few frames, so these run before the count is
    // compared with 1.
    RunFrames(3, 0.0);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(broadcast().p_readyRoomList().size(), 2u);
    EXPECT_FALSE(broadcast().p_readyRoomEmpty());

    // Even a wait of 0 waits for the next frame.
    server().Control(
        "POST", "game/envelope",
        {{"method", "GET"}, {"path", "/api/broadcast/openRoomList"}, {"cod", 200}, {"rst", {{"x", 1}}}});
    // Compared with the count right after the call, this shows that nothing is sent within the
    // call itself, even with no delay. The step after it lets the request go out.
    const size_t asked = server().Requests().size();
    broadcast().ReadyRoomListAllDelay(0.0f, nullptr, false);
    EXPECT_EQ(server().Requests().size(), asked);
    Step();
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("[BroadcastManager.ReadyRoomListAll] res is Null"); }));
    EXPECT_EQ(updates, 1) << "an answer without a list raises nothing";
    EXPECT_EQ(broadcast().p_readyRoomList().size(), 2u) << "and keeps the old list";
}

// The lobby's start counts a failed load as done, so a failure must be heard.
TEST_F(QeBroadcastManagerTest, AFailedLoadRunsTheFailureCompletionInsteadOfTheCallback)
{
    server().Control("POST", "game/lobby", {{"prefix", "/api"}});
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/getInfo/{n}"}, {"cod", 9300}});
    server().Control("POST", "game/lobby/fail", {{"route", "/broadcast/getAllRoom"}, {"cod", 9300}});
    // Counters rather than flags, because both requests share them: the wait ends only when each
    // has reported its failure, and a single success would show in `done`.
    int done = 0;
    int failed = 0;
    broadcast().LoadMyBroadcastRoom([&] { ++done; }, [&] { ++failed; });
    broadcast().RequestBroadcastListAll(
        0.0f, [&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(PumpUntil([&] { return failed == 2; }));
    EXPECT_EQ(done, 0);
}

} // namespace
