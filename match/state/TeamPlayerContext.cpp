/*
 * Copies the player's death state at the start and, on refresh, passes the own record to the
 * running match's TeamGameContext.
 */
#include "match/state/TeamPlayerContext.h"

#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/TeamGameContext.h"

TeamPlayerContext::TeamPlayerContext(std::shared_ptr<IngameEventManager> eventManager,
                                     const Varnholt::Model::MyInfoData& myInfoData)
    : PlayerContext(std::move(eventManager), myInfoData)
{
    if (!myInfoData.fieldCharacter)
        return;
    isDead = myInfoData.fieldCharacter->isDead;
    deadReasonResult = myInfoData.fieldCharacter->deadReasonResult;
}

void TeamPlayerContext::Update(const Varnholt::Model::MyInfoData& myInfoData)
{
    PlayerContext::Update(myInfoData);
    // The base refresh above runs regardless; only forwarding needs both a record and a running
    // Ingame instance.
    if (!myInfoData.fieldCharacter || Ingame::inst == nullptr)
        return;
    if (auto* team = Ingame::inst->game().Casting<TeamGameContext>())
        team->UpdateMe(*myInfoData.fieldCharacter);
}
