#include "match/state/SkillFinishRequest.h"

#include "core/QeLogger.h"
#include "match/session/Ingame_Socket.h"

void RequestSkillFinish(int32_t skillId,
                        std::function<void(const std::optional<Varnholt::Model::SkillStatus>&)> callback)
{
    Ingame_Socket* facade = Ingame_Socket::Instance();
    if (facade == nullptr)
        return;
    // Sent through the facade's skill-duration action once that lands in this branch.
    (void)callback;
    QeLogger::LogError("[RequestSkillFinish] not sent: {0}", skillId);
}
