#include "core/QeLogger.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/TeamRecords.h"

void Ingame_Socket_Notification::RestrictField(const Varnholt::Model::RestrictFieldInfo*)
{
    QeLogger::Log("[Ingame_Socket_Notification] RestrictField");
}

void Ingame_Socket_Notification::Hacked(const Varnholt::Model::RestrictFieldInfo*)
{
    QeLogger::Log("[Ingame_Socket_Notification] Hacked");
}

void Ingame_Socket_Notification::EnemyDetection(const Varnholt::Model::EnemyInformationNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] EnemyDetection");
}

void Ingame_Socket_Notification::AlarmEncounterEnemy(const Varnholt::Model::EncounterEnemy*)
{
    QeLogger::Log("[Ingame_Socket_Notification] AlarmEncounterEnemy");
}

void Ingame_Socket_Notification::NoisySound(const Varnholt::Model::NoticeSound*)
{
    QeLogger::Log("[Ingame_Socket_Notification] NoisySound");
}

void Ingame_Socket_Notification::ScreamSound(const Varnholt::Model::NoticeSound*)
{
    QeLogger::Log("[Ingame_Socket_Notification] ScreamSound");
}

void Ingame_Socket_Notification::GunSound(const Varnholt::Model::NoticeSound*)
{
    QeLogger::Log("[Ingame_Socket_Notification] GunSound");
}

void Ingame_Socket_Notification::MonsterGen(const Varnholt::Model::monsterGenNotice*)
{
    QeLogger::Log("[Ingame_Socket_Notification] MonsterGen");
}

void Ingame_Socket_Notification::TrapBomb(const Varnholt::Model::TrapBombNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] TrapBomb");
}

void Ingame_Socket_Notification::FishingSuccess(const Varnholt::Model::FishingResult*)
{
    QeLogger::Log("[Ingame_Socket_Notification] FishingSuccess");
}

void Ingame_Socket_Notification::ClearMemoryFieldItems()
{
    QeLogger::Log("[Ingame_Socket_Notification] ClearMemoryFieldItems");
}
