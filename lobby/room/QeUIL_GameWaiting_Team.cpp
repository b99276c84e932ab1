#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/session/Ingame_Socket.h"

namespace M = Varnholt::Model;

void QeUIL_GameWaiting::StartTeamPick()
{
}

void QeUIL_GameWaiting::ReloadTeamsThenArrive()
{
    if (Ingame_Socket::Instance() == nullptr)
        return;
    StartMatchingEffect();
}

void QeUIL_GameWaiting::TellTeamPickJoined(const M::Character&)
{
}

void QeUIL_GameWaiting::TellTeamPickLeft(const M::Character&)
{
}
