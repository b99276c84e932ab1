/*
 * Gives team notification tests a live team component and a known cast of four players, and
 * records the message boxes and action log lines that result. There are two ways in: EnterTeamPick
 * opens the waiting room and makes the socket itself, while StartTeamMatch builds only the match
 * root, so a test going straight into a match also calls MakeSocket. The team pointer is null
 * until MakeSocket has run.
 */
#pragma once

#include "MatchStartFixture.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/IngameEventManager.h"
#include "match/state/TeamGameContext.h"
#include "net/api/IApiErrorPresenter.h"
#include "support/BoxRecorder.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace match_test
{

namespace M = Varnholt::Model;

inline M::Character Player(int64_t userNum, const std::string& nickname, int32_t teamNumber)
{
    M::Character character;
    character.userNum = userNum;
    character.userNickname = nickname;
    character.teamNumber = teamNumber;
    character.characterClass = 1;
    return character;
}

inline M::ChangeCharacter Leaving(const M::Character& character)
{
    M::ChangeCharacter left;
    left.character = character;
    return left;
}

// The player "Wren" (501) with team-mates "Brisk" (502) and "Corvo" (503) on the red team; "Dace"
// (601) is blue. The team component sits on a socket object of its own.
class TeamNotificationFixture : public MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        IApiErrorPresenter::Install(presenter);
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is dropped before the base takes the match
        // down.
        actionLogSubscription = {};
        MatchStartFixture::TearDown();
        // The presenter stays installed until the base has finished, so a box raised during
        // teardown still has somewhere to go.
        IApiErrorPresenter::Install(nullptr);
    }
    void MakeSocket()
    {
        socketObject = engine::SceneObject::Create("Ingame_Socket");
        socketObject->AddComponent<IngameClient>();
        socketObject->AddComponent<Ingame_Socket>();
        team = socketObject->AddComponent<Team_Socket_Notification>();
        // A step of no time gives the new components a frame before a test calls them.
        Step(0.0);
    }
    // A queued team room shown on the team pick, the three red players in it.
    void EnterTeamPick(PlayMode mode = PlayMode::TEAM)
    {
        EnterLobby();
        QePlayerInfo::Instance().p_PlayMode = mode;
        OpenWaitingRoom(mode, QeE_UI_PART::L_GameWaiting_TeamRoom);
        ASSERT_NE(Waiting()->p_partTeamRoom(), nullptr);
        const std::vector<M::Character> players{Player(kMe, "Wren", 1), Player(502, "Brisk", 1),
                                                Player(503, "Corvo", 1), Player(601, "Dace", 2)};
        Waiting()->SetData_UserList(players, 1, {}, {}, {});
        // The room holds all four users, the pick only the player's side. Slot 0 is Wren, 1 Brisk
        // and 2 Corvo, an order the tests rely on when they ask for a slot by index.
        Pick()->SetData({players[0], players[1], players[2]}, 1, {}, {});
        MakeSocket();
    }
    QeUIL_GameWaitingPart_TeamRoom* Pick() const { return Waiting()->p_partTeamRoom(); }

    // The team match root: the red team of three, Dace known as an enemy.
    void StartTeamMatch()
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::TEAM);
        data.userNum = kMe;
        data.userNick = "Wren";
        data.teamNumber = 1;
        M::FieldCharacter me;
        me.userNickname = "Wren";
        data.fieldCharacter = me;
        std::vector<M::EnemyInfomation> everyone;
        for (const auto& [number, nickname, teamNumber] :
             {std::tuple{kMe, "Wren", 1}, {int64_t{502}, "Brisk", 1}, {int64_t{503}, "Corvo", 1},
              {int64_t{601}, "Dace", 2}})
        {
            M::EnemyInfomation info;
            info.userNumber = number;
            info.userNickname = nickname;
            info.teamNumber = teamNumber;
            everyone.push_back(info);
        }
        data.allInformations = everyone;
        Ingame::Init(data);
        // Everyone gets a record here, the player and the team-mates included, so tests can look
        // up each of the four by nickname.
        for (const auto& info : everyone)
            Context().allEnemyInfomation.SetEnemyInfomation(&info);
        // Needs the root made by Init, so recording starts here. Only the message is kept; the log
        // type and the last argument are dropped.
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string) { actionLog.push_back(std::move(message)); });
    }
    // Usable only after StartTeamMatch, since the root must exist and its game state must be the
    // team one.
    TeamGameContext& Context() const { return *Ingame::inst->game().Casting<TeamGameContext>(); }
    bool LogHas(const std::string& text) const
    {
        // Matches part of a record, so a test can name just the telling piece of a message.
        for (const auto& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<vhtest::BoxRecorder> presenter = std::make_shared<vhtest::BoxRecorder>();
    engine::SceneObject* socketObject = nullptr;
    Team_Socket_Notification* team = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription actionLogSubscription;
};

} // namespace match_test
