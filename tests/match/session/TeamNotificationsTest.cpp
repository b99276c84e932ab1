/*
 * Checks how the team component handles notifications around the waiting room: picks and ready
 * marks, the start notice, changed sides and players leaving. Each test enters the team pick,
 * calls a handler directly and reads the room's parts, the recorded boxes or the logs. The play
 * mode decides what a leaver means: a queued match is called off, while a private room carries on
 * with those who remain.
 */
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "TeamNotificationFixture.h"
#include "model/records/Character.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "model/TextRows.h"
#include "model/records/TeamRecords.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using match_test::Leaving;
using match_test::Player;

using TeamNotificationsTest = match_test::TeamNotificationFixture;

// ---- The team pick ----

TEST_F(TeamNotificationsTest, PicksAndReadyMarksShowOnlyWhileCharactersArePicked)
{
    EnterTeamPick();
    M::ChangedTeamCharacterNoti pick;
    // User 502 is Brisk in slot 1, and the ready mark below is for 503, Corvo in slot 2. With
    // separate slots, a mark on the wrong card would show.
    pick.userNumber = 502;
    pick.characterClass = 7;
    pick.skinType = 70102;
    pick.potentialSkillId = 9003;
    pick.perkList = std::vector<int32_t>{11, 12, 13};
    M::UpdateTeamReadyNoti ready;
    ready.userNumber = 503;
    ready.isReady = true;

    const auto slot = [this](size_t index) { return Pick()->p_teamPlayer(index); };
    // In these two states the notifications must leave no trace, so the values seen under
    // SELECT_CHARACTER can only come from the calls made there.
    for (const QeE_STATE state : {QeE_STATE::WAIT, QeE_STATE::COUNT_DOWN})
    {
        Waiting()->p_waitRoomStatus(state);
        team->ChangedTeamCharacter(&pick);
        team->UpdateTeamReady(&ready);
        EXPECT_EQ(slot(1)->p_playerData()->skinType, 0) << engine::Enum<QeE_STATE>::Name(state);
        EXPECT_FALSE(slot(2)->p_isReadyShown()) << engine::Enum<QeE_STATE>::Name(state);
    }

    Waiting()->p_waitRoomStatus(QeE_STATE::SELECT_CHARACTER);
    team->ChangedTeamCharacter(&pick);
    team->UpdateTeamReady(&ready);
    EXPECT_EQ(slot(1)->p_playerData()->skinType, 70102);
    EXPECT_TRUE(slot(2)->p_isReadyShown());
    EXPECT_FALSE(slot(1)->p_isReadyShown());

    // A pick of someone without a slot, and payloads that did not read, change nothing.
    pick.userNumber = 601;
    // A different skin from the first pick, so slot 1 would read 20102 instead of 70102 if this
    // pick landed there.
    pick.skinType = 20102;
    team->ChangedTeamCharacter(&pick);
    team->ChangedTeamCharacter(nullptr);
    team->UpdateTeamReady(nullptr);
    EXPECT_EQ(slot(1)->p_playerData()->skinType, 70102);
}

TEST_F(TeamNotificationsTest, TheStartNoticeShowsInRed)
{
    ScopedTextRows texts({{"곧 게임이 시작됩니다.", "Starting soon."}});
    EnterTeamPick();
    Waiting()->p_waitRoomStatus(QeE_STATE::SELECT_CHARACTER);
    team->ReadyTeamGame();
    // The row is looked up by its Korean source text, and the result is wrapped in a colour tag.
    EXPECT_EQ(Pick()->p_remainTimeText(), "[FF0000FF]Starting soon.[-]");
    EXPECT_FALSE(Pick()->p_isReady()) << "the notice alone marks nobody ready";
}

TEST_F(TeamNotificationsTest, APrivateTeamRoomTakesTheSidesTheServerSettled)
{
    EnterTeamPick(PlayMode::TEAM_PRIVATE);
    M::ChangeTeamUserNoti sides;
    // Brisk moves from side 1 to side 2. User 999 is not in the room and is not added, so the
    // count stays at the four who joined.
    sides.characters = std::vector<M::Character>{Player(502, "Brisk", 2), Player(999, "Ghost", 1)};
    team->ChangeTeamUser(&sides);
    const auto& users = Waiting()->p_joinedUserCharacters();
    ASSERT_EQ(users.size(), 4u);
    EXPECT_EQ(users[1]->userNickname, "Brisk");
    EXPECT_EQ(users[1]->teamNumber, 2);
    EXPECT_EQ(users[0]->teamNumber, 1) << "players the notification leaves out keep their side";
}

// ---- A player leaves ----

TEST_F(TeamNotificationsTest, ALeaverCancelsAQueuedTeamPreparation)
{
    EnterTeamPick(PlayMode::TEAM);
    Waiting()->p_waitRoomStatus(QeE_STATE::SELECT_CHARACTER);
    const M::ChangeCharacter left = Leaving(Player(502, "Brisk", 1));
    team->UserLeft(&left);
    Step(0.0);

    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "게임 이탈자로 인하여 매칭이 취소되었습니다.");
    EXPECT_EQ(presenter->boxes[0].title, "알림");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK);
    // The object may take some frames to go, so frames are pumped until the instance is null
    // instead of checking once.
    EXPECT_TRUE(PumpUntil([] { return Ingame_Socket::Instance() == nullptr; })) << "the socket object is gone";
}

// Wren's own card is moved from side 1 to side 2 and the edit is left open when Corvo leaves. The
// leave must remove Corvo, taking the room from four users to three, and put Wren back on side 1.
TEST_F(TeamNotificationsTest, InAPrivateTeamRoomALeaverOnlyLeavesAndAnEditIsCovered)
{
    EnterTeamPick(PlayMode::TEAM_PRIVATE);
    QeUIL_GameWaitingPart_Team* sides = Waiting()->p_teamPart();
    ASSERT_NE(sides, nullptr);
    // Turns side editing on, which the leave is expected to turn off again.
    sides->OnClick_Btn_TeamSwap();
    // The player's own card moves the player to the other side.
    for (QeUIL_GameWaiting_Item* card : sides->p_joinedUserItems())
        if (card->p_hasCharacter() && card->p_character().userNum == kMe)
            card->OnClick_Btn_ChangeTeam();
    ASSERT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 2);

    const M::ChangeCharacter left = Leaving(Player(503, "Corvo", 1));
    team->UserLeft(&left);
    Step(0.0);

    ASSERT_EQ(Waiting()->p_joinedUserCharacters().size(), 3u);
    EXPECT_EQ(Waiting()->p_joinedUserCharacters()[0]->teamNumber, 1) << "the unsent edit is put back";
    EXPECT_FALSE(sides->p_isEditing());
    // Unlike in a queued room, nothing is cancelled: no box appears and the socket stays.
    EXPECT_TRUE(presenter->boxes.empty());
    EXPECT_NE(Ingame_Socket::Instance(), nullptr);
    EXPECT_TRUE(actionLog.empty()) << "no match root yet";
}

TEST_F(TeamNotificationsTest, ALeaverAfterTheMatchRootExistsIsWrittenToTheActionLog)
{
    ScopedTextRows texts({{"{0}님이 방에서 나갔습니다.", "{0} left the room."}});
    EnterTeamPick(PlayMode::TEAM_PRIVATE);
    // The match root is what differs from the test above. With it in place, a leave in a private
    // room is also written to the action log.
    StartTeamMatch();
    // Sits on the same object as the team component, and must be told the leaver's name as well.
    auto* results = socketObject->AddComponent<Ingame_Result_Players>();
    const M::ChangeCharacter left = Leaving(Player(601, "Dace", 2));
    team->UserLeft(&left);
    EXPECT_EQ(actionLog, (std::vector<std::string>{"Dace left the room."}));
    EXPECT_EQ(results->p_left(), (std::vector<std::string>{"Dace"}));

    team->UserLeft(nullptr);
    EXPECT_TRUE(LogHas("[Ingame_Socket.Notification.UserLeft] result is null"));
    EXPECT_EQ(actionLog.size(), 1u);
}

} // namespace
