/*
 * Checks that the match's socket notifications reach the lobby only through LobbySeams. A
 * notification asks the installed lobby for its waiting room and calls it; the journals here stand
 * in for both and write each call down as a short line, so that a test can compare content and
 * order at once. After LobbySeams::Reset a default lobby answers with null and keeps nothing, and
 * the notifications have to cope with that. The installed lobby is shared by the whole program, so
 * TearDown puts the real one back.
 */
#include "match/LobbySeams.h"

#include "engine/core/OrderedMap.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/MatchLobbySeam.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/Character.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// A waiting room that writes down what the match told it.
class RoomJournal final : public IMatchWaitingRoom
{
public:
    // Written by the tests to set the scene and by EnterRoomStatus when the match changes it;
    // RoomStatus gives it back to the match.
    QeE_STATE status = QeE_STATE::WAIT;
    // One line per call, in the order the calls came.
    std::vector<std::string> told;

    QeE_STATE RoomStatus() const override { return status; }
    // Takes the state over as well as noting it, so later RoomStatus calls see the change.
    void EnterRoomStatus(QeE_STATE state) override
    {
        status = state;
        told.push_back("status " + std::string(engine::Enum<QeE_STATE>::Name(state)));
    }
    PlayMode OpenedPlayMode() const override { return PlayMode::NONE; }
    PlayMode RunningPlayMode() const override { return PlayMode::NONE; }
    void OpenWithPlayMode(PlayMode) override { told.push_back("mode"); }
    void ShowHost(const std::string& nickname, int64_t) override { told.push_back("host " + nickname); }
    void ShowObservingHost(const std::string& nickname, int64_t) override
    {
        told.push_back("observer " + nickname);
    }
    void ShowRoomCode(const std::string& roomKey) override { told.push_back("code " + roomKey); }
    void ShowAverageLeague(M::League) override { told.push_back("league"); }
    void ShowPlayers(const std::optional<std::vector<M::Character>>&, int32_t, const PerkTable&, const CodeTable&,
                     const CodeTable&) override
    {
        told.push_back("players");
    }
    // Notes how many perks came, not which: the ids 11 and 12 give "perks 2".
    void AddJoinedPlayer(const M::Character& player, const std::vector<int32_t>& perks, int32_t title) override
    {
        told.push_back("join " + player.userNickname + " perks " + std::to_string(perks.size()) + " title " +
                       std::to_string(title));
    }
    void RemoveLeftPlayer(const M::Character& player) override { told.push_back("left " + player.userNickname); }
    void CoverTeamListForChange() override { told.push_back("cover"); }
    void ShowTeamSides(const std::optional<std::vector<M::Character>>&) override { told.push_back("sides"); }
    void ShowChatLine(const std::string& nickname, const std::string& message) override
    {
        told.push_back("chat " + nickname + ": " + message);
    }
    void BlockStartWhileRequested(bool requested) override
    {
        told.push_back(requested ? "start blocked" : "start free");
    }
    void ShowTeamPick(int64_t userNum, int32_t, int32_t skinType, int32_t, int32_t,
                      const std::optional<std::vector<int32_t>>&) override
    {
        told.push_back("pick " + std::to_string(userNum) + " skin " + std::to_string(skinType));
    }
    // Leaves the ready flag out of the line, so the journal shows whose mark came but not its
    // value.
    void ShowTeamPickReady(int64_t userNum, bool) override { told.push_back("ready " + std::to_string(userNum)); }
    void ShowTeamPickStarting() override { told.push_back("pick starting"); }
    void LeaveRoom() override { told.push_back("leave"); }
};

// A lobby that answers with the journal as its waiting room and keeps what the match tells it.
class LobbyJournal final : public IMatchLobby
{
public:
    // Lives inside the lobby, so the pointer from WaitingRoom is good as long as the lobby is.
    RoomJournal room;
    bool won = false;

    // The journal has no socket or indicators, so the match must accept null for these even with a
    // lobby installed.
    Ingame_Socket* MatchSocket() const override { return nullptr; }
    bool IsGameWon() const override { return won; }
    void SetGameWon(bool value) override { won = value; }
    void KeepDecidedPlayMode(PlayMode) override {}
    void KeepPrivateRoomKey(const std::string&) override {}
    void ForgetTeamRoomMembers() override {}
    void CheckRunningBattle() override {}
    bool IsRoomChatBlocked() const override { return false; }
    void SetRoomChatBlocked(bool) override {}
    // The interface's method is const but hands out a room that the match changes. The cast is
    // sound because the lobby itself is created non-const in InstallJournal.
    IMatchWaitingRoom* WaitingRoom() const override { return const_cast<RoomJournal*>(&room); }
    IMatchMatchingIndicator* MatchingIndicator() const override { return nullptr; }
    IMatchMatchingIndicator* OverlayMatchingIndicator(bool) override { return nullptr; }
    void CloseLobbyPopup() override {}
};

// Every player gets number 502, the one the pick and ready notices below use too.
M::Character Player(const std::string& nickname)
{
    M::Character character;
    character.userNum = 502;
    character.userNickname = nickname;
    character.characterClass = 1;
    return character;
}

class LobbySeamsTest : public engine::EngineFixture
{
protected:
    // Puts the client, the socket and the team notifications on one object, as components that
    // belong together.
    void SetUp() override
    {
        engine::SceneObject* object = engine::SceneObject::Create("Ingame_Socket");
        object->AddComponent<IngameClient>();
        object->AddComponent<Ingame_Socket>();
        team = object->AddComponent<Team_Socket_Notification>();
        // A frame of zero length: the new components get their first update while no time passes.
        Step(0.0);
    }
    void TearDown() override
    {
        // The lobby's own answers, as every other test of the program meets them.
        InstallMatchLobbySeam();
        engine::EngineFixture::TearDown();
    }

    std::shared_ptr<LobbyJournal> InstallJournal()
    {
        // The seam and the test share the lobby, so the test can change its answers and read the
        // journal after installing it.
        auto lobby = std::make_shared<LobbyJournal>();
        LobbySeams::InstallLobby(lobby);
        return lobby;
    }

    Team_Socket_Notification* team = nullptr;
};

// Setters called on the default lobby are ignored, so a won game or a blocked chat reads back as
// false. The notifications that need a room must then return without an error in the log.
TEST_F(LobbySeamsTest, WithoutALobbyTheRoomNotificationsFindNothingAndTheDecisionIsNotKept)
{
    LobbySeams::Reset();
    IMatchLobby& lobby = LobbySeams::Lobby();
    EXPECT_EQ(lobby.MatchSocket(), nullptr);
    EXPECT_EQ(lobby.WaitingRoom(), nullptr);
    EXPECT_EQ(lobby.MatchingIndicator(), nullptr);
    EXPECT_EQ(lobby.OverlayMatchingIndicator(true), nullptr);
    lobby.SetGameWon(true);
    lobby.SetRoomChatBlocked(true);
    EXPECT_FALSE(lobby.IsGameWon());
    EXPECT_FALSE(lobby.IsRoomChatBlocked());

    M::ChangeCharacter joined;
    joined.character = Player("Brisk");
    team->UserJoin(&joined);
    // Would move the room to EXIT_BAN; here there is no room to move.
    team->ExitBan();
    M::ChangedTeamCharacterNoti pick;
    pick.userNumber = 502;
    team->ChangedTeamCharacter(&pick);
    team->ReadyTeamGame();
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "")) << logs->Text();
}

// One UserJoin tells the room two things, the cover first and then the player. The ban exit adds
// the status change.
TEST_F(LobbySeamsTest, TheRoomNotificationsTellTheInstalledWaitingRoom)
{
    const auto lobby = InstallJournal();

    M::ChangeCharacter joined;
    joined.character = Player("Brisk");
    joined.perkIdList = std::vector<int32_t>{11, 12};
    joined.titleCode = 7;
    team->UserJoin(&joined);
    team->ExitBan();
    EXPECT_EQ(lobby->room.told,
              (std::vector<std::string>{"cover", "join Brisk perks 2 title 7", "status EXIT_BAN"}));

    // The team pick hears a pick and a ready mark only while the room picks characters.
    struct Case
    {
        QeE_STATE status;
        std::vector<std::string> told;
    };
    for (const Case& c : {Case{QeE_STATE::WAIT, {}}, Case{QeE_STATE::COUNT_DOWN, {}},
                          Case{QeE_STATE::SELECT_CHARACTER, {"pick 502 skin 70102", "ready 502"}}})
    {
        // Set on each pass because ExitBan above left the room in EXIT_BAN; the list is emptied so
        // that each case is compared on its own.
        lobby->room.status = c.status;
        lobby->room.told.clear();
        M::ChangedTeamCharacterNoti pick;
        pick.userNumber = 502;
        pick.skinType = 70102;
        M::UpdateTeamReadyNoti ready;
        ready.userNumber = 502;
        ready.isReady = true;
        // Both notices are sent in every case. In WAIT and COUNT_DOWN they leave no line, and in
        // SELECT_CHARACTER each leaves one, the pick before the ready mark.
        team->ChangedTeamCharacter(&pick);
        team->UpdateTeamReady(&ready);
        EXPECT_EQ(lobby->room.told, c.told) << engine::Enum<QeE_STATE>::Name(c.status);
    }
}

// The lobby's won flag makes Win stop early, so a repeated notice cannot decide the match a second
// time.
TEST_F(LobbySeamsTest, AWinNoticeAfterTheLobbyKeptADecisionChangesNothing)
{
    const auto lobby = InstallJournal();
    // Set straight on the journal, as if an earlier notice had already been kept.
    lobby->won = true;
    M::GameEndNotice notice;
    notice.userNick = "Wren";
    team->Win(&notice);
    // The first log line shows that the notice arrived and met the flag; the absence of the
    // second, with the winner's name, shows that Win went no further.
    EXPECT_TRUE(logs->Contains("[WIN] QeNetworkManager.Instance.isGameWin =")) << logs->Text();
    EXPECT_FALSE(logs->Contains("[Notification.Win] Wren")) << logs->Text();
}

} // namespace
