#include "match/state/SkillFinishRequest.h"

#include "match/session/Ingame_Socket.h"

void RequestSkillFinish(int32_t skillId,
                        std::function<void(const std::optional<Varnholt::Model::SkillStatus>&)> callback)
{
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->FinishSkillDuration(skillId, std::move(callback));
}
