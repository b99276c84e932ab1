/*
 * Handles the notifications of team matches, from the character pick in the waiting room to team
 * state, slayers and alerts in the match. Messages for the room go through the lobby seam, and
 * pick messages count only while the room is selecting characters. Messages for the match go to
 * the TeamGameContext, which is looked up anew each time, so they are dropped when no team match
 * is running. UserLeft spans both sides and can tear down the connection of a match that has not
 * begun.
 */
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/TeamAlertTypeExtension.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClient.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldType.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIManager.h"

#include <string>

namespace M = Varnholt::Model;

namespace
{

// The match's team context; null outside a match or a team match.
TeamGameContext* TeamContext()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().Casting<TeamGameContext>() : nullptr;
}

// WinTeam sets PLAYEND. InformationAll and UpdateMe ask this first, so that a late update does not
// alter the state the result is shown from; the other handlers in this group do not ask.
bool MatchEnded()
{
    return QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND;
}

IMatchWaitingRoom* WaitingRoom()
{
    return LobbySeams::Lobby().WaitingRoom();
}

// The room whose team pick takes the notification: only while the room picks characters.
IMatchWaitingRoom* PickingRoom()
{
    // The status is read again for each message. A pick or ready mark that arrives once the room
    // has moved on, for instance to COUNT_DOWN, finds no room here and is dropped.
    IMatchWaitingRoom* waiting = WaitingRoom();
    if (waiting == nullptr || waiting->RoomStatus() != QeE_STATE::SELECT_CHARACTER)
        return nullptr;
    return waiting;
}

std::string Nickname(const M::ChangeCharacter& result)
{
    // A payload without a character yields an empty name, so UserLeft can go on with its room and
    // socket work all the same.
    return result.character ? result.character->userNickname : std::string();
}

// A slayer line: the player's team colour around the nickname, the particles fitted to it.
std::string SlayerLine(std::string_view key, const TeamGameContext* team, const std::string& nickname)
{
    // Without a team context the number falls back to 0. The colour fills {0} and the name {1}:
    // colour FF0000 and name Player1 turn "[{0}]{1}[-]" into "[FF0000]Player1[-]".
    const auto teamNumber = static_cast<TeamNumber>(team != nullptr ? team->GetTeamNumber(nickname) : 0);
    return LocalizationDB::StringFormat(key, TeamNumberExtension::GetColorActionLog(teamNumber), nickname);
}

} // namespace

// ---- The team pick and the waiting room ----

void Team_Socket_Notification::ChangedTeamCharacter(const M::ChangedTeamCharacterNoti* noti)
{
    if (noti == nullptr)
        return;
    if (IMatchWaitingRoom* picking = PickingRoom())
        picking->ShowTeamPick(noti->userNumber, noti->characterClass, noti->skinType, noti->grade,
                              noti->potentialSkillId, noti->perkList);
}

void Team_Socket_Notification::UpdateTeamReady(const M::UpdateTeamReadyNoti* noti)
{
    if (noti == nullptr)
        return;
    if (IMatchWaitingRoom* picking = PickingRoom())
        picking->ShowTeamPickReady(noti->userNumber, noti->isReady);
}

void Team_Socket_Notification::ChangeTeamUser(const M::ChangeTeamUserNoti* noti)
{
    if (noti == nullptr)
        return;
    // Sides may change in any room status, so this asks for the waiting room itself and not for
    // the picking room.
    if (IMatchWaitingRoom* waiting = WaitingRoom())
        waiting->ShowTeamSides(noti->characters);
}

void Team_Socket_Notification::ReadyTeamGame()
{
    if (IMatchWaitingRoom* waiting = WaitingRoom())
        waiting->ShowTeamPickStarting();
}

void Team_Socket_Notification::UserLeft(const M::ChangeCharacter* result)
{
    // Only a null payload stops the handler. In the lobby the player's own play mode decides
    // between cancelling the whole match and taking one name off the list.
    if (result == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.Notification.UserLeft] result is null");
        return;
    }
    const std::string nickname = Nickname(*result);

    if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        IMatchWaitingRoom* waiting = WaitingRoom();
        if (QePlayerInfo::Instance().p_PlayMode == PlayMode::TEAM)
        {
            // A queued team match cannot start short of a player: the preparation is cancelled.
            if (waiting != nullptr)
            {
                // The room is reset and left first, while it is still the current one; the screen
                // change and the end of the connection follow.
                waiting->EnterRoomStatus(QeE_STATE::NONE);
                waiting->LeaveRoom();
            }
            QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
            if (Ingame_Socket* socket = Ingame_Socket::Instance())
            {
                // The client is reached through the socket object, so it is closed before that
                // object is told to destroy and close its own connection.
                if (IngameClient* client = socket->p_ingameClient())
                    client->Close();
                socket->DestroySocket(0.0f);
                socket->CloseSocket();
            }
            // The explanation is raised last, after the switch to the lobby screen, so it belongs
            // to the screen the player ends up on.
            ApiBox box;
            box.message = LocalizationDB::Dynamic("게임 이탈자로 인하여 매칭이 취소되었습니다.");
            box.title = LocalizationDB::Dynamic("알림");
            box.kind = ApiBoxKind::ERROR_OK;
            IApiErrorPresenter::Current().ShowBox(std::move(box));
        }
        else if (waiting != nullptr)
        {
            // In other play modes the room survives the departure. The cover goes up even if the
            // payload names no character; only the removal needs one.
            waiting->CoverTeamListForChange();
            if (result->character)
                waiting->RemoveLeftPlayer(*result->character);
        }
    }

    // The lobby branch does not return, so the log line and the result panel are tried in every
    // scene; their null checks alone decide whether anything happens.
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(
            AllLogType::LOG, LocalizationDB::StringFormat("{0}님이 방에서 나갔습니다.", nickname), "");
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
        players->UserLeft(nickname);
}

void Team_Socket_Notification::InformationAll(const M::InformationAllNoti* result)
{
    // Checked before the payload, so that after the end of the match even an empty message passes
    // without an error line.
    if (MatchEnded())
        return;
    if (result == nullptr || !result->enemyInfomationList)
    {
        QeLogger::LogError("[Ingame_Soceket.Notification.InformationAll] result is null");
        return;
    }
    if (TeamGameContext* team = TeamContext())
        team->EnemyUpdatedTeam(*result->enemyInfomationList);
}

// ---- Team-mates and the player ----

void Team_Socket_Notification::UpdateTeamPlayer(const M::UpdateTeamPlayerNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[UpdateTeamPlayer] resulit is null");
        return;
    }
    // A missing or empty list means that nothing changed, not that the team has no players, so the
    // context is left alone.
    if (!noti->teamPlayers || noti->teamPlayers->empty())
        return;
    if (TeamGameContext* team = TeamContext())
        team->UpdateTeamPlayer(*noti->teamPlayers);
}

void Team_Socket_Notification::UpdateTeamExp(const M::UpdateTeamExpNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[UpdateTeamExp] resulit is null");
        return;
    }
    // The player's own record and the team list are independent. The record is applied before the
    // list is tested, because an absent list ends the handler.
    if (noti->fieldCharacter)
        UpdateMe(*noti->fieldCharacter);
    if (!noti->teamPlayers || noti->teamPlayers->empty())
        return;
    if (TeamGameContext* team = TeamContext())
        team->UpdateTeamPlayer(*noti->teamPlayers);
}

void Team_Socket_Notification::UpdateMe(const M::FieldCharacter& me)
{
    // The player's record is held in two places, the player context and the team context, and both
    // are brought up to date here. UpdateTeamExp uses this as well, so the end-of-match test
    // covers that path too.
    QeLogger::LogTrace("TeamSocket", "UpdateMe", "UpdateMe");
    if (MatchEnded() || Ingame::inst == nullptr)
        return;
    // A notification's record is this message's own; the player context marks its copy.
    M::FieldCharacter record = me;
    Ingame::inst->player().UpdateFieldCharacter(&record);
    // Takes the original record, not the copy handed to the player context, so marks made on that
    // copy do not reach the team's data.
    if (TeamGameContext* team = TeamContext())
        team->UpdateMe(me);
}

void Team_Socket_Notification::UpdateTeamScore(const M::UpdateTeamScoreNoti* noti)
{
    if (noti == nullptr)
        return;
    if (TeamGameContext* team = TeamContext())
        team->UpdateTeamScore(noti->scoreRed, noti->scoreBlue);
}

void Team_Socket_Notification::UpdateTeamEquipments(const M::UpdateTeamEquipmentsNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.UpdateTeamEquipments] result is null");
        return;
    }
    if (TeamGameContext* team = TeamContext())
        team->EnemyEquipmentsUpdated(noti->nickName, noti->equipments, noti->weaponType, noti->veteranGrade);
}

void Team_Socket_Notification::UpdateTeamInventory(const M::UpdateTeamInventoryResultNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.UpdateTeamInventory] result is null");
        return;
    }
    // Unlike a missing player list, a missing inventory is passed on as an empty one, so the
    // context is still told of the update.
    if (TeamGameContext* team = TeamContext())
        team->UpdateTeamInventory(noti->teamInventory ? noti->teamInventory->items : std::vector<M::TeamInvenBox>{});
}

void Team_Socket_Notification::DamagedTeamPlayer(const M::DamagedTeamPlayerNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.DamagedTeamPlayer] result is null");
        return;
    }
    TeamGameContext* team = TeamContext();
    if (team == nullptr || !noti->enemyInformation)
        return;
    // The same record is applied twice, first as a sighting and then as a player update. A message
    // without a record is dropped silently; only a null message is logged.
    team->EnemyFindUpdated(*noti->enemyInformation);
    team->UpdateTeamPlayer(*noti->enemyInformation);
}

// ---- Alerts and logs ----

void Team_Socket_Notification::AlertTeam(const M::AlertTeamNoti* noti)
{
    if (noti == nullptr)
        return;
    // The panel is the only place this alert goes, so without it no entry is built.
    PanelAllTeamPlayers* panel = PanelAllTeamPlayers::Instance();
    if (panel == nullptr)
        return;
    // The number is cast unchecked, and the resulting type is used twice: as the entry's type and
    // to choose the wording made from the two options.
    const auto type = static_cast<M::TeamAlertType>(noti->alertType);
    M::TeamPlayerLog log;
    log.alertType = type;
    log.desc = TeamAlertTypeExtension::GetDesc(type, noti->option1, noti->option2);
    log.nickName = noti->nickName;
    log.actvieSkinType = noti->activeSkinType;
    log.fieldType = noti->fieldType;
    panel->ShowLog(log);
}

void Team_Socket_Notification::AppearNewSlayer(const M::AppearNewSlayerNoti* noti)
{
    QeLogger::Log("[ApearNewSlayers]");
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Soceket.Notification.AppearNewSlayer] result is null");
        return;
    }
    TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    const std::string desc =
        SlayerLine("[{0}]{1}[-](이)가 실험체를 학살하고 있습니다.", team, noti->newSlayerNickName);
    // The flag tells the context whether the named player becomes a slayer or stops being one:
    // true here, false in DisappearSlayers. The finished line travels with it, so the text must be
    // built first.
    team->EnemySlayerUpdated(noti->newSlayerNickName, true, desc);
}

void Team_Socket_Notification::DisappearSlayers(const M::DisappearSlayerNoti* noti)
{
    QeLogger::Log("[DisappearNewSlayers]");
    if (noti == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.Notification,DisappearSlayers] result is null");
        return;
    }
    TeamGameContext* team = TeamContext();
    if (team == nullptr)
        return;
    const std::string desc = SlayerLine("학살자 [{0}]{1}[-](이)가 사망했습니다.", team, noti->disableSlayerNickName);
    team->EnemySlayerUpdated(noti->disableSlayerNickName, false, desc);
}

void Team_Socket_Notification::MonsterSkill(const M::MonsterDebuffResult* result)
{
    if (result == nullptr)
        return;
    // The text key is made from the index: index 3 looks up "monster_debuff_3".
    std::string line = LocalizationDB::Dynamic("monster_debuff_" + std::to_string(result->index));
    // Damage and visual effect are added only in a match and when the result asks for them; the
    // plain line is logged either way.
    if (Ingame::inst != nullptr && result->isShowEffect())
    {
        // The placeholders are not in argument order: {1} takes the colour and {0} the damage. A
        // damage of 120 gives "[FF4500]120[-]" inside the brackets.
        line += " [b](" + LocalizationDB::StringFormat("피해 [{1}]{0}[-]", result->damage, "FF4500") + ")";
        Ingame::inst->eventManager().MonsterEffectActivate(
            static_cast<M::MonsterDebuffResult::MonsterDebuff>(result->Index()));
    }
    Ingame_Socket::MakeActionLog(line);
}

void Team_Socket_Notification::InfraredDetectPlaces(const M::UpdateTeamInfraredDetectNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[Notification.UpdateTeamInfraredDetectNoti] result is null");
        return;
    }
    // The team context serves only as a test that a team match is running. With no areas there is
    // no line at all, since a sentence with an empty list would say nothing.
    if (TeamContext() == nullptr || !noti->infraredDetectPlaces || noti->infraredDetectPlaces->empty())
        return;
    std::string places;
    for (const int32_t area : *noti->infraredDetectPlaces)
    {
        // The separator goes in front of every area but the first, so two areas A and B read
        // "[EE82EE]A[-], [EE82EE]B[-]" with no comma left over.
        if (!places.empty())
            places += ", ";
        places += "[EE82EE]" + LocalizationDB::FieldName(static_cast<FieldType>(area)) + "[-]";
    }
    Ingame_Socket::MakeActionLog(LocalizationDB::StringFormat("actionlog/skill_field/2509", places));
}
