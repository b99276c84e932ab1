/*
 * Declares the rows that only the team component adds to the match table. A name found here is
 * read by its row and handled on the team component; other names go on to the match rows. Handlers
 * from these rows stand in front of the match handlers in the named-call chain, so a name repeated
 * here takes precedence for the team component alone.
 */
#include "match/session/notifications/NotificationCatalogue.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/TeamPlayer.h"
#include "model/records/TeamRecords.h"

namespace NotificationCatalogue
{

namespace M = Varnholt::Model;
using T = Team_Socket_Notification;

// The team modes' own notifications: the team pick, teammates, team scores and the team end.
std::vector<NotificationRow> TeamRows()
{
    std::vector<NotificationRow> rows;
    rows.push_back(Handled<M::ChangedTeamCharacterNoti>("changedTeamCharacter", &T::ChangedTeamCharacter));
    rows.push_back(Handled<M::UpdateTeamReadyNoti>("updateTeamReady", &T::UpdateTeamReady));
    rows.push_back(Handled<M::ChangeTeamUserNoti>("changeTeamUser", &T::ChangeTeamUser));
    // The match table lists this name with no handler, so that other components recognise it and
    // do nothing; this row gives the team component its handler.
    rows.push_back(Bare("readyTeamGame", &T::ReadyTeamGame));
    rows.push_back(Handled<M::UpdateTeamPlayerNoti>("updateTeamPlayer", &T::UpdateTeamPlayer));
    rows.push_back(Handled<M::UpdateTeamExpNoti>("updateTeamExp", &T::UpdateTeamExp));
    rows.push_back(Handled<M::UpdateTeamScoreNoti>("updateTeamScore", &T::UpdateTeamScore));
    rows.push_back(Handled<M::UpdateTeamEquipmentsNoti>("updateTeamEquipments", &T::UpdateTeamEquipments));
    rows.push_back(Handled<M::UpdateTeamInventoryResultNoti>("updateTeamInventory", &T::UpdateTeamInventory));
    rows.push_back(Handled<M::DamagedTeamPlayerNoti>("damagedTeamPlayer", &T::DamagedTeamPlayer));
    rows.push_back(Handled<M::AlertTeamNoti>("alertTeam", &T::AlertTeam));
    rows.push_back(Handled<M::AppearNewSlayerNoti>("appearNewSlayer", &T::AppearNewSlayer));
    rows.push_back(Handled<M::DisappearSlayerNoti>("disappearSlayers", &T::DisappearSlayers));
    rows.push_back(Handled<M::MonsterDebuffResult>("monsterSkill", &T::MonsterSkill));
    rows.push_back(
        Handled<M::UpdateTeamInfraredDetectNoti>("infraredDetectPlaces", &T::InfraredDetectPlaces));
    rows.push_back(Handled<M::ReviveNoti>("revive", &T::Revive));
    rows.push_back(Handled<M::WinTeamNoti>("winTeam", &T::WinTeam));
    // These last two names are listed to have their payloads read without an unknown-name error;
    // neither reaches a handler.
    rows.push_back(Dropped<M::UpdateTeamSearchResultNoti>("updateTeamSearchResult"));
    rows.push_back(Dropped<M::ReviveTeamPlayerNoti>("reviveTeamPlayer"));
    return rows;
}

} // namespace NotificationCatalogue
