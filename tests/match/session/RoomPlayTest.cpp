// Rooms the test server's match socket plays on its own, against several real match clients at
// once: what each client sends through the request catalogue and what it reads back into the
// room replies and notification records is what the waiting room relies on.
#include "client/MatchSocketFixture.h"
#include "match/session/client/IngameClientSend.h"
#include "model/records/ActionResult.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamFormationInfo.h"
#include "model/records/TeamRecords.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using matchtest::Heard;
using nlohmann::json;
namespace M = Varnholt::Model;

// One player: a socket object with its own match client, connected to the shared server.
struct Player
{
    // Plain pointers: Player deletes none of them. The session and the client are components of
    // the object and must not be used after it is gone.
    engine::SceneObject* object = nullptr;
    matchtest::RecordingSession* session = nullptr;
    IngameClient* client = nullptr;
    // Every notification the client queued, in arrival order.
    std::vector<WebSocketMessage> notes;
};

// Tests follow two paths. A reply comes through Heard and Await, with CodeOf giving the reason for
// a refusal. A pushed notification comes through Next, which picks it by method, and Param, which
// reads its record.
class RoomPlayTest : public matchtest::MatchSocketFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the Control call below already talks to the
        // server.
        MatchSocketFixture::SetUp();
        // Seats without a signed-in account take these players in the order they enter.
        server->Control("POST", "match/rooms",
                        {{"players",
                          {{{"userNum", 501}, {"nickname", "Wren"}},
                           {{"userNum", 502}, {"nickname", "Ola"}},
                           {{"userNum", 503}, {"nickname", "Bram"}},
                           {{"userNum", 502}, {"nickname", "Ola"}}}},
                         {"startDelayMs", 20}});
    }

    // The returned reference stays valid when later players are added: the vector holds
    // unique_ptrs, so its growth moves the pointers and not the Player objects. Tests rely on this
    // by keeping several references at once.
    Player& NewPlayer()
    {
        auto player = std::make_unique<Player>();
        // The size is taken before the push, so the names count up from Ingame_Socket_0 and stay
        // distinct within a test.
        player->object = engine::SceneObject::Create("Ingame_Socket_" + std::to_string(players.size()));
        player->session = player->object->AddComponent<matchtest::RecordingSession>();
        player->client = player->object->AddComponent<IngameClient>();
        bool connected = false;
        player->client->Connect(MatchUrl(), [&connected] { connected = true; });
        // EXPECT and not ASSERT, since ASSERT macros return without a value and do not compile in
        // a function that returns one. The wait also keeps the local flag alive while the connect
        // callback may set it.
        EXPECT_TRUE(WaitFor([&] { return connected; })) << AllLogs();
        players.push_back(std::move(player));
        return *players.back();
    }

    // Runs frames until the request has its answer; the answer's record, or null when refused.
    template <class T> std::shared_ptr<T> Await(Heard<T>& heard)
    {
        // A refusal counts as a call too, so the wait ends for either answer. After a timeout this
        // check fails and the caller still gets whatever result holds, so callers test it for null
        // before use.
        EXPECT_TRUE(WaitFor([&] { return heard.calls > 0; })) << AllLogs();
        return heard.result;
    }
    static int32_t CodeOf(const std::shared_ptr<IngameRequest>& request)
    {
        // With no request or no response the answer is -1, so a comparison with an expected server
        // code fails plainly instead of dereferencing null.
        return request != nullptr && request->Response() != nullptr ? request->Response()->code : -1;
    }

    // Taking a notification removes it from the client's queue, so all of them are kept in notes.
    // Otherwise a search for one method would lose the others that arrived before it.
    static void Drain(Player& player)
    {
        WebSocketMessage next;
        while (player.client->TryGetNextNotification(next))
            player.notes.push_back(next);
    }
    // The next notification of that method the player has not yet been shown; none after the wait.
    std::optional<WebSocketMessage> Next(Player& player, const std::string& method)
    {
        // Stays empty when the wait runs out. Messages of other methods remain in notes: with
        // userJoin, userJoin, userChat waiting, asking for "userChat" takes the third and leaves
        // both joins. Repeated calls for one method give them oldest first.
        std::optional<WebSocketMessage> found;
        (void)WaitFor(
            [&]
            {
                // Drained again on every poll, because the message may arrive while the wait is
                // running.
                Drain(player);
                for (auto it = player.notes.begin(); it != player.notes.end(); ++it)
                    if (it->method == method)
                    {
                        // Copied before the erase, which destroys the element and invalidates the
                        // iterator. Returning at once keeps the loop from advancing it.
                        found = *it;
                        player.notes.erase(it);
                        return true;
                    }
                return false;
            });
        return found;
    }
    // Null covers both a notification that did not come and one whose parameters could not be
    // read, so a single null check in the test is enough.
    template <class T> static std::shared_ptr<T> Param(const std::optional<WebSocketMessage>& message)
    {
        if (!message)
            return nullptr;
        auto read = WebSocketParam<T>::Read(*message);
        return read.IsError() ? nullptr : read.Value().param;
    }
    // Lets what the server pushed arrive, then the methods a player heard that are still unread.
    std::vector<std::string> Unread(Player& player)
    {
        // That something does not arrive cannot be waited for as a condition, so a fixed stretch
        // of real time passes first. The notes are listed but not removed, and a later Next can
        // still take them.
        RunRealFrames(150);
        Drain(player);
        std::vector<std::string> methods;
        for (const auto& note : player.notes)
            methods.push_back(note.method);
        return methods;
    }
    // The condition is nothing but the clock, so WaitFor keeps running frames, and with them the
    // sockets, until the time has passed.
    void RunRealFrames(int milliseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        (void)WaitFor([&] { return std::chrono::steady_clock::now() > until; });
    }

    // Creates a room and answers its key.
    std::string Create(Player& owner, PlayMode mode)
    {
        // Unlike Join, this treats a refusal as a test failure. It then returns an empty key, so
        // the caller goes on without touching a null result.
        Heard<M::CreatePrivateRoomResult> created;
        (void)owner.client->Request(IngameCatalogue::CreateRoom, created.Callback(), std::string("seat-a"), mode);
        auto result = Await(created);
        EXPECT_NE(result, nullptr);
        return result != nullptr ? result->roomKey : std::string();
    }
    std::shared_ptr<M::JoinPrivateRoomResult> Join(Player& player, const std::string& roomKey,
                                                   std::shared_ptr<IngameRequest>* request = nullptr)
    {
        // Does not check the result itself, because several tests expect a refusal. Those pass a
        // request pointer and read the code with CodeOf; it is overwritten on success as well, so
        // one variable can serve several joins.
        Heard<M::JoinPrivateRoomResult> joined;
        (void)player.client->Request(IngameCatalogue::JoinRoom, joined.Callback(), roomKey, std::string("seat-b"));
        auto result = Await(joined);
        if (request != nullptr)
            *request = joined.request;
        return result;
    }
    // A missing list reads as an empty one, so a test that expects no names accepts both.
    static std::vector<std::string> Nicknames(const std::optional<std::vector<M::Character>>& characters)
    {
        std::vector<std::string> names;
        for (const auto& character : characters.value_or(std::vector<M::Character>{}))
            names.push_back(character.userNickname);
        return names;
    }
    // Asks the server anew on each call, so the result is a snapshot: call it after the change
    // that is to be checked.
    json Rooms() { return server->Control("GET", "match/rooms")["rooms"]; }

    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(RoomPlayTest, ConnectionsShareARoomByItsKeyAndHearEachOthersJoinsChatAndAi)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::HIDDEN);
    ASSERT_FALSE(roomKey.empty());

    Player& ola = NewPlayer();
    const auto joined = Join(ola, roomKey);
    ASSERT_NE(joined, nullptr);
    // The newcomer learns who is in the room from the join reply, in order of entry and including
    // herself. Those already inside learn of her through userJoin, checked below.
    EXPECT_EQ(Nicknames(joined->characters), (std::vector<std::string>{"Wren", "Ola"}));
    EXPECT_TRUE(joined->characters->at(0).host);
    EXPECT_FALSE(joined->characters->at(1).host);
    EXPECT_EQ(joined->observerUserNum, 0);
    const auto heardJoin = Param<M::ChangeCharacter>(Next(wren, "userJoin"));
    ASSERT_NE(heardJoin, nullptr);
    ASSERT_TRUE(heardJoin->character);
    EXPECT_EQ(heardJoin->character->userNum, 502);
    EXPECT_EQ(heardJoin->character->userNickname, "Ola");

    // A chat line reaches the others; the sender has only its reply.
    Heard<IngameNoResult> chatted;
    (void)ola.client->Request(IngameCatalogue::SendChatMessage, chatted.Callback(), std::string("hi all"), 0, 0);
    // A request without a result still gives a non-null record when it is accepted; null means it
    // was refused.
    EXPECT_NE(Await(chatted), nullptr);
    const auto line = Param<M::ChatModel>(Next(wren, "userChat"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->message, "hi all");
    EXPECT_EQ(line->userNick, "Ola");

    // The owner's AI and a scripted player from the control arrive at everyone.
    Heard<IngameNoResult> ai;
    (void)wren.client->Request(IngameCatalogue::JoinAI, ai.Callback());
    // Awaiting this reply before adding the scripted player fixes the order of the two joins, on
    // which the loop below depends.
    EXPECT_NE(Await(ai), nullptr);
    const json added = server->Control("POST", "match/rooms/players", {{"roomKey", roomKey}, {"chat", "evening"}});
    ASSERT_EQ(added["added"].size(), 1u);
    const std::string scripted = added["added"][0]["nickname"].get<std::string>();
    for (Player* player : {&wren, &ola})
    {
        // Both joins have the same method, and Next gives the oldest first: the AI, then the
        // scripted player. Swapping these two calls would swap their meaning.
        const auto aiJoin = Param<M::ChangeCharacter>(Next(*player, "userJoin"));
        const auto scriptedJoin = Param<M::ChangeCharacter>(Next(*player, "userJoin"));
        ASSERT_TRUE(aiJoin && aiJoin->character && scriptedJoin && scriptedJoin->character);
        EXPECT_EQ(scriptedJoin->character->userNickname, scripted);
        const auto greeting = Param<M::ChatModel>(Next(*player, "userChat"));
        ASSERT_NE(greeting, nullptr);
        EXPECT_EQ(greeting->userNick, scripted);
        EXPECT_EQ(greeting->message, "evening");
    }
    // The loop has already taken both joins and the greeting from Ola's notes. Anything left would
    // be an echo of her own join or her own "hi all".
    EXPECT_TRUE(Unread(ola).empty()) << "Ola never hears her own line";

    const json room = Rooms()[0];
    EXPECT_EQ(room["roomKey"], roomKey);
    // Wren, Ola, the AI and the scripted player, listed in order of entry, which is why the last
    // two are found at 2 and 3.
    ASSERT_EQ(room["members"].size(), 4u);
    EXPECT_EQ(room["members"][2]["kind"], "ai");
    EXPECT_EQ(room["members"][3]["kind"], "scripted");
}

TEST_F(RoomPlayTest, OnlyTheOwnerKicksAndTheKickedPlayerIsOutAndCannotComeBack)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::HIDDEN);
    Player& ola = NewPlayer();
    ASSERT_NE(Join(ola, roomKey), nullptr);
    (void)Next(wren, "userJoin");

    Heard<IngameNoResult> refused;
    (void)ola.client->Request(IngameCatalogue::UserBan, refused.Callback(), std::string("Wren"));
    EXPECT_EQ(Await(refused), nullptr);
    // Being in the room is not enough: a member who is not the owner gets 4023, and the same code
    // answers a team change by a non-owner in the team test.
    EXPECT_EQ(CodeOf(refused.request), 4023);

    Heard<IngameNoResult> kicked;
    (void)wren.client->Request(IngameCatalogue::UserBan, kicked.Callback(), std::string("Ola"));
    EXPECT_NE(Await(kicked), nullptr);
    // The kicked player and those who stay are told differently: Ola gets userBaned, while the
    // owner gets userLeft with Ola's character.
    EXPECT_TRUE(Next(ola, "userBaned").has_value());
    const auto left = Param<M::ChangeCharacter>(Next(wren, "userLeft"));
    ASSERT_TRUE(left && left->character);
    EXPECT_EQ(left->character->userNickname, "Ola");
    // Ola's join was taken from Wren's notes right after it happened and her leaving just above. A
    // userBaned caused by Ola's refused request would therefore show up here.
    EXPECT_EQ(Unread(wren), std::vector<std::string>{}) << "the owner is not kicked";

    // The third seat is Bram, the fourth Ola again: Bram may come in, Ola may not.
    Player& bram = NewPlayer();
    ASSERT_NE(Join(bram, roomKey), nullptr);
    // A new connection with a new client, but the same userNum 502. The refusal below shows that
    // the ban follows the user and not the socket.
    Player& olaAgain = NewPlayer();
    std::shared_ptr<IngameRequest> request;
    EXPECT_EQ(Join(olaAgain, roomKey, &request), nullptr);
    EXPECT_EQ(CodeOf(request), 4098);
}

TEST_F(RoomPlayTest, JoiningIsRefusedForAnUnknownRoomAFullOneAndAStartedOne)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::HIDDEN);
    std::shared_ptr<IngameRequest> request;

    Player& ola = NewPlayer();
    EXPECT_EQ(Join(ola, "999999", &request), nullptr);
    EXPECT_EQ(CodeOf(request), 4021);

    const json filled = server->Control("POST", "match/rooms/players", {{"roomKey", roomKey}, {"count", 9}});
    // Wren and nine scripted players make ten, which fills the room, so Bram would be the
    // eleventh.
    EXPECT_EQ(filled["added"].size(), 9u);
    Player& bram = NewPlayer();
    EXPECT_EQ(Join(bram, roomKey, &request), nullptr);
    EXPECT_EQ(CodeOf(request), 4029);

    Heard<IngameNoResult> noAi;
    (void)wren.client->Request(IngameCatalogue::JoinAI, noAi.Callback());
    EXPECT_EQ(Await(noAi), nullptr);
    // The same full room answers differently by request: 4029 to a joining player, 4101 to the
    // owner who asks for an AI.
    EXPECT_EQ(CodeOf(noAi.request), 4101) << "a full room takes no AI";

    (void)server->Control("POST", "match/rooms/leave", {{"roomKey", roomKey}, {"nickname", filled["added"][0]["nickname"]}});
    // One scripted player has just been sent out, leaving nine of ten seats taken. Without that,
    // the late join could be refused for a full room (4029) and would not show the code for a
    // started one (4108).
    Heard<IngameNoResult> started;
    (void)wren.client->Request(IngameCatalogue::StartRoom, started.Callback(), roomKey);
    EXPECT_NE(Await(started), nullptr);
    Player& late = NewPlayer();
    EXPECT_EQ(Join(late, roomKey, &request), nullptr);
    EXPECT_EQ(CodeOf(request), 4108);
}

TEST_F(RoomPlayTest, TheOwnersStartBarsLeavingThenStartsEveryPlayersMatch)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::HIDDEN);

    Heard<IngameNoResult> alone;
    (void)wren.client->Request(IngameCatalogue::StartRoom, alone.Callback(), roomKey);
    EXPECT_EQ(Await(alone), nullptr);
    EXPECT_EQ(CodeOf(alone.request), 4031) << "one player cannot start";

    Player& ola = NewPlayer();
    ASSERT_NE(Join(ola, roomKey), nullptr);
    Heard<IngameNoResult> notOwner;
    (void)ola.client->Request(IngameCatalogue::StartRoom, notOwner.Callback(), roomKey);
    EXPECT_EQ(Await(notOwner), nullptr);
    // The room now has two players, so the number is no longer the obstacle. A start by someone
    // who is not the owner gets the same 4031 as a start alone, not the 4023 of a kick.
    EXPECT_EQ(CodeOf(notOwner.request), 4031);

    Heard<IngameNoResult> started;
    (void)wren.client->Request(IngameCatalogue::StartRoom, started.Callback(), roomKey);
    EXPECT_NE(Await(started), nullptr);
    for (Player* player : {&wren, &ola})
    {
        ASSERT_TRUE(Next(*player, "exitBan").has_value());
        const auto start = Param<M::MyInfoData>(Next(*player, "startGame"));
        ASSERT_NE(start, nullptr);
        // The start message is made for its receiver: each player finds their own number in
        // userNum, while allInformations covers both.
        EXPECT_EQ(start->userNum, player == &wren ? 501 : 502);
        EXPECT_EQ(start->mode, 10);
        ASSERT_TRUE(start->allInformations);
        EXPECT_EQ(start->allInformations->size(), 2u);
    }

    // The match goes on from the room's template, with the other player as the enemy.
    Heard<M::ReadyResult> ready;
    (void)wren.client->Request(IngameCatalogue::Ready, ready.Callback());
    // ASSERT, as the next line reads through the result. The search reply below is guarded in the
    // same way.
    ASSERT_NE(Await(ready), nullptr);
    EXPECT_FALSE(ready.result->wasStarted);
    EXPECT_TRUE(Next(wren, "readyGame").has_value());
    Heard<M::SearchResult> search;
    (void)wren.client->Request(IngameCatalogue::StartSearch, search.Callback());
    ASSERT_NE(Await(search), nullptr);
    // Ola is the other member of this room, so her name shows that the match was set up from the
    // room's players.
    EXPECT_EQ(search.result->enemyNickname, "Ola");
}

TEST_F(RoomPlayTest, ATeamPrivateRoomKeepsItsSidesAndStartsOnlyThreeAgainstThree)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::TEAM_PRIVATE);
    const json added = server->Control("POST", "match/rooms/players", {{"roomKey", roomKey}, {"count", 4}});
    ASSERT_EQ(added["added"].size(), 4u);
    // Newcomers take the smaller side: blue, red, blue, red.
    std::vector<int> sides;
    for (const auto& player : added["added"])
        sides.push_back(player["teamNumber"].get<int>());
    // Wren holds red, side 1, and a tie goes to red. From 1-0 the first newcomer makes it 1-1, the
    // second 2-1, the third 2-2 and the fourth 3-2, red counted first.
    EXPECT_EQ(sides, (std::vector<int>{2, 1, 2, 1}));

    Player& ola = NewPlayer();
    const auto joined = Join(ola, roomKey);
    ASSERT_NE(joined, nullptr);
    // Red leads 3 to 2, so Ola goes to blue, side 2, for 3-3. She is the last in the list, being
    // the last to enter.
    EXPECT_EQ(joined->characters->back().teamNumber, 2) << "the sixth evens the sides";

    Heard<IngameNoResult> noAi;
    (void)wren.client->Request(IngameCatalogue::JoinAI, noAi.Callback());
    EXPECT_EQ(Await(noAi), nullptr);
    // Six members are well short of the ten that fill a room, so this 4101 comes from the mode and
    // not from a lack of seats.
    EXPECT_EQ(CodeOf(noAi.request), 4101) << "a team private room takes no AI";

    // The owner moves Ola to red: 4 against 2, which does not start.
    const int64_t olaNum = 502;
    M::TeamFormationInfo lopsided;
    // Everyone keeps their side except Ola, who is put in red whatever side she has. The three
    // reds and Ola make four, which leaves two blues. The join reply still lists everybody, as no
    // one has come or gone since.
    for (const auto& character : *joined->characters)
        (character.teamNumber == 1 || character.userNum == olaNum ? lopsided.redUserNum : lopsided.blueUserNum)
            .push_back(character.userNum);
    Heard<M::ChangeTeamResult> changed;
    (void)wren.client->Request(IngameCatalogue::ChangeTeam, changed.Callback(), lopsided);
    ASSERT_NE(Await(changed), nullptr);
    for (Player* player : {&wren, &ola})
    {
        const auto sidesNote = Param<M::ChangeTeamUserNoti>(Next(*player, "changeTeamUser"));
        ASSERT_TRUE(sidesNote && sidesNote->characters);
        // The last entry is still Ola, now on side 1. The owner who made the change is notified as
        // well as the player who was moved.
        EXPECT_EQ(sidesNote->characters->back().teamNumber, 1);
    }
    Heard<IngameNoResult> unfair;
    (void)wren.client->Request(IngameCatalogue::StartRoom, unfair.Callback(), roomKey);
    EXPECT_EQ(Await(unfair), nullptr);
    // Six players are present and the owner is asking, so the uneven sides alone cause this 4031.
    EXPECT_EQ(CodeOf(unfair.request), 4031);

    Heard<M::ChangeTeamResult> notOwner;
    (void)ola.client->Request(IngameCatalogue::ChangeTeam, notOwner.Callback(), lopsided);
    EXPECT_EQ(Await(notOwner), nullptr);
    EXPECT_EQ(CodeOf(notOwner.request), 4023);

    // A formation names the full membership of both sides, not just the change. Ola must leave the
    // red list as well as enter the blue one, or she would stand in both. The result is 3-3 again.
    M::TeamFormationInfo even = lopsided;
    std::erase(even.redUserNum, olaNum);
    even.blueUserNum.push_back(olaNum);
    Heard<M::ChangeTeamResult> evened;
    (void)wren.client->Request(IngameCatalogue::ChangeTeam, evened.Callback(), even);
    ASSERT_NE(Await(evened), nullptr);
    Heard<IngameNoResult> started;
    (void)wren.client->Request(IngameCatalogue::StartRoom, started.Callback(), roomKey);
    EXPECT_NE(Await(started), nullptr);
    const auto start = Param<M::MyInfoData>(Next(ola, "startGame"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->mode, 41);
    // Ola's start message carries the side from the last accepted change, not the red one she was
    // on in between.
    EXPECT_EQ(start->teamNumber, 2);
    ASSERT_TRUE(start->teamInventory);
}

TEST_F(RoomPlayTest, AnObservingHostIsInNoSeatAndGetsStartObserve)
{
    Player& host = NewPlayer();
    M::BroadcastReadyRoom readyRoom;
    readyRoom.title = "Friday cup";
    readyRoom.playMode = PlayMode::HIDDEN;
    // This takes the host out of the seats. Wren, first in the player list, comes back as the
    // observer with number 501, and the character list stays empty.
    readyRoom.hostObserver = true;
    Heard<M::CreateReadyRoomResult> created;
    (void)host.client->Request(IngameCatalogue::CreateReadyRoom, created.Callback(), std::string("seat-h"), readyRoom);
    ASSERT_NE(Await(created), nullptr);
    EXPECT_EQ(created.result->observerNickName, "Wren");
    EXPECT_EQ(created.result->observerUserNum, 501);
    EXPECT_TRUE(Nicknames(created.result->characters).empty());

    Player& ola = NewPlayer();
    Heard<M::JoinReadyRoomResult> joined;
    (void)ola.client->Request(IngameCatalogue::JoinReadyRoom, joined.Callback(), std::string("seat-o"),
                              created.result->roomKey);
    ASSERT_NE(Await(joined), nullptr);
    EXPECT_EQ(joined.result->observerNickName, "Wren");
    Player& bram = NewPlayer();
    // Bram uses the ordinary private room request where Ola used JoinReadyRoom. Both work with the
    // same key, and both players are counted as watched below.
    ASSERT_NE(Join(bram, created.result->roomKey), nullptr);

    Heard<IngameNoResult> started;
    (void)host.client->Request(IngameCatalogue::StartRoom, started.Callback(), created.result->roomKey);
    ASSERT_NE(Await(started), nullptr);
    // The observing host gets startObserve in place of startGame, with the same record type but
    // isObserverMode set and the two seated players in observerPlayers.
    const auto observe = Param<M::MyInfoData>(Next(host, "startObserve"));
    ASSERT_NE(observe, nullptr);
    EXPECT_TRUE(observe->isObserverMode);
    ASSERT_TRUE(observe->observerPlayers);
    EXPECT_EQ(observe->observerPlayers->size(), 2u);
    // Each watched player comes with what its panel shows before the log updates it.
    for (const auto& player : *observe->observerPlayers)
    {
        // Adds the nickname to any failure in this pass, since the checks are the same for both
        // players.
        SCOPED_TRACE(player.userNickname);
        // ASSERT, because the lines below read through the optional.
        ASSERT_TRUE(player.characterAbility.has_value());
        EXPECT_GT(player.characterAbility->maxHealth, 0.0f);
        // Health starts full. The check above that the maximum is over zero keeps two zeros from
        // passing as equal.
        EXPECT_EQ(player.characterAbility->health, player.characterAbility->maxHealth);
        EXPECT_GT(player.characterAbility->maxStamina, 0.0f);
        EXPECT_GE(player.characterAbility->level, 1);
    }
    EXPECT_TRUE(Param<M::MyInfoData>(Next(ola, "startGame")) != nullptr);
    EXPECT_TRUE(Param<M::MyInfoData>(Next(bram, "startGame")) != nullptr);
    // Next took just startObserve from the host's notes and left other messages there. Draining
    // after both players have their startGame adds what has come in since, so the loop looks at
    // everything the host has received.
    Drain(host);
    for (const auto& note : host.notes)
        EXPECT_NE(note.method, "startGame") << "the host does not play";
}

TEST_F(RoomPlayTest, TheHostLeavingSendsTheOthersOutAndAPlayerLeavingIsHeard)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::HIDDEN);
    Player& ola = NewPlayer();
    ASSERT_NE(Join(ola, roomKey), nullptr);
    Player& bram = NewPlayer();
    ASSERT_NE(Join(bram, roomKey), nullptr);

    Heard<IngameNoResult> olaLeft;
    (void)ola.client->LeftRoom(true, olaLeft.Callback());
    ASSERT_NE(Await(olaLeft), nullptr);
    // A player who leaves on their own is announced with the same userLeft that follows a kick,
    // and the room goes on for Wren and Bram.
    const auto left = Param<M::ChangeCharacter>(Next(bram, "userLeft"));
    ASSERT_TRUE(left && left->character);
    EXPECT_EQ(left->character->userNickname, "Ola");

    Heard<IngameNoResult> hostLeft;
    (void)wren.client->LeftRoom(true, hostLeft.Callback());
    ASSERT_NE(Await(hostLeft), nullptr);
    // When the host leaves, the remaining player gets userBaned, the notification a kicked player
    // gets, and the room is gone from the server's list.
    EXPECT_TRUE(Next(bram, "userBaned").has_value());
    EXPECT_TRUE(Rooms().empty());
}

TEST_F(RoomPlayTest, ARoomThatBreaksUpBeforeItsStartTellsEveryoneDead)
{
    Player& wren = NewPlayer();
    const std::string roomKey = Create(wren, PlayMode::HIDDEN);
    Player& ola = NewPlayer();
    ASSERT_NE(Join(ola, roomKey), nullptr);
    (void)server->Control("POST", "match/rooms/dead", {{"roomKey", roomKey}});
    for (Player* player : {&wren, &ola})
    {
        // The break-up comes from the control and not from a client, so the owner and the guest
        // are told alike.
        const auto dead = Param<M::DeathInfoClass>(Next(*player, "dead"));
        ASSERT_TRUE(dead && dead->deadReasonResult);
        EXPECT_EQ(dead->deadReasonResult->type, M::DeadReasonResult::Type::NoAction);
        // Both players were still in the room when it broke up, and the count includes the
        // receiver.
        EXPECT_EQ(dead->leftUserCount, 2);
    }
    EXPECT_TRUE(Rooms().empty());
}

} // namespace
