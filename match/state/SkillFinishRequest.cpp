/*
 * Passes a finished skill timer on to the match socket; without a socket the callback is discarded
 * uncalled and false is returned.
 */
#include "match/state/SkillFinishRequest.h"

#include "match/session/Ingame_Socket.h"

bool RequestSkillFinish(int32_t skillId,
                        std::function<void(const std::optional<Varnholt::Model::SkillStatus>&)> callback)
{
    Ingame_Socket* facade = Ingame_Socket::Instance();
    if (facade == nullptr)
        return false;
    facade->FinishSkillDuration(skillId, std::move(callback));
    return true;
}
