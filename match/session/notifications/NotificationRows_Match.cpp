/*
 * Declares the rows for the course of a match, from the room and its players to fights, deaths and
 * the end. They come first in the match table, and the team and observer components fall back to
 * them for names they do not list themselves.
 */
#include "match/session/notifications/NotificationCatalogue.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"

namespace NotificationCatalogue
{

namespace M = Varnholt::Model;
using N = Ingame_Socket_Notification;

// The room's and the match's course: start, players, chat, the server's failure, fights, deaths
// and the end.
std::vector<NotificationRow> MatchRoomAndFightRows()
{
    std::vector<NotificationRow> rows;
    rows.push_back(Handled<M::MyInfoData>("startGame", &N::StartGame));
    // Bare fits a handler without parameters: the row has no reader, so Read returns an empty
    // argument.
    rows.push_back(Bare("readyGame", &N::ReadyGame));
    // Known here without payload; only the team component handles it.
    rows.push_back(NoPayload("readyTeamGame", NotificationTarget::Nobody));
    rows.push_back(Handled<M::ChangeCharacter>("userJoin", &N::UserJoin));
    rows.push_back(Handled<M::ChangeCharacter>("userLeft", &N::UserLeft));
    rows.push_back(Handled<M::ChatModel>("userChat", &N::UserChat));
    // No handler is chained for this name; Routes accepts it as "UserBaned" because the row's
    // target is the facade.
    rows.push_back(NoPayload("userBaned", NotificationTarget::Facade));
    // The handler is chained under "ExitBan" although Find does not know "exitBan".
    rows.push_back(Unlisted("exitBan", &N::ExitBan));
    rows.push_back(Handled<M::ExceptionResult>("exception", &N::Exception));
    rows.push_back(Handled<M::GameInfoResult>("gameInfo", &N::GameInfo));
    rows.push_back(Handled<M::InformationAllNoti>("informationAll", &N::InformationAll));
    rows.push_back(Handled<M::SystemShutDownInfo>("systemShutdown", &N::SystemShutdown));
    rows.push_back(Handled<M::DamagedByUserAttack>("fight", &N::Fight));
    rows.push_back(Handled<M::DeathInfoClass>("dead", &N::Dead));
    rows.push_back(Handled<M::GameEndNotice>("win", &N::Win));
    rows.push_back(Handled<M::EnemyMovedNoti>("enemyMoved", &N::EnemyMoved));
    // The payload is read into its record and goes no further, as the row carries no handler.
    rows.push_back(Dropped<M::EnemyInfoResult>("enemyInfomationList"));
    return rows;
}

} // namespace NotificationCatalogue
