#include "core/QeLogger.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"

void Ingame_Socket_Notification::StartGame(const Varnholt::Model::MyInfoData*)
{
    QeLogger::Log("[Ingame_Socket_Notification] StartGame");
}

void Ingame_Socket_Notification::ReadyGame()
{
    QeLogger::Log("[Ingame_Socket_Notification] ReadyGame");
}

void Ingame_Socket_Notification::UserJoin(const Varnholt::Model::ChangeCharacter*)
{
    QeLogger::Log("[Ingame_Socket_Notification] UserJoin");
}

void Ingame_Socket_Notification::UserLeft(const Varnholt::Model::ChangeCharacter*)
{
    QeLogger::Log("[Ingame_Socket_Notification] UserLeft");
}

void Ingame_Socket_Notification::UserChat(const Varnholt::Model::ChatModel*)
{
    QeLogger::Log("[Ingame_Socket_Notification] UserChat");
}

void Ingame_Socket_Notification::ExitBan()
{
    QeLogger::Log("[Ingame_Socket_Notification] ExitBan");
}

void Ingame_Socket_Notification::Exception(const Varnholt::Model::ExceptionResult*)
{
    QeLogger::Log("[Ingame_Socket_Notification] Exception");
}

void Ingame_Socket_Notification::GameInfo(const Varnholt::Model::GameInfoResult*)
{
    QeLogger::Log("[Ingame_Socket_Notification] GameInfo");
}

void Ingame_Socket_Notification::InformationAll(const Varnholt::Model::InformationAllNoti*)
{
    QeLogger::Log("[Ingame_Socket_Notification] InformationAll");
}
