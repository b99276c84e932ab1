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

void QeUIL_GameWaiting::TellTeamPickRoster(const engine::OrderedMap<int64_t, std::vector<int32_t>>&,
                                           const engine::OrderedMap<int64_t, int32_t>&)
{
}
