#include "core/QeLogger.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"

void Team_Socket_Notification::UserLeft(const Varnholt::Model::ChangeCharacter*)
{
    QeLogger::Log("[Team_Socket_Notification] UserLeft");
}

void Team_Socket_Notification::InformationAll(const Varnholt::Model::InformationAllNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] InformationAll");
}

void Team_Socket_Notification::ChangedTeamCharacter(const Varnholt::Model::ChangedTeamCharacterNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] ChangedTeamCharacter");
}

void Team_Socket_Notification::UpdateTeamReady(const Varnholt::Model::UpdateTeamReadyNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] UpdateTeamReady");
}

void Team_Socket_Notification::ChangeTeamUser(const Varnholt::Model::ChangeTeamUserNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] ChangeTeamUser");
}

void Team_Socket_Notification::ReadyTeamGame()
{
    QeLogger::Log("[Team_Socket_Notification] ReadyTeamGame");
}

void Team_Socket_Notification::UpdateTeamPlayer(const Varnholt::Model::UpdateTeamPlayerNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] UpdateTeamPlayer");
}

void Team_Socket_Notification::UpdateTeamExp(const Varnholt::Model::UpdateTeamExpNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] UpdateTeamExp");
}

void Team_Socket_Notification::UpdateTeamScore(const Varnholt::Model::UpdateTeamScoreNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] UpdateTeamScore");
}

void Team_Socket_Notification::UpdateTeamEquipments(const Varnholt::Model::UpdateTeamEquipmentsNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] UpdateTeamEquipments");
}

void Team_Socket_Notification::UpdateTeamInventory(const Varnholt::Model::UpdateTeamInventoryResultNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] UpdateTeamInventory");
}

void Team_Socket_Notification::DamagedTeamPlayer(const Varnholt::Model::DamagedTeamPlayerNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] DamagedTeamPlayer");
}

void Team_Socket_Notification::AlertTeam(const Varnholt::Model::AlertTeamNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] AlertTeam");
}

void Team_Socket_Notification::AppearNewSlayer(const Varnholt::Model::AppearNewSlayerNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] AppearNewSlayer");
}

void Team_Socket_Notification::DisappearSlayers(const Varnholt::Model::DisappearSlayerNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] DisappearSlayers");
}

void Team_Socket_Notification::MonsterSkill(const Varnholt::Model::MonsterDebuffResult*)
{
    QeLogger::Log("[Team_Socket_Notification] MonsterSkill");
}

void Team_Socket_Notification::InfraredDetectPlaces(const Varnholt::Model::UpdateTeamInfraredDetectNoti*)
{
    QeLogger::Log("[Team_Socket_Notification] InfraredDetectPlaces");
}
