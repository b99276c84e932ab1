// The waiting room's screen on its real template and the virtual clock: its hooks (the close
// button after opening, the pick part's hidden blocks, Clear), leaving and the back key by state,
// a queued team match without a socket, and the observing host's start notice.
#include "../../match/session/MatchStartFixture.h"

#include "engine/ui/UILabel.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/Character.h"
#include "model/records/MatchStartRecords.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Opens the room in a chosen mode, puts it into a state through p_waitRoomStatus, and checks what
// the player can see or do there: the blocks of the screen, the text of the message box and the
// scene that is current afterwards. The room, the message box and the lobby overlay are reached
// through shared managers, so a test that loops over cases goes back to the lobby and stops the
// room's routines between them.
class WaitingRoomScreen : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        // Registered before the lobby opens, so the overlay and message box components are
        // available to everything the tests do from there on.
        RegisterOverlayComponents();
        EnterLobby();
    }
    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox<QeUIG_MessageBox>(); }
    // Gives an empty string both when no box exists and when the box is hidden, so tests can
    // compare with "" to say that nothing was asked.
    static std::string BoxMessage()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Does nothing when no box is open, which lets a loop call it after rows that show none.
    static void CloseBox()
    {
        if (QeUIG_MessageBox* box = Box(); box != nullptr && box->IsShown())
            box->Close();
    }
    // Null when the lobby overlay is absent, so a caller has to check it before use.
    static QeUIL_MatchingUI* Indicator()
    {
        auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        return overlay != nullptr ? overlay->p_matchingUI() : nullptr;
    }
};

TEST_F(WaitingRoomScreen, TheCloseButtonShowsTwoSecondsAfterOpeningExceptInAQueuedTeamMatch)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        QeE_UI_PART part;
        bool countdownFirst;
        bool shown;
    };
    // The queued team match is the one row that stays without a button because of its mode. The
    // last row is a private room like the first and differs only in having begun its countdown.
    const Case cases[] = {
        {"a private room", PlayMode::HIDDEN, QeE_UI_PART::L_GameWaiting_Normal, false, true},
        {"a team private room", PlayMode::TEAM_PRIVATE, QeE_UI_PART::L_GameWaiting_Team, false, true},
        {"a queued normal match", PlayMode::NORMAL, QeE_UI_PART::L_GameWaiting_Normal, false, true},
        {"a queued team match", PlayMode::TEAM, QeE_UI_PART::L_GameWaiting_Team, false, false},
        {"a room whose countdown began", PlayMode::HIDDEN, QeE_UI_PART::L_GameWaiting_Normal, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterLobby();
        OpenWaitingRoom(c.mode, c.part);
        QeUIL_GameWaiting* room = Waiting();
        room->p_waitRoomStatus(c.countdownFirst ? QeE_STATE::COUNT_DOWN : QeE_STATE::WAIT);
        // The two waits bracket the two seconds: at 1.9 s the button must still be hidden, at 2.1
        // s the row's answer holds. That is still short of the room's three-second countdown, so
        // the last row's room has not yet given way to the match.
        RunFor(1.9);
        EXPECT_FALSE(room->p_isCloseButtonShown());
        RunFor(0.2);
        EXPECT_EQ(room->p_isCloseButtonShown(), c.shown);
        // Stops the countdown row before it reaches its end and loads the match scene.
        room->StopAllRoutines();
    }
}

TEST_F(WaitingRoomScreen, ThePickPartHidesTheRoomsBlocks)
{
    OpenWaitingRoom(PlayMode::TEAM, QeE_UI_PART::L_GameWaiting_TeamRoom);
    QeUIL_GameWaiting* room = Waiting();
    EXPECT_FALSE(room->p_isRoomInfoShown());
    EXPECT_FALSE(room->p_isChatShown());
    EXPECT_FALSE(room->p_isRoomButtonsShown());
    EXPECT_FALSE(room->p_isStateLineShown());
    EXPECT_FALSE(room->p_isAvgLeagueShown());
    // Longer than the two seconds after which other rooms show the button.
    RunFor(2.5);
    EXPECT_FALSE(room->p_isCloseButtonShown()) << "no close-button routine on the pick";
}

TEST_F(WaitingRoomScreen, LeavingAndTheBackKeyByState)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        QeE_STATE state;
        bool handled;
        const char* box;
    };
    // The box column is a part of the expected message, and an empty one means no box. The queue's
    // text is searched for a backslash followed by the letter n, not for a line break. The last
    // row is handled without a box: the key is swallowed and nothing is asked.
    const Case cases[] = {
        {"a waiting room asks", PlayMode::HIDDEN, QeE_STATE::WAIT, true, "대기방을 나가시겠습니까?"},
        {"a queue asks by its name", PlayMode::NORMAL, QeE_STATE::NONE, true, "\\n나갈까요?"},
        {"the countdown refuses", PlayMode::HIDDEN, QeE_STATE::COUNT_DOWN, true, "게임이 시작되었습니다."},
        {"the start passes the key on", PlayMode::HIDDEN, QeE_STATE::START, false, ""},
        {"a queued team match never asks", PlayMode::TEAM, QeE_STATE::SELECT_CHARACTER, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterLobby();
        OpenWaitingRoom(c.mode);
        QeUIL_GameWaiting* room = Waiting();
        room->p_waitRoomStatus(c.state);
        // Freezes the room in the state just set, so a countdown cannot move on before the key is
        // pressed.
        room->StopAllRoutines();
        // START has asked for the match scene; the key is answered before that frame.
        EXPECT_EQ(room->_OnBack(), c.handled);
        // The key was passed on and the match scene has been asked for, so there is no box to look
        // at.
        if (c.state == QeE_STATE::START)
            continue;
        const std::string shown = BoxMessage();
        // An empty search text would be found in any message, so rows without a box need an exact
        // comparison.
        if (std::string(c.box).empty())
            EXPECT_EQ(shown, "");
        else
            EXPECT_NE(shown.find(c.box), std::string::npos) << shown;
        // Left open, this box would be read as the next row's answer.
        CloseBox();
        room->StopAllRoutines();
    }
}

TEST_F(WaitingRoomScreen, AnOkToLeaveThatComesAfterTheCountdownBeganKeepsThePlayer)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    room->p_waitRoomStatus(QeE_STATE::WAIT);
    room->ShowPopUp_LeftRoom();
    // Also proves that a box exists and is shown, which the press of OK below depends on.
    ASSERT_EQ(BoxMessage(), "대기방을 나가시겠습니까?");
    // The state changes while the question is still open. OK must look at the state at the moment
    // it is pressed, not at the one in which the box was opened.
    room->p_waitRoomStatus(QeE_STATE::EXIT_BAN);
    Box()->_OnClick_OK();
    // Runs one frame without advancing the clock, so a scene change asked for by OK would have
    // taken effect before the checks.
    Step(0.0);
    EXPECT_EQ(BoxMessage(), "곧 게임이 시작됩니다.");
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
}

TEST_F(WaitingRoomScreen, ClearingTheScreenForgetsTheRoomButNotItsState)
{
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    // Two default characters are enough here, as the test asks only whether the list is emptied.
    // Everything checked below is first given a value that differs from its cleared one.
    room->SetData_UserList(std::vector<M::Character>(2), 0, {}, {}, {});
    room->p_waitRoomStatus(QeE_STATE::WAIT);
    room->p_isInvited = true;
    room->UpdateChat("Bram", "hello");
    QePlayerInfo::Instance().p_listInvitedFriends = {7, 8};
    QeNetworkManager::Instance().secretRoomKey = "ROOM-1";
    QeBroadcastManager::IsReadyRoomProgress = true;

    // This changes the UI scene within the lobby. The room object outlives it, which is why the
    // same pointer can be read afterwards.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step(0.0);
    EXPECT_TRUE(room->p_joinedUserCharacters().empty());
    EXPECT_TRUE(room->p_chatLines().empty());
    EXPECT_FALSE(room->p_isInvited);
    EXPECT_TRUE(QePlayerInfo::Instance().p_listInvitedFriends.empty());
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "");
    EXPECT_FALSE(static_cast<bool>(QeBroadcastManager::IsReadyRoomProgress));
    // Code that opens a room cannot count on a neutral state here and has to set its own.
    EXPECT_EQ(room->p_waitRoomStatus(), QeE_STATE::WAIT) << "the state stays until the next room sets it";
}

TEST_F(WaitingRoomScreen, AQueuedTeamCountdownWithoutAMatchSocketDoesNothing)
{
    OpenWaitingRoom(PlayMode::TEAM, QeE_UI_PART::L_GameWaiting_TeamRoom);
    QeUIL_GameWaiting* room = Waiting();
    room->SetData_UserList(std::vector<M::Character>(6), 1, {}, {}, {});
    room->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    // Ten seconds is more than the eight a queued match counts down, so a countdown that had
    // started would have ended by now.
    RunFor(10.0);
    EXPECT_FALSE(room->p_isArriving());
    EXPECT_EQ(room->p_countDown(), 0);
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene));
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_GameWaiting_TeamRoom);
}

TEST_F(WaitingRoomScreen, TheObservingHostsStartNoticeCountsTheRoomDownToTheObserverScene)
{
    engine::SceneObject* object = engine::SceneObject::Create("Ingame_Socket");
    // The object has to outlive the scene changes below, so no scene load removes it and the test
    // destroys it itself at the end.
    engine::DontDestroyOnLoad(object);
    auto* observer = object->AddComponent<Observer_Socket_Notification>();

    // A waiting indicator only hears that the match was found.
    QeUIL_MatchingUI* indicator = Indicator();
    ASSERT_NE(indicator, nullptr);
    indicator->StartWaiting(PlayMode::HIDDEN);
    M::MyInfoData data;
    observer->StartObserve(&data);
    EXPECT_FALSE(indicator->IsWaiting(false));
    // The notice also opens the waiting screen, although no room was open before.
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
    Waiting()->StopAllRoutines();

    // In a room: the countdown, the start buttons given the running start, then the observer scene.
    EnterLobby();
    OpenWaitingRoom(PlayMode::HIDDEN);
    QeUIL_GameWaiting* room = Waiting();
    // The local player is named as the observing host, the role for which the start leads to the
    // observer scene.
    room->SetObserver(true, "Wren", kMe);
    room->p_waitRoomStatus(QeE_STATE::WAIT);
    observer->StartObserve(&data);
    EXPECT_EQ(room->p_waitRoomStatus(), QeE_STATE::COUNT_DOWN);
    EXPECT_TRUE(room->p_isClickedStart());
    // Five seconds leaves room for the three-second countdown and the load that follows it.
    EXPECT_TRUE(RunUntil([] { return IsLoaded(QeE_GAMESCENE_TYPE::Observer); }, 0.05, 5.0));

    // Elsewhere the observer scene loads at once; without a payload nothing happens.
    observer->StartObserve(nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[StartObserve] ObserveInfoData is null"));
    // Leaves the observer scene loaded by the countdown, so finding it loaded below can only be
    // the work of the next notice.
    EnterMatchScene();
    observer->StartObserve(&data);
    Step(0.0);
    EXPECT_TRUE(IsLoaded(QeE_GAMESCENE_TYPE::Observer));
    engine::Destroy(object);
}

} // namespace
