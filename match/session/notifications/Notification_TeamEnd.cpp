#include "core/QeLogger.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"

void Team_Socket_Notification::Fight(const Varnholt::Model::DamagedByUserAttack*)
{
    QeLogger::Log("[Team_Socket_Notification] Fight");
}

void Team_Socket_Notification::Dead(const Varnholt::Model::DeathInfoClass*)
{
    QeLogger::Log("[Team_Socket_Notification] Dead");
}

void Team_Socket_Notification::Revive(const Varnholt::Model::ReviveNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] Revive");
}

void Team_Socket_Notification::WinTeam(const Varnholt::Model::WinTeamNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] WinTeam");
}
