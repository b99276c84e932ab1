#include "core/QeLogger.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchStartRecords.h"

void Ingame_Socket_Notification::SystemShutdown(const Varnholt::Model::SystemShutDownInfo*)
{
    QeLogger::Log("[Ingame_Socket_Notification] SystemShutdown");
}

void Ingame_Socket_Notification::Fight(const Varnholt::Model::DamagedByUserAttack*)
{
    QeLogger::Log("[Ingame_Socket_Notification] Fight");
}

void Ingame_Socket_Notification::Dead(const Varnholt::Model::DeathInfoClass*)
{
    QeLogger::Log("[Ingame_Socket_Notification] Dead");
}

void Ingame_Socket_Notification::Win(const Varnholt::Model::GameEndNotice*)
{
    QeLogger::Log("[Ingame_Socket_Notification] Win");
}

void Ingame_Socket_Notification::EnemyMoved(const Varnholt::Model::EnemyMovedNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] EnemyMoved");
}
