#include "core/QeLogger.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"

#include <algorithm>
#include <memory>

namespace M = Varnholt::Model;

// ---- The team parts' share of the states ----

void QeUIL_GameWaiting::StartTeamPick()
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->SetTime(kTeamPickSeconds);
}

void QeUIL_GameWaiting::ReloadTeamsThenArrive()
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    engine::Ref<QeUIL_GameWaiting> self(this);
    socket->ReloadMathingTeamCharacters(
        [self](std::shared_ptr<M::ReloadTeamResult> result)
        {
            QeUIL_GameWaiting* waiting = self.Get();
            if (waiting == nullptr)
                return;
            // Whatever the answer, the players arrive; a result first settles the final teams.
            if (result != nullptr)
                waiting->UpdateListByTeam(result->characters, result->myTeamNumber, result->userPerkListMap);
            QePlayerInfo& info = QePlayerInfo::Instance();
            if (info.p_user() != nullptr && info.p_enterCharacter)
                info.p_user()->activatedPotentialSkillId = info.p_enterCharacter->potentialSkillId;
            waiting->StartMatchingEffect();
        });
}

// ---- Team rooms: the two-team part's sides and the team pick ----

QeUIL_GameWaitingPart_Team* QeUIL_GameWaiting::p_teamPart() const
{
    return dynamic_cast<QeUIL_GameWaitingPart_Team*>(_partTeam.Get());
}

