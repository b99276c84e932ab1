#include "match/state/TeamPlayerContext.h"

#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/TeamGameContext.h"

TeamPlayerContext::TeamPlayerContext(std::shared_ptr<IngameEventManager> eventManager,
                                     const Varnholt::Model::MyInfoData* data)
    : PlayerContext(std::move(eventManager), data)
{
    if (data == nullptr || !data->fieldCharacter)
        return;
    _isDead = data->fieldCharacter->isDead;
    _deadReasonResult = data->fieldCharacter->deadReasonResult;
}

void TeamPlayerContext::Update(const Varnholt::Model::MyInfoData& data)
{
    PlayerContext::Update(data);
    if (!data.fieldCharacter || Ingame::inst == nullptr)
        return;
    if (auto* team = Ingame::inst->game().Casting<TeamGameContext>())
        team->UpdateMe(*data.fieldCharacter);
}
